// Reading a mating system as --mating takes it: any bytes. An accepted text is "any" (0) or
// polygyny:H with H from 1, and is written back as a text that reads to the same H.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "batch/birth_texts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace zentrel;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  int32_t polygyny = -1;
  const auto problem = read_mating_text(polygyny, "--mating", text);
  if (problem) {
    if (problem->rfind("--mating", 0) != 0 || polygyny != -1) __builtin_trap();
    return 0;
  }
  if (polygyny < 0 || (polygyny == 0) != (text == "any")) __builtin_trap();
  int32_t again = -1;
  if (read_mating_text(again, "--mating", mating_text(polygyny)) || again != polygyny)
    __builtin_trap();
  return 0;
}
