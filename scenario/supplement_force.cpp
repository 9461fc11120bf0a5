// Supplementation: in its years, after the year's harvest, females and then males of one age are
// added behind the last animal (scenario/population_change.h). It draws nothing.

#include "scenario/force.h"
#include "scenario/population_change.h"

namespace zentrel {

namespace {

// Needs at least one year and at least one animal of either sex; years alone, or counts alone,
// leave the force off.
bool acts(const ScenarioSettings& settings) {
  return settings.supplements();
}

class SupplementStep final : public YearStep {
 public:
  // Copies the values it needs, so the step does not depend on the settings object afterwards.
  explicit SupplementStep(const ScenarioSettings& settings)
      : years_(settings.supplement_years),
        females_(settings.supplement_females),
        males_(settings.supplement_males),
        age_(settings.supplement_age) {}

  void run(YearContext& year) override {
    if (!years_.contains(year.year)) return;
    Population& population = year.state.POPULATION;
    // One age serves both sexes, but each call passes its own sex's breeding age, as the two can
    // differ. Females go first, which fixes the order of the added animals in the population.
    supplement(population, 'f', females_, age_, &year.columns, year.state.female_breeding_age);
    supplement(population, 'm', males_, age_, &year.columns, year.state.male_breeding_age);
    // Set only in the force's own years; in any other year the early return leaves both the
    // population and this flag as they were.
    year.population_changed = true;
  }

 private:
  YearSet years_;
  int32_t females_;
  int32_t males_;
  int32_t age_;
};

// Chooses only the point in the year; nothing here orders the step against others at that same
// point.
void add_force(ForceSetUp& set_up) {
  set_up.add_step<SupplementStep>(YearPoint::AfterSurvival, set_up.settings);
}

// Points into the caller's settings, so it is valid only as long as they are.
const YearSet* marked_years(const ScenarioSettings& settings) {
  return &settings.supplement_years;
}

// Looks at the years without asking whether the force acts, so a year past the horizon is reported
// even when both counts are 0.
std::optional<std::string> years_problem(const ScenarioSettings& settings) {
  return years_past_horizon("supplement", settings.supplement_years, settings.years);
}

std::vector<std::string> idle(const ScenarioSettings& settings) {
  return idle_years_and_counts("supplement", settings.supplement_years, settings.supplement_females,
                               settings.supplement_males);
}

}  // namespace

// Built at the first call and shared by every later one.
const ForceModule& supplement_force() {
  static const ForceModule module{.name = "supplement",
                                  .words = "supplementation",
                                  .acts = acts,
                                  .add = add_force,
                                  .marked_years = marked_years,
                                  .marks_name = "supplement years",
                                  .horizon_problem = years_problem,
                                  .idle = idle};
  return module;
}

}  // namespace zentrel
