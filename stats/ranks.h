#pragma once

#include <span>
#include <vector>

namespace zentrel {

// The rank of each value among all (1 for the smallest), in the values' order; tied values share
// the average of the ranks they span: {10, 20, 20, 5} gives {2, 3.5, 3.5, 1}.
std::vector<double> average_ranks(std::span<const double> values);

}  // namespace zentrel
