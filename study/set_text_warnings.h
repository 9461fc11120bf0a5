#pragma once

// What the batches of a study will read as 0 or stop at, or read as a probability above 1, said
// once before the study starts, as zentrel-batch says it before its batch.

#include <string>
#include <string_view>
#include <vector>

#include "batch/parameter_texts.h"

namespace zentrel {

// The warnings (zero_text_warning, stopping_text_warning, above_one_warning; no line ends) for
// the texts of `sets` that their batches will read as 0, that stop them, or that hold a
// probability above 1 (only the first such text of each parameter), one per parameter and text,
// in the order the sets, and each set's batch
// reading its texts, meet them. A set's texts after one that stops its batch are not read, as the
// batch does not read them. `option_texts` are the texts as given to the options, lists
// included: a probability above 1 that is an item of a comma-separated list is most likely a
// decimal comma, and its warning says so (comma_hint).
std::vector<std::string> set_text_warnings(const std::vector<ParameterTexts>& sets,
                                           std::string_view program,
                                           const ParameterTexts* option_texts = nullptr);

// For `item` of the comma-separated `list`, when the list has it: "; a comma separates list
// items; write 0.95 with a point", the decimal text reconstructed when the list is two items, the
// first a whole number, and `item` the second ("0,95"); without the reconstruction otherwise.
// Empty when `list` has no comma or not the item.
std::string comma_hint(std::string_view list, std::string_view item);

}  // namespace zentrel
