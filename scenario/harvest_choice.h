#pragma once

// Which animals a harvest takes: k of n, at random without replacement, from the scenario's
// stream.

#include <cstdint>
#include <vector>

#include "scenario/scenario_stream.h"

namespace zentrel {

// k distinct indices of 0 to n - 1, every k-subset equally likely, in the order drawn. The first
// k steps of a Fisher-Yates shuffle of 0, ..., n - 1: step i swaps place i with a place drawn
// uniformly from i to n - 1 (ScenarioStream::below, unbiased), the places kept in a map so the
// cost is O(k) whatever n. With k >= n every index is returned in order and nothing is drawn;
// k <= 0 gives none.
std::vector<int32_t> choose_without_replacement(int32_t n, int32_t k, ScenarioStream& stream);

}  // namespace zentrel
