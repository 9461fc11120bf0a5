#include "plots/report_words.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "stats/statistics.h"

namespace zentrel {

std::string column_heading(const std::string& column, const MeasureTable& measures) {
  const auto found = measures.find(column);
  if (!found || found->description->heading.empty()) return column;
  const MeasureDescription& measure = *found->description;
  if (found->end.empty()) return fill_threshold(measure.heading, found->threshold);
  const std::string_view words =
      measure.interval_heading.empty() ? measure.heading : measure.interval_heading;
  return fill_threshold(words, found->threshold) +
         (measure.interval == MeasureInterval::kWilson ? ", Wilson 95% interval, "
                                                       : ", 95% interval, ") +
         (found->end == "_low" ? "low" : "high");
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

std::string risk_sentence(const std::string& subject, int64_t extinct, int64_t runs) {
  const auto wilson = wilson_interval_95(extinct, runs);
  if (!wilson) return subject + ": no run completed.";
  const double share = static_cast<double>(extinct) / static_cast<double>(runs);
  return subject + ": " + std::to_string(extinct) + " of " + counted(runs, "run") +
         " died out within 100 years: a risk of " + percent(share) + " (Wilson 95% interval " +
         percent(wilson->low) + " to " + percent(wilson->high) + ").";
}

std::string horizon_words() {
  return "100 years";
}

}  // namespace zentrel
