// Fine: the charts may use Qt and the core.
#include <QChart>

#include "study/measures.h"
