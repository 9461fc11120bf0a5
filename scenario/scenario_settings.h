#pragma once

// The scenario of a batch: environmental variation, catastrophes, harvest and supplementation,
// as read from their options. Every value at its default is "off", and a batch whose scenario
// is off runs exactly the model's years, drawing no scenario number.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "scenario/litter_sizes.h"
#include "scenario/start_ages.h"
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
  // Maximum survival by age (the last for every older age) in place of SURV_PROB; empty: not given.
  std::vector<double> smax_females;
  std::vector<double> smax_males;
  LitterSizes litter;           // young per breeding mother
  int32_t polygyny = 0;         // litters a breeding male sires in a year; 0 for any number
  double males_breeding = 1.0;  // share of the mature males in a year's breeding pool
  // Maximum breeding probability from the breeding age on, by the mother's age (the last for
  // every older mother), in place of REP_PROB; empty: not given.
  std::vector<double> rmax_by_age;
  int32_t years = MAX_YEARS;        // the horizon: not a force, it changes no year
  int32_t genetics = 0;             // 1: every animal's parents, F and genes are followed
  double lethal_equivalents = 0.0;  // B2, per diploid genome
  double lethal_share = 0.0;        // the part of B2 carried as recessive lethal alleles
  int32_t loci = 0;                 // neutral loci followed
  StartAges initial_ages;           // how the runs start: the model's own start unless set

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
  bool survives_by_age() const { return !smax_females.empty() || !smax_males.empty(); }
  bool sets_births() const {
    return !litter.is_one_young() || polygyny > 0 || males_breeding != 1.0 || !rmax_by_age.empty();
  }
  // Genetics is on when asked for, or when any of its settings is given another value.
  bool has_genetics() const {
    return genetics != 0 || lethal_equivalents != 0.0 || lethal_share != 0.0 || loci != 0;
  }
  bool sets_initial_ages() const { return !initial_ages.is_uniform(); }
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

// Null when the settings can run with the maximum survival `smax`, maximum reproduction `rmax`,
// MAX_AGE `max_age` and N_INI `n_ini` as the batch read them; otherwise a message that names the
// option at fault. The values that need no mean (probability, factors, correlation) are checked
// too.
std::optional<std::string> scenario_problem(const ScenarioSettings& settings, double smax,
                                            double rmax, int32_t max_age, int32_t n_ini = 0);

// Null when every force's years lie within the runs' horizon (`years`), whether the force acts or
// not; otherwise a message that names the option and the horizon. Part of scenario_problem.
std::optional<std::string> horizon_problem(const ScenarioSettings& settings);

}  // namespace zentrel
