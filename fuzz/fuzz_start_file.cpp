// The file of a starting population: any bytes as its content. Reading gives counts (some
// animal, at most the largest 32-bit integer in all, both sexes by the same ages) or an error at a
// line and column from 1; nothing else escapes.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <variant>

#include "scenario/start_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace zentrel;
  const auto parsed = parse_start_file(std::string_view(reinterpret_cast<const char*>(data), size));
  if (const auto* error = std::get_if<StartFileError>(&parsed)) {
    if (error->line < 1 || error->column < 1 || error->message.empty()) __builtin_trap();
    return 0;
  }
  const StartCounts& counts = std::get<StartCounts>(parsed);
  const int64_t total = counts.total();
  if (total < 1 || total > std::numeric_limits<int32_t>::max()) __builtin_trap();
  if (counts.females.size() != counts.males.size()) __builtin_trap();
  return 0;
}
