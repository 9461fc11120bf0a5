// The criterion on extinction risk: its windows from the generation length, its thresholds at
// their edges, the Wilson bounds of its risks and the categories those bounds imply.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "study/risk_criterion.h"

namespace zentrel {
namespace {

// Pins how a list of extinction years, a count of runs and a generation length become a threat
// category. The length sets where three windows end, the runs extinct by each end give three
// shares, and the shares are tried against the thresholds from the shortest window on. The first
// tests take these steps apart with tables of cases; the later ones run them together through
// criterion_measures, with windows the runs are too short for, a length given or projected, and
// pooled parts. Living runs are not in the list of years, so the count of runs must go with it.
struct WindowCase {
  const char* name;
  double generation_length;
  int three_generations;
  int five_generations;
};

class CriterionWindowYears : public ::testing::TestWithParam<WindowCase> {};

TEST_P(CriterionWindowYears, AreTheLongerOfTheYearsAndTheGenerationsRoundedUp) {
  // The ends are max(10, 3 G) and max(20, 5 G) with the products rounded up to whole years; the
  // last window is 100 years whatever G is.
  const CriterionWindows windows = criterion_windows(GetParam().generation_length);
  EXPECT_EQ(windows.three_generations, GetParam().three_generations);
  EXPECT_EQ(windows.five_generations, GetParam().five_generations);
  EXPECT_EQ(windows.hundred_years, 100);
}

// For G = 3.34, 3 G = 10.02 gives 11 while 5 G = 16.7 stays at the least value, 20. G = 6.2 guards
// the rounding up: 5 G is 31, and a stray last digit in the product must not make it 32.
INSTANTIATE_TEST_SUITE_P(
    Cases, CriterionWindowYears,
    ::testing::Values(WindowCase{"short_generations_keep_10_and_20", 3.2, 10, 20},
                      WindowCase{"whole_generations", 5, 15, 25},
                      WindowCase{"a_part_of_a_year_counts_as_the_year", 3.34, 11, 20},
                      WindowCase{"just_above_whole", 4.0001, 13, 21},
                      WindowCase{"decimals_whose_product_is_whole", 6.2, 19, 31},
                      WindowCase{"one_year", 1, 10, 20},
                      WindowCase{"five_generations_fill_the_horizon", 20, 60, 100}),
    [](const auto& info) { return std::string(info.param.name); });

struct CategoryCase {
  const char* name;
  double p_3g, p_5g, p_100y;
  ThreatCategory category;
};

class CriterionThresholds : public ::testing::TestWithParam<CategoryCase> {};

TEST_P(CriterionThresholds, HoldAtTheirEdges) {
  const CategoryCase& c = GetParam();
  // The three risks go in from the shortest window to the longest, and the order matters because
  // each is held against its own threshold.
  EXPECT_EQ(threat_category(c.p_3g, c.p_5g, c.p_100y), c.category);
}

// The thresholds are 0.5 in three generations, 0.2 in five and 0.1 in 100 years, each met by
// equality, and the gravest one met wins. So 0.1, 0.2, 0.2 fails the first and meets the second:
// endangered. The case 0.6, 0, 0 could not come from nested windows, but shows that the first risk
// decides alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, CriterionThresholds,
    ::testing::Values(
        CategoryCase{"cr_at_50_percent", 0.5, 0.5, 0.5, ThreatCategory::kCritical},
        CategoryCase{"below_50_percent_is_en", 0.499, 0.499, 0.499, ThreatCategory::kEndangered},
        CategoryCase{"en_at_20_percent", 0.1, 0.2, 0.2, ThreatCategory::kEndangered},
        CategoryCase{"below_20_percent_is_vu", 0.1, 0.199, 0.199, ThreatCategory::kVulnerable},
        CategoryCase{"vu_at_10_percent", 0.05, 0.1, 0.1, ThreatCategory::kVulnerable},
        CategoryCase{"below_10_percent_is_none", 0.05, 0.05, 0.099, ThreatCategory::kNone},
        CategoryCase{"cr_needs_only_the_3g_risk", 0.6, 0.0, 0.0, ThreatCategory::kCritical},
        CategoryCase{"no_risk", 0, 0, 0, ThreatCategory::kNone}),
    [](const auto& info) { return std::string(info.param.name); });

// An unknown risk stops the search at its place: with the first one missing, even 0.9 in the
// others cannot rule out the critical category. In the third case 0.4 rules that out, but the
// missing second risk leaves endangered open.
TEST(CriterionThresholds, ARiskNotKnownLeavesTheCategoryUnknownUnlessAnEarlierOneDecides) {
  EXPECT_EQ(threat_category(std::nullopt, 0.9, 0.9), std::nullopt);
  EXPECT_EQ(threat_category(0.5, std::nullopt, std::nullopt), ThreatCategory::kCritical);
  EXPECT_EQ(threat_category(0.4, std::nullopt, 0.9), std::nullopt);
  EXPECT_EQ(threat_category(0.1, 0.3, std::nullopt), ThreatCategory::kEndangered);
}

// `extinct` runs of `runs` extinct in year `year`, the others alive.
std::vector<int32_t> years_of(int64_t extinct, int32_t year) {
  // One entry for each extinct run. The parentheses matter: braces would ask for a list of two
  // elements, the count and the year.
  return std::vector<int32_t>(static_cast<std::size_t>(extinct), year);
}

struct ShareCase {
  const char* name;
  int64_t extinct;  // of 1000 runs, all in year 10 (within every window with G = 3)
  const char* category;
};

class CriterionShares : public ::testing::TestWithParam<ShareCase> {};

TEST_P(CriterionShares, OfRunsMeetTheThresholdsExactly) {
  // With G = 3 the windows end in years 10, 20 and 100. Year 10 is the last year of the first, so
  // all three risks are the same share, and a window that left out its end year would lose the CR
  // case.
  const CriterionMeasures m = criterion_measures(years_of(GetParam().extinct, 10), 1000, 3.0);
  ASSERT_TRUE(m.category.has_value());
  EXPECT_EQ(*m.category, GetParam().category);
  EXPECT_TRUE(m.note.empty()) << m.note;
}

// Each pair is one run apart across a threshold. Equality holds in floating point too: 200 / 1000
// rounds to the same double as the literal 0.2.
INSTANTIATE_TEST_SUITE_P(
    Cases, CriterionShares,
    ::testing::Values(ShareCase{"p_49_9", 499, "EN"}, ShareCase{"p_50", 500, "CR"},
                      ShareCase{"p_19_9", 199, "VU"}, ShareCase{"p_20", 200, "EN"},
                      ShareCase{"p_9_9", 99, "none"}, ShareCase{"p_10", 100, "VU"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CriterionMeasures, CountTheRunsExtinctByTheEndOfEachWindow) {
  // G = 5: windows end in years 15, 25 and 100. 10 runs die out in year 15, 10 in year 16,
  // 10 in year 25, 10 in year 26 and 10 in year 100, of 200.
  std::vector<int32_t> years;
  // Years 16 and 26 lie just past a window's end, so they count only in the next one: 10 by year
  // 15, 10 + 10 + 10 = 30 by year 25, and all 50 by year 100.
  for (const int32_t year : {15, 16, 25, 26, 100})
    for (const int32_t y : years_of(10, year)) years.push_back(y);
  const CriterionMeasures m = criterion_measures(years, 200, 5.0);
  ASSERT_TRUE(m.p_3g && m.p_5g && m.p_100y);
  EXPECT_EQ(m.p_3g->count, 10);
  EXPECT_EQ(m.p_5g->count, 30);
  EXPECT_EQ(m.p_100y->count, 50);
  EXPECT_DOUBLE_EQ(*m.p_100y->share, 0.25);
  EXPECT_EQ(m.generation_length, 5.0);
}

TEST(CriterionMeasures, HaveTheWilsonBoundsOfAHandCase) {
  // 5 of 10: centre (p + z^2/2n) / (1 + z^2/n) = 0.5, half width
  // z sqrt(p(1-p)/n + z^2/4n^2) / (1 + z^2/n) = 0.263407 with z = 1.959964.
  const CriterionMeasures m = criterion_measures(years_of(5, 3), 10, 2.0);
  ASSERT_TRUE(m.p_3g && m.p_3g->interval_95);
  EXPECT_NEAR(m.p_3g->interval_95->low, 0.236593, 1e-6);
  EXPECT_NEAR(m.p_3g->interval_95->high, 0.763407, 1e-6);
  // The share is exactly 0.5, so the estimate alone gives CR although the low end lies far below
  // the threshold.
  EXPECT_EQ(*m.category, "CR");
}

TEST(CriterionMeasures, NameTheCategoriesOfTheBoundsInTheRange) {
  // 6 of 20 in every window: 0.3, Wilson [0.1455, 0.5190]. The estimates say EN (0.3 >= 0.2),
  // the low ends VU (0.1455 < 0.2, >= 0.1), the high ends CR (0.5190 >= 0.5).
  const CriterionMeasures m = criterion_measures(years_of(6, 5), 20, 3.0);
  ASSERT_TRUE(m.p_3g && m.p_3g->interval_95);
  EXPECT_NEAR(m.p_3g->interval_95->low, 0.14548, 1e-4);
  EXPECT_NEAR(m.p_3g->interval_95->high, 0.51898, 1e-4);
  EXPECT_EQ(m.category, "EN");
  // The range is built from whole sets of ends: the three low ends are judged together, then the
  // three high ends.
  EXPECT_EQ(m.category_range, "EN (VU-CR)");
  // No run extinct: the high ends of 0 of 20 are 0.161, VU only in the 100 years.
  const CriterionMeasures none = criterion_measures({}, 20, 3.0);
  EXPECT_EQ(none.category_range, "none (none-VU)");
}

TEST(CriterionRange, WritesTheEstimateThenTheLowAndHighEnds) {
  EXPECT_EQ(category_range_text(ThreatCategory::kEndangered, ThreatCategory::kVulnerable,
                                ThreatCategory::kCritical),
            "EN (VU-CR)");
  // Equal ends are still written out in full, not shortened to one word.
  EXPECT_EQ(
      category_range_text(ThreatCategory::kNone, ThreatCategory::kNone, ThreatCategory::kNone),
      "none (none-none)");
}

struct PastCase {
  const char* name;
  double generation_length;
  bool refused;
};

class GenerationLengthGiven : public ::testing::TestWithParam<PastCase> {};

TEST_P(GenerationLengthGiven, IsRefusedWhenAWindowPassesTheHorizon) {
  // At G = 20 five generations end in year 100 and fit; at 20.01 they take 100.05 years, rounded
  // up to 101. Zero and -3 are refused although the least windows of 10 and 20 years would fit, so
  // a length must also be above 0.
  const auto problem = generation_length_problem(GetParam().generation_length, 100);
  EXPECT_EQ(problem.has_value(), GetParam().refused) << problem.value_or("");
}

INSTANTIATE_TEST_SUITE_P(Cases, GenerationLengthGiven,
                         ::testing::Values(PastCase{"fills_the_horizon", 20, false},
                                           PastCase{"just_past_it", 20.01, true},
                                           PastCase{"far_past_it", 40, true},
                                           PastCase{"short", 0.5, false}, PastCase{"zero", 0, true},
                                           PastCase{"negative", -3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GenerationLengthGiven, RefusalNamesTheWindowAndTheHorizon) {
  // Three generations, 75 years, still fit here, so the text names the five.
  EXPECT_EQ(generation_length_problem(25, 100),
            "five generations end in year 125, past the runs' 100 years");
  EXPECT_EQ(generation_length_problem(25, 150), std::nullopt);
  // Runs shorter than 100 years cannot tell VU.
  EXPECT_EQ(generation_length_problem(3, 60), "the 100 years' window ends past the runs' 60 years");
  // The fourth argument is the runs' length in years; the calls without it are judged against 100.
  // With no run extinct the first two risks are 0 and rule out CR and EN, but VU needs the 100
  // years, so the category stays empty rather than "none".
  const CriterionMeasures short_runs = criterion_measures({}, 10, 3.0, 60);
  EXPECT_TRUE(short_runs.p_5g.has_value());
  EXPECT_FALSE(short_runs.p_100y.has_value());
  EXPECT_EQ(short_runs.category, std::nullopt);
  EXPECT_EQ(short_runs.note, "the 100 years' window ends past the runs' 60 years");
}

TEST(CriterionMeasures, LeaveAWindowPastTheHorizonEmptyAndSayWhy) {
  // G = 25 from the projection: 3 G = 75 fits, 5 G = 125 does not.
  const CriterionMeasures five = criterion_measures(years_of(3, 50), 10, 25.0);
  EXPECT_TRUE(five.p_3g.has_value());
  EXPECT_FALSE(five.p_5g.has_value());
  EXPECT_TRUE(five.p_100y.has_value());
  EXPECT_EQ(five.note, "five generations end in year 125, past the runs' 100 years");
  EXPECT_EQ(five.category, std::nullopt);  // 0.3 in 3 G is not CR; EN cannot be told
  // 6 of 10 in 3 G decide CR without the rest.
  EXPECT_EQ(criterion_measures(years_of(6, 50), 10, 25.0).category, "CR");
  // Five generations, 200 years, do not fit either; the note names the first window that fails.
  const CriterionMeasures three = criterion_measures(years_of(3, 50), 10, 40.0);
  EXPECT_FALSE(three.p_3g.has_value());
  EXPECT_EQ(three.note, "three generations end in year 120, past the runs' 100 years");
  // Without a generation length the first window has no end. Only the presence of a note is
  // checked, not its words.
  const CriterionMeasures unknown = criterion_measures(years_of(3, 50), 10, std::nullopt);
  EXPECT_FALSE(unknown.p_3g.has_value());
  EXPECT_FALSE(unknown.note.empty());
}

TEST(CriterionMeasures, TakeTheGivenLengthBeforeTheProjections) {
  ProjectionFigures projection;
  // growth has to be filled before the next line writes through it.
  projection.growth = DeterministicGrowth{};
  projection.growth->generation_time = 7.5;
  // Two runs of 100 years: the first dies out in year 3, the second lives.
  std::vector<int32_t> sizes(2 * MAX_YEARS, 4);
  // Sizes lie run after run, with year y at index y - 1. Zeros from index 2 up to 99 make the
  // first run extinct in year 3 and leave the second, from index 100, at 4.
  for (int y = 2; y < MAX_YEARS; ++y) sizes[static_cast<std::size_t>(y)] = 0;
  EXPECT_EQ(extinction_years_of(sizes), std::vector<int32_t>{3});
  // The first member chooses the source: true takes the projection's 7.5, false the length beside
  // it.
  const CriterionMeasures from_projection = criterion_of_runs({true, {}}, sizes, projection);
  EXPECT_EQ(from_projection.generation_length, 7.5);
  EXPECT_EQ(from_projection.p_3g->count, 1);
  const CriterionMeasures given = criterion_of_runs({false, 2.0}, sizes, projection);
  // This is the check that tells the two sources apart: with 7.5 the one extinct run of two would
  // give CR as well.
  EXPECT_EQ(given.generation_length, 2.0);
  EXPECT_EQ(given.category, "CR");  // 1 of 2 by year 10
}

TEST(CriterionMeasures, PooledFromPartsAreThoseOfAllTheRunsTogether) {
  // 30 runs: extinct in years 4, 12, 30 and 90 (3 each) in the first 15 runs, in year 8 (6) in
  // the other 15. G = 3: windows 10 and 20.
  std::vector<int32_t> first, second;
  for (const int32_t year : {4, 12, 30, 90})
    for (const int32_t y : years_of(3, year)) first.push_back(y);
  second = years_of(6, 8);
  std::vector<int32_t> all = first;
  all.insert(all.end(), second.begin(), second.end());
  // Pooling has to add counts and runs and then work out shares and bounds anew, since the Wilson
  // interval of 30 runs is not the mean of two intervals of 15. By year 10 that is 3 + 6 = 9, by
  // year 20 6 + 6 = 12, by year 100 12 + 6 = 18.
  const CriterionMeasures pooled =
      pooled_criterion(criterion_measures(first, 15, 3.0), criterion_measures(second, 15, 3.0));
  const CriterionMeasures whole = criterion_measures(all, 30, 3.0);
  EXPECT_EQ(pooled.runs, 30);
  EXPECT_EQ(pooled.p_3g->count, 9);
  EXPECT_EQ(pooled.p_5g->count, 12);
  EXPECT_EQ(pooled.p_100y->count, 18);
  EXPECT_EQ(pooled.p_3g->share, whole.p_3g->share);
  EXPECT_EQ(pooled.p_5g->interval_95->high, whole.p_5g->interval_95->high);
  EXPECT_EQ(pooled.category, whole.category);
  EXPECT_EQ(pooled.category_range, whole.category_range);
  EXPECT_EQ(*pooled.category, "EN");  // 12 of 30 = 0.4 by year 20, 9 of 30 = 0.3 by year 10
}

}  // namespace
}  // namespace zentrel
