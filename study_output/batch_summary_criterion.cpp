/*
 * Writes the criterion on extinction risk in three forms: summary lines, a JSON object and a
 * single phrase. The lines and the object both go through criterion_values(), which fixes their
 * names and order; the phrase reads the measures directly and rounds them. The two functions that
 * take a BatchReport write nothing when it holds no criterion.
 */
#include "study_output/batch_summary_criterion.h"

#include <cstdio>
#include <vector>

#include "study/measure_columns.h"
#include "study_output/batch_summary_scenario.h"
#include "text/json_text.h"

namespace zentrel {

namespace {

// One named value of the section. `number` decides two things: whether JSON writes it bare or
// quoted, and whether the text says "none" or "unknown" when it is missing.
struct CriterionValue {
  std::string name;
  std::optional<std::string> value;
  bool number = true;
};

std::optional<std::string> number(std::optional<double> value) {
  if (!value) return std::nullopt;
  return json_number(*value);
}

// The section's values, in the order of a study row's columns.
std::vector<CriterionValue> criterion_values(const CriterionMeasures& m) {
  std::vector<CriterionValue> values{
      {measure_column(Measure::kGenerationLength), number(m.generation_length)}};
  // Adds three entries for a risk, the share and the two ends of its interval, even when the risk
  // is not known. The list therefore has 12 entries whatever is missing: 1 for the generation
  // length, 3 times 3 for the risks and 2 for the category.
  const auto add_risk = [&values](Measure measure, const std::optional<Proportion>& p) {
    // A pointer, not a copy: g++ 12 cannot follow a copied optional's payload.
    const Interval* interval = p && p->interval_95 ? &*p->interval_95 : nullptr;
    values.push_back({measure_column(measure), number(p ? p->share : std::nullopt)});
    values.push_back(
        {interval_column(measure, "_low"), interval ? number(interval->low) : std::nullopt});
    values.push_back(
        {interval_column(measure, "_high"), interval ? number(interval->high) : std::nullopt});
  };
  add_risk(Measure::kExtinction3g, m.p_3g);
  add_risk(Measure::kExtinction5g, m.p_5g);
  add_risk(Measure::kExtinction100y, m.p_100y);
  // The category and its range are words, hence the false.
  values.push_back({measure_column(Measure::kCriterionE), m.category, false});
  values.push_back({measure_column(Measure::kCriterionERange), m.category_range, false});
  return values;
}

}  // namespace

std::string criterion_summary_text(const BatchReport& report) {
  if (!report.criterion) return {};
  std::string text;
  // "none" is a category: one not known is "unknown".
  for (const CriterionValue& value : criterion_values(*report.criterion))
    text += summary_line(value.name, value.value.value_or(value.number ? "none" : "unknown"));
  if (!report.criterion->note.empty())
    text += summary_line("criterion note", report.criterion->note);
  return text;
}

void add_criterion_summary_json(JsonWriter& json, const BatchReport& report) {
  if (!report.criterion) return;
  json.key("criterion");
  write_criterion_object(json, *report.criterion);
}

std::string criterion_words(const CriterionMeasures& criterion) {
  // Four significant digits: 0.123456 becomes "0.1235" and 0.5 stays "0.5". A missing proportion
  // and a proportion without a share both read "none".
  const auto share = [](const std::optional<Proportion>& p) {
    char text[32];
    if (!p || !p->share) return std::string("none");
    std::snprintf(text, sizeof text, "%.4g", *p->share);
    return std::string(text);
  };
  // The range is preferred, as it says more than the category alone; "unknown" is left for when
  // neither is there.
  std::string words = criterion.category_range.value_or(criterion.category.value_or("unknown"));
  words += ": p_extinct_3g " + share(criterion.p_3g) + ", p_extinct_5g " + share(criterion.p_5g) +
           ", p_extinct_100y " + share(criterion.p_100y) + ", G ";
  // Starts as "none" and is overwritten only when a generation length is known.
  char g[32] = "none";
  if (criterion.generation_length) std::snprintf(g, sizeof g, "%.4g", *criterion.generation_length);
  words += g;
  if (!criterion.note.empty()) words += " (" + criterion.note + ")";
  return words;
}

void write_criterion_object(JsonWriter& json, const CriterionMeasures& criterion) {
  json.begin_object();
  for (const CriterionValue& value : criterion_values(criterion)) {
    json.key(value.name);
    // number_or_null() takes a missing number itself, while a missing word needs the null branch
    // below.
    if (value.number)
      json.number_or_null(value.value);
    else if (value.value)
      json.string(*value.value);
    else
      json.null();
  }
  // Written even without a note, as null, so the object has the same members each time.
  json.key("note");
  if (criterion.note.empty())
    json.null();
  else
    json.string(criterion.note);
  json.end_object();
}

}  // namespace zentrel
