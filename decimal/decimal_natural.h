#pragma once

// Natural numbers of any size, written as their decimal digits (most significant first, no
// leading zeros, "0" for zero). Range values and counts of values can exceed every built-in
// type, and must stay exact.

#include <cstdint>
#include <string>
#include <string_view>

namespace zentrel {

// Negative when a < b, zero when equal, positive when a > b.
int compare_naturals(std::string_view a, std::string_view b);

std::string add_naturals(std::string_view a, std::string_view b);

// a - b; requires a >= b.
std::string subtract_naturals(std::string_view a, std::string_view b);

std::string multiply_natural(std::string_view a, std::uint64_t factor);

// The whole part of a / b; requires b > 0.
std::string divide_naturals(std::string_view a, std::string_view b);

// The digits with their leading zeros removed ("0" when nothing else is left).
std::string_view without_leading_zeros(std::string_view digits);

}  // namespace zentrel
