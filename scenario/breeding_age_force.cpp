// Breeding ages: a female or a male is mature from an age of its sex's own instead of MIN_REP_AGE,
// set as it ages in SURVIVAL (and for the animals a supplement adds). The model's ageing reads
// the state's breeding ages, which this force's step sets each year; at MIN_REP_AGE for both the
// force is off and the ageing is the model's.

#include <string>
#include <utility>

#include "scenario/force.h"

namespace zentrel {

namespace {

bool acts(const ScenarioSettings& settings) {
  return settings.sets_breeding_ages();
}

class BreedingAgeStep final : public YearStep {
 public:
  explicit BreedingAgeStep(const ScenarioSettings& settings)
      : females_(settings.breeding_age_females), males_(settings.breeding_age_males) {}

  void run(YearContext& year) override {
    year.state.female_breeding_age = females_;
    year.state.male_breeding_age = males_;
  }

 private:
  int32_t females_;
  int32_t males_;
};

void add_force(ForceSetUp& set_up) {
  set_up.add_step<BreedingAgeStep>(YearPoint::BeforeReproduction, set_up.settings);
}

// A breeding age is at most MAX_AGE: animals older than that die at their next survival.
std::optional<std::string> age_problem(const ScenarioSettings& settings, int32_t max_age) {
  for (const auto& [option, age] :
       {std::pair{"--breeding-age-females", settings.breeding_age_females},
        std::pair{"--breeding-age-males", settings.breeding_age_males}})
    if (age > max_age)
      return std::string(option) + " " + std::to_string(age) + " is above MAX_AGE (" +
             std::to_string(max_age) + ")";
  return std::nullopt;
}

}  // namespace

const ForceModule& breeding_age_force() {
  static const ForceModule module{
      .name = "breeding_age",
      .words = "breeding ages",
      .acts = acts,
      .add = add_force,
      .age_problem = age_problem,
      .own_columns = true,
      .paragraph =
          "Breeding ages (--breeding-age-females, --breeding-age-males): in survival, an animal "
          "ageing to its sex's breeding age becomes mature, instead of at age 3.",
      .model_section = "life_history"};
  return module;
}

}  // namespace zentrel
