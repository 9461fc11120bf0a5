// Reading a list of probabilities by age, as --smax-females takes it: any bytes. A list that
// reads holds probabilities only, and its written text reads again, each item the shortest text
// that a correctly rounded reading (strtod) takes back to the same value. (The batch's own reading
// of a text rounds twice, through extended precision, so it may differ from that in the last bit.)

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "batch/rate_list_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace zentrel;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<double> rates{0.25};
  if (const auto problem = read_rate_list(rates, "--smax-females", text)) {
    if (problem->rfind("--smax-females", 0) != 0) __builtin_trap();  // names its option
    if (rates != std::vector<double>{0.25}) __builtin_trap();        // left as it was
    return 0;
  }
  for (const double rate : rates)
    if (!(rate >= 0.0 && rate <= 1.0)) __builtin_trap();
  const std::string written = rate_list_text(rates);
  std::vector<double> again;
  if (read_rate_list(again, "--smax-females", written) || again.size() != rates.size())
    __builtin_trap();
  const char* item = written.c_str();
  for (const double rate : rates) {
    char* end = nullptr;
    if (std::strtod(item, &end) != rate || (*end != ',' && *end != '\0')) __builtin_trap();
    item = end + (*end == ',' ? 1 : 0);
  }
  return 0;
}
