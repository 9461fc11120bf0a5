// The exact bytes of the run lines and the average lines of the results file.

#include "results/results_lines.h"

#include <gtest/gtest.h>

#include <string>

#include "base/errors.h"
#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

class ResultsLinesTest : public ::testing::Test {
 protected:
  void SetUp() override { file_.truncate(temp_.file("output.txt")); }
  void TearDown() override { file_.release(); }

  // Closes the file and returns everything it holds.
  std::string written() {
    file_.close();
    return testing::read_file(temp_.file("output.txt"));
  }

  testing::TempDir temp_;
  ResultsFile file_;
};

TEST_F(ResultsLinesTest, RunLinesAreThreeShortIntegersAndCrLf) {
  write_run_line(file_, 1, 7, 35);
  write_run_line(file_, 12, 100, 0);
  write_run_line(file_, 2147483647, 1, 2147483647);
  EXPECT_EQ(written(), "1 7 35\r\n12 100 0\r\n2147483647 1 2147483647\r\n");
}

struct AverageCase {
  int32_t year;
  int64_t sum;
  int32_t runs;
  char separator;
  const char* line;
};

class ResultsAverageLine : public ResultsLinesTest,
                           public ::testing::WithParamInterface<AverageCase> {};

TEST_P(ResultsAverageLine, HasTheExactBytes) {
  const AverageCase& c = GetParam();
  write_average_line(file_, c.year, c.sum, c.runs, c.separator);
  EXPECT_EQ(written(), c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Quotients, ResultsAverageLine,
    ::testing::Values(
        AverageCase{7, 35, 1, '.', "avg 7 35.0\r\n"}, AverageCase{7, 35, 1, ',', "avg 7 35,0\r\n"},
        AverageCase{3, 67, 2, '.', "avg 3 33.5\r\n"},
        AverageCase{100, 0, 3, ',', "avg 100 0,0\r\n"}, AverageCase{1, 2, 3, '.', "avg 1 0.7\r\n"},
        // 21 / 20 lies below 1.05 in extended precision but above it as binary64.
        AverageCase{2, 21, 20, '.', "avg 2 1.0\r\n"}, AverageCase{5, 7, 20, '.', "avg 5 0.4\r\n"},
        // Sums of 100 runs pass the 32-bit range; the quotient stays exact.
        AverageCase{9, 214748364700, 100, '.', "avg 9 2147483647.0\r\n"}),
    [](const ::testing::TestParamInfo<AverageCase>& info) {
      const AverageCase& c = info.param;
      return "Year" + std::to_string(c.year) + "Sum" + std::to_string(c.sum) + "Over" +
             std::to_string(c.runs) + (c.separator == '.' ? "Point" : "Comma");
    });

TEST_F(ResultsLinesTest, AverageOverNoRunsRaisesBeforeWritingAnything) {
  EXPECT_THROW(write_average_line(file_, 1, 5, 0, '.'), FloatingPointError);
  EXPECT_EQ(written(), "");
}

}  // namespace
}  // namespace zentrel
