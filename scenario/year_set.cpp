/*
 * Turns the comma-list text into a set of years and a set back into text. parse_year_set builds a
 * YearReader for one text and calls read() once; read(), item() and year() share the cursor at_. A
 * method that fails stores its message in error_ and returns false, and its caller passes that up
 * at once, so read() looks into error_ only after a failure.
 */
#include "scenario/year_set.h"

#include <vector>

namespace zentrel {

namespace {

// Reads the text from left to right; the first fault ends the reading.
class YearReader {
 public:
  explicit YearReader(std::string_view text) : text_(text) {}

  std::variant<YearSet, YearSetError> read() {
    YearSet set;
    if (text_.empty()) return YearSetError{1, "no year given"};
    for (;;) {
      if (!item(set)) return *error_;
      if (at_end()) return set;
      // A space ends up here too: "10 ,20" fails at column 3.
      if (text_[at_] != ',') {
        fail(at_, "expected ',', '-' or '/' after a year");
        return *error_;
      }
      // Past a comma another item must follow: "10," fails in year() at column 4, one past the
      // end.
      ++at_;
    }
  }

 private:
  bool at_end() const { return at_ == text_.size(); }
  bool fail(std::size_t at, std::string message) {
    error_ = YearSetError{static_cast<int>(at) + 1, std::move(message)};
    return false;
  }

  // A whole number at the current place, 1 to kMostYears for a year, 1 or more for a step; `what`
  // names it in a message. Digits past the limit are still passed over, not added.
  bool year(int& value, std::string_view what, bool is_step = false) {
    const std::size_t start = at_;
    if (at_end() || text_[at_] < '0' || text_[at_] > '9')
      return fail(at_, "expected " + std::string(what) + " (a whole number)");
    long long number = 0;
    // The test against kMostYears stops the sum soon after it passes the limit, so a very long
    // number cannot overflow, while at_ still moves on and the message can quote all its digits.
    for (; !at_end() && text_[at_] >= '0' && text_[at_] <= '9'; ++at_)
      if (number <= kMostYears) number = number * 10 + (text_[at_] - '0');
    const std::string digits(text_.substr(start, at_ - start));
    if (number > kMostYears && !is_step)  // a step may be longer than the run; it stays small
      return fail(start, "year " + digits + " is past year " + std::to_string(kMostYears));
    if (number == 0 && is_step) return fail(start, "a step of 0");
    if (number == 0)
      return fail(start,
                  "year 0 does not exist: years run from 1 to " + std::to_string(kMostYears));
    value = static_cast<int>(number);
    return true;
  }

  bool item(YearSet& set) {
    const std::size_t start = at_;
    int from = 0;
    if (!year(from, "a year")) return false;
    // A lone year is a range of one with step 1, so the loop below serves all three forms.
    int to = from;
    int step = 1;
    if (!at_end() && text_[at_] == '-') {
      ++at_;
      if (!year(to, "the last year of the range")) return false;
      // Equal ends pass: "10-10" is the year 10. The column reported is that of the item's first
      // digit.
      if (from > to)
        return fail(start, "the range " + std::string(text_.substr(start, at_ - start)) +
                               " starts after it ends");
      if (!at_end() && text_[at_] == '/') {
        ++at_;
        if (!year(step, "a step", true)) return false;
      }
    } else if (!at_end() && text_[at_] == '/') {
      return fail(at_, "a step needs a range before it, as in 10-50/5");
    }
    // `to` has passed the check in year(), so each y is within what add() takes. Years named twice
    // set the same bit again, and "10-20/500" adds only 10.
    for (int y = from; y <= to; y += step) set.add(y);
    return true;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  std::optional<YearSetError> error_;
};

}  // namespace

std::variant<YearSet, YearSetError> parse_year_set(std::string_view text) {
  return YearReader(text).read();
}

std::string YearSet::text() const {
  std::vector<int> years;
  for (int y = 1; y <= kMostYears; ++y)
    if (years_[y]) years.push_back(y);
  std::string out;
  const auto n = years.size();
  for (std::size_t i = 0; i < n;) {
    if (!out.empty()) out += ',';
    std::size_t last = i;
    // Only three years in equal steps make a range; two stay apart. {1, 2, 3, 5, 7} gives
    // "1-3,5,7": the 3 belongs to the first range and is not used again to start 3, 5, 7.
    if (i + 2 < n && years[i + 1] - years[i] == years[i + 2] - years[i + 1]) {
      const int step = years[i + 1] - years[i];
      last = i + 2;
      while (last + 1 < n && years[last + 1] - years[last] == step) ++last;
      out += std::to_string(years[i]) + '-' + std::to_string(years[last]);
      if (step > 1) out += '/' + std::to_string(step);
    } else {
      out += std::to_string(years[i]);
    }
    i = last + 1;
  }
  return out;
}

}  // namespace zentrel
