#pragma once

// The deterministic projection with density dependence: the expected numbers of females and males
// by age, carried from one start of year to the next through the model's year (see leslie.h for
// its conventions), with S and R evaluated where the yearly cycle evaluates them: R at the size at
// the start of the year, S at the size after the births.
//
// Expected numbers are not whole: the rate rule maximum / (alpha N^beta + 1) is taken at a real N
// in extended precision, and turned into the probability the model's draws give it (the
// thresholds of model/rates.h over 2^32), so a rate above 1 is certain. Births need expected
// mature males above 0; the model's rule that they need two animals is left out, since expected
// numbers near 1 stand for many runs, not one.

#include <cstdint>
#include <optional>
#include <vector>

#include "projection/age_sex_matrix.h"
#include "projection/life_history_rates.h"

namespace zentrel {

struct ExpectedPopulation {
  // Index = AGE at the start of a year, 0 to max(MAX_AGE + 1, 9).
  std::vector<double> females;
  std::vector<double> males;
  bool first_year = true;  // the initial animals are all immature: no births

  double total() const;
};

// The expected start of a run with n_ini animals: ages 0 to 9 equally likely, either sex with
// probability 1/2 (STARTPOPULATION), in the run's first year.
ExpectedPopulation expected_start(double n_ini, int32_t max_age);

// The start of a run whose ages and sexes follow `shares` (summing to 1), with n_ini animals,
// those at or past their breeding age mature: they breed in the first year.
ExpectedPopulation expected_start(const AgeSexDistribution& shares, double n_ini);

// One year of the life history on expected numbers: births from the mothers at or past the
// females' breeding age while some male is at or past the males', the young split by the sex
// ratio, survival by age and sex, then the ceiling K. False when a rate is not a number, as the
// rule at that size fails (the population is then left part way).
bool project_year(ExpectedPopulation& population, const LifeHistoryRates& rates);
// The model's own year: every rate of the life history at its default.
bool project_year(ExpectedPopulation& population, const DensityRates& rates);

struct EquilibriumLimits {
  int max_years = 100000;
  double settled = 1e-9;  // a year that changes the numbers by at most this share of the total
  double extinct = 1e-9;  // a total below this has died out
};

// The total size at the start of a year at which the projection from expected_start(n_ini)
// settles: the first year whose numbers, age by age and sex by sex, change in all by at most
// `settled` times the total. None when it dies out, a rate fails, or it has not settled within
// `max_years` years.
std::optional<double> det_n_equilibrium(const DensityRates& rates, double n_ini,
                                        const EquilibriumLimits& limits = {});
// The same for a life history, from `start`.
std::optional<double> det_n_equilibrium(const LifeHistoryRates& rates, ExpectedPopulation start,
                                        const EquilibriumLimits& limits = {});

}  // namespace zentrel
