// zentrel-study mvp starts from the search's own defaults: what its help gives, and what a search
// not told otherwise uses and reports, are the study's constants.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "study/mvp_defaults.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

using ::testing::HasSubstr;

std::string risk_text(double risk) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", risk);
  return text;
}

TEST(MvpDefaults, TheHelpGivesTheSearchsDefaults) {
  testing::TempDir dir;
  const testing::CommandResult help =
      testing::run_command(ZENTREL_STUDY_EXE, dir.path(), {"mvp", "--help"});
  ASSERT_EQ(help.exit_status, 0) << help.err;
  EXPECT_THAT(help.out, HasSubstr("below 1 (default " + risk_text(kMvpDefaultRisk) + ")\n"));
  EXPECT_THAT(help.out,
              HasSubstr("runs per block (default " + std::to_string(kMvpDefaultBlockRuns) + ")\n"));
  EXPECT_THAT(help.out,
              HasSubstr("(default " + std::to_string(kMvpDefaultMaxRuns) + ")\n      --max-n"));
  EXPECT_THAT(help.out, HasSubstr("largest N_INI searched (default " +
                                  std::to_string(kMvpDefaultMaxN) + ")\n"));
}

// Without survival every run dies: candidate 1 fails its first block, and the search ends there.
TEST(MvpDefaults, ASearchNotToldOtherwiseUsesThem) {
  testing::TempDir dir;
  const testing::CommandResult search = testing::run_command(
      ZENTREL_STUDY_EXE, dir.path(),
      {"mvp", "--smax", "0", "--max-n", "1", "--seed", "1", "--json", "--quiet"});
  ASSERT_EQ(search.exit_status, 0) << search.err;
  EXPECT_THAT(search.out, HasSubstr("\"risk\": " + risk_text(kMvpDefaultRisk) + ","));
  EXPECT_THAT(search.out,
              HasSubstr("\"block_runs\": " + std::to_string(kMvpDefaultBlockRuns) + ","));
}

}  // namespace
}  // namespace zentrel
