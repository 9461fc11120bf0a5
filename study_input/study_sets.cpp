/*
 * Splits a ';' list into its alternatives, and combines the values of all inputs into every
 * possible set. The number of sets is worked out and held against the limit before any is built,
 * so a study too large costs only a few multiplications.
 */
#include "study_input/study_sets.h"

#include "base/study_input_error.h"
#include "decimal/decimal_natural.h"
#include "text/count_text.h"
#include "text/input_excerpt.h"

namespace zentrel {

std::vector<std::string> year_list_values(std::string_view option_name, std::string_view value,
                                          std::size_t max_values) {
  const std::string option = "--" + std::string(option_name);
  if (value.empty()) throw StudyInputError(option + ": the list \"\" is empty");
  std::vector<std::string> values;
  for (std::size_t start = 0, item = 1;; ++item) {
    const std::size_t end = value.find(';', start);
    const std::string_view text = value.substr(start, end - start);
    if (text.empty())
      throw StudyInputError(option + ": the list " + delimited_excerpt(value) +
                            " has an empty item " + std::to_string(item));
    // Tested before adding, so at most max_values strings are made: with a limit of 2, "a;b;c" is
    // refused on reaching "c".
    if (values.size() == max_values)
      throw StudyInputError(option + ": the list " + delimited_excerpt(value) + " has more than " +
                            counted(static_cast<int64_t>(max_values), "value", "values") + "; " +
                            set_limit_reason(max_values));
    values.emplace_back(text);
    if (end == std::string_view::npos) return values;
    start = end + 1;
  }
}

StudySets cartesian_study_sets(const InputValues& values, bool keep_scenario,
                               std::size_t max_sets) {
  // Kept as decimal text because the product can pass 64 bits: seven lists of 1000 values give
  // 10^21. Once within max_sets it fits the conversions below.
  std::string count = "1";
  for (const std::vector<std::string>& list : values) count = multiply_natural(count, list.size());
  if (compare_naturals(count, std::to_string(max_sets)) > 0)
    throw StudyInputError("the study has " + count + " parameter sets; " +
                          set_limit_reason(max_sets));
  StudySets result;
  // One empty list makes the product 0, and the loop below would read that list's first element.
  if (count == "0") return result;
  result.sets.reserve(std::stoull(count));
  if (keep_scenario) result.scenarios.reserve(std::stoull(count));

  // An odometer over the lists, the last turning fastest.
  const auto& inputs = study_inputs();
  std::array<std::size_t, kStudyInputCount> position{};
  for (;;) {
    SetTexts set;
    for (std::size_t i = 0; i < kStudyInputCount; ++i) set[inputs[i]] = values[i][position[i]];
    result.sets.push_back(std::move(set.parameters));
    if (keep_scenario) result.scenarios.push_back(std::move(set.scenario));
    // If the last two lists have 2 and 3 values, their positions run 0,0 then 0,1 then 0,2 then
    // 1,0: a list that passes its end goes back to 0 and carries to the one before it. When the
    // first list wraps, all combinations are built.
    std::size_t i = kStudyInputCount;
    while (i > 0) {
      --i;
      if (++position[i] < values[i].size()) break;
      position[i] = 0;
      if (i == 0) return result;
    }
  }
}

}  // namespace zentrel
