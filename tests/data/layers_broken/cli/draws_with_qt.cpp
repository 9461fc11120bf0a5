// Reaches Qt through a header of the charts that is not Qt-free.
#include "plots/qt_chart.h"
