// The late years begin with the first year that starts two generations after year 0: year t
// counts when t - 1 >= 2 T.

#include "study/late_growth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace zentrel {
namespace {

// Figures with their growth present, where only the generation time varies between cases. The
// other values are fixed, with r kept equal to the logarithm of lambda.
ProjectionFigures with_generation_time(std::optional<double> generation_time) {
  ProjectionFigures figures;
  figures.growth = DeterministicGrowth{
      .lambda = 1.1, .r = std::log(1.1), .r0 = 1.5, .generation_time = generation_time};
  return figures;
}

struct FirstYearCase {
  const char* name;
  std::optional<double> generation_time;
  std::optional<int> first_year;
};

class FirstLateYear : public ::testing::TestWithParam<FirstYearCase> {};

// Two optionals are compared, so a case that expects no year passes only when the function returns
// none as well.
TEST_P(FirstLateYear, StartsTwoGenerationsAfterYearZero) {
  const FirstYearCase& c = GetParam();
  const ProjectionFigures figures = with_generation_time(c.generation_time);
  EXPECT_EQ(first_late_year(&figures), c.first_year);
}

// With 49.6, 2T is 99.2 and the first late year would be 101, one past the last. With 1e300, 2T is
// far beyond what an int holds, and the answer must still be none.
INSTANTIATE_TEST_SUITE_P(
    GenerationTimes, FirstLateYear,
    ::testing::Values(FirstYearCase{"Fractional", 5.6, 13},      // 2T = 11.2: years 13 on
                      FirstYearCase{"Whole", 5.0, 11},           // 2T = 10: year 11 starts at 10
                      FirstYearCase{"Zero", 0.0, 1},             // every year
                      FirstYearCase{"LastYearOnly", 49.5, 100},  // 2T = 99
                      FirstYearCase{"PastTheLastYear", 49.6, std::nullopt},
                      FirstYearCase{"Huge", 1e300, std::nullopt},
                      FirstYearCase{"NoGenerationTime", std::nullopt, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// T = 5 makes year 11 the first late one. Each year from there grows from 100 to 110, so the mean
// is ln 1.1; the halving in year 1 would pull it down if it were counted. Null figures, or figures
// without growth, give no generation time and so no mean.
TEST(LateGrowth, IsTheMeanOverTheLateYearsOnly) {
  GrowthByYear growth;
  growth.add(1, 100, 50);  // the start: not late
  for (int year = 11; year <= MAX_YEARS; ++year) growth.add(year, 100, 110);
  const ProjectionFigures figures = with_generation_time(5.0);
  EXPECT_NEAR(*late_growth(growth, &figures), std::log(1.1), 1e-15);
  EXPECT_FALSE(late_growth(growth, nullptr));
  ProjectionFigures without_growth;
  EXPECT_FALSE(late_growth(growth, &without_growth));
}

}  // namespace
}  // namespace zentrel
