#pragma once

// The texts of litter sizes ("1:0.6,2:0.3,3:0.1") and of a mating system ("any", "polygyny:4"):
// read from an option's value, and written back as the summaries show them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "scenario/litter_sizes.h"

namespace zentrel {

// Reads `text` into `litter`; a message naming `option` when it is not a list of SIZE:P with
// distinct sizes from 1 to kLargestLitter and probabilities from 0 to 1 summing to 1 (within
// 1e-9). `litter` is left as it was then.
std::optional<std::string> read_litter_text(LitterSizes& litter, const std::string& option,
                                            std::string_view text);
std::string litter_text(const LitterSizes& litter);

// "any" reads as 0, "polygyny:H" as H, a whole number from 1.
std::optional<std::string> read_mating_text(int32_t& polygyny, const std::string& option,
                                            std::string_view text);
std::string mating_text(int32_t polygyny);

}  // namespace zentrel
