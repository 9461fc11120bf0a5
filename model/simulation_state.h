#pragma once

// What the yearly cycle reads and writes: the parameters of a run, its agents and the random
// stream. Nothing here knows of runs, batches or files, so any caller can run years on it.

#include <cstdint>
#include <string>

#include "generator/mt19937.h"
#include "model/agent.h"
#include "model/population.h"
#include "model/rates.h"
#include "model/year_array.h"

namespace zentrel {

class SurvivalClasses;
struct BirthRule;

struct SimulationState {
  // The parameters the years use, as read from their texts.
  int32_t N_INI = 0;
  double REP_PROB = 0.0;
  double SURV_PROB = 0.0;
  int32_t MAX_AGE = 0;
  double ALPHAS = 0.0;
  double BETAS = 0.0;
  double ALPHAR = 0.0;
  double BETAR = 0.0;
  // A newborn is female when its sex draw is below this (out of 2^32): one half unless a sex
  // ratio at birth is set.
  uint64_t female_birth_below = kFemaleThreshold;
  // Mature from these ages, set as an animal ages: MIN_REP_AGE unless breeding ages are set.
  int32_t female_breeding_age = MIN_REP_AGE;
  int32_t male_breeding_age = MIN_REP_AGE;
  // The horizon: a run's years, 1 to kMostYears (model/year_array.h).
  int32_t years = MAX_YEARS;
  // Survival by sex and age (model/survival_classes.h) in place of SURV_PROB's one threshold, when
  // a force's step points here for its years.
  SurvivalClasses* survival_classes = nullptr;
  // Litters, a mating system or a breeding pool (model/birth_rule.h); null: one young per mother,
  // and any mature male lets every female breed.
  BirthRule* birth_rule = nullptr;

  int32_t POPULATIONSIZE = 0;  // agents alive, as the yearly cycle last counted them
  Population POPULATION;
  std::string MALES_AVAILABLE;  // "yes" when a mature male survived the last SURVIVAL

  Mt19937 generator;
};

}  // namespace zentrel
