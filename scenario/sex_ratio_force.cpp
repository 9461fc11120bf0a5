// Sex ratio at birth: a newborn is male with probability P instead of one half. The model's own
// sex draw (REPRODUCTION) compares its output with the state's female threshold, which this
// force's step sets each year; at one half the force is off and the draw is the model's.

#include "scenario/catastrophe.h"
#include "scenario/force.h"

namespace zentrel {

namespace {

bool acts(const ScenarioSettings& settings) {
  return settings.sets_sex_ratio();
}

class SexRatioStep final : public YearStep {
 public:
  explicit SexRatioStep(const ScenarioSettings& settings)
      : female_below_(female_birth_threshold(settings.sex_ratio)) {}

  void run(YearContext& year) override { year.state.female_birth_below = female_below_; }

 private:
  uint64_t female_below_;
};

void add_force(ForceSetUp& set_up) {
  set_up.add_step<SexRatioStep>(YearPoint::BeforeReproduction, set_up.settings);
}

std::optional<std::string> problem(const ScenarioSettings& settings, double, double) {
  return check_probability("--sex-ratio", settings.sex_ratio);
}

}  // namespace

const ForceModule& sex_ratio_force() {
  static const ForceModule module{.name = "sex_ratio",
                                  .words = "a sex ratio at birth",
                                  .acts = acts,
                                  .add = add_force,
                                  .problem = problem,
                                  .own_columns = true,
                                  .paragraph =
                                      "Sex ratio at birth (--sex-ratio P): in reproduction, a "
                                      "newborn is male with probability P instead of one half.",
                                  .model_section = "life_history"};
  return module;
}

}  // namespace zentrel
