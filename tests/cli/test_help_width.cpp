// Every command's --help fits a terminal of 96 columns: a long meaning is broken between words
// and goes on under the meanings' column, so no option's text runs off the screen.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

using zentrel::testing::run_command;
using zentrel::testing::TempDir;

TEST(HelpWidth, NoLineOfAnyCommandIsWiderThan96Columns) {
  TempDir dir;
  const std::vector<std::pair<const char*, std::vector<std::string>>> commands = {
      {ZENTREL_BATCH_EXE, {"--help"}},
      {ZENTREL_STUDY_EXE, {"--help"}},
      {ZENTREL_STUDY_EXE, {"mvp", "--help"}},
      {ZENTREL_STUDY_EXE, {"merge", "--help"}}};
  for (const auto& [program, args] : commands) {
    const auto result = run_command(program, dir.path(), args, {"LC_ALL=C"});
    ASSERT_EQ(result.exit_status, 0) << program;
    std::istringstream lines(result.out);
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count)
      EXPECT_LE(line.size(), 96u) << program << " " << args[0] << ": " << line;
    EXPECT_GT(count, 20) << program;
  }
}

// A broken meaning goes on at the meanings' column, its words whole.
TEST(HelpWidth, ALongMeaningGoesOnUnderItself) {
  TempDir dir;
  const auto result = run_command(ZENTREL_BATCH_EXE, dir.path(), {"--help"}, {"LC_ALL=C"});
  EXPECT_NE(result.out.find("      --smax-females LIST\n"
                            "                        maximum survival of a female of age 0, 1, 2, "
                            "... (the last for every\n"
                            "                        older age), in place of SURV_PROB (default "
                            "not given)\n"),
            std::string::npos)
      << result.out;
}

}  // namespace
}  // namespace zentrel
