#pragma once

#include <stdexcept>
#include <string>

namespace zentrel {

// An error that ends a batch. what() is the message the user is shown, without the full stop
// that the error report appends.
class ModelError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Invalid operation, division by zero or overflow in the extended arithmetic of the model.
class FloatingPointError : public ModelError {
 public:
  using ModelError::ModelError;
};

// The power function was given a base and exponent it cannot combine.
class InvalidArgumentError : public ModelError {
 public:
  InvalidArgumentError() : ModelError("Invalid argument") {}
};

// The message of every failed allocation. A handler of std::bad_alloc copies this text (it fits
// a string's own buffer) rather than building an OutOfMemoryError, which would allocate.
inline constexpr const char* kOutOfMemory = "Out of memory";

// The population would pass the agent budget, or an allocation failed.
class OutOfMemoryError : public ModelError {
 public:
  OutOfMemoryError() : ModelError(kOutOfMemory) {}
};

// A failed operation on the results file, with its numeric code.
class InOutError : public ModelError {
 public:
  InOutError(int code, const std::string& message) : ModelError(message), code_(code) {}
  int code() const { return code_; }

 private:
  int code_;
};

inline constexpr const char* kDivisionByZero = "Division by zero";
inline constexpr const char* kFloatingPointOverflow = "Floating point overflow";
inline constexpr const char* kInvalidFloatingPointOperation = "Invalid floating point operation";

}  // namespace zentrel
