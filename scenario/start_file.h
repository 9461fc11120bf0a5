#pragma once

// The file of a starting population: a CSV whose header is exactly `age,females,males` and whose
// every row gives an AGE and the number of females and of males of that age, in plain digits.
// Each age once, at most kMostSupplementAge; at least one animal, and at most the largest 32-bit
// integer in all. Lines may end in CR LF; the last may lack its line end. The file is data: no
// field is ever run or opened.

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "scenario/start_ages.h"

namespace zentrel {

struct StartFileError {
  int line = 0;    // from 1
  int column = 0;  // from 1, the first character of the field at fault
  std::string message;
};

std::variant<StartCounts, StartFileError> parse_start_file(std::string_view content);

// Reads the file at `path` for the option `option`: the counts, or a message that starts with
// the option and the path (with line and column for a fault of its rows).
std::variant<StartCounts, std::string> read_start_file(const std::string& option,
                                                       const std::string& path);

}  // namespace zentrel
