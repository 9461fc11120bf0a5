#pragma once

#include <array>
#include <cassert>

namespace zentrel {

// The horizon a run lasts unless --years sets another, and the window's always.
inline constexpr int MAX_YEARS = 100;
// The longest horizon --years allows.
inline constexpr int kMostYears = 1000;

// One entry per year of a run, indexed by year 1 to kMostYears (a run uses its horizon's first).
template <class T>
class YearArray {
 public:
  T& operator[](int year) {
    assert(year >= 1 && year <= kMostYears);
    return values_[year - 1];
  }
  const T& operator[](int year) const {
    assert(year >= 1 && year <= kMostYears);
    return values_[year - 1];
  }
  void fill(T value) { values_.fill(value); }

 private:
  std::array<T, kMostYears> values_{};
};

}  // namespace zentrel
