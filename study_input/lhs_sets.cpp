/*
 * Builds the sets of a Latin hypercube study from one text per input. A first pass sorts the
 * inputs: an interval with room to vary is queued for drawing, one with equal bounds shrinks to a
 * fixed text, and several alternatives for one input are refused. Only then is the number of
 * varied inputs known, and with it the least n. Once n is accepted, latin_hypercube draws the
 * values, which are written as texts over n copies of the fixed set. The intervals, the varied
 * inputs and the columns of values share one index p throughout.
 */
#include "study_input/lhs_sets.h"

#include <algorithm>
#include <string>

#include "base/errors.h"
#include "base/study_input_error.h"
#include "batch/parameter_table.h"
#include "decimal/decimal_text.h"
#include "decimal/real_text.h"
#include "text/count_text.h"
#include "text/input_excerpt.h"
#include "text/number_text.h"

namespace zentrel {

namespace {

// Gives one bound as a double for either kind of input. A whole number must be written plainly:
// "1e3" is refused for an integer although its value is whole, since neither a point nor an
// exponent is taken there.
double read_bound(std::string_view text, bool integer) {
  const std::optional<DecimalNumber> number = read_decimal(text);
  if (!number) throw StudyInputError("\"" + input_excerpt(text) + "\" is not a decimal number");
  if (integer) {
    const ParsedInteger parsed = PARSE_INTEGER(text);
    if (number->exponent < 0 || parsed.error_position != 0 ||
        text.find_first_of(".eE") != text.npos)
      throw StudyInputError("\"" + input_excerpt(text) +
                            "\" is not a whole number from -2147483648 to 2147483647");
    return parsed.value;
  }
  try {
    const ParsedReal parsed = PARSE_REAL(text);
    if (parsed.error_position != 0)
      throw StudyInputError("\"" + input_excerpt(text) + "\" cannot be read");
    return STORE_REAL(parsed.value);
  } catch (const FloatingPointError&) {
    // Becomes a StudyInputError so that read_interval catches it and puts the option and the
    // interval in front.
    throw StudyInputError("\"" + input_excerpt(text) + "\" is too large for a parameter");
  }
}

}  // namespace

bool is_interval_text(std::string_view text) {
  return text.find("..") != std::string_view::npos;
}

std::string interval_without_sample(std::string_view option_name, std::string_view text) {
  return "--" + std::string(option_name) + ": the interval " + delimited_excerpt(text) +
         " needs --sample lhs:N";
}

LhsInterval read_interval(std::string_view option_name, std::string_view text, bool integer) {
  const std::string prefix = "--" + std::string(option_name) + ": ";
  // The split is at the first "..": in "0.8..1" it stands at 3, so FROM is characters 0 to 2 and
  // TO starts at 5. The caller must know that the text has a ".." (see is_interval_text), since
  // the offsets mean nothing without one.
  const std::size_t dots = text.find("..");
  try {
    LhsInterval interval;
    interval.integer = integer;
    interval.from = read_bound(text.substr(0, dots), integer);
    interval.to = read_bound(text.substr(dots + 2), integer);
    if (interval.from > interval.to) throw StudyInputError("FROM is above TO");
    return interval;
  } catch (const StudyInputError& error) {
    throw StudyInputError(prefix + "the interval " + delimited_excerpt(text) + ": " + error.what());
  }
}

LhsSets latin_hypercube_sets(const SetTexts& option_texts, int64_t n, uint64_t seed,
                             std::size_t max_sets) {
  LhsSets result;
  std::vector<LhsInterval> intervals;
  SetTexts fixed = option_texts;
  for (const StudyInput& input : study_inputs()) {
    const std::string& text = option_texts[input];
    const std::string option = "--" + std::string(input.option);
    // A list-valued text is not taken as an interval even with ".." in it, as a file's name such
    // as "../ages" may have.
    const bool interval = is_interval_text(text) && input.kind != InputKind::kList;
    if (!interval && input.kind != InputKind::kList && text.find_first_of(",:") != text.npos)
      throw StudyInputError(option + ": " + delimited_excerpt(text) +
                            " is a list or range; --sample lhs takes a text or an interval "
                            "FROM..TO");
    if (input.kind == InputKind::kList && text.find(';') != text.npos)
      throw StudyInputError(
          option + ": " + delimited_excerpt(text) + " is a list of " +
          (input.description->kind == TextKind::kYears ? "year lists" : "rate lists") +
          "; --sample lhs takes one");
    if (!interval) continue;
    const LhsInterval drawn = read_interval(input.option, text, input.kind == InputKind::kInteger);
    if (drawn.from == drawn.to) {
      // Nothing is left to draw: "5..5" becomes the text "5" and is not counted as varied, so it
      // does not raise the least n.
      fixed[input] = text.substr(0, text.find(".."));
      continue;
    }
    intervals.push_back(drawn);
    result.varied.push_back(&input);
  }
  if (n < 2) throw StudyInputError("--sample lhs:N needs N of at least 2");
  // With 4 varied inputs n must be at least 7. With none the least is 3, so the check for 2 above
  // only gives a plainer message.
  const auto needed = static_cast<int64_t>(result.varied.size()) + 3;
  if (n < needed)
    throw StudyInputError("--sample lhs:" + std::to_string(n) + " is too few sets for " +
                          counted(static_cast<int64_t>(result.varied.size()), "varied parameter",
                                  "varied parameters") +
                          ": the ranking needs at least " + std::to_string(needed));
  // n is at least 3 here, so the cast cannot turn a negative number into a huge one.
  if (static_cast<uint64_t>(n) > max_sets)
    throw StudyInputError("--sample lhs:" + std::to_string(n) +
                          " is too many sets: " + set_limit_reason(max_sets));

  result.values = latin_hypercube(intervals, n, seed);
  std::vector<SetTexts> sets(static_cast<std::size_t>(n), fixed);
  for (std::size_t p = 0; p < intervals.size(); ++p)
    for (int64_t i = 0; i < n; ++i) {
      const double value = result.values[p][i];
      // The cast keeps the text whole: std::to_string of the double 3 would give "3.000000".
      sets[i][*result.varied[p]] = intervals[p].integer
                                       ? std::to_string(static_cast<int64_t>(value))
                                       : real_parameter_text(value);
    }
  // Must be asked before the loop below moves the texts out. One set with a scenario makes all the
  // sets keep theirs, so that scenarios[i] still belongs to sets[i].
  const bool scenario = std::any_of(
      sets.begin(), sets.end(), [](const SetTexts& set) { return scenario_given(set.scenario); });
  for (SetTexts& set : sets) {
    result.sets.sets.push_back(std::move(set.parameters));
    if (scenario) result.sets.scenarios.push_back(std::move(set.scenario));
  }
  return result;
}

}  // namespace zentrel
