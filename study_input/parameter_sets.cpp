#include "study_input/parameter_sets.h"

#include "base/study_input_error.h"
#include "batch/parameter_table.h"
#include "decimal/decimal_natural.h"
#include "text/count_text.h"

namespace zentrel {

namespace {

// The exact number of sets, in decimal digits: nine lists of a million values each would
// overflow every built-in integer.
std::string count_sets(const ParameterValues& values) {
  std::string count = "1";
  for (const std::vector<std::string>& list : values) count = multiply_natural(count, list.size());
  return count;
}

}  // namespace

std::string set_limit_reason(std::size_t max_sets) {
  const std::string reason =
      "a study runs at most " + std::to_string(kMaxSets) + " batches (sets times replicates)";
  return max_sets == kMaxSets
             ? reason
             : reason + ": here at most " + counted(static_cast<int64_t>(max_sets), "set", "sets");
}

ParameterSets cartesian_sets(const ParameterValues& values, std::size_t max_sets) {
  const std::string count = count_sets(values);
  if (compare_naturals(count, std::to_string(max_sets)) > 0)
    throw StudyInputError("the study has " + count + " parameter sets; " +
                          set_limit_reason(max_sets));
  ParameterSets sets;
  if (count == "0") return sets;
  sets.reserve(std::stoull(count));

  // An odometer over the lists in the window's row order, the last row turning fastest.
  std::array<std::size_t, kParameters.size()> position{};
  for (;;) {
    ParameterTexts& texts = sets.emplace_back();
    for (std::size_t row = 0; row < kParameters.size(); ++row) {
      const Parameter parameter = kParameters[row].parameter;
      texts[parameter] = values[parameter][position[row]];
    }
    std::size_t row = kParameters.size();
    while (row > 0) {
      --row;
      if (++position[row] < values[kParameters[row].parameter].size()) break;
      position[row] = 0;
      if (row == 0) return sets;
    }
  }
}

}  // namespace zentrel
