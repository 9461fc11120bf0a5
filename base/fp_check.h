#pragma once

// Detection of the floating-point errors the model treats as fatal: invalid operation, division
// by zero and overflow. The x87 unit runs with these exceptions masked (the Linux default), so an
// operation that would trap instead sets a sticky status flag; callers clear the flags, compute,
// and check the flags after each step that may fail, so no NaN or infinity ever leaves a
// computation. Underflow, denormal operands and inexact results are ignored.

namespace zentrel {

// Clears the three error flags (and leaves the others alone).
void clear_fp_errors();

// Throws FloatingPointError with the message of the raised flag, after clearing the flags so that
// later computations run normally; does nothing when no error flag is set.
void check_fp_errors();

// Forces `value` to be computed before the next flag check, whatever the optimiser would like.
template <class T>
inline T fp_barrier(T value) {
  asm volatile("" : "+m"(value));
  return value;
}

// check_fp_errors() after `value` has really been computed; returns the value.
template <class T>
inline T fp_checked(T value) {
  value = fp_barrier(value);
  check_fp_errors();
  return value;
}

}  // namespace zentrel
