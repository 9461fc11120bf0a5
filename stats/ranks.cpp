/*
 * Ranks values by sorting a list of indices, so the input keeps its order and each rank is written
 * back at its value's own place.
 */
#include "stats/ranks.h"

#include <algorithm>
#include <numeric>

namespace zentrel {

std::vector<double> average_ranks(std::span<const double> values) {
  std::vector<std::size_t> order(values.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
  std::vector<double> ranks(values.size());
  for (std::size_t start = 0; start < order.size();) {
    // For {10, 20, 20, 5} the order is 3, 0, 1, 2; start 2 and end 4 give both 20s (3 + 4) / 2 =
    // 3.5.
    std::size_t end = start + 1;
    while (end < order.size() && values[order[end]] == values[order[start]]) ++end;
    // Places start..end-1 hold ranks start+1..end; their average:
    const double rank = (static_cast<double>(start + 1) + static_cast<double>(end)) / 2.0;
    for (std::size_t i = start; i < end; ++i) ranks[order[i]] = rank;
    start = end;
  }
  return ranks;
}

}  // namespace zentrel
