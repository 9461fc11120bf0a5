#pragma once

// The years of a run in which something is done (harvest, supplementation), written as a comma
// list of items, each a year ("20"), a range ("10-30") or a range in steps ("10-50/5": 10, 15,
// ..., 50; a last year the steps miss is not reached, so "10-48/5" ends at 45). Years run from 1
// to kMostYears, the longest horizon; a batch refuses one past its own (scenario/force.h). No
// spaces.

#include <bitset>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "model/year_array.h"

namespace zentrel {

class YearSet {
 public:
  bool contains(int year) const { return year >= 1 && year <= kMostYears && years_[year]; }
  void add(int year) { years_[year] = true; }  // 1 to kMostYears
  void add_all(const YearSet& other) { years_ |= other.years_; }
  int count() const { return static_cast<int>(years_.count()); }
  bool empty() const { return years_.none(); }

  // The set as a text of that form, for captions: from the first year up, each longest run of
  // three or more years in equal steps as a range, other years one by one; "" for no year.
  // Reads back as the set.
  std::string text() const;

  bool operator==(const YearSet&) const = default;

 private:
  std::bitset<kMostYears + 1> years_;  // bit 0 unused
};

struct YearSetError {
  int column;  // 1-based, of the character at fault (one past the end when the text ends early)
  std::string message;
};

// The set the text writes, or where and why it does not read.
std::variant<YearSet, YearSetError> parse_year_set(std::string_view text);

}  // namespace zentrel
