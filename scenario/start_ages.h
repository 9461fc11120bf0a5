#pragma once

// The ages and sexes a batch's runs start with: "uniform", the model's own start (ages 0 to 9,
// either sex, all immature, STARTPOPULATION's draws); "stable", drawn from the projection's
// stable age-and-sex distribution; or the path of a file of exact counts by age and sex, read
// once when the text is read. With either of the last two, an animal at or past its sex's
// breeding age starts mature.

#include <cstdint>
#include <string>
#include <vector>

namespace zentrel {

// Animals by AGE (index) and sex.
struct StartCounts {
  std::vector<int32_t> females;
  std::vector<int32_t> males;

  int64_t total() const {
    int64_t sum = 0;
    for (const int32_t n : females) sum += n;
    for (const int32_t n : males) sum += n;
    return sum;
  }
  bool operator==(const StartCounts&) const = default;
};

struct StartAges {
  std::string text = "uniform";
  StartCounts counts;  // the file's, for a path

  bool is_uniform() const { return text == "uniform"; }
  bool is_stable() const { return text == "stable"; }
  bool is_file() const { return !is_uniform() && !is_stable(); }
  bool operator==(const StartAges&) const = default;
};

}  // namespace zentrel
