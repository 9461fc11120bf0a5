#pragma once

// The threatened-species criterion on extinction risk: a population is critically endangered
// (CR) with at least a 50% risk of extinction within 10 years or 3 generations, whichever is
// longer; endangered (EN) with 20% within 20 years or 5 generations; vulnerable (VU) with 10%
// within 100 years. Each risk is the share of runs extinct by the end of its window's last year.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/year_array.h"
#include "projection/projection_figures.h"
#include "study/measures.h"

namespace zentrel {

// What a command was asked of the criterion: its columns (--criterion), and the generation
// length G to use instead of the projection's det_generation_time (--generation-length, which
// asks for the columns too).
struct CriterionRequest {
  bool asked = false;
  std::optional<double> generation_length;

  bool wanted() const { return asked || generation_length.has_value(); }
  bool operator==(const CriterionRequest&) const = default;
};

// The last year a run has unless --years sets another: the horizon no window may pass.
inline int run_horizon_years() {
  return MAX_YEARS;
}

// The last years of the three windows: max(10, ceil(3 G)), max(20, ceil(5 G)) and 100.
struct CriterionWindows {
  int three_generations = 10;
  int five_generations = 20;
  int hundred_years = 100;
};
CriterionWindows criterion_windows(double generation_length);

// Why `generation_length` cannot be used with runs of `horizon` years (not a positive finite
// number, or a window past the horizon), without a full stop; none when it can.
std::optional<std::string> generation_length_problem(double generation_length, int horizon);

// Why `request` cannot be met by runs of `horizon` years (a window past the horizon), naming the
// option, without a full stop; none when it can or when the criterion is not wanted.
std::optional<std::string> criterion_horizon_problem(const CriterionRequest& request, int horizon);

enum class ThreatCategory { kNone, kVulnerable, kEndangered, kCritical };

// "CR", "EN", "VU" or "none".
std::string_view category_name(ThreatCategory category);

// The category the three risks imply: CR if p_3g >= 0.5, else EN if p_5g >= 0.2, else VU if
// p_100y >= 0.1, else none. A risk not known leaves the category unknown unless a risk before it
// decides it.
std::optional<ThreatCategory> threat_category(std::optional<double> p_3g,
                                              std::optional<double> p_5g,
                                              std::optional<double> p_100y);

// "EN (VU-CR)": the estimates' category, then those of the intervals' low and high ends.
std::string category_range_text(ThreatCategory estimate, ThreatCategory low, ThreatCategory high);

struct CriterionMeasures {
  int64_t runs = 0;
  std::optional<double> generation_length;
  // None when the window is not known or passes the horizon.
  std::optional<Proportion> p_3g, p_5g, p_100y;
  std::optional<std::string> category;        // criterion_e
  std::optional<std::string> category_range;  // criterion_e_range
  std::string note;  // why a column is empty, for the row's status; empty when none is
};

// The criterion of `runs` runs of `horizon` years whose extinct ones died out in
// `extinction_years` (1 to horizon, any order), with generation length `generation_length`.
CriterionMeasures criterion_measures(std::span<const int32_t> extinction_years, int64_t runs,
                                     std::optional<double> generation_length,
                                     int horizon = run_horizon_years());

// The criterion of the runs of `a` and `b` together, two parts of one set's runs (the same G).
CriterionMeasures pooled_criterion(const CriterionMeasures& a, const CriterionMeasures& b);

// Sets the categories of `m` from its risks.
void set_categories(CriterionMeasures& m);

// The criterion of `sizes` (whole runs, `years` sizes each) as `request` asks: G as given, or
// the projection's generation time.
CriterionMeasures criterion_of_runs(const CriterionRequest& request, std::span<const int32_t> sizes,
                                    const std::optional<ProjectionFigures>& projection,
                                    int years = MAX_YEARS);

// The extinction year of each extinct run of `sizes` (whole runs, `years` sizes each).
std::vector<int32_t> extinction_years_of(std::span<const int32_t> sizes, int years = MAX_YEARS);

}  // namespace zentrel
