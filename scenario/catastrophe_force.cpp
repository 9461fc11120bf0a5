// Catastrophes: a year has one with its probability, drawn after the year's values; that year
// both maxima are multiplied by the catastrophe's factors (scenario/catastrophe.h).

#include "scenario/catastrophe.h"
#include "scenario/force.h"

namespace zentrel {

namespace {

bool acts(const ScenarioSettings& settings) {
  return settings.has_catastrophes();
}

class CatastropheStep final : public YearStep {
 public:
  CatastropheStep(const ScenarioSettings& settings, ScenarioStream& stream, ScenarioTally& tally)
      : probability_(settings.catastrophe_p),
        survival_factor_(settings.catastrophe_s),
        reproduction_factor_(settings.catastrophe_r),
        stream_(stream),
        tally_(tally) {}

  void run(YearContext& year) override {
    if (!draw_catastrophe(probability_, stream_)) return;
    ++tally_.catastrophe_years;
    // The factor multiplies the maximum: the rate rule maximum / (alpha N^beta + 1) is linear in
    // it, so this is the rate times the factor.
    year.maxima.smax *= survival_factor_;
    year.maxima.rmax *= reproduction_factor_;
    year.maxima.as_parameters = false;
  }

 private:
  double probability_;
  double survival_factor_;
  double reproduction_factor_;
  ScenarioStream& stream_;
  ScenarioTally& tally_;
};

void add_force(ForceSetUp& set_up) {
  set_up.add_step<CatastropheStep>(YearPoint::BeforeReproduction, set_up.settings, set_up.stream,
                                   set_up.tally);
}

}  // namespace

const ForceModule& catastrophe_force() {
  static const ForceModule module{"catastrophe", "catastrophes", acts, add_force};
  return module;
}

}  // namespace zentrel
