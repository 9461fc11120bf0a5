/*
 * Supplies the wording of the reports: column names become headings, and counts and shares become
 * text. column_heading first strips an interval's ending, then lets whole_heading name the rest
 * from the fixed table or from the quasi-extinction pattern, so the table needs no entries for
 * interval ends. risk_sentence builds on counted and percent. The functions share no changing
 * state, so they can be called in any order.
 */
#include "plots/report_words.h"

#include <cstdio>
#include <map>
#include <string_view>

#include "stats/statistics.h"

namespace zentrel {

namespace {

// The headings of whole names; the intervals' ends and the quasi-extinctions are made from them.
const std::map<std::string, std::string, std::less<>>& headings() {
  // Built at the first call and kept. An entry here also gives headings to the same name with _low
  // or _high: r_stochastic_low becomes "stochastic growth rate r (per year), 95% interval, low".
  static const std::map<std::string, std::string, std::less<>> table = {
      {"set", "set"},
      {"replicate", "replicate"},
      {"seed", "seed"},
      {"status", "status"},
      {"runs", "runs"},
      {"extinct_runs", "runs that died out"},
      {"p_extinct", "P(extinction within 100 years)"},
      {"years_to_extinction_mean_if_extinct", "mean year of extinction, of the runs that died out"},
      {"years_to_extinction_median_if_extinct",
       "median year of extinction, of the runs that died out"},
      {"median_time_to_extinction", "median time to extinction, over all runs (years)"},
      {"min_abundance_mean", "mean smallest size (animals)"},
      {"min_abundance", "mean smallest size"},
      {"final_mean", "mean size after year 100 (animals)"},
      {"final_sd", "standard deviation of the size after year 100"},
      {"final_q05", "size after year 100, 5% quantile"},
      {"final_q25", "size after year 100, 25% quantile"},
      {"final_q50", "size after year 100, median"},
      {"final_q75", "size after year 100, 75% quantile"},
      {"final_q95", "size after year 100, 95% quantile"},
      {"catastrophe_year_share", "share of years with a catastrophe"},
      {"harvest_shortfall_mean", "mean harvest shortfall (animals)"},
      {"r_stochastic", "stochastic growth rate r (per year)"},
      {"r_stochastic_sd", "standard deviation of the yearly growth rate"},
      {"det_lambda", "deterministic growth per year (lambda)"},
      {"det_r", "deterministic growth rate r (per year)"},
      {"det_r0", "net reproductive rate R0"},
      {"det_generation_time", "generation time (years)"},
      {"det_n_equilibrium", "equilibrium size (animals)"},
  };
  return table;
}

// The empty text is refused, so a bare "quasi_" does not count as a quasi-extinction with a
// threshold.
bool all_digits(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// A share with a Wilson interval: the extinction and each quasi-extinction.
bool is_proportion(std::string_view column) {
  // The prefix has 6 characters, and digits must fill the rest: quasi_10 passes, quasi_10_low does
  // not. Callers strip the interval's ending first.
  return column == "p_extinct" || (column.starts_with("quasi_") && all_digits(column.substr(6)));
}

// The threshold is copied from the name, so any number works without a table entry. An unknown
// name comes back unchanged.
std::string whole_heading(const std::string& column) {
  if (column.starts_with("quasi_") && all_digits(std::string_view(column).substr(6)))
    return "P(quasi-extinction, below " + column.substr(6) + ")";
  const auto found = headings().find(column);
  return found == headings().end() ? column : found->second;
}

}  // namespace

// For quasi_10_low the base is quasi_10, a proportion, and the result is "P(quasi-extinction,
// below 10), Wilson 95% interval, low".
std::string column_heading(const std::string& column) {
  for (const std::string_view end : {"_low", "_high"}) {
    if (!column.ends_with(end)) continue;
    const std::string base = column.substr(0, column.size() - end.size());
    // An ending on an unknown base is taken as part of the name, which then goes whole to the
    // lookup below. No name can have both endings, so leaving the loop skips nothing.
    if (!is_proportion(base) && !headings().contains(base)) break;
    const std::string which = end == "_low" ? "low" : "high";
    return whole_heading(base) +
           (is_proportion(base) ? ", Wilson 95% interval, " : ", 95% interval, ") + which;
  }
  return whole_heading(column);
}

// Zero takes the plural, "0 runs". A noun with an irregular plural needs the third argument.
std::string counted(int64_t count, const std::string& noun, const std::string& plural) {
  if (count == 1) return "1 " + noun;
  return std::to_string(count) + " " + (plural.empty() ? noun + "s" : plural);
}

// Expects a fraction, not a percentage. Small risks round away: 0.0004 gives "0.0%".
std::string percent(double share) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f%%", 100 * share);
  return text;
}

// The missing interval is handled before the share is worked out, so the division is not reached
// in that case. With 3 of 200 the share is 0.015, written "1.5%".
std::string risk_sentence(const std::string& subject, int64_t extinct, int64_t runs) {
  const auto wilson = wilson_interval_95(extinct, runs);
  if (!wilson) return subject + ": no run completed.";
  // Without the casts this would be an integer division, giving 0 for every share below 1.
  const double share = static_cast<double>(extinct) / static_cast<double>(runs);
  return subject + ": " + std::to_string(extinct) + " of " + counted(runs, "run") +
         " died out within 100 years: a risk of " + percent(share) + " (Wilson 95% interval " +
         percent(wilson->low) + " to " + percent(wilson->high) + ").";
}

}  // namespace zentrel
