#include "base/errors.h"
#include "text/number_text.h"
