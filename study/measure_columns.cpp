/*
 * Builds the runtime measure table from the constant entries and translates both ways between
 * measures and column names. The constructor puts the forces' measures in the place of their
 * single placeholder, which shifts the later entries, so lookups by enum go through places_.
 * Writers fill the threshold mark to make a name, and find reverses that by matching a name
 * against the patterns.
 */
#include "study/measure_columns.h"

#include <algorithm>

#include "scenario/force.h"

namespace zentrel {

namespace {

// Without a threshold the mark is just removed; a pattern that has no mark comes back unchanged.
std::string with_threshold(std::string_view pattern, std::optional<int> threshold) {
  return fill_threshold(pattern, threshold ? std::to_string(*threshold) : std::string());
}

bool all_digits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whether `name` is `pattern`, the threshold mark standing for a whole number; its digits go
// into `threshold`.
bool matches(std::string_view pattern, std::string_view name, std::string& threshold) {
  const auto mark = pattern.find(kThresholdMark);
  if (mark == std::string_view::npos) return name == pattern;
  const std::string_view before = pattern.substr(0, mark);
  const std::string_view after = pattern.substr(mark + 1);
  // The length test keeps the two parts from overlapping. "quasi_by" starts with "quasi_" and ends
  // with "_by", but at 8 characters against 9 the subtraction below would wrap around.
  if (name.size() < before.size() + after.size() || !name.starts_with(before) ||
      !name.ends_with(after))
    return false;
  const std::string_view digits =
      name.substr(before.size(), name.size() - before.size() - after.size());
  // This is what tells "quasi_#" from "quasi_#_by": for the name "quasi_50_by" the first pattern
  // leaves "50_by", which is refused, and the second leaves "50".
  if (!all_digits(digits)) return false;
  threshold = std::string(digits);
  return true;
}

std::string_view stem_of(const MeasureDescription& description) {
  return description.interval_stem.empty() ? description.column : description.interval_stem;
}

}  // namespace

std::string fill_threshold(std::string_view pattern, std::string_view threshold) {
  std::string text(pattern);
  if (const auto mark = text.find(kThresholdMark); mark != std::string::npos)
    text.replace(mark, 1, threshold);
  return text;
}

MeasureTable::MeasureTable(std::span<const MeasureDescription> entries) {
  for (const MeasureDescription& entry : entries) {
    const auto measure = static_cast<std::size_t>(entry.measure);
    if (places_.size() <= measure) places_.resize(measure + 1);
    // Taken before the entry is appended, so it is the index the entry is about to get. For
    // kForceMeasures it is where the forces' entries begin.
    places_[measure] = entries_.size();
    if (entry.measure != Measure::kForceMeasures) {
      entries_.push_back(entry);
      continue;
    }
    first_force_ = entries_.size();
    const auto forces = force_measures();
    // Forces without a column are skipped, yet force_slot keeps k, the index in force_measures(),
    // so it may differ from the position within force_entries().
    for (std::size_t k = 0; k < forces.size(); ++k)
      if (!forces[k]->column.empty())
        entries_.push_back({.measure = Measure::kForceMeasures,
                            .column = forces[k]->column,
                            .unit = forces[k]->unit,
                            .heading = forces[k]->heading,
                            .summary_label = forces[k]->summary_label,
                            .force_slot = static_cast<int>(k)});
    force_count_ = entries_.size() - first_force_;
  }
}

// Built on the first call and kept until the program ends, so pointers and views into its entries
// stay valid.
const MeasureTable& measure_table() {
  static const MeasureTable table{kMeasures};
  return table;
}

std::string MeasureTable::column(Measure measure, std::optional<int> threshold) const {
  return with_threshold(describe(measure).column, threshold);
}

std::string MeasureTable::interval_column(Measure measure, std::string_view end,
                                          std::optional<int> threshold) const {
  // The threshold is filled in before the end is added: quasi_# with 50 and _low gives
  // quasi_50_low.
  return with_threshold(stem_of(describe(measure)), threshold) + std::string(end);
}

std::string MeasureTable::summary_label(Measure measure) const {
  const MeasureDescription& description = describe(measure);
  return std::string(description.summary_label.empty() ? description.column
                                                       : description.summary_label);
}

// Whole columns are tried before interval ends, so a column whose own name ends in _low or _high
// is found as itself. The result points into entries_ and must not outlive the table.
std::optional<MeasureColumn> MeasureTable::find(std::string_view name) const {
  MeasureColumn found;
  for (const MeasureDescription& description : entries_)
    if (matches(description.column, name, found.threshold)) {
      found.description = &description;
      return found;
    }
  for (const std::string_view end : {"_low", "_high"}) {
    if (!name.ends_with(end)) continue;
    const std::string_view stem = name.substr(0, name.size() - end.size());
    // Only measures with an interval have end columns. min_abundance_low is found by the stem
    // min_abundance, though the measure's column is min_abundance_mean.
    for (const MeasureDescription& description : entries_)
      if (description.interval != MeasureInterval::kNone &&
          matches(stem_of(description), stem, found.threshold)) {
        found.description = &description;
        found.end = end;
        return found;
      }
  }
  return std::nullopt;
}

}  // namespace zentrel
