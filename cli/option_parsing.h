#pragma once

// What the commands' option parsers share: the nine parameter options, whole-number values, and
// the messages for what getopt_long refuses.

#include <getopt.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace zentrel {

// The nine parameter options (getopt_long returns first_code plus their index in
// kParameterOptions), then `rest`, then the closing entry.
std::vector<option> options_with_parameters(int first_code, std::initializer_list<option> rest);

// The help lines of the nine parameter options, each with its default, the window's initial text:
// "      --n-ini TEXT      initial population size (default 30)". The first eight take `value`;
// --n-sim takes TEXT and is described as `n_sim_meaning`.
std::string parameter_option_help(const char* value, const char* n_sim_meaning);

// Plain decimal digits only, from `smallest` to `largest`: no sign, no blanks, no other base.
std::optional<uint64_t> parse_whole(const std::string& text, uint64_t smallest, uint64_t largest);

// "a whole number from 0 to 10"
std::string whole_number_range(uint64_t smallest, uint64_t largest);

// The message for an option getopt_long refused with '?' or ':', `offending` the word it
// stopped at; long options' codes start at `first_long_code`.
std::string refused_option_message(int code, const std::vector<option>& table,
                                   const std::string& offending, int first_long_code);

}  // namespace zentrel
