#pragma once

// The forces, in the order their steps run at each point of the year. A force is its module
// (scenario/<force>_force.cpp, defining <force>_force(), its ForceModule) and its input rows
// (scenario/<force>_inputs.h, k<Force>Inputs), registered here: its rows' header and its name in
// the list. The run's rows (its horizon) come last, as the model file's [run] section does.

#include "scenario/age_survival_inputs.h"
#include "scenario/births_inputs.h"
#include "scenario/breeding_age_inputs.h"
#include "scenario/capacity_inputs.h"
#include "scenario/catastrophe_inputs.h"
#include "scenario/genetics_inputs.h"
#include "scenario/harvest_inputs.h"
#include "scenario/initial_ages_inputs.h"
#include "scenario/run_inputs.h"
#include "scenario/sex_ratio_inputs.h"
#include "scenario/supplement_inputs.h"
#include "scenario/variation_inputs.h"

#define ZENTREL_FORCES(FORCE)             \
  FORCE(variation, kVariationInputs)      \
  FORCE(catastrophe, kCatastropheInputs)  \
  FORCE(harvest, kHarvestInputs)          \
  FORCE(supplement, kSupplementInputs)    \
  FORCE(sex_ratio, kSexRatioInputs)       \
  FORCE(capacity, kCapacityInputs)        \
  FORCE(breeding_age, kBreedingAgeInputs) \
  FORCE(age_survival, kAgeSurvivalInputs) \
  FORCE(births, kBirthsInputs)            \
  FORCE(initial_ages, kInitialAgesInputs) \
  FORCE(genetics, kGeneticsInputs)        \
  FORCE(run, kRunInputs)
