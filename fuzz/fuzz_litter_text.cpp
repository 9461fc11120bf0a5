// Reading litter sizes as --litter takes them: any bytes. An accepted text holds distinct sizes
// from 1 to 20 with probabilities from 0 to 1 that sum to 1, and is written back as a text that
// reads to the same sizes.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "batch/birth_texts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace zentrel;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  LitterSizes litter;
  const auto problem = read_litter_text(litter, "--litter", text);
  if (problem) {
    if (problem->rfind("--litter", 0) != 0) __builtin_trap();
    if (!(litter == LitterSizes{})) __builtin_trap();  // a refusal changes nothing
    return 0;
  }
  if (litter.sizes.empty() || litter.sizes.size() != litter.probabilities.size()) __builtin_trap();
  double sum = 0.0;
  for (std::size_t k = 0; k < litter.sizes.size(); ++k) {
    if (litter.sizes[k] < 1 || litter.sizes[k] > kLargestLitter) __builtin_trap();
    for (std::size_t j = 0; j < k; ++j)
      if (litter.sizes[j] == litter.sizes[k]) __builtin_trap();
    if (!(litter.probabilities[k] >= 0.0 && litter.probabilities[k] <= 1.0)) __builtin_trap();
    sum += litter.probabilities[k];
  }
  if (!(std::fabs(sum - 1.0) <= 1e-9)) __builtin_trap();
  LitterSizes again;
  if (read_litter_text(again, "--litter", litter_text(litter)) || !(again == litter))
    __builtin_trap();
  return 0;
}
