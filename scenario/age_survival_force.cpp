// Survival by age and sex: each class (a sex's animals of one age, its last class every older
// age) has a maximum survival of its own in place of SURV_PROB, and the density dependence of
// S(N) as the model's. The force's step sets the year's class maxima and points SURVIVAL to them
// (model/survival_classes.h). With environmental variation the year's one survival score drives
// every class, each taking its Beta quantile with its own mean and SMAX's coefficient of
// variation; a catastrophe's factor of S(N) applies to every class.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/survival_classes.h"
#include "scenario/force.h"
#include "scenario/value_text.h"
#include "scenario/year_variation.h"

namespace zentrel {

namespace {

bool acts(const ScenarioSettings& settings) {
  return settings.survives_by_age();
}

// A class's standard deviation for the year: SMAX's coefficient of variation times its mean, and
// SMAX's own for a class at SMAX, so that such a class varies exactly as SMAX does.
double class_sd(double value, double smax, double ev_smax) {
  if (ev_smax == 0.0 || value == smax) return ev_smax;
  return value * (ev_smax / smax);
}

// The given list of a sex, or SURV_PROB for a sex without one.
std::vector<double> sex_maxima(const std::vector<double>& given, double smax) {
  return given.empty() ? std::vector<double>{smax} : given;
}

class AgeSurvivalStep final : public YearStep {
 public:
  AgeSurvivalStep(const ScenarioSettings& settings, const SimulationState& parameters)
      : classes_(parameters.ALPHAS, parameters.BETAS) {
    const double smax = parameters.SURV_PROB;
    for (const auto& [given, sex] :
         {std::pair{&settings.smax_females, &females_}, std::pair{&settings.smax_males, &males_}}) {
      *sex = sex_maxima(*given, smax);
      for (const double value : *sex)
        variations_.emplace_back(
            YearVariationParameters{value, class_sd(value, smax, settings.ev_smax), 0.0, 0.0});
    }
    year_females_ = females_;
    year_males_ = males_;
    classes_.set_maxima(females_, males_);
  }

  void run(YearContext& year) override {
    if (year.survival_score || year.survival_factor != 1.0) {
      const double factor = year.survival_factor;
      std::size_t k = 0;
      for (auto [base, value] :
           {std::pair{&females_, &year_females_}, std::pair{&males_, &year_males_}})
        for (std::size_t a = 0; a < base->size(); ++a, ++k)
          (*value)[a] = (year.survival_score ? variations_[k].survival_at(*year.survival_score)
                                             : (*base)[a]) *
                        factor;
      classes_.set_maxima(year_females_, year_males_);
      varied_ = true;
    } else if (varied_) {
      classes_.set_maxima(females_, males_);
      varied_ = false;
    }
    year.state.survival_classes = &classes_;
  }

 private:
  std::vector<double> females_;  // the classes' maxima as given
  std::vector<double> males_;
  std::vector<YearVariation> variations_;  // each class's, the females' first
  std::vector<double> year_females_;       // this year's
  std::vector<double> year_males_;
  bool varied_ = false;  // the classes hold another year's values
  SurvivalClasses classes_;
};

void add_force(ForceSetUp& set_up) {
  set_up.add_step<AgeSurvivalStep>(YearPoint::BeforeReproduction, set_up.settings,
                                   set_up.parameters);
}

// Every class varies with SMAX's coefficient of variation: its Beta must have that spread.
std::optional<std::string> problem(const ScenarioSettings& settings, double smax, double) {
  if (settings.ev_smax == 0.0) return std::nullopt;
  for (const auto& [option, list] : {std::pair{"--smax-females", &settings.smax_females},
                                     std::pair{"--smax-males", &settings.smax_males}})
    for (std::size_t age = 0; age < list->size(); ++age) {
      const double value = (*list)[age];
      const std::string name = std::string(option) + " " + value_text(value) + " (age " +
                               std::to_string(age) + ") cannot vary by --ev-smax " +
                               value_text(settings.ev_smax) + " (SMAX's coefficient of variation)";
      if (auto problem = check_beta_sd(name, value, class_sd(value, smax, settings.ev_smax)))
        return problem;
    }
  return std::nullopt;
}

}  // namespace

const ForceModule& age_survival_force() {
  static const ForceModule module{
      .name = "age_survival",
      .words = "survival by age",
      .acts = acts,
      .add = add_force,
      .problem = problem,
      .own_columns = true,
      .paragraph =
          "Survival by age and sex (--smax-females, --smax-males): in survival, the maximum of an "
          "animal of age 0, 1, 2, ... (the last value for every older age) replaces Smax for its "
          "sex, lowered by density as S(N) is. A year's variation moves every class together, each "
          "by its own Beta with Smax's coefficient of variation; a catastrophe's factor applies to "
          "every class.",
      .model_section = "life_history"};
  return module;
}

}  // namespace zentrel
