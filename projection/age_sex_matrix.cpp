/*
 * Turns the rates into the two-sex matrix and into its stable shares by age. Both paths clamp each
 * probability to [0, 1] in the same way and take their length from the same class count, so the
 * shares match the matrix class for class. The matrix is held as bands until a dense copy is asked
 * for.
 */
#include "projection/age_sex_matrix.h"

#include <algorithm>
#include <cmath>

namespace zentrel {

namespace {
double probability(double p) {
  return std::clamp(p, 0.0, 1.0);
}

int classes(const LifeHistoryRates& rates) {
  return std::max(rates.density.max_age + 1, 0);
}
}  // namespace

std::vector<double> AgeSexMatrix::dense() const {
  const int half = females.size();
  const auto n = static_cast<std::size_t>(size());
  std::vector<double> out(n * n, 0.0);
  const std::vector<double> block = females.dense();
  for (int i = 0; i < half; ++i)
    for (int j = 0; j < half; ++j)
      out[static_cast<std::size_t>(i) * n + j] = block[static_cast<std::size_t>(i * half + j)];
  // The first male class has index half. With two classes per sex (n = 4) the sons fill columns 0
  // and 1 of row 2, and the one male survival lands at row 3, column 2.
  const auto male = static_cast<std::size_t>(half);
  for (std::size_t j = 0; j < sons.size(); ++j) out[male * n + j] = sons[j];
  for (std::size_t i = 0; i < male_survival.size(); ++i)
    out[(male + i + 1) * n + male + i] = male_survival[i];
  return out;
}

AgeSexMatrix age_sex_matrix(const LifeHistoryRates& rates) {
  AgeSexMatrix matrix;
  const double daughter_survival = probability(rates.smax(true, 0));
  const double son_survival = probability(rates.smax(false, 0));
  const int count = classes(rates);
  for (int i = 0; i < count; ++i) {
    const int age = i + 1;
    // In this order, so that the model's own rates give the female matrix's very products.
    const double young = probability(rates.rmax(age)) * rates.young_per_litter;
    matrix.females.fertility.push_back(young * (1.0 - rates.male_share) * daughter_survival);
    matrix.sons.push_back(young * rates.male_share * son_survival);
    if (i + 1 < count) {
      matrix.females.survival.push_back(probability(rates.smax(true, age)));
      matrix.male_survival.push_back(probability(rates.smax(false, age)));
    }
  }
  return matrix;
}

std::optional<AgeSexDistribution> stable_distribution(const LifeHistoryRates& rates,
                                                      double lambda) {
  // The negated test turns away NaN as well as 0 and below, before anything is divided by lambda.
  if (!(lambda > 0.0)) return std::nullopt;
  const auto ages = static_cast<std::size_t>(classes(rates)) + 1;
  AgeSexDistribution d{std::vector<double>(ages, 0.0), std::vector<double>(ages, 0.0)};
  double female_l = 1.0;  // l(x), from birth to AGE x
  double male_l = 1.0;
  double power = 1.0;  // lambda^-x
  double total = 0.0;
  for (std::size_t age = 1; age < ages; ++age) {
    const auto below = static_cast<int32_t>(age) - 1;
    // Reaching an age takes the survival of the age below. With every survival 0.5, a male share
    // of 0.5 and lambda 1, each sex gets 0.25 at age 1 and 0.125 at age 2.
    female_l *= probability(rates.smax(true, below));
    male_l *= probability(rates.smax(false, below));
    power /= lambda;
    d.females[age] = (1.0 - rates.male_share) * female_l * power;
    d.males[age] = rates.male_share * male_l * power;
    total += d.females[age] + d.males[age];
  }
  // Dividing by a zero or overflowed total would leave shares that do not sum to 1.
  if (!(total > 0.0) || !std::isfinite(total)) return std::nullopt;
  for (std::size_t age = 1; age < ages; ++age) {
    d.females[age] /= total;
    d.males[age] /= total;
  }
  return d;
}

}  // namespace zentrel
