// Harvest: in its years, after the year's survival, mature females and then mature males are
// taken at random (scenario/population_change.h); the animals asked for that were not there are
// the harvest's shortfall.

#include "scenario/force.h"
#include "scenario/population_change.h"

namespace zentrel {

namespace {

bool acts(const ScenarioSettings& settings) {
  return settings.harvests();
}

class HarvestStep final : public YearStep {
 public:
  HarvestStep(const ScenarioSettings& settings, ScenarioStream& stream, int64_t& shortfall)
      : years_(settings.harvest_years),
        females_(settings.harvest_females),
        males_(settings.harvest_males),
        stream_(stream),
        shortfall_(shortfall) {}

  void run(YearContext& year) override {
    if (!years_.contains(year.year)) return;
    Population& population = year.state.POPULATION;
    shortfall_ += harvest(population, 'f', females_, stream_, &year.columns);
    shortfall_ += harvest(population, 'm', males_, stream_, &year.columns);
    year.population_changed = true;
  }

 private:
  YearSet years_;
  int32_t females_;
  int32_t males_;
  ScenarioStream& stream_;
  int64_t& shortfall_;  // animals asked for that were not there
};

void add_force(ForceSetUp& set_up) {
  set_up.add_step<HarvestStep>(YearPoint::AfterSurvival, set_up.settings, set_up.stream,
                               set_up.count(0));
}

const YearSet* marked_years(const ScenarioSettings& settings) {
  return &settings.harvest_years;
}

// The animals asked for that were not there, per run.
constexpr ForceMeasure kMeasures[] = {{"harvest_shortfall_mean", "animals",
                                       "mean harvest shortfall (animals)", "mean harvest shortfall",
                                       false}};

std::optional<std::string> years_problem(const ScenarioSettings& settings) {
  return years_past_horizon("harvest", settings.harvest_years, settings.years);
}

std::vector<std::string> idle(const ScenarioSettings& settings) {
  return idle_years_and_counts("harvest", settings.harvest_years, settings.harvest_females,
                               settings.harvest_males);
}

}  // namespace

const ForceModule& harvest_force() {
  static const ForceModule module{.name = "harvest",
                                  .words = "harvest",
                                  .acts = acts,
                                  .add = add_force,
                                  .marked_years = marked_years,
                                  .marks_name = "harvest years",
                                  .measures = kMeasures,
                                  .horizon_problem = years_problem,
                                  .idle = idle};
  return module;
}

}  // namespace zentrel
