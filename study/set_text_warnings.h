#pragma once

// What the batches of a study will read as 0 or stop at, said once before the study starts, as
// zentrel-batch says it before its batch.

#include <string>
#include <string_view>
#include <vector>

#include "batch/parameter_texts.h"

namespace zentrel {

// The warnings (zero_text_warning, stopping_text_warning; no line ends) for the texts of `sets`
// that their batches will read as 0 or that stop them, one per parameter and text, in the order
// the sets, and each set's batch reading its texts, meet them. A set's texts after one that stops
// its batch are not read, as the batch does not read them.
std::vector<std::string> set_text_warnings(const std::vector<ParameterTexts>& sets,
                                           std::string_view program);

}  // namespace zentrel
