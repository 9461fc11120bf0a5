#pragma once

// The horizontal range of points spread along a parameter: the values with a margin of a
// twentieth on each side (or of one around a single value).

#include <algorithm>
#include <limits>
#include <utility>

namespace zentrel {

template <class Points, class GetX>
std::pair<double, double> padded_range(const Points& points, GetX get_x) {
  double low = std::numeric_limits<double>::infinity();
  double high = -low;
  for (const auto& p : points) {
    low = std::min(low, get_x(p));
    high = std::max(high, get_x(p));
  }
  if (!(low <= high)) return {0, 1};
  const double margin = high > low ? (high - low) / 20 : std::max(1.0, std::abs(low) / 10);
  return {low - margin, high + margin};
}

}  // namespace zentrel
