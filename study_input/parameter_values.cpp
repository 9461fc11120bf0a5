/*
 * Turns one option's text into the values a study tries for it. Commas and colons alone decide the
 * case: two colons without a comma make a range, a comma without a colon a list, neither of them a
 * single text, and any other mix is refused. The helpers throw messages that do not name the
 * option; parameter_values adds it in one place on their way out.
 */
#include "study_input/parameter_values.h"

#include <algorithm>

#include "base/study_input_error.h"
#include "decimal/decimal_range.h"
#include "study_input/parameter_sets.h"
#include "text/input_excerpt.h"

namespace zentrel {

namespace {

// Gives one part more than there are separators, so the result is never empty, and "0.8,,1" gives
// "0.8", "" and "1". For the last part `end` is npos, and substr cuts the huge length to what is
// left. The parts are views into `text`, which must outlive them.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// Why a parameter takes no more values: each is a set at least.
std::string why_max() {
  return " in a study of at most " + std::to_string(kMaxSets) + " batches (sets times replicates)";
}

std::vector<std::string> range_values(std::string_view value, bool integer,
                                      std::size_t max_values) {
  // There are three parts only because parameter_values sends nothing here without exactly two
  // colons.
  const std::vector<std::string_view> bounds = split(value, ':');
  std::vector<std::string> values =
      expand_decimal_range(bounds[0], bounds[1], bounds[2], max_values, why_max());
  if (integer) {
    // The expanded values are searched, not the bounds, so that the message can name the first one
    // with a point.
    const auto fraction = std::find_if(values.begin(), values.end(), [](const std::string& text) {
      return text.find('.') != std::string::npos;
    });
    if (fraction != values.end())
      throw StudyInputError("the range " + delimited_excerpt(value) + " gives " + *fraction +
                            ", which is not a whole number");
  }
  return values;
}

std::vector<std::string> list_values(std::string_view value, std::size_t max_values) {
  const std::vector<std::string_view> items = split(value, ',');
  // Checked while the items are still views, before a string is made for each.
  if (items.size() > max_values)
    throw StudyInputError("the list " + delimited_excerpt(value) + " has " +
                          std::to_string(items.size()) + " values, more than the " +
                          std::to_string(max_values) + " allowed" + why_max());
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].empty())
      throw StudyInputError("the list " + delimited_excerpt(value) + " has an empty item " +
                            std::to_string(i + 1));
  return {items.begin(), items.end()};
}

}  // namespace

std::vector<std::string> parameter_values(std::string_view option_name, std::string_view value,
                                          bool integer, std::size_t max_values) {
  try {
    const bool has_comma = value.find(',') != std::string_view::npos;
    const auto colons = std::count(value.begin(), value.end(), ':');
    if (colons == 2 && !has_comma) return range_values(value, integer, max_values);
    // "1:5" ends here, and so does "1:5:2,7", whose comma kept it out of the range case.
    if (colons != 0)
      throw StudyInputError(delimited_excerpt(value) +
                            " is neither a list of texts nor a range FROM:TO:STEP (a range has "
                            "exactly two colons, and a list takes no ranges)");
    if (has_comma) return list_values(value, max_values);
    return {std::string(value)};
  } catch (const StudyInputError& error) {
    throw StudyInputError("--" + std::string(option_name) + ": " + error.what());
  }
}

}  // namespace zentrel
