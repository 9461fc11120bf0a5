// The ranking's file and table name how far each measure rests on ties, and a warning says so
// when more than half the sets share a value.

#include "study_output/sensitivity_output.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace zentrel {
namespace {

// The share under test is tied / sets, the part of the sets that have this value. Only the case
// that must stay silent for an unranked measure passes false for ranked.
MeasureTies ties(const char* measure, double value, int64_t tied, int64_t sets,
                 bool ranked = true) {
  MeasureTies t;
  t.measure = measure;
  t.value = value;
  t.tied = tied;
  t.sets = sets;
  t.ranked = ranked;
  return t;
}

// The p value follows prcc: 0.5 when there is a coefficient, empty when there is none, so a row
// never has one without the other.
SensitivityRow row(const char* parameter, const char* measure, std::optional<double> prcc,
                   std::optional<int> rank) {
  return {parameter, measure, prcc, prcc ? std::optional<double>(0.5) : std::nullopt, rank};
}

TEST(SensitivityCsv, RepeatsTheTiedShareOnEachRowOfItsMeasure) {
  const std::vector<SensitivityRow> rows = {row("smax", "p_extinct", -0.75, 1),
                                            row("rmax", "p_extinct", 0.25, 2),
                                            row("smax", "final_mean", std::nullopt, {})};
  // The share is 47 / 60 = 0.78333..., the same on both p_extinct rows. final_mean has 0 of 0
  // sets, so its tied_share stays empty instead of holding the result of a division by zero.
  const std::vector<MeasureTies> t = {ties("p_extinct", 1, 47, 60), ties("final_mean", 0, 0, 0)};
  EXPECT_EQ(sensitivity_csv(rows, t),
            "parameter,measure,prcc,p_value,rank,tied_share\n"
            "smax,p_extinct,-0.75,0.5,1,0.7833333333333333\n"
            "rmax,p_extinct,0.25,0.5,2,0.7833333333333333\n"
            "smax,final_mean,,,,\n");
}

TEST(RankedTableText, ShowsTheTiedShareAndCountsInTheSingularForOne) {
  const std::string text =
      ranked_table_text({row("smax", "p_extinct", -0.75, 1)}, 60, {ties("p_extinct", 1, 47, 60)});
  EXPECT_EQ(text.substr(0, text.find('\n')), "Partial rank correlations over 60 sets");
  EXPECT_NE(text.find("tied_share"), std::string::npos);
  // In the table the share has three decimals, and the newline in the searched text pins it as the
  // last column.
  EXPECT_NE(text.find("     0.783\n"), std::string::npos) << text;
  const std::string one = ranked_table_text({}, 1, {});
  EXPECT_EQ(one.substr(0, one.find('\n')), "Partial rank correlations over 1 set");
}

// The file, the table after the study's own, and a warning for the measure that rests on ties.
TEST(WriteRanking, WritesTheFileTheTableAndTheWarnings) {
  const std::vector<SensitivityRow> rows = {row("smax", "p_extinct", -0.75, 1)};
  // 2 of 60 is below half, so final_mean must add nothing to standard error. The comparison below
  // takes the whole captured text, so a second warning would fail it.
  const std::vector<MeasureTies> t = {ties("p_extinct", 1, 47, 60), ties("final_mean", 3, 2, 60)};
  // The process id in the name keeps test processes that run at the same time from overwriting
  // each other's file.
  const std::string file = ::testing::TempDir() + "ranking_" + std::to_string(::getpid()) + ".csv";
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  write_ranking(file, rows, t, 60, true);
  // 47 of 60 is more than half, so tie_warning returns a text here and the dereference has a value
  // to read.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), *tie_warning("zentrel-study", t[0]) + "\n");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n" + ranked_table_text(rows, 60, t));
  std::ifstream in(file);
  const std::string csv((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(csv, sensitivity_csv(rows, t));
  std::remove(file.c_str());

  // Without the file and with the table alone on standard output.
  testing::internal::CaptureStdout();
  // With false as the last argument the table starts at once, without the blank line that parts it
  // from earlier output.
  write_ranking(std::nullopt, rows, {}, 60, false);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), ranked_table_text(rows, 60, {}));
}

struct WarningCase {
  const char* name;
  MeasureTies ties;
  const char* warning;  // none: no warning
};

class TieWarning : public ::testing::TestWithParam<WarningCase> {};

TEST_P(TieWarning, OnlyAboveHalfOfTheRankedSets) {
  const std::optional<std::string> warning = tie_warning("zentrel-study", GetParam().ties);
  // The streamed *warning is evaluated only if the expectation fails, which is just when there is
  // a text to show.
  if (GetParam().warning == nullptr)
    EXPECT_FALSE(warning.has_value()) << *warning;
  else
    EXPECT_EQ(warning.value_or("(none)"), GetParam().warning);
}

// 47 of 60 is 78.3%, printed as 78%. 30 of 60 is exactly half and gives no warning, since the
// share must be above it; 5 of 5 would give one if the measure were ranked.
INSTANTIATE_TEST_SUITE_P(
    Shares, TieWarning,
    ::testing::Values(
        WarningCase{"most_extinct", ties("p_extinct", 1, 47, 60),
                    "zentrel-study: warning: 47 of 60 sets (78%) share p_extinct 1; the ranking "
                    "of p_extinct rests on tied ranks"},
        WarningCase{"all", ties("final_mean", 0, 12, 12),
                    "zentrel-study: warning: 12 of 12 sets (100%) share final_mean 0; the ranking "
                    "of final_mean rests on tied ranks"},
        // 599 of 600 would round to 100%; one set differs.
        WarningCase{"all_but_one", ties("p_extinct", 0.5, 599, 600),
                    "zentrel-study: warning: 599 of 600 sets (99%) share p_extinct 0.5; the "
                    "ranking of p_extinct rests on tied ranks"},
        WarningCase{"half", ties("p_extinct", 1, 30, 60), nullptr},
        WarningCase{"not_ranked", ties("p_extinct", 1, 5, 5, false), nullptr}),
    [](const ::testing::TestParamInfo<WarningCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentrel
