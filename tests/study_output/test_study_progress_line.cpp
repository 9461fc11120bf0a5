// The time left on a study's progress line, to the nearest second, in the largest units that fit.

#include "study_output/study_progress_line.h"

#include <gtest/gtest.h>

#include <string>

namespace zentrel {
namespace {

struct DurationCase {
  const char* name;
  double seconds;
  std::string text;
};

class DurationText : public ::testing::TestWithParam<DurationCase> {};

TEST_P(DurationText, RoundsToTheSecondInTheLargestUnits) {
  EXPECT_EQ(duration_text(GetParam().seconds), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Durations, DurationText,
    ::testing::Values(DurationCase{"none", 0.0, "0 s"}, DurationCase{"rounded_down", 59.4, "59 s"},
                      DurationCase{"rounded_up_to_a_minute", 59.5, "1 min 0 s"},
                      DurationCase{"minutes", 185.0, "3 min 5 s"},
                      DurationCase{"just_below_an_hour", 3599.4, "59 min 59 s"},
                      DurationCase{"rounded_up_to_an_hour", 3599.5, "1 h 0 min"},
                      // 2 h 10 min 59 s: the seconds are left out, not rounded into the minutes.
                      DurationCase{"hours", 7859.0, "2 h 10 min"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentrel
