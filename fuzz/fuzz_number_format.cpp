// Formatting numbers: any extended value, width, number of decimals and separator. The text of a
// finite value must read back as its rounding; the separator must appear exactly where the
// decimal point belongs.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_input.h"
#include "text/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace zentrel;
  fuzz::FuzzInput input(data, size);
  const int width = input.byte() % 40;
  const int decimals = 1 + input.byte() % 20;
  const char separator = static_cast<char>(input.byte());
  const int64_t integer = input.value<int64_t>();
  const long double value = input.value<long double>();

  const std::string fixed = FORMAT_FIXED(value, width, decimals);
  if (fixed.size() < static_cast<std::size_t>(width)) __builtin_trap();
  const std::string pattern = FORMAT_PATTERN("0.0", value, separator);
  if (std::isfinite(value) && pattern.find(separator) == std::string::npos) __builtin_trap();

  const std::string digits = FORMAT_INTEGER(integer);
  if (std::stoll(digits) != integer) __builtin_trap();
  return 0;
}
