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
  HarvestStep(const ScenarioSettings& settings, ScenarioStream& stream, ScenarioTally& tally)
      : years_(settings.harvest_years),
        females_(settings.harvest_females),
        males_(settings.harvest_males),
        stream_(stream),
        tally_(tally) {}

  void run(YearContext& year) override {
    if (!years_.contains(year.year)) return;
    Population& population = year.state.POPULATION;
    tally_.harvest_shortfall += harvest(population, 'f', females_, stream_, &year.columns);
    tally_.harvest_shortfall += harvest(population, 'm', males_, stream_, &year.columns);
    year.population_changed = true;
  }

 private:
  YearSet years_;
  int32_t females_;
  int32_t males_;
  ScenarioStream& stream_;
  ScenarioTally& tally_;
};

void add_force(ForceSetUp& set_up) {
  set_up.add_step<HarvestStep>(YearPoint::AfterSurvival, set_up.settings, set_up.stream,
                               set_up.tally);
}

const YearSet* marked_years(const ScenarioSettings& settings) {
  return &settings.harvest_years;
}

}  // namespace

const ForceModule& harvest_force() {
  static const ForceModule module{"harvest", "harvest",    acts,
                                  add_force, marked_years, "harvest years"};
  return module;
}

}  // namespace zentrel
