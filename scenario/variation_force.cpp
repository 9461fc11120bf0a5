// Environmental variation: each year's maximum survival and reproduction drawn before the year's
// reproduction (scenario/year_variation.h).

#include "scenario/force.h"
#include "scenario/year_variation.h"

namespace zentrel {

namespace {

bool acts(const ScenarioSettings& settings) {
  return settings.varies();
}

class VariationStep final : public YearStep {
 public:
  // The variation is copied but the stream is held by reference: it must outlive the step, and
  // every draw here moves it on for its other users.
  VariationStep(const YearVariation& variation, ScenarioStream& stream)
      : variation_(variation), stream_(stream) {}

  // Replaces the year's maxima outright, so a step that multiplies them must run after this one or
  // its factor would be lost. The false marks them as no longer the batch's own SURV_PROB and
  // REP_PROB.
  void run(YearContext& year) override {
    const YearValues values = variation_.draw(stream_);
    year.maxima = YearMaxima{values.smax, values.rmax, false};
    year.survival_score = values.survival_score;
  }

 private:
  YearVariation variation_;
  ScenarioStream& stream_;
};

void add_force(ForceSetUp& set_up) {
  const ScenarioSettings& s = set_up.settings;
  // The parameters are given by position: each mean is followed by its standard deviation,
  // survival before reproduction, with the correlation last.
  const YearVariation variation(YearVariationParameters{set_up.parameters.SURV_PROB, s.ev_smax,
                                                        set_up.parameters.REP_PROB, s.ev_rmax,
                                                        s.ev_correlation});
  // Without a step nothing is drawn for variation, and the year's maxima are left alone.
  if (!variation.varies()) return;
  set_up.add_step<VariationStep>(YearPoint::BeforeReproduction, variation, set_up.stream);
}

// Each standard deviation must be possible for a Beta with the batch's maximum as its mean.
std::optional<std::string> problem(const ScenarioSettings& settings, double smax, double rmax) {
  // A Beta with mean m has a standard deviation below sqrt(m(1 - m)): under 0.4 for a maximum of
  // 0.8. Only the first problem found is returned, and the correlation is checked even when both
  // deviations are 0.
  if (auto problem = check_beta_sd("--ev-smax", smax, settings.ev_smax)) return problem;
  if (auto problem = check_beta_sd("--ev-rmax", rmax, settings.ev_rmax)) return problem;
  return check_correlation("--ev-correlation", settings.ev_correlation);
}

}  // namespace

const ForceModule& variation_force() {
  static const ForceModule module{.name = "variation",
                                  .words = "environmental variation",
                                  .acts = acts,
                                  .add = add_force,
                                  .problem = problem};
  return module;
}

}  // namespace zentrel
