#pragma once

// Counts in messages, in the singular or the plural as they fall: "1 set", "2 sets".

#include <cstdint>
#include <string>
#include <string_view>

namespace zentrel {

// `n` and the noun that goes with it: `one` for exactly 1, else `many` ("0 sets", "1 set").
std::string counted(int64_t n, std::string_view one, std::string_view many);

// The noun alone, for texts that write the number themselves.
std::string_view noun_for(int64_t n, std::string_view one, std::string_view many);

}  // namespace zentrel
