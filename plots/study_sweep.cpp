/*
 * Turns the per-set tallies into the lines of a sweep chart, with the texts of the sets' inputs
 * read back as numbers for the positions. study_sweep groups the sets by the value of the second
 * axis, if there is one, and sorts each line by the first. The parsing and axis title helpers
 * stand alone and keep no state.
 */
#include "plots/study_sweep.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "batch/parameter_table.h"
#include "stats/statistics.h"

namespace zentrel {

std::string sweep_axis_title(const StudyInput& input) {
  if (!input.description->axis_title.empty()) return std::string(input.description->axis_title);
  const std::string_view unit = input.description->unit;
  return std::string(input.option) + (unit.empty() ? "" : " (" + std::string(unit) + ")");
}

// Whole means the entire text, not an integer: "0.9" gives 0.9, while "12a" gives none because
// strtod stops before its end.
std::optional<double> whole_number(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size()) return std::nullopt;
  return value;
}

std::optional<SweepChartInput> study_sweep(const StudyPlan& plan, const std::vector<SetTally>& sets,
                                           const ChartCaption& caption, std::size_t most_lines) {
  const std::vector<const StudyInput*> axes = sweep_axes(plan, varying_inputs(plan));
  if (axes.empty()) return std::nullopt;
  SweepChartInput sweep;
  sweep.parameter = std::string(axes[0]->option);
  sweep.x_title = sweep_axis_title(*axes[0]);
  sweep.caption = caption;
  sweep.horizon = horizon_of(plan);
  // The lines in the order of the second input's values; a list input's in study order.
  const bool listed = axes.size() == 2 && axes[1]->kind == InputKind::kList;
  // A list has no numeric value, so each new text gets the count of texts seen before it: the
  // first 0, the second 1, and a repeated text its earlier number.
  std::map<std::string, double> listed_order;
  std::map<double, SweepLine> lines;
  for (std::size_t s = 0; s < sets.size(); ++s) {
    const auto x = whole_number(set_text(plan, s, *axes[0]));
    // With a single axis every set keeps this 0 and falls into one line, whose label stays empty.
    std::optional<double> line_value = 0;
    if (axes.size() == 2) {
      const std::string text = set_text(plan, s, *axes[1]);
      line_value = listed ? listed_order.emplace(text, listed_order.size()).first->second
                          : whole_number(text);
    }
    // One unreadable value drops the whole chart, even if that set has no runs, since this comes
    // before the skip below.
    if (!x || !line_value) return std::nullopt;
    const auto wilson = wilson_interval_95(sets[s].extinct, sets[s].runs);
    if (!wilson) continue;
    SweepLine& line = lines[*line_value];
    if (axes.size() == 2)
      line.label = std::string(axes[1]->option) + " " + set_text(plan, s, *axes[1]);
    // The skip above keeps sets without runs from dividing by zero here; 3 extinct of 12 runs give
    // 0.25.
    const double risk = static_cast<double>(sets[s].extinct) / static_cast<double>(sets[s].runs);
    line.points.push_back({*x, risk, wilson->low, wilson->high});
  }
  if (lines.empty()) return std::nullopt;
  // The map hands over its lines in ascending key order, which the cut below relies on: of nine
  // lines with a limit of 8, indexes 0, 4 and 8 remain.
  std::vector<SweepLine> all;
  for (auto& [value, line] : lines) {
    std::sort(line.points.begin(), line.points.end(),
              [](const SweepPoint& a, const SweepPoint& b) { return a.x < b.x; });
    all.push_back(std::move(line));
  }
  // Too many lines to read: the lowest, middle and highest value of the second input.
  if (all.size() > most_lines) all = {all.front(), all[all.size() / 2], all.back()};
  sweep.lines = std::move(all);
  return sweep;
}

}  // namespace zentrel
