// Batches with a scenario against answers known from theory: cases without births or density
// dependence, where the mean size has a closed form or every run must end each year at the same
// size.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "batch/batch.h"
#include "projection/projection_figures.h"
#include "scenario/year_set.h"
#include "tests/support/force_counts.h"
#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

using testing::force_count;

using testing::read_file;
using testing::TempDir;

// Every run's size at the end of every year, as the batch hands them out.
class SizeObserver : public BatchObserver {
 public:
  void replace_series(Series, std::span<const ChartPoint>) override {}
  void append_live_point(ChartPoint point) override {
    if (point.x == 1.0) runs.emplace_back();
    runs.back().push_back(static_cast<int64_t>(point.y));
  }
  double stored_ymax() const override { return ymax_; }
  void set_stored_ymax(double value) override { ymax_ = value; }
  void set_extinction_text(const std::string&) override {}

  // Run r's size after year y (1 to MAX_YEARS).
  int64_t size(std::size_t run, int year) const { return runs[run][year - 1]; }
  double mean(int year) const {
    double sum = 0;
    for (const auto& run : runs) sum += static_cast<double>(run[year - 1]);
    return sum / static_cast<double>(runs.size());
  }
  // The standard error of mean(year).
  double standard_error(int year) const {
    const double m = mean(year);
    double squares = 0;
    for (const auto& run : runs) squares += std::pow(static_cast<double>(run[year - 1]) - m, 2);
    return std::sqrt(squares / static_cast<double>(runs.size() - 1) /
                     static_cast<double>(runs.size()));
  }

  std::vector<std::vector<int64_t>> runs;

 private:
  double ymax_ = 0;
};

YearSet years(const char* text) {
  return std::get<YearSet>(parse_year_set(text));
}

// A population of 1000 that never dies of age within a run, without density dependence, and
// without births unless a test asks for them.
ParameterTexts closed_texts(const char* smax, const char* n_sim) {
  ParameterTexts texts = initial_parameter_texts();
  texts[Parameter::N_INI] = "1000";
  texts[Parameter::MAX_AGE] = "1000";
  texts[Parameter::SURV_PROB] = smax;
  texts[Parameter::ALPHAS] = "0";
  texts[Parameter::REP_PROB] = "0";
  texts[Parameter::ALPHAR] = "0";
  texts[Parameter::N_SIM] = n_sim;
  return texts;
}

class ScenarioBatch : public ::testing::Test {
 protected:
  ScenarioBatch() : state_(std::make_unique<BatchState>()) {
    settings_ = default_batch_settings();
    settings_.tick_count = [] { return 4242u; };
    settings_.file_name = dir_.file("output.txt");
  }

  // Runs a batch with `scenario`; returns its results file.
  std::string run(const ParameterTexts& texts, const ScenarioSettings& scenario) {
    settings_.scenario = scenario;
    observer_ = SizeObserver();
    run_batch(*state_, texts, observer_, settings_);
    return read_file(settings_.file_name);
  }

  TempDir dir_;
  std::unique_ptr<BatchState> state_;
  SizeObserver observer_;
  BatchSettings settings_;
};

// ---- Off stays the model's own ------------------------------------------------------------

// Settings that change no year (factors without catastrophes, years without animals): the
// batch is the model's own, byte for byte, and its generator draws the same numbers.
TEST_F(ScenarioBatch, SettingsThatChangeNoYearGiveTheSameBytes) {
  const ParameterTexts texts = initial_parameter_texts();
  uint64_t before = state_->simulation.generator.draws();
  const std::string plain = run(texts, ScenarioSettings{});
  const uint64_t plain_draws = state_->simulation.generator.draws() - before;
  ScenarioSettings idle;
  idle.catastrophe_s = 0.0;
  idle.catastrophe_r = 0.5;
  idle.ev_correlation = 0.9;
  idle.harvest_years = years("1-100");
  idle.supplement_females = 7;
  ASSERT_TRUE(idle.is_off());
  before = state_->simulation.generator.draws();
  EXPECT_EQ(run(texts, idle), plain);
  EXPECT_EQ(state_->simulation.generator.draws() - before, plain_draws);
  EXPECT_EQ(state_->scenario_tally.years, 0);
}

// Catastrophes whose factors are 1 draw from the scenario's stream but change no rate: the
// model's generator draws as without them, and the results file is the same.
TEST_F(ScenarioBatch, CatastrophesWithFactorsOneLeaveTheModelsDraws) {
  const ParameterTexts texts = initial_parameter_texts();
  const std::string plain = run(texts, ScenarioSettings{});
  ScenarioSettings harmless;
  harmless.catastrophe_p = 0.5;
  EXPECT_EQ(run(texts, harmless), plain);
  EXPECT_EQ(state_->scenario_tally.years, 10 * MAX_YEARS);
  EXPECT_GT(force_count(state_->scenario_tally, "catastrophe_year_share"), 0);
}

// ---- Catastrophes and environmental variation ----------------------------------------------

TEST_F(ScenarioBatch, CertainCatastropheWithoutSurvivalEndsEveryRunInYearOne) {
  ScenarioSettings settings;
  settings.catastrophe_p = 1.0;
  settings.catastrophe_s = 0.0;
  run(closed_texts("0.9", "20"), settings);
  EXPECT_EQ(state_->N_EXTINT, 20);
  for (std::size_t r = 0; r < observer_.runs.size(); ++r) EXPECT_EQ(observer_.size(r, 1), 0);
  EXPECT_EQ(force_count(state_->scenario_tally, "catastrophe_year_share"), 20 * MAX_YEARS);
}

struct MeanCase {
  const char* name;
  double p;   // catastrophe probability
  double f;   // survival factor in a catastrophe year
  double sd;  // of the year's maximum survival
};

// Without births and density dependence every animal survives a year with the year's maximum
// survival, times F in a catastrophe year. Years are independent, so the mean size after t years
// is N0 (Smax (1 - p + p F))^t: the year values' mean is Smax.
const MeanCase kMeanCases[] = {
    {"NoScenario", 0.0, 1.0, 0.0},
    {"Catastrophes", 0.3, 0.5, 0.0},
    {"RareHardCatastrophes", 0.05, 0.1, 0.0},
    {"SurvivalVaries", 0.0, 1.0, 0.1},
    {"BothTogether", 0.2, 0.6, 0.05},
};

class MeanSize : public ScenarioBatch, public ::testing::WithParamInterface<MeanCase> {};

TEST_P(MeanSize, FollowsTheMeanYearlySurvival) {
  const MeanCase& c = GetParam();
  ScenarioSettings settings;
  settings.catastrophe_p = c.p;
  settings.catastrophe_s = c.f;
  settings.ev_smax = c.sd;
  run(closed_texts("0.9", "2000"), settings);
  const double per_year = 0.9 * (1.0 - c.p + c.p * c.f);
  for (const int t : {1, 2, 5, 10}) {
    const double expected = 1000.0 * std::pow(per_year, t);
    EXPECT_NEAR(observer_.mean(t), expected, 5.0 * observer_.standard_error(t) + 1e-9)
        << "year " << t;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, MeanSize, ::testing::ValuesIn(kMeanCases),
                         [](const auto& info) { return info.param.name; });

// ---- Harvest and supplementation ----------------------------------------------------------

// Without deaths or births, the size after year t is N0 less what the harvests took and plus
// what the supplements brought by then, in every run. 1000 animals always hold 10 mature females
// and 5 mature males (about 400 of each are mature from year 1).
TEST_F(ScenarioBatch, HarvestAndSupplementChangeTheSizeByTheirCounts) {
  ScenarioSettings settings;
  settings.harvest_years = years("2-10/2");
  settings.harvest_females = 10;
  settings.harvest_males = 5;
  settings.supplement_years = years("1,5-7");
  settings.supplement_females = 3;
  settings.supplement_males = 2;
  settings.supplement_age = 0;
  run(closed_texts("1", "20"), settings);
  ASSERT_EQ(observer_.runs.size(), 20u);
  for (int t = 1; t <= 12; ++t) {
    int harvests = 0, supplements = 0;
    for (int y = 1; y <= t; ++y) {
      harvests += settings.harvest_years.contains(y) ? 1 : 0;
      supplements += settings.supplement_years.contains(y) ? 1 : 0;
    }
    const int64_t expected = 1000 - 15 * harvests + 5 * supplements;
    for (std::size_t r = 0; r < observer_.runs.size(); ++r)
      EXPECT_EQ(observer_.size(r, t), expected) << "run " << r + 1 << ", year " << t;
  }
  EXPECT_EQ(force_count(state_->scenario_tally, "harvest_shortfall_mean"), 0);
}

// Asking for more than there are takes every mature female, and counts the rest as shortfall.
// In year 1 an animal is mature when its initial age (0 to 9, equally likely) was 2 or more, so
// a harvest takes 1000 * 1/2 * 8/10 = 400 females on average.
TEST_F(ScenarioBatch, HarvestOfMoreThanThereTakesAllAndCountsTheShortfall) {
  constexpr int32_t kAsked = 1000000;
  ScenarioSettings settings;
  settings.harvest_years = years("1");
  settings.harvest_females = kAsked;
  run(closed_texts("1", "400"), settings);
  int64_t taken = 0;
  for (std::size_t r = 0; r < observer_.runs.size(); ++r) {
    taken += 1000 - observer_.size(r, 1);
    EXPECT_EQ(observer_.size(r, 2), observer_.size(r, 1));  // no births: no mature male lost
  }
  EXPECT_EQ(force_count(state_->scenario_tally, "harvest_shortfall_mean"), 400LL * kAsked - taken);
  // Per run the count is binomial(1000, 0.4): standard deviation sqrt(240).
  EXPECT_NEAR(static_cast<double>(taken) / 400.0, 400.0, 5.0 * std::sqrt(240.0 / 400.0));
}

// Births with certain survival, in years 1 and 2 no death by age (MAX_AGE 12, initial ages 0 to
// 9), and reproduction 1 / (N^2 / 10^6 + 1), about 1/2 at 1000 animals, which keeps the
// population from growing without end.
ParameterTexts breeding_texts() {
  ParameterTexts texts = closed_texts("1", "30");
  texts[Parameter::MAX_AGE] = "12";
  texts[Parameter::REP_PROB] = "1";
  texts[Parameter::ALPHAR] = "0.000001";
  texts[Parameter::BETAR] = "2";
  return texts;
}

// Births need a mature male at the end of the year before. Taking all mature males in year 1
// leaves year 2 without births in every run; one mature male added after that harvest brings
// them back (about 200 births of 400 mature females).
TEST_F(ScenarioBatch, LastMatureMaleHarvestedStopsBirthsUntilOneIsAdded) {
  const ParameterTexts texts = breeding_texts();
  ScenarioSettings settings;
  settings.harvest_years = years("1");
  settings.harvest_males = 1000000;
  run(texts, settings);
  for (std::size_t r = 0; r < observer_.runs.size(); ++r)
    EXPECT_EQ(observer_.size(r, 2), observer_.size(r, 1)) << "run " << r + 1;

  settings.supplement_years = years("1");
  settings.supplement_males = 1;
  settings.supplement_age = 3;
  run(texts, settings);
  for (std::size_t r = 0; r < observer_.runs.size(); ++r)
    EXPECT_GT(observer_.size(r, 2), observer_.size(r, 1)) << "run " << r + 1;
}

// A male added too young to be mature is no mature male present.
TEST_F(ScenarioBatch, ImmatureMaleAddedDoesNotEnableBirths) {
  const ParameterTexts texts = breeding_texts();
  ScenarioSettings settings;
  settings.harvest_years = years("1");
  settings.harvest_males = 1000000;
  settings.supplement_years = years("1");
  settings.supplement_males = 5;
  settings.supplement_age = 2;
  run(texts, settings);
  for (std::size_t r = 0; r < observer_.runs.size(); ++r)
    EXPECT_EQ(observer_.size(r, 2), observer_.size(r, 1)) << "run " << r + 1;
}

// ---- The projection against the simulation --------------------------------------------------

// Without density dependence the mean trajectory grows by det_lambda a year once the ages have
// settled, catastrophes included: the matrix's survival is Smax times the expected factor, and
// the yearly matrix is linear in that factor when only survival has one.
TEST_F(ScenarioBatch, MeanTrajectoryGrowsAtDetLambda) {
  ParameterTexts texts = initial_parameter_texts();
  texts[Parameter::N_INI] = "2000";
  texts[Parameter::SURV_PROB] = "0.95";
  texts[Parameter::ALPHAS] = "0";
  texts[Parameter::REP_PROB] = "0.5";
  texts[Parameter::ALPHAR] = "0";
  texts[Parameter::N_SIM] = "100";
  ScenarioSettings settings;
  settings.catastrophe_p = 0.5;
  settings.catastrophe_s = 0.9;
  run(texts, settings);
  DensityRates rates;
  rates.smax = 0.95 * expected_factor(0.5, 0.9);
  rates.rmax = 0.5;
  rates.max_age = 10;
  const ProjectionFigures figures = projection_figures(rates, 2000);
  ASSERT_TRUE(figures.growth);
  const double lambda = figures.growth->lambda;
  EXPECT_GT(lambda, 1.01);  // a growth the years below can tell from none
  const double simulated = std::pow(observer_.mean(80) / observer_.mean(40), 1.0 / 40.0);
  EXPECT_NEAR(simulated, lambda, 0.003 * lambda);
}

}  // namespace
}  // namespace zentrel
