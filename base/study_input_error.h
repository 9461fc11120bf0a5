#pragma once

#include <stdexcept>

namespace zentrel {

// Bad input of a study: the message names the file, line and column, or the option, and says
// what is wrong, without a trailing full stop. The command prints it and stops with status 2
// before it runs anything.
class StudyInputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace zentrel
