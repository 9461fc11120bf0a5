#pragma once

// Whole numbers as the commands take them: plain decimal digits, within bounds.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zentrel {

// Plain decimal digits only, from `smallest` to `largest`: no sign, no blanks, no other base.
std::optional<uint64_t> parse_whole(const std::string& text, uint64_t smallest, uint64_t largest);

// "10" or "5,10,20": whole numbers from `smallest` to `largest`, separated by commas, each given
// once; none for anything else.
std::optional<std::vector<uint64_t>> parse_whole_list(const std::string& text, uint64_t smallest,
                                                      uint64_t largest);

}  // namespace zentrel
