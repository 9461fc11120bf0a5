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
  CatastropheStep(const ScenarioSettings& settings, ScenarioStream& stream,
                  int64_t& catastrophe_years)
      : probability_(settings.catastrophe_p),
        survival_factor_(settings.catastrophe_s),
        reproduction_factor_(settings.catastrophe_r),
        stream_(stream),
        catastrophe_years_(catastrophe_years) {}

  void run(YearContext& year) override {
    if (!draw_catastrophe(probability_, stream_)) return;
    ++catastrophe_years_;
    // The factor multiplies the maximum: the rate rule maximum / (alpha N^beta + 1) is linear in
    // it, so this is the rate times the factor.
    year.maxima.smax *= survival_factor_;
    year.survival_factor *= survival_factor_;
    year.maxima.rmax *= reproduction_factor_;
    year.maxima.as_parameters = false;
  }

 private:
  double probability_;
  double survival_factor_;
  double reproduction_factor_;
  ScenarioStream& stream_;
  int64_t& catastrophe_years_;
};

void add_force(ForceSetUp& set_up) {
  set_up.add_step<CatastropheStep>(YearPoint::BeforeReproduction, set_up.settings, set_up.stream,
                                   set_up.count(0));
}

// The catastrophe years over all years.
constexpr ForceMeasure kMeasures[] = {{"catastrophe_year_share", "share of years",
                                       "share of years with a catastrophe",
                                       "catastrophe year share", true}};

std::optional<std::string> problem(const ScenarioSettings& settings, double, double) {
  if (auto problem = check_probability("--catastrophe-p", settings.catastrophe_p)) return problem;
  if (auto problem = check_factor("--catastrophe-s", settings.catastrophe_s)) return problem;
  return check_factor("--catastrophe-r", settings.catastrophe_r);
}

// A year's factor is F with probability p, else 1: its mean over years is 1 - p + p F.
void projection(const ScenarioSettings& settings, ProjectionFactors& factors) {
  factors.survival *= expected_factor(settings.catastrophe_p, settings.catastrophe_s);
  factors.reproduction *= expected_factor(settings.catastrophe_p, settings.catastrophe_r);
}

// A catastrophe that multiplies both maxima by 1 leaves every year as it was.
std::vector<std::string> idle(const ScenarioSettings& settings) {
  if (settings.catastrophe_p > 0 && settings.catastrophe_s == 1 && settings.catastrophe_r == 1)
    return {
        "--catastrophe-p above 0 does nothing while --catastrophe-s and --catastrophe-r are "
        "both 1"};
  return {};
}

}  // namespace

const ForceModule& catastrophe_force() {
  static const ForceModule module{.name = "catastrophe",
                                  .words = "catastrophes",
                                  .acts = acts,
                                  .add = add_force,
                                  .measures = kMeasures,
                                  .problem = problem,
                                  .projection = projection,
                                  .idle = idle};
  return module;
}

}  // namespace zentrel
