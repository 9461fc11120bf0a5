/*
 * Turns column names, counts and risks into the words that reports show. column_heading looks a
 * name up in the measure table and leaves the wording to default_heading; risk_sentence builds on
 * counted and percent; the other functions stand alone. Nothing is kept between calls, and unknown
 * or unsuitable input mostly comes back as it was given.
 */
#include "plots/report_words.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "stats/statistics.h"

namespace zentrel {

namespace {

// Needs a column with a description, which column_heading checks first. An empty `end` means the
// measure itself; otherwise the column is one end of its interval, "_low" or else the high one,
// and the kind of interval is named before it.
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
  // A measure without a heading is treated like an unknown name: the column's own name is shown.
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
      // Zeros before the first other digit do not count, later ones do: "0.00123" has three
      // digits, "1000000" has seven.
      if (digits > 0 || c != '0') ++digits;
    } else if (c != '.' && c != '-') {
      return text;  // not a plain decimal number
    }
  }
  if (digits <= 6) return text;
  char out[64];
  std::snprintf(out, sizeof out, "%.4g", std::strtod(text.c_str(), nullptr));
  const std::string shorter = out;
  // A number that %.4g writes with an exponent stays as typed: "1234567" would become "1.235e+06",
  // so the full text is returned, while "1234.5678" becomes "1235".
  return shorter.find('e') == std::string::npos ? shorter : text;
}

// Takes a share, not a percentage; a small one can round to nothing, as 0.0004 gives "0.0%".
std::string percent(double share) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f%%", 100 * share);
  return text;
}

std::string risk_sentence(const std::string& subject, int64_t extinct, int64_t runs,
                          const Horizon& horizon) {
  const auto wilson = wilson_interval_95(extinct, runs);
  // A missing interval is read as no completed run, and returning here also keeps `runs` of zero
  // out of the division below. With 12 of 200 the share is 0.06, written "6.0%".
  if (!wilson) return subject + ": no run completed.";
  const double share = static_cast<double>(extinct) / static_cast<double>(runs);
  return subject + ": " + std::to_string(extinct) + " of " + counted(runs, "run") +
         " died out within " + horizon_words(horizon) + ": a risk of " + percent(share) +
         " (Wilson 95% interval " + percent(wilson->low) + " to " + percent(wilson->high) + ").";
}

// Sentences come in the order of kWords, whatever the order of `columns`, and a repeated column
// adds nothing. Names must match in full, so "gene_diversity_retained" alone does not bring in the
// sentence on "gene_diversity".
std::string genetic_measure_words(const std::vector<std::string>& columns) {
  static const std::pair<std::string_view, std::string_view> kWords[] = {
      {"gene_diversity",
       "Gene diversity is the chance that two genes drawn at random, with replacement, at a "
       "neutral locus are different alleles (1 - sum p^2), averaged over the loci: every founder "
       "brings two alleles of its own, so it starts at 1 - 1/(2 N_INI), and drift takes about "
       "1/(2 Ne) of it a generation."},
      {"gene_diversity_retained",
       "The share of gene diversity kept is a run's gene diversity after the last year over its "
       "founders' before the first year."},
      {"inbreeding_mean",
       "The mean inbreeding F is, over the living, the chance that an animal's two genes at a "
       "locus are copies of one gene of a common ancestor, from the pedigree: 0 for a founder."},
      {"alleles_mean",
       "Alleles per locus counts the different alleles left at each neutral locus, averaged over "
       "the loci."}};
  std::string words;
  for (const auto& [column, sentence] : kWords)
    if (std::find(columns.begin(), columns.end(), column) != columns.end())
      words += (words.empty() ? "" : " ") + std::string(sentence);
  // "Each" refers back to the sentences above, so this one is added only when there is at least
  // one.
  if (!words.empty()) words += " Each is the mean over the runs alive after the last year.";
  return words;
}

}  // namespace zentrel
