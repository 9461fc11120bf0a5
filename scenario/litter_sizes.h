#pragma once

// The number of young a breeding mother has: each size with its probability, in the order given.
// The model's one young is the size 1 with probability 1.

#include <cstdint>
#include <vector>

namespace zentrel {

inline constexpr int32_t kLargestLitter = 20;

struct LitterSizes {
  std::vector<int32_t> sizes{1};
  std::vector<double> probabilities{1.0};

  // The expected number of young in a litter.
  double mean() const {
    double sum = 0.0;
    for (std::size_t k = 0; k < sizes.size(); ++k) sum += sizes[k] * probabilities[k];
    return sum;
  }
  bool is_one_young() const { return sizes.size() == 1 && sizes.front() == 1; }

  bool operator==(const LitterSizes&) const = default;
};

}  // namespace zentrel
