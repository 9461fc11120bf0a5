// Carrying capacity: at the end of the year, after every other step, a population above K loses
// animals chosen at random, of any age and sex, down to K (scenario/population_change.h), drawn
// from the forces' stream as a harvest's are.

#include <string>

#include "scenario/force.h"
#include "scenario/population_change.h"

namespace zentrel {

namespace {

bool acts(const ScenarioSettings& settings) {
  return settings.has_capacity();
}

class CapacityStep final : public YearStep {
 public:
  CapacityStep(const ScenarioSettings& settings, ScenarioStream& stream)
      : ceiling_(settings.capacity), stream_(stream) {}

  void run(YearContext& year) override {
    if (cull_to(year.state.POPULATION, ceiling_, stream_, &year.columns) > 0)
      year.population_changed = true;
  }

 private:
  int32_t ceiling_;
  ScenarioStream& stream_;
};

void add_force(ForceSetUp& set_up) {
  set_up.add_step<CapacityStep>(YearPoint::AfterSurvival, set_up.settings, set_up.stream);
}

std::optional<std::string> problem(const ScenarioSettings& settings, double, double) {
  if (settings.capacity < 0)
    return "--k needs a whole number from 1, or none, not " + std::to_string(settings.capacity);
  return std::nullopt;
}

}  // namespace

const ForceModule& capacity_force() {
  static const ForceModule module{
      .name = "capacity",
      .words = "a carrying capacity",
      .acts = acts,
      .add = add_force,
      .problem = problem,
      .own_columns = true,
      .paragraph =
          "Carrying capacity (--k K): after the year's other steps, a population above K loses "
          "animals chosen at random, of any age and sex, down to K.",
      .model_section = "life_history"};
  return module;
}

}  // namespace zentrel
