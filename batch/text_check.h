#pragma once

#include <cstdio>

#include "batch/parameter_texts.h"

namespace zentrel {

// Reads the nine texts as the batch will, before it does, and writes a warning to `warnings` for
// each text the batch will read that cannot be read (the batch goes on with 0 for it) or that
// holds a probability above 1. Returns
// how many parameters the batch reads, in its order, before a value too large to store stops
// it: 9 unless one overflows.
int check_parameter_texts(const ParameterTexts& texts, std::FILE* warnings);

}  // namespace zentrel
