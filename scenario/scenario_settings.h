#pragma once

// The scenario of a batch: environmental variation, catastrophes, harvest and supplementation,
// as read from their options. Every value at its default is "off", and a batch whose scenario
// is off runs exactly the model's years, drawing no scenario number.

#include <cstdint>
#include <optional>
#include <string>

#include "scenario/year_set.h"

namespace zentrel {

// The means over years of the factors by which the forces multiply S(N) and R(N): what the
// deterministic projection of a parameter set takes from them.
struct ProjectionFactors {
  double survival = 1.0;
  double reproduction = 1.0;
};

struct ScenarioSettings {
  double ev_smax = 0.0;  // standard deviation of the year's maximum survival
  double ev_rmax = 0.0;  // standard deviation of the year's maximum reproduction
  double ev_correlation = 0.0;
  double catastrophe_p = 0.0;
  double catastrophe_s = 1.0;  // factor of S(N) in a catastrophe year
  double catastrophe_r = 1.0;  // factor of R(N) in a catastrophe year
  YearSet harvest_years;
  int32_t harvest_females = 0;
  int32_t harvest_males = 0;
  YearSet supplement_years;
  int32_t supplement_females = 0;
  int32_t supplement_males = 0;
  int32_t supplement_age = 3;
  double sex_ratio = 0.5;            // probability that a newborn is male
  int32_t capacity = 0;              // the most animals left at a year's end; 0 for no ceiling
  int32_t breeding_age_females = 3;  // mature from this age (MIN_REP_AGE)
  int32_t breeding_age_males = 3;
  int32_t years = MAX_YEARS;  // the horizon: not a force, it changes no year

  bool varies() const { return ev_smax > 0.0 || ev_rmax > 0.0; }
  bool has_catastrophes() const { return catastrophe_p > 0.0; }
  bool harvests() const {
    return !harvest_years.empty() && (harvest_females > 0 || harvest_males > 0);
  }
  bool supplements() const {
    return !supplement_years.empty() && (supplement_females > 0 || supplement_males > 0);
  }
  bool sets_sex_ratio() const { return sex_ratio != 0.5; }
  bool has_capacity() const { return capacity > 0; }
  bool sets_breeding_ages() const { return breeding_age_females != 3 || breeding_age_males != 3; }
  // No force acts (scenario/force.h): nothing the scenario would do changes a year. A factor or
  // a correlation without what it applies to (no catastrophe, no variation) changes nothing, so
  // it leaves the scenario off.
  bool is_off() const;

  // The means over years of the factors by which the acting forces multiply S(N) and R(N), such
  // as the catastrophe's 1 - p + p F.
  ProjectionFactors projection_factors() const;
  double expected_survival_factor() const;
  double expected_reproduction_factor() const;

  bool operator==(const ScenarioSettings&) const = default;
};

// The mean of a rate's factor over years: 1 - p + p F.
inline double expected_factor(double probability, double factor) {
  return 1.0 - probability + probability * factor;
}

// The threshold below which a newborn's sex draw makes a female (model/simulation_state.h) when
// it is male with probability `male_probability`.
uint64_t female_birth_threshold(double male_probability);

// Null when the settings can run with the maximum survival `smax`, maximum reproduction `rmax`
// and MAX_AGE `max_age` as the batch read them; otherwise a message that names the option at
// fault. The values that need no mean (probability, factors, correlation) are checked too.
std::optional<std::string> scenario_problem(const ScenarioSettings& settings, double smax,
                                            double rmax, int32_t max_age);

// Null when every force's years lie within the runs' horizon (`years`), whether the force acts or
// not; otherwise a message that names the option and the horizon. Part of scenario_problem.
std::optional<std::string> horizon_problem(const ScenarioSettings& settings);

}  // namespace zentrel
