#pragma once

#include <array>
#include <cassert>

namespace zentrel {

inline constexpr int MAX_YEARS = 100;

// One entry per year of a run, indexed by year 1 to MAX_YEARS.
template <class T>
class YearArray {
 public:
  T& operator[](int year) {
    assert(year >= 1 && year <= MAX_YEARS);
    return values_[year - 1];
  }
  const T& operator[](int year) const {
    assert(year >= 1 && year <= MAX_YEARS);
    return values_[year - 1];
  }
  void fill(T value) { values_.fill(value); }

 private:
  std::array<T, MAX_YEARS> values_{};
};

}  // namespace zentrel
