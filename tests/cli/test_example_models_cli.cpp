// The model files shipped as examples, run as a user runs them: each is read without a complaint,
// gives a batch and its summary, and carries the values it describes (so an edit that loses a
// section, or a key the reader no longer knows, shows here).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

using testing::CommandResult;
using ::testing::HasSubstr;
using testing::read_file;
using testing::run_command;
using testing::TempDir;

struct Example {
  const char* file;
  // Summary lines the file's own values give, as the summary pads them.
  std::vector<std::string> lines;
};

const Example kExamples[] = {
    {"mammal.zentrel.toml",
     {"max-age                   30", "k                         150",
      "breeding-age-females      5", "breeding-age-males        7",
      "rmax-by-age               0.15,0.25,0.3", "mating                    polygyny:5",
      "initial-ages              stable"}},
    {"bird.zentrel.toml",
     {"max-age                   6", "rmax                      0.8",
      "catastrophe-p             0.05", "breeding-age-females      1",
      "litter                    2:0.2,3:0.5,4:0.3", "smax-females              0.4,0.7"}},
    {"harvested.zentrel.toml",
     {"harvest-years             10-100", "harvest-females           2",
      "harvest-males             4", "k                         300"}},
};

// The summary line `name  value`: the value, or an empty text.
std::string summary_value(const std::string& out, const std::string& name) {
  std::smatch match;
  const std::regex line("(^|\n)" + name + " +([^\n]*)");
  return std::regex_search(out, match, line) ? match[2].str() : std::string();
}

TEST(ExampleModels, EachRunsToASummaryOfItsOwnValues) {
  for (const Example& example : kExamples) {
    SCOPED_TRACE(example.file);
    const std::string path = std::string(ZENTREL_EXAMPLES) + "/" + example.file;
    EXPECT_THAT(read_file(path), HasSubstr("illustrations, not a species' data"));
    TempDir dir;  // the batch writes its results file where it runs
    const CommandResult result = run_command(ZENTREL_BATCH_EXE, dir.path(),
                                             {"--model", path, "--seed", "1", "--n-sim", "20"});
    ASSERT_EQ(result.exit_status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    for (const std::string& line : example.lines) EXPECT_THAT(result.out, HasSubstr(line + "\n"));
    // The runs typed over the file's, and a risk that is a share of them.
    EXPECT_EQ(summary_value(result.out, "runs"), "20");
    const std::string risk = summary_value(result.out, "extinction estimate");
    ASSERT_FALSE(risk.empty()) << result.out;
    EXPECT_GE(std::stod(risk), 0.0);
    EXPECT_LE(std::stod(risk), 1.0);
  }
}

}  // namespace
}  // namespace zentrel
