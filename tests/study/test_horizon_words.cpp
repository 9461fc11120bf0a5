// The horizon in words: a plan's one horizon or its sets' own, and texts written for 100 years
// said for another horizon, each case worked out by hand.

#include "study/horizon_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "study/study_plan.h"

namespace zentrel {
namespace {

// One plan and the horizon expected of it. Where per_set is true the test leaves years unchecked,
// so the 30 and the 20 in those rows assert nothing.
struct PlanCase {
  const char* name;
  std::vector<int32_t> set_years;
  int32_t years;
  bool per_set;
};

// An empty list is a plan that gives no horizon and must read as 100 years. The set that differs
// stands last in one row and first in another, so a comparison that looks only at neighbours at
// one end is caught.
const PlanCase kPlans[] = {
    {"NoHorizonGiven", {}, 100, false},           {"OneSet", {30}, 30, false},
    {"EverySetTheSame", {30, 30, 30}, 30, false}, {"TheLastDiffers", {30, 30, 31}, 30, true},
    {"TheFirstDiffers", {20, 50}, 20, true},
};

class PlanHorizon : public ::testing::TestWithParam<PlanCase> {};

TEST_P(PlanHorizon, IsOneHorizonUnlessTwoSetsDiffer) {
  StudyPlan plan;
  plan.set_years = GetParam().set_years;
  const Horizon horizon = horizon_of(plan);
  EXPECT_EQ(horizon.per_set, GetParam().per_set);
  if (!horizon.per_set) {
    EXPECT_EQ(horizon.years, GetParam().years);
  }
}

INSTANTIATE_TEST_SUITE_P(Plans, PlanHorizon, ::testing::ValuesIn(kPlans),
                         [](const auto& info) { return std::string(info.param.name); });

// The number goes in as it is, with no singular form, hence "1 years". Once per_set is true the 30
// no longer shows in the words.
TEST(HorizonWords, SayTheYearsOrEachSetsOwn) {
  EXPECT_EQ(horizon_words(), "100 years");
  EXPECT_EQ(horizon_words(Horizon{30}), "30 years");
  EXPECT_EQ(horizon_words(Horizon{1}), "1 years");
  EXPECT_EQ(horizon_words(Horizon{30, true}), "each set's horizon");
  EXPECT_EQ(last_year_words(), "year 100");
  EXPECT_EQ(last_year_words(Horizon{1000}), "year 1000");
  EXPECT_EQ(last_year_words(Horizon{30, true}), "each set's last year");
}

struct TextCase {
  const char* name;
  const char* text;
  Horizon horizon;
  const char* said;
};

// Both phrases, "100 years" and "year 100", are replaced, even when one text holds the two. The
// empty horizon {} is the default of 100 years, so its text comes back unchanged. "year 1000"
// begins with "year 100": a plain search and replace with 30 would turn it into "year 300", so a
// match must not be followed by another digit.
const TextCase kTexts[] = {
    {"Window", "P(extinction within 100 years)", {30}, "P(extinction within 30 years)"},
    {"LastYear", "mean size after year 100 (animals)", {45}, "mean size after year 45 (animals)"},
    {"PerSet",
     "P(extinction within 100 years)",
     {20, true},
     "P(extinction within each set's horizon)"},
    {"PerSetLastYear",
     "size after year 100, median",
     {20, true},
     "size after each set's last year, median"},
    {"Both", "year 100 ends 100 years", {7}, "year 7 ends 7 years"},
    {"TheDefaultKeepsTheText", "in 100 years, after year 100", {}, "in 100 years, after year 100"},
    // A longer number is not the default year.
    {"YearOneThousand", "by year 1000", {30}, "by year 1000"},
    {"NoYears", "runs that died out", {30}, "runs that died out"},
};

class AtHorizon : public ::testing::TestWithParam<TextCase> {};

TEST_P(AtHorizon, ReplacesTheDefaultHorizonsWords) {
  EXPECT_EQ(at_horizon(GetParam().text, GetParam().horizon), GetParam().said);
}

INSTANTIATE_TEST_SUITE_P(Texts, AtHorizon, ::testing::ValuesIn(kTexts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentrel
