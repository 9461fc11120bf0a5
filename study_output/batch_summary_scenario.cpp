/*
 * Writes the scenario's and the projection's sections of the batch summary, as text and as JSON.
 * Both forms take their figures from the same helpers, so they hold the same measures in the same
 * order. What shown_scenario_columns() marks decides which settings, force measures and run values
 * appear. The two sections are independent, and a report may have either, both or neither. The
 * helpers use report.scenario or report.projection without a test, so they may be called only
 * after the caller has checked it.
 */
#include "study_output/batch_summary_scenario.h"

#include <vector>

#include "batch/scenario_line.h"
#include "batch/scenario_texts.h"
#include "scenario/force_inputs.h"
#include "study/late_growth.h"
#include "study/measure_columns.h"
#include "study/run_value_measures.h"
#include "study/scenario_measures.h"
#include "text/json_text.h"

namespace zentrel {

namespace {

std::optional<std::string> number(std::optional<double> value) {
  if (!value) return std::nullopt;
  return json_number(*value);
}

// Refers to the measure's description without copying it, so the description must outlive this
// value.
struct ForceValue {
  const MeasureDescription& measure;
  std::optional<double> value;
};

// The forces' measures of the batch, each over the years counted or the completed runs.
std::vector<ForceValue> scenario_values(const BatchReport& report) {
  std::vector<ForceValue> values;
  // One set of flags serves both purposes: the settings to list and, through
  // shows_force_measure(), the measures that go with them. A measure shown but without a value
  // stays in the list, with an empty optional.
  const std::vector<bool> shown = shown_scenario_columns(*report.scenario);
  for (const MeasureDescription& measure : measure_table().force_entries())
    if (shows_force_measure(shown, static_cast<std::size_t>(measure.force_slot)))
      values.push_back({measure, force_measure_value(report.scenario_tally,
                                                     static_cast<std::size_t>(measure.force_slot),
                                                     report.tally.runs, Division::kExtended)});
  return values;
}

struct RunValueMean {
  Measure measure;
  std::optional<MeanAndSpread> mean;
};

// Genetics' means at the horizon over the runs alive then, where its settings show.
std::vector<RunValueMean> run_value_means(const BatchReport& report) {
  std::vector<RunValueMean> means;
  // An empty list makes the callers' loops write nothing, so they need no test of their own.
  if (!shows_run_values(shown_scenario_columns(*report.scenario))) return means;
  // The same k picks the measure and its tally, so kRunValueMeasures and run_values must be in the
  // same order.
  for (std::size_t k = 0; k < kRunValueCount; ++k)
    means.push_back({kRunValueMeasures[k], run_value_mean(report.scenario_tally.run_values[k])});
  return means;
}

// One end of the mean's 95% interval, the lower when `low`. A mean can exist without an interval,
// so both levels are tested before the end is read.
std::optional<std::string> interval_end(const std::optional<MeanAndSpread>& mean, bool low) {
  if (!mean || !mean->interval_95) return std::nullopt;
  return json_number(low ? mean->interval_95->low : mean->interval_95->high);
}

std::optional<std::string> mean_of(const std::optional<MeanAndSpread>& mean) {
  return mean ? number(mean->mean) : std::nullopt;
}

// The projection's figures and the runs' growth rate, in their order.
std::vector<MeasureValue> projection_summary_values(const BatchReport& report) {
  std::vector<MeasureValue> values;
  // The projection's own figures come first, in the order projection_values() gives them; the
  // three growth rates of the runs follow.
  for (const MeasureValue& value : projection_values(&*report.projection)) values.push_back(value);
  values.push_back({Measure::kRStochastic, report.growth.mean()});
  values.push_back({Measure::kRStochasticSd, report.growth.sd()});
  // The late rate needs the projection as well as the yearly growth, so it can only be worked out
  // in this section.
  values.push_back(
      {Measure::kRStochasticLate, late_growth(report.growth_by_year, &*report.projection)});
  return values;
}

// A sex's shares of the stable distribution, by age from 1 (no one is 0 at a census).
std::vector<double> stable_shares(const std::vector<double>& by_age) {
  // A list of one entry holds age 0 alone and an empty one has no entry to skip, so begin() + 1 is
  // reached only when an age from 1 exists. For {0, 0.3, 0.2} the result is {0.3, 0.2}.
  if (by_age.size() < 2) return {};
  return {by_age.begin() + 1, by_age.end()};
}

std::string shares_text(const std::vector<double>& by_age) {
  std::string text;
  for (const double share : stable_shares(by_age))
    text += (text.empty() ? "" : " ") + json_number(share);
  return text;
}

}  // namespace

std::string summary_line(const std::string& label, const std::string& value) {
  // As printf's %s: a text ends at its first NUL.
  std::string line = label.c_str();
  // Shorter labels are padded so that the values line up. A label as long as the width or longer
  // is not cut: the space added next still parts it from its value.
  if (line.size() < kSummaryLabelWidth) line.resize(kSummaryLabelWidth, ' ');
  return line + " " + value.c_str() + "\n";
}

std::string scenario_summary_text(const BatchReport& report) {
  std::string text;
  if (report.scenario != nullptr) {
    // The flags are indexed like kScenario, so shown[i] belongs to kScenario[i].
    const std::vector<bool> shown = shown_scenario_columns(*report.scenario);
    for (std::size_t i = 0; i < kScenario.size(); ++i) {
      if (!shown[i]) continue;
      // A list not given (rates by age) is empty: named, so that its line does not end blank.
      const std::string value = scenario_value(*report.scenario, kScenario[i]).text;
      text += summary_line(std::string(kScenario[i].option), value.empty() ? "not given" : value);
    }
    // The measures follow the settings they result from; one without a value reads "none", so its
    // line stays.
    for (const auto& [measure, value] : scenario_values(report))
      text += summary_line(std::string(measure.summary_label), number(value).value_or("none"));
    for (const auto& [measure, mean] : run_value_means(report)) {
      const std::string label = measure_table().summary_label(measure);
      text += summary_line(label, mean_of(mean).value_or("none"));
      const auto low = interval_end(mean, true);
      // Both ends come from the same interval, so when the lower one is there the upper one can be
      // read without a test.
      text += summary_line(label + " 95% interval",
                           low ? *low + " to " + *interval_end(mean, false) : "none");
    }
  }
  // Outside the scenario's block because a projection can be asked for without a scenario.
  if (report.projection) {
    for (const auto& [measure, value] : projection_summary_values(report))
      text += summary_line(measure_table().summary_label(measure), number(value).value_or("none"));
    const auto& stable = report.projection->stable;
    // Without a stable distribution both lines say "none", so the section keeps its number of
    // lines.
    text += summary_line("stable females by age", stable ? shares_text(stable->females) : "none");
    text += summary_line("stable males by age", stable ? shares_text(stable->males) : "none");
  }
  return text;
}

void add_scenario_summary_json(JsonWriter& json, const BatchReport& report) {
  if (report.scenario != nullptr) {
    json.key("scenario");
    json.begin_object();
    // The same selection as in the text, with the column names as keys.
    const std::vector<bool> shown = shown_scenario_columns(*report.scenario);
    for (std::size_t i = 0; i < kScenario.size(); ++i) {
      if (!shown[i]) continue;
      const InputDescription& parameter = kScenario[i];
      json.key(std::string(parameter.column));
      const ScenarioValue value = scenario_value(*report.scenario, parameter);
      // The value arrives as text already, so a number is passed on unquoted and the rest is
      // either null or a string.
      if (value.is_number)
        json.number(value.text);
      else if (value.text == "none" || value.text.empty())  // no year, or a list not given
        json.null();
      else
        json.string(value.text);
    }
    // The measures go into the same object as the settings, told apart by their column names.
    for (const auto& [measure, value] : scenario_values(report)) {
      json.key(std::string(measure.column));
      json.number_or_null(number(value));
    }
    // Each run value takes three members, the mean and the two ends of its interval; an end is
    // null when there is no interval, even if the mean is known.
    for (const auto& [measure, mean] : run_value_means(report)) {
      json.key(measure_column(measure));
      json.number_or_null(mean_of(mean));
      json.key(interval_column(measure, "_low"));
      json.number_or_null(interval_end(mean, true));
      json.key(interval_column(measure, "_high"));
      json.number_or_null(interval_end(mean, false));
    }
    json.end_object();
  }
  if (report.projection) {
    json.key("projection");
    json.begin_object();
    for (const auto& [measure, value] : projection_summary_values(report)) {
      json.key(measure_column(measure));
      json.number_or_null(number(value));
    }
    // The stable age-and-sex distribution: each sex's shares by age from 1, all summing to 1.
    json.key("det_stable_ages");
    // Tests the optional and binds to it by reference, so the vectors are not copied.
    if (const auto& stable = report.projection->stable) {
      json.begin_object();
      // The first pair sets the element type, which the second one's braces then take. Pointers
      // keep the two vectors from being copied into the list.
      for (const auto& [sex, shares] :
           {std::pair{"females", &stable->females}, {"males", &stable->males}}) {
        json.key(sex);
        json.begin_array();
        // Age 0 is left out, so position i of the array, counted from 0, is the share at age i +
        // 1.
        for (const double share : stable_shares(*shares)) json.number(json_number(share));
        json.end_array();
      }
      json.end_object();
    } else {
      // The key is written already and needs a value, so a missing distribution is null.
      json.null();
    }
    json.end_object();
  }
}

}  // namespace zentrel
