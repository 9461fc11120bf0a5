/*
 * Carries expected numbers of females and males by age through the years and looks for the size at
 * which they settle. expected_start() builds the first state, and project_year() applies births,
 * then survival and ageing. det_n_equilibrium() repeats that step until the numbers stop changing,
 * die out or fail. Both vectors keep the length chosen at the start, on which the ageing step
 * relies.
 */
#include "projection/expected_population.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "model/agent.h"
#include "model/rates.h"

namespace zentrel {

namespace {
constexpr double kTwo32 = 4294967296.0;
constexpr int kInitialAges = 10;  // STARTPOPULATION draws ages below 10

// For maximum 0.9, alpha 0.01, beta 1 and n 100 the divisor is 2 and the rate 0.45.
long double rate_at(double maximum, double alpha, double beta, double n) {
  return static_cast<long double>(maximum) /
         (static_cast<long double>(alpha) * std::pow(static_cast<long double>(n), beta) + 1.0L);
}

double sum_from(const std::vector<double>& numbers, std::size_t first) {
  return first >= numbers.size() ? 0.0
                                 : std::accumulate(numbers.begin() + first, numbers.end(), 0.0);
}

// Each animal of AGE <= max_age survives with probability s and ages by one; older ones die.
std::vector<double> survive(const std::vector<double>& numbers, double s, int32_t max_age) {
  // Index 0 stays 0, ready for the next births. With max_age 3, ages 0 to 3 move to 1 to 4, and
  // animals of 4 or more are gone.
  std::vector<double> next(numbers.size(), 0.0);
  for (std::size_t age = 0; age + 1 < numbers.size(); ++age)
    if (static_cast<int64_t>(age) <= max_age) next[age + 1] = s * numbers[age];
  return next;
}
}  // namespace

double ExpectedPopulation::total() const {
  return sum_from(females, 0) + sum_from(males, 0);
}

ExpectedPopulation expected_start(double n_ini, int32_t max_age) {
  // The sum is taken in 64 bits so that the largest max_age cannot overflow. A max_age of 3 gives
  // 10 entries, one of 20 gives 22.
  const auto ages = static_cast<std::size_t>(std::max<int64_t>(int64_t{max_age} + 2, kInitialAges));
  ExpectedPopulation population{std::vector<double>(ages, 0.0), std::vector<double>(ages, 0.0),
                                true};
  // 200 animals make 10 per age and sex.
  const double each = n_ini / kInitialAges / 2.0;
  for (int age = 0; age < kInitialAges; ++age) {
    population.females[age] = each;
    population.males[age] = each;
  }
  return population;
}

bool project_year(ExpectedPopulation& population, const DensityRates& rates) {
  const double n = population.total();
  double births = 0.0;
  const bool mature_male = sum_from(population.males, MIN_REP_AGE) > 0.0;
  // When births are ruled out the birth rate is not evaluated, so it cannot fail the year.
  if (!population.first_year && mature_male) {
    const long double rate = rate_at(rates.rmax, rates.alpha_r, rates.beta_r, n);
    if (!std::isfinite(rate)) return false;
    const double p = static_cast<double>(birth_threshold(static_cast<double>(rate))) / kTwo32;
    births = p * sum_from(population.females, MIN_REP_AGE);
  }
  const long double rate = rate_at(rates.smax, rates.alpha_s, rates.beta_s, n + births);
  // Both rates are checked before anything is written, which keeps the population unchanged on
  // failure.
  if (!std::isfinite(rate)) return false;
  const double s = static_cast<double>(survival_threshold(static_cast<double>(rate))) / kTwo32;
  // The young are AGE 0, half of them daughters, and face this year's survival.
  population.females[0] += births / 2.0;
  population.males[0] += births / 2.0;
  // Must follow the births, so that the newborn are thinned and reach age 1 with the others.
  population.females = survive(population.females, s, rates.max_age);
  population.males = survive(population.males, s, rates.max_age);
  population.first_year = false;
  return true;
}

std::optional<double> det_n_equilibrium(const DensityRates& rates, double n_ini,
                                        const EquilibriumLimits& limits) {
  ExpectedPopulation population = expected_start(n_ini, rates.max_age);
  for (int year = 1; year <= limits.max_years; ++year) {
    const ExpectedPopulation before = population;
    if (!project_year(population, rates)) return std::nullopt;
    const double total = population.total();
    if (!std::isfinite(total) || total < limits.extinct) return std::nullopt;
    // Differences are summed by age and sex, because a steady total can hide ages that still
    // shift.
    double change = 0.0;
    for (std::size_t age = 0; age < population.females.size(); ++age)
      change += std::abs(population.females[age] - before.females[age]) +
                std::abs(population.males[age] - before.males[age]);
    if (change <= limits.settled * total) return total;
  }
  return std::nullopt;
}

}  // namespace zentrel
