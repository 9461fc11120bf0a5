/*
 * Turns a comma-separated text into rates and back. Reading cuts the text at its commas, passes
 * each item through read_real_text and check_probability, and stops at the first that fails.
 */
#include "batch/rate_list_text.h"

#include <utility>

#include "batch/real_text.h"
#include "scenario/catastrophe.h"
#include "text/input_excerpt.h"
#include "text/json_text.h"

namespace zentrel {

std::optional<std::string> read_rate_list(std::vector<double>& rates, const std::string& option,
                                          std::string_view text) {
  // Filled apart from `rates`, which is replaced only once every item has passed.
  std::vector<double> read;
  if (text.empty()) {
    rates = read;
    return std::nullopt;
  }
  const std::string list = "\"" + shortened_text(text) + "\"";
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(',', start);
    // For the last item `end` is npos, and substr cuts the huge length down to what is left.
    const std::string_view item = text.substr(start, end - start);
    // The count of items read so far is the age: in "0.5,,0.9" the empty item is age 1.
    const std::string age = "(age " + std::to_string(read.size()) + ")";
    if (item.empty()) return option + " " + list + ": the item " + age + " is empty";
    const auto value = read_real_text(item);
    if (!value)
      return option + " " + list + ": the item " + age + " needs a number, not \"" +
             shortened_text(item) + "\"";
    // The refusal shows the item as typed: 1.0000001 must not read as the allowed 1.
    if (auto problem = check_probability(option + " " + age, *value, delimited_text(item)))
      return problem;
    read.push_back(*value);
    // A trailing comma does not end here: "0.5," goes round once more and is refused for an empty
    // item at age 1.
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  rates = std::move(read);
  return std::nullopt;
}

std::string rate_list_text(const std::vector<double>& rates) {
  std::string text;
  for (const double rate : rates) {
    if (!text.empty()) text += ',';
    text += json_number(rate);
  }
  return text;
}

}  // namespace zentrel
