#pragma once

// The rates of the model's life history as the projection takes them: the density-dependent
// maxima of the model's own year (DensityRates) and, beside them, what a life history changes:
// survival by age and sex, births by the mother's age, young per litter, the sex ratio at birth,
// the breeding ages of each sex and a ceiling K. Left at their defaults they are the model's own
// year, and every figure is the one of the female matrix of leslie.h.
//
// Maxima by age are taken as the model's draws take them, each as a probability in [0, 1], and
// each is scaled by the rule 1 / (alpha N^beta + 1) of its rate.

#include <cstdint>
#include <vector>

#include "model/agent.h"

namespace zentrel {

// The rate rules of the model's year: S(N) = smax / (alpha_s N^beta_s + 1), R(N) likewise.
struct DensityRates {
  double smax = 0.0;
  double alpha_s = 0.0;
  double beta_s = 0.0;
  double rmax = 0.0;
  double alpha_r = 0.0;
  double beta_r = 0.0;
  int32_t max_age = 0;
};

struct LifeHistoryRates {
  DensityRates density;  // SMAX and RMAX for every age unless the vectors below give others
  // Maximum survival by AGE from 0 (a newborn's in its own year); past the last entry the last
  // holds, and empty is density.smax for every age.
  std::vector<double> smax_females = {};
  std::vector<double> smax_males = {};
  // Maximum reproduction by the mother's AGE from her breeding age; the last holds for older
  // mothers, and empty is density.rmax.
  std::vector<double> rmax_by_age = {};
  // The expected catastrophe factors by which the maxima by age are multiplied (density.smax and
  // density.rmax hold theirs already).
  double survival_factor = 1.0;
  double reproduction_factor = 1.0;
  double young_per_litter = 1.0;  // the mean litter of a mother that breeds
  double male_share = 0.5;        // probability that a newborn is male
  int32_t breeding_age_females = MIN_REP_AGE;
  int32_t breeding_age_males = MIN_REP_AGE;
  int32_t capacity = 0;  // the most animals at a start of year; 0 for no ceiling

  // The maxima at an AGE: of survival for a female or a male, of reproduction for a mother (0
  // below her breeding age).
  double smax(bool female, int32_t age) const;
  double rmax(int32_t age) const;
  bool survival_by_age() const { return !smax_females.empty() || !smax_males.empty(); }
};

}  // namespace zentrel
