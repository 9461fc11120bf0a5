#include "scenario/harvest_choice.h"

#include <numeric>
#include <unordered_map>

namespace zentrel {

std::vector<int32_t> choose_without_replacement(int32_t n, int32_t k, ScenarioStream& stream) {
  std::vector<int32_t> chosen;
  if (k <= 0 || n <= 0) return chosen;
  if (k >= n) {
    chosen.resize(static_cast<std::size_t>(n));
    std::iota(chosen.begin(), chosen.end(), 0);
    return chosen;
  }
  chosen.reserve(static_cast<std::size_t>(k));
  // Only the places a swap has touched differ from the identity; the map holds those. Lookups
  // alone are made, so the order of its buckets never shows in the result.
  std::unordered_map<int32_t, int32_t> moved;
  const auto at = [&moved](int32_t place) {
    const auto found = moved.find(place);
    return found == moved.end() ? place : found->second;
  };
  for (int32_t i = 0; i < k; ++i) {
    const auto j = static_cast<int32_t>(i + stream.below(static_cast<uint64_t>(n - i)));
    const int32_t picked = at(j);
    moved[j] = at(i);
    chosen.push_back(picked);
  }
  return chosen;
}

}  // namespace zentrel
