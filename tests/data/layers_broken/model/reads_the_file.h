#pragma once

#include "results/results_file.h"
