// Fine: a Qt-free header of the charts.
#include "plots/chart_inputs.h"
