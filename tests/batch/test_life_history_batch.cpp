// Batches with a species' own life history, against answers known by hand: a sex ratio at birth
// of 0 or 1 leaves one sex to die out, and the batch's state keeps nothing of it for the next; a
// carrying capacity holds a growing population at K; breeding ages delay the first births.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "batch/batch.h"
#include "scenario/year_set.h"
#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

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

  std::vector<std::vector<int64_t>> runs;

 private:
  double ymax_ = 0;
};

class LifeHistoryBatch : public ::testing::Test {
 protected:
  LifeHistoryBatch() : state_(std::make_unique<BatchState>()) {
    settings_ = default_batch_settings();
    settings_.tick_count = [] { return 4242u; };
    settings_.file_name = dir_.file("output.txt");
  }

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

// With every young of one sex, the founders of the other sex are the last to breed. An agent
// dies once past MAX_AGE (10 here), so they are gone by year 12, the last young by year 24 and
// every run ends at 0 from then on; an even ratio keeps these runs alive.
TEST_F(LifeHistoryBatch, OneSexAtBirthEndsEveryRunWithinTwoLifetimes) {
  ParameterTexts texts = initial_parameter_texts();
  texts[Parameter::N_INI] = "200";
  texts[Parameter::N_SIM] = "5";
  const int last_year = 2 * (10 + 2);
  for (const double ratio : {0.0, 1.0}) {
    SCOPED_TRACE(ratio);
    ScenarioSettings settings;
    settings.sex_ratio = ratio;
    run(texts, settings);
    ASSERT_EQ(observer_.runs.size(), 5u);
    for (const auto& sizes : observer_.runs) {
      ASSERT_EQ(sizes.size(), static_cast<std::size_t>(MAX_YEARS));
      EXPECT_GT(sizes[0], 0);
      for (int year = last_year; year <= MAX_YEARS; ++year) EXPECT_EQ(sizes[year - 1], 0) << year;
    }
  }
  run(texts, ScenarioSettings{});
  for (const auto& sizes : observer_.runs) EXPECT_GT(sizes[last_year - 1], 0);
}

// A batch after one with another sex ratio is the model's own, byte for byte: the state the two
// share keeps nothing of the first.
TEST_F(LifeHistoryBatch, NextBatchKeepsNothingOfTheSexRatio) {
  const ParameterTexts texts = initial_parameter_texts();
  const std::string plain = run(texts, ScenarioSettings{});
  ScenarioSettings males;
  males.sex_ratio = 0.8;
  EXPECT_NE(run(texts, males), plain);
  EXPECT_EQ(run(texts, ScenarioSettings{}), plain);
}

// Without density dependence and with every female breeding each year the population grows
// many times over within a few years; a capacity of 150 leaves no year's end above 150, holds
// the last years at 150 exactly.
TEST_F(LifeHistoryBatch, CapacityCapsEveryYearsEndOfAGrowingPopulation) {
  ParameterTexts texts = initial_parameter_texts();
  texts[Parameter::N_INI] = "100";
  texts[Parameter::SURV_PROB] = "0.99";
  texts[Parameter::ALPHAS] = "0";
  texts[Parameter::REP_PROB] = "1";
  texts[Parameter::ALPHAR] = "0";
  texts[Parameter::N_SIM] = "4";
  ScenarioSettings settings;
  settings.capacity = 150;
  const std::string results = run(texts, settings);
  ASSERT_EQ(observer_.runs.size(), 4u);
  int64_t years_at_the_ceiling = 0;
  for (const auto& sizes : observer_.runs) {
    ASSERT_EQ(sizes.size(), static_cast<std::size_t>(MAX_YEARS));
    for (const int64_t size : sizes) {
      EXPECT_LE(size, 150);
      years_at_the_ceiling += size == 150 ? 1 : 0;
    }
    EXPECT_EQ(sizes.back(), 150);
  }
  EXPECT_GT(years_at_the_ceiling, 4 * (MAX_YEARS - 10));
}

// A capacity the population never reaches removes nothing: the batch is the model's own, byte
// for byte.
TEST_F(LifeHistoryBatch, CapacityNeverReachedChangesNoByte) {
  const ParameterTexts texts = initial_parameter_texts();
  const std::string plain = run(texts, ScenarioSettings{});
  ScenarioSettings high;
  high.capacity = 1'000'000'000;
  EXPECT_EQ(run(texts, high), plain);
}

struct BreedingCase {
  const char* name;
  int32_t females;
  int32_t males;
};

const BreedingCase kBreedingCases[] = {
    {"AtOne", 1, 1},        {"ModelsOwn", 3, 3},  {"AtSix", 6, 6},
    {"FemalesFirst", 2, 5}, {"MalesFirst", 7, 1},
};

class BreedingAgeBatch : public LifeHistoryBatch,
                         public ::testing::WithParamInterface<BreedingCase> {};

// No founders; 50 females and 50 males of AGE 0 added at the end of year 1, every animal certain
// to survive and every mature female to breed. The animals reach AGE a at the end of year a + 1,
// so the first young come in year max(females, males) + 2: the size is 100 until then and 150
// at that year's end, where a capacity of 150 holds it.
TEST_P(BreedingAgeBatch, FirstBirthsComeOnceBothSexesReachTheirAge) {
  const BreedingCase& c = GetParam();
  ParameterTexts texts = initial_parameter_texts();
  texts[Parameter::N_INI] = "0";
  texts[Parameter::MAX_AGE] = "50";
  texts[Parameter::SURV_PROB] = "1";
  texts[Parameter::ALPHAS] = "0";
  texts[Parameter::REP_PROB] = "1";
  texts[Parameter::ALPHAR] = "0";
  texts[Parameter::N_SIM] = "1";
  ScenarioSettings settings;
  settings.supplement_years = std::get<YearSet>(parse_year_set("1"));
  settings.supplement_females = 50;
  settings.supplement_males = 50;
  settings.supplement_age = 0;
  settings.breeding_age_females = c.females;
  settings.breeding_age_males = c.males;
  settings.capacity = 150;  // holds the growth after that
  run(texts, settings);
  ASSERT_EQ(observer_.runs.size(), 1u);
  const std::vector<int64_t>& sizes = observer_.runs[0];
  const int first = std::max(c.females, c.males) + 2;
  for (int year = 1; year < first; ++year) EXPECT_EQ(sizes[year - 1], 100) << year;
  EXPECT_EQ(sizes[first - 1], 150);
}

INSTANTIATE_TEST_SUITE_P(Cases, BreedingAgeBatch, ::testing::ValuesIn(kBreedingCases),
                         [](const auto& info) { return info.param.name; });

// Animals a supplement adds are mature from their sex's breeding age: added at AGE 4 with
// females maturing at 5, none breeds in the next year; with 4 they all do.
TEST_F(LifeHistoryBatch, SupplementedAnimalsMatureAtTheirSexsAge) {
  ParameterTexts texts = initial_parameter_texts();
  texts[Parameter::N_INI] = "0";
  texts[Parameter::MAX_AGE] = "50";
  texts[Parameter::SURV_PROB] = "1";
  texts[Parameter::ALPHAS] = "0";
  texts[Parameter::REP_PROB] = "1";
  texts[Parameter::ALPHAR] = "0";
  texts[Parameter::N_SIM] = "1";
  ScenarioSettings settings;
  settings.supplement_years = std::get<YearSet>(parse_year_set("1"));
  settings.supplement_females = 10;
  settings.supplement_males = 10;
  settings.supplement_age = 4;
  settings.breeding_age_females = 5;
  settings.capacity = 30;
  run(texts, settings);
  EXPECT_EQ(observer_.runs[0][1], 20);  // year 2: the females still immature
  EXPECT_EQ(observer_.runs[0][2], 30);  // year 3: aged to 5 by year 2's survival
  settings.breeding_age_females = 4;
  run(texts, settings);
  EXPECT_EQ(observer_.runs[0][1], 30);
}

}  // namespace
}  // namespace zentrel
