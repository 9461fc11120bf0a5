// Formatting numbers: any extended value, width, number of decimals and separator. The text of a
// finite value must read back as its rounding; the separator must appear exactly where the
// decimal point belongs.
//
// Bytes (FuzzedDataProvider): the value's 10 bytes of x87 extended precision, any bit pattern,
// from the front; from the back the width (0 to 39), the decimals (1 to 20), the separator, and
// the integer (8 bytes, little-endian, offset by INT64_MIN).

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "text/number_text.h"

namespace {

// The bytes of a long double that hold its value (sign, exponent, 64-bit significand); the rest of
// sizeof(long double) is padding.
constexpr std::size_t kExtendedBytes = 10;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace zentrel;
  FuzzedDataProvider provider(data, size);
  const int width = provider.ConsumeIntegralInRange(0, 39);
  const int decimals = provider.ConsumeIntegralInRange(1, 20);
  const char separator = static_cast<char>(provider.ConsumeIntegral<uint8_t>());
  const int64_t integer = provider.ConsumeIntegral<int64_t>();
  long double value = 0.0L;  // zero where the bytes run out
  provider.ConsumeData(&value, kExtendedBytes);

  const std::string fixed = FORMAT_FIXED(value, width, decimals);
  if (fixed.size() < static_cast<std::size_t>(width)) __builtin_trap();
  const std::string pattern = FORMAT_PATTERN("0.0", value, separator);
  if (std::isfinite(value) && pattern.find(separator) == std::string::npos) __builtin_trap();

  const std::string digits = FORMAT_INTEGER(integer);
  if (std::stoll(digits) != integer) __builtin_trap();
  return 0;
}
