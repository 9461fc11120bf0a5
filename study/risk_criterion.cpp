/*
 * Turns the years in which runs died out into shares of extinct runs for three windows, and those
 * shares into a threat category with its range. Sizes are first reduced to extinction years, the
 * generation length fixes two of the windows, and each window within the horizon gets a
 * proportion. The category comes from these proportions in one place, for a single set and for two
 * pooled ones alike. A window that cannot be used leaves its risk empty, and a note keeps the
 * first reason found.
 */
#include "study/risk_criterion.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace zentrel {

namespace {

// The number of runs extinct by the end of year `last`.
int64_t extinct_by(std::span<const int32_t> extinction_years, int last) {
  return std::count_if(extinction_years.begin(), extinction_years.end(),
                       [last](int32_t year) { return year <= last; });
}

std::string window_past(std::string_view generations, int last, int horizon) {
  return std::string(generations) + " generations end in year " + std::to_string(last) +
         ", past the runs' " + std::to_string(horizon) + " years";
}

std::string hundred_years_past(int horizon) {
  return "the 100 years' window ends past the runs' " + std::to_string(horizon) + " years";
}

// A proportion that has no share counts as an unknown risk, just like a missing proportion.
std::optional<double> share(const std::optional<Proportion>& p) {
  return p ? p->share : std::nullopt;
}

std::optional<double> end_of(const std::optional<Proportion>& p, bool high) {
  if (!p || !p->interval_95) return std::nullopt;
  return high ? p->interval_95->high : p->interval_95->low;
}

}  // namespace

CriterionWindows criterion_windows(double generation_length) {
  // A window of whole years: a generation length just above a whole number of years reaches
  // into the next year, but a product of decimals that should be whole (5 x 6.2) and came out a
  // rounding error above it does not.
  const auto years = [generation_length](double generations, int least) {
    const double end = std::ceil(generations * generation_length * (1 - 1e-12));
    // The cap comes before the cast because converting a double beyond int's range is undefined.
    // With a length of 3.4 years, three generations are 10.2 years and end in year 11; with 2
    // years they are 6, so the least of 10 holds.
    return end > least ? static_cast<int>(std::min(end, 1e9)) : least;
  };
  return {years(3, 10), years(5, 20), 100};
}

std::optional<std::string> generation_length_problem(double generation_length, int horizon) {
  if (!std::isfinite(generation_length) || generation_length <= 0)
    return "the generation length must be a positive number of years";
  // The three generations' window needs no check of its own: for a positive length it never ends
  // after the five generations' one. A length of 25 gives windows of 75 and 125 years, so a
  // horizon of 100 is refused for the second.
  const CriterionWindows windows = criterion_windows(generation_length);
  if (windows.five_generations > horizon)
    return window_past("five", windows.five_generations, horizon);
  if (windows.hundred_years > horizon) return hundred_years_past(horizon);
  return std::nullopt;
}

std::string_view category_name(ThreatCategory category) {
  switch (category) {
    case ThreatCategory::kCritical:
      return "CR";
    case ThreatCategory::kEndangered:
      return "EN";
    case ThreatCategory::kVulnerable:
      return "VU";
    case ThreatCategory::kNone:
      break;
  }
  return "none";
}

std::optional<ThreatCategory> threat_category(std::optional<double> p_3g,
                                              std::optional<double> p_5g,
                                              std::optional<double> p_100y) {
  // The risks are taken from the most severe category down, and an unknown one stops the search,
  // since a worse category could not be ruled out. Risks of 0.3 and 0.25 give EN even if the third
  // is unknown, but an unknown first risk leaves no category whatever the others are.
  if (!p_3g) return std::nullopt;
  if (*p_3g >= 0.5) return ThreatCategory::kCritical;
  if (!p_5g) return std::nullopt;
  if (*p_5g >= 0.2) return ThreatCategory::kEndangered;
  if (!p_100y) return std::nullopt;
  if (*p_100y >= 0.1) return ThreatCategory::kVulnerable;
  return ThreatCategory::kNone;
}

std::string category_range_text(ThreatCategory estimate, ThreatCategory low, ThreatCategory high) {
  return std::string(category_name(estimate)) + " (" + std::string(category_name(low)) + "-" +
         std::string(category_name(high)) + ")";
}

CriterionMeasures criterion_measures(std::span<const int32_t> extinction_years, int64_t runs,
                                     std::optional<double> generation_length, int horizon) {
  CriterionMeasures m;
  m.generation_length = generation_length;
  const auto proportion_by = [&](int last) {
    return proportion(extinct_by(extinction_years, last), runs);
  };
  // This window does not depend on the generation length, so its risk is given even when the other
  // two cannot be.
  if (100 <= horizon) m.p_100y = proportion_by(100);
  if (!generation_length || !std::isfinite(*generation_length) || *generation_length <= 0) {
    m.note = "no generation length (det_generation_time)";
  } else {
    const CriterionWindows windows = criterion_windows(*generation_length);
    if (windows.three_generations <= horizon)
      m.p_3g = proportion_by(windows.three_generations);
    else
      m.note = window_past("three", windows.three_generations, horizon);
    // Each window is judged separately. With a length of 30 and a horizon of 100, three
    // generations end in year 90 and get a risk, while five end in year 150 and leave only the
    // note.
    if (windows.five_generations <= horizon)
      m.p_5g = proportion_by(windows.five_generations);
    else if (m.note.empty())
      m.note = window_past("five", windows.five_generations, horizon);
  }
  if (!m.p_100y && m.note.empty()) m.note = hundred_years_past(horizon);
  m.runs = runs;
  set_categories(m);
  return m;
}

CriterionMeasures pooled_criterion(const CriterionMeasures& a, const CriterionMeasures& b) {
  CriterionMeasures m = a;
  // The total must be set before the lambda below runs, as it divides the added counts by it. A
  // risk known in only one part stays empty, because its count would not cover all the runs.
  m.runs = a.runs + b.runs;
  const auto pooled = [&m](const std::optional<Proportion>& x, const std::optional<Proportion>& y) {
    return x && y ? std::optional(proportion(x->count + y->count, m.runs)) : std::nullopt;
  };
  m.p_3g = pooled(a.p_3g, b.p_3g);
  m.p_5g = pooled(a.p_5g, b.p_5g);
  m.p_100y = pooled(a.p_100y, b.p_100y);
  // The copy carries the categories of `a`, and set_categories leaves them untouched when the
  // pooled risks decide none, so they are cleared first.
  m.category.reset();
  m.category_range.reset();
  set_categories(m);
  return m;
}

void set_categories(CriterionMeasures& m) {
  const auto estimate = threat_category(share(m.p_3g), share(m.p_5g), share(m.p_100y));
  if (!estimate) return;
  m.category = std::string(category_name(*estimate));
  // The range takes all the low ends together, then all the high ends. If the first two risks are
  // 0.4 and 0.45 with intervals 0.3 to 0.52 and 0.35 to 0.57, the text is "EN (EN-CR)".
  const auto low =
      threat_category(end_of(m.p_3g, false), end_of(m.p_5g, false), end_of(m.p_100y, false));
  const auto high =
      threat_category(end_of(m.p_3g, true), end_of(m.p_5g, true), end_of(m.p_100y, true));
  if (low && high) m.category_range = category_range_text(*estimate, *low, *high);
}

namespace {

std::string shortest_text(double value) {
  char text[32];
  // to_chars writes the shortest digits that read back as the same value and adds no terminating
  // zero, so the string is built from the end pointer.
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

}  // namespace

std::optional<std::string> criterion_horizon_problem(const CriterionRequest& request, int horizon) {
  if (request.generation_length) {
    if (auto problem = generation_length_problem(*request.generation_length, horizon))
      return "--generation-length " + shortest_text(*request.generation_length) + ": " + *problem;
    return std::nullopt;
  }
  // Without a given length only the 100 years can be checked here; a generation window that passes
  // the horizon shows up later, in the note of criterion_measures.
  if (request.asked && horizon < 100)
    return "--criterion: " + hundred_years_past(horizon) + " (--years " + std::to_string(horizon) +
           ")";
  return std::nullopt;
}

CriterionMeasures criterion_of_runs(const CriterionRequest& request, std::span<const int32_t> sizes,
                                    const std::optional<ProjectionFigures>& projection, int years) {
  std::optional<double> generation_length = request.generation_length;
  if (!generation_length && projection && projection->growth)
    generation_length = projection->growth->generation_time;
  // `years` must be above 0: it divides the number of sizes here and is the step from run to run
  // in extinction_years_of.
  const auto horizon = static_cast<std::size_t>(years);
  return criterion_measures(extinction_years_of(sizes, years),
                            static_cast<int64_t>(sizes.size() / horizon), generation_length, years);
}

std::vector<int32_t> extinction_years_of(std::span<const int32_t> sizes, int horizon_years) {
  std::vector<int32_t> years;
  const auto horizon = static_cast<std::size_t>(horizon_years);
  for (std::size_t start = 0; start + horizon <= sizes.size(); start += horizon) {
    const std::span<const int32_t> run = sizes.subspan(start, horizon);
    if (run.back() != 0) continue;  // an empty population stays empty
    // The first zero's index counts from 0 and years from 1: sizes 5, 0, 0 have it at index 1, so
    // the run died out in year 2.
    years.push_back(static_cast<int32_t>(std::find(run.begin(), run.end(), 0) - run.begin()) + 1);
  }
  return years;
}

}  // namespace zentrel
