/*
 * Steps expected numbers by age and sex through one year at a time, and repeats this until they
 * stop changing. A year runs births, survival and ceiling in that order, each working on the
 * numbers the step before left. Rates pass through the density rule and then the model's
 * threshold; one that is not finite comes back as an empty optional, which fails the year and with
 * it the search for an equilibrium.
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

// A maximum of 0.8 with alpha 0.01 and beta 1 falls to 0.4 at n = 100, where the denominator is 2.
long double rate_at(double maximum, double alpha, double beta, double n) {
  return static_cast<long double>(maximum) /
         (static_cast<long double>(alpha) * std::pow(static_cast<long double>(n), beta) + 1.0L);
}

// A first age past the end gives 0, so a breeding age that no one can reach means no mothers, or
// no mature males.
double sum_from(const std::vector<double>& numbers, std::size_t first) {
  return first >= numbers.size() ? 0.0
                                 : std::accumulate(numbers.begin() + first, numbers.end(), 0.0);
}

// Each animal of AGE <= max_age survives with its probability and ages by one; older ones die.
template <class Survival>
std::vector<double> survive(const std::vector<double>& numbers, Survival&& s, int32_t max_age) {
  // Entry 0 stays 0, since the newborns have moved to age 1 or died. With max_age 5 and ten
  // entries, ages 6 to 9 are not carried over and so die.
  std::vector<double> next(numbers.size(), 0.0);
  for (std::size_t age = 0; age + 1 < numbers.size(); ++age)
    if (static_cast<int64_t>(age) <= max_age) next[age + 1] = s(age) * numbers[age];
  return next;
}

// The probability the model's draws give a rate: its threshold over 2^32. None when the rule
// at that size is not a number.
template <class Threshold>
std::optional<double> drawn(long double rate, Threshold&& threshold) {
  if (!std::isfinite(rate)) return std::nullopt;
  return static_cast<double>(threshold(static_cast<double>(rate))) / kTwo32;
}

// The expected young of the year: with one maximum for every mother, one probability times
// their number, as the model draws it.
std::optional<double> births_of(const ExpectedPopulation& population, const LifeHistoryRates& rates,
                                double n) {
  const DensityRates& d = rates.density;
  // A negative breeding age counts as 0; cast to size_t as it stands, it would become a huge index
  // and leave out every mother.
  const int32_t first = std::max(rates.breeding_age_females, 0);
  if (rates.rmax_by_age.empty()) {
    const auto p = drawn(rate_at(d.rmax, d.alpha_r, d.beta_r, n), birth_threshold);
    if (!p) return std::nullopt;
    return *p * sum_from(population.females, static_cast<std::size_t>(first));
  }
  double births = 0.0;
  for (std::size_t age = static_cast<std::size_t>(first); age < population.females.size(); ++age) {
    const auto p = drawn(rate_at(rates.rmax(static_cast<int32_t>(age)), d.alpha_r, d.beta_r, n),
                         birth_threshold);
    if (!p) return std::nullopt;
    births += *p * population.females[age];
  }
  return births;
}

// Each sex's survival probabilities by AGE at size n, or none when one is not a number.
std::optional<std::vector<double>> survival_by_age(const LifeHistoryRates& rates, bool female,
                                                   std::size_t ages, double n) {
  std::vector<double> s(ages);
  for (std::size_t age = 0; age < ages; ++age) {
    const auto p = drawn(rate_at(rates.smax(female, static_cast<int32_t>(age)),
                                 rates.density.alpha_s, rates.density.beta_s, n),
                         survival_threshold);
    if (!p) return std::nullopt;
    s[age] = *p;
  }
  return s;
}
}  // namespace

double ExpectedPopulation::total() const {
  return sum_from(females, 0) + sum_from(males, 0);
}

ExpectedPopulation expected_start(double n_ini, int32_t max_age) {
  // Widened to 64 bits so that adding 2 cannot overflow. A max_age of 3 still gives 10 entries, to
  // hold the initial ages; 20 gives 22, the last for age 21.
  const auto ages = static_cast<std::size_t>(std::max<int64_t>(int64_t{max_age} + 2, kInitialAges));
  ExpectedPopulation population{std::vector<double>(ages, 0.0), std::vector<double>(ages, 0.0),
                                true};
  const double each = n_ini / kInitialAges / 2.0;
  for (int age = 0; age < kInitialAges; ++age) {
    population.females[age] = each;
    population.males[age] = each;
  }
  return population;
}

ExpectedPopulation expected_start(const AgeSexDistribution& shares, double n_ini) {
  ExpectedPopulation population{shares.females, shares.males, false};
  for (double& number : population.females) number *= n_ini;
  for (double& number : population.males) number *= n_ini;
  return population;
}

bool project_year(ExpectedPopulation& population, const LifeHistoryRates& rates) {
  const DensityRates& d = rates.density;
  const double n = population.total();
  double births = 0.0;
  // Settled before the sons join age 0, where a breeding age of 0 would count them as mature.
  const bool mature_male =
      sum_from(population.males, static_cast<std::size_t>(std::max(rates.breeding_age_males, 0))) >
      0.0;
  if (!population.first_year && mature_male) {
    const auto young = births_of(population, rates, n);
    if (!young) return false;
    births = *young * rates.young_per_litter;
  }
  const double after_births = n + births;
  // The young are AGE 0, a share P of them sons, and face this year's survival.
  population.females[0] += births * (1.0 - rates.male_share);
  population.males[0] += births * rates.male_share;
  // Values by age for one sex send both sexes down this branch; the sex whose vector is empty gets
  // density.smax at every age from smax.
  if (rates.survival_by_age()) {
    const auto females = survival_by_age(rates, true, population.females.size(), after_births);
    const auto males = survival_by_age(rates, false, population.males.size(), after_births);
    if (!females || !males) return false;
    population.females = survive(
        population.females, [&](std::size_t age) { return (*females)[age]; }, d.max_age);
    population.males = survive(
        population.males, [&](std::size_t age) { return (*males)[age]; }, d.max_age);
  } else {
    const auto s = drawn(rate_at(d.smax, d.alpha_s, d.beta_s, after_births), survival_threshold);
    if (!s) return false;
    const auto same = [&](std::size_t) { return *s; };
    population.females = survive(population.females, same, d.max_age);
    population.males = survive(population.males, same, d.max_age);
  }
  // A ceiling takes animals at random, of any age and sex: each number by the same share.
  const double total = population.total();
  if (rates.capacity > 0 && total > rates.capacity) {
    // A total of 250 under a capacity of 200 keeps 0.8 of every number, so the shares by age and
    // sex stay as they were.
    const double kept = rates.capacity / total;
    for (double& number : population.females) number *= kept;
    for (double& number : population.males) number *= kept;
  }
  // Only a year that runs to its end clears this, which opens the next year to births.
  population.first_year = false;
  return true;
}

bool project_year(ExpectedPopulation& population, const DensityRates& rates) {
  return project_year(population, LifeHistoryRates{.density = rates});
}

std::optional<double> det_n_equilibrium(const DensityRates& rates, double n_ini,
                                        const EquilibriumLimits& limits) {
  return det_n_equilibrium(LifeHistoryRates{.density = rates}, expected_start(n_ini, rates.max_age),
                           limits);
}

// The population is taken by value, so the years overwrite this copy and not the caller's start.
// Both sexes need vectors of equal length, since the settling test walks the males by the females'
// ages.
std::optional<double> det_n_equilibrium(const LifeHistoryRates& rates,
                                        ExpectedPopulation population,
                                        const EquilibriumLimits& limits) {
  for (int year = 1; year <= limits.max_years; ++year) {
    const ExpectedPopulation before = population;
    if (!project_year(population, rates)) return std::nullopt;
    const double total = population.total();
    if (!std::isfinite(total) || total < limits.extinct) return std::nullopt;
    double change = 0.0;
    // Summed without sign, age by age, so a steady total with a shifting age structure does not
    // count as settled. At a total of 1000 the default limit allows a change of 1e-6.
    for (std::size_t age = 0; age < population.females.size(); ++age)
      change += std::abs(population.females[age] - before.females[age]) +
                std::abs(population.males[age] - before.males[age]);
    if (change <= limits.settled * total) return total;
  }
  // A projection that keeps swinging between sizes ends here once max_years have run.
  return std::nullopt;
}

}  // namespace zentrel
