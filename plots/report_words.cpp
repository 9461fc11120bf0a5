#include "plots/report_words.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "stats/statistics.h"

namespace zentrel {

namespace {

std::string default_heading(const MeasureColumn& found) {
  const MeasureDescription& measure = *found.description;
  if (found.end.empty()) return fill_threshold(measure.heading, found.threshold);
  const std::string_view words =
      measure.interval_heading.empty() ? measure.heading : measure.interval_heading;
  return fill_threshold(words, found.threshold) +
         (measure.interval == MeasureInterval::kWilson ? ", Wilson 95% interval, "
                                                       : ", 95% interval, ") +
         (found.end == "_low" ? "low" : "high");
}

}  // namespace

std::string column_heading(const std::string& column, const MeasureTable& measures,
                           const Horizon& horizon) {
  const auto found = measures.find(column);
  if (!found || found->description->heading.empty()) return column;
  // The criterion's window is 100 years whatever the runs' horizon.
  const bool own_window = found->description->measure == Measure::kExtinction100y;
  return at_horizon(default_heading(*found), own_window ? Horizon{} : horizon);
}

std::string counted(int64_t count, const std::string& noun, const std::string& plural) {
  if (count == 1) return "1 " + noun;
  return std::to_string(count) + " " + (plural.empty() ? noun + "s" : plural);
}

std::string legend_value(const std::string& text) {
  std::size_t digits = 0;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      if (digits > 0 || c != '0') ++digits;
    } else if (c != '.' && c != '-') {
      return text;  // not a plain decimal number
    }
  }
  if (digits <= 6) return text;
  char out[64];
  std::snprintf(out, sizeof out, "%.4g", std::strtod(text.c_str(), nullptr));
  const std::string shorter = out;
  return shorter.find('e') == std::string::npos ? shorter : text;
}

std::string percent(double share) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f%%", 100 * share);
  return text;
}

std::string risk_sentence(const std::string& subject, int64_t extinct, int64_t runs,
                          const Horizon& horizon) {
  const auto wilson = wilson_interval_95(extinct, runs);
  if (!wilson) return subject + ": no run completed.";
  const double share = static_cast<double>(extinct) / static_cast<double>(runs);
  return subject + ": " + std::to_string(extinct) + " of " + counted(runs, "run") +
         " died out within " + horizon_words(horizon) + ": a risk of " + percent(share) +
         " (Wilson 95% interval " + percent(wilson->low) + " to " + percent(wilson->high) + ").";
}

}  // namespace zentrel
