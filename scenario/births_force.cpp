// Births: litters of more than one young, a mating system that limits the litters a breeding
// male sires, a breeding pool of a share of the mature males drawn each year, and maximum
// breeding probabilities by the mother's age in place of RMAX. The force's step points the state
// to its birth rule (model/birth_rule.h), which REPRODUCTION then follows with the model's
// source; with one young, any mating, every male breeding and no rates by age the force is off
// and REPRODUCTION is the model's.

#include <cmath>
#include <vector>

#include "model/birth_rule.h"
#include "scenario/force.h"

namespace zentrel {

namespace {

bool acts(const ScenarioSettings& settings) {
  return settings.sets_births();
}

uint64_t threshold_of(double share) {
  if (share >= 1.0) return kEveryDraw;
  return static_cast<uint64_t>(std::llround(share * 4294967296.0));
}

BirthRule rule_of(const ScenarioSettings& settings) {
  BirthRule rule;
  const LitterSizes& litter = settings.litter;
  rule.sizes = litter.sizes;
  rule.litter_below.clear();
  double below = 0.0;
  for (const double p : litter.probabilities) {
    below += p;
    rule.litter_below.push_back(threshold_of(below));
  }
  // The sum is 1 within rounding: the last size takes every draw above the others.
  rule.litter_below.back() = kEveryDraw;
  rule.polygyny = settings.polygyny;
  rule.male_breeding_below = threshold_of(settings.males_breeding);
  rule.rmax_by_age = settings.rmax_by_age;
  return rule;
}

class BirthsStep final : public YearStep {
 public:
  BirthsStep(const ScenarioSettings& settings, int64_t& litters, int64_t& young)
      : rule_(rule_of(settings)) {
    rule_.litters = &litters;
    rule_.young = &young;
  }

  // The forces before this one (variation, catastrophes) made the year's RMAX: the maxima by age
  // take the same factor.
  void run(YearContext& year) override {
    const double rmax = year.state.REP_PROB;
    rule_.rmax_factor = rmax > 0.0 ? year.maxima.rmax / rmax : 1.0;
    year.state.birth_rule = &rule_;
  }

 private:
  BirthRule rule_;
};

void add_force(ForceSetUp& set_up) {
  // The mean's count is the young, the next the litters.
  set_up.add_step<BirthsStep>(YearPoint::BeforeReproduction, set_up.settings, set_up.count(1),
                              set_up.count(0));
}

constexpr ForceMeasure kMeasures[] = {
    {.column = "mean_litter_size",
     .unit = "ratio",
     .heading = "Mean litter size",
     .summary_label = "mean litter size",
     .per_year = false,
     .over_next = true},
    // The litters, which the mean divides by: a count without a column of its own.
    {.column = "", .unit = "", .heading = "", .summary_label = "", .per_year = false},
};

}  // namespace

const ForceModule& births_force() {
  static const ForceModule module{
      .name = "births",
      .words = "litters and a mating system",
      .acts = acts,
      .add = add_force,
      .measures = kMeasures,
      .own_columns = true,
      .paragraph =
          "Births (--litter, --mating, --males-breeding, --rmax-by-age): before the births, each "
          "mature male joins the year's breeding pool with the pool's probability; each mature "
          "female breeds with probability R(N), Rmax replaced by the value of her age from the "
          "breeding age on where one is given; under polygyny:H at most H litters are born per "
          "breeding male, the first mothers in population order breeding and the rest not that "
          "year; a mother who breeds has a litter of a size drawn from the litter's probabilities, "
          "and each young's sex is drawn.",
      .model_section = "life_history"};
  return module;
}

}  // namespace zentrel
