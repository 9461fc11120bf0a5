// Reading a parameter text and storing it, as the batch reads every box: any bytes.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/errors.h"
#include "text/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace zentrel;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ParsedInteger integer = PARSE_INTEGER(text);
  if (integer.error_position < 0 || integer.error_position > 256) __builtin_trap();
  try {
    const ParsedReal real = PARSE_REAL(text);
    if (real.error_position < 0 || real.error_position > 256) __builtin_trap();
    if (real.error_position != 0 && real.value != 0.0L) __builtin_trap();  // unread counts as 0
    STORE_REAL(real.value);
  } catch (const FloatingPointError&) {
    // "Floating point overflow": the batch reports it and ends; nothing else may escape.
  }
  return 0;
}
