// The measure table read: every column found back as its measure, the intervals' ends and the
// thresholds, no two measures sharing a column, and the measures the ranking uses.

#include "study/measure_columns.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "scenario/force.h"
#include "scenario/scenario_tally.h"
namespace zentrel {
namespace {

// Every column of the table, thresholds 10 and 250 for the measures per threshold.
std::vector<std::string> every_column() {
  std::vector<std::string> columns;
  for (const MeasureDescription& m : kMeasures) {
    const bool per_threshold = m.column.find(kThresholdMark) != std::string_view::npos;
    for (const std::optional<int> threshold : per_threshold
                                                  ? std::vector<std::optional<int>>{10, 250}
                                                  : std::vector<std::optional<int>>{std::nullopt}) {
      columns.push_back(measure_column(m.measure, threshold));
      if (m.interval == MeasureInterval::kNone) continue;
      columns.push_back(interval_column(m.measure, "_low", threshold));
      columns.push_back(interval_column(m.measure, "_high", threshold));
    }
  }
  return columns;
}

TEST(MeasureColumns, EveryColumnIsFoundBackAsItsOwnMeasureAndNoTwoShareOne) {
  const std::vector<std::string> columns = every_column();
  EXPECT_EQ(std::set<std::string>(columns.begin(), columns.end()).size(), columns.size());
  for (const MeasureDescription& m : kMeasures) {
    const std::string column = measure_column(m.measure, 7);
    const auto found = measure_table().find(column);
    ASSERT_TRUE(found) << column;
    EXPECT_EQ(found->description->measure, m.measure) << column;
    EXPECT_TRUE(found->end.empty()) << column;
  }
}

struct ColumnCase {
  const char* name;
  const char* column;
  Measure measure;
  const char* threshold;
  const char* end;
};

const ColumnCase kColumns[] = {
    {"share", "p_extinct", Measure::kExtinction, "", ""},
    {"share_low", "p_extinct_low", Measure::kExtinction, "", "_low"},
    {"quasi", "quasi_25", Measure::kQuasiExtinction, "25", ""},
    {"quasi_high", "quasi_250_high", Measure::kQuasiExtinction, "250", "_high"},
    {"quasi_by_low", "quasi_7_by_low", Measure::kQuasiExtinctBy, "7", "_low"},
    {"curve_share_high", "p_extinct_by_high", Measure::kExtinctBy, "", "_high"},
    // The ends of a normal interval follow the stem, not the mean's column.
    {"minimum", "min_abundance_mean", Measure::kMinimumAbundance, "", ""},
    {"minimum_low", "min_abundance_low", Measure::kMinimumAbundance, "", "_low"},
    {"growth", "det_r", Measure::kDetR, "", ""},
    {"curve_quantile", "q95", Measure::kYearQ95, "", ""},
};

class MeasureColumnCase : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(MeasureColumnCase, IsTheMeasureItsThresholdAndItsEnd) {
  const auto found = measure_table().find(GetParam().column);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->description->measure, GetParam().measure);
  EXPECT_EQ(found->threshold, GetParam().threshold);
  EXPECT_EQ(found->end, GetParam().end);
}

INSTANTIATE_TEST_SUITE_P(Columns, MeasureColumnCase, ::testing::ValuesIn(kColumns),
                         [](const auto& info) { return std::string(info.param.name); });

class NotAMeasureColumn : public ::testing::TestWithParam<const char*> {};

TEST_P(NotAMeasureColumn, IsNoMeasure) {
  EXPECT_FALSE(measure_table().find(GetParam()));
}

// No threshold, a threshold not a whole number, an interval the measure has not, the mean's
// column with an end, a name that is no column, a parameter.
INSTANTIATE_TEST_SUITE_P(Names, NotAMeasureColumn,
                         ::testing::Values("quasi_", "quasi_x", "quasi_1x_by", "final_mean_low",
                                           "min_abundance_mean_low", "p_extinct_middle", "",
                                           "smax"),
                         [](const auto& info) { return std::to_string(info.index); });

TEST(MeasureColumns, TheThresholdTakesTheMarksPlace) {
  EXPECT_EQ(measure_column(Measure::kQuasiExtinction, 10), "quasi_10");
  EXPECT_EQ(interval_column(Measure::kQuasiExtinctBy, "_high", 3), "quasi_3_by_high");
  EXPECT_EQ(interval_column(Measure::kMinimumAbundance, "_low"), "min_abundance_low");
  EXPECT_EQ(fill_threshold("P(quasi-extinction, below #)", "40"), "P(quasi-extinction, below 40)");
}

TEST(MeasureColumns, TheSummaryLabelsItsOwnWayOrByTheColumn) {
  EXPECT_EQ(measure_table().summary_label(Measure::kExtinctRuns), "extinct runs");
  EXPECT_EQ(measure_table().force_entries().front().summary_label, "catastrophe year share");
  EXPECT_EQ(measure_table().summary_label(Measure::kDetLambda), "det_lambda");
}

// The forces' measures with a column stand in the table where its entry for them does, in the
// forces' order, each with its place among force_measures(); a count without a column (what
// another measure divides by) has no entry, and follows the measure it divides. They fit a
// tally's counts.
TEST(MeasureTable, TheForcesMeasuresTakeTheirPlace) {
  const auto forces = force_measures();
  ASSERT_LE(forces.size(), kMostForceCounts);
  std::vector<std::size_t> with_column;
  for (std::size_t k = 0; k < forces.size(); ++k) {
    if (!forces[k]->column.empty()) with_column.push_back(k);
    EXPECT_EQ(forces[k]->column.empty(), k > 0 && forces[k - 1]->over_next) << k;
  }
  EXPECT_FALSE(forces.back()->over_next);
  const MeasureTable& table = measure_table();
  ASSERT_EQ(table.force_entries().size(), with_column.size());
  ASSERT_EQ(table.entries().size(), kMeasures.size() - 1 + with_column.size());
  std::size_t place = 0;
  while (kMeasures[place].measure != Measure::kForceMeasures) ++place;
  for (std::size_t e = 0; e < with_column.size(); ++e) {
    const std::size_t k = with_column[e];
    const MeasureDescription& entry = table.entries()[place + e];
    EXPECT_EQ(entry.column, forces[k]->column);
    EXPECT_EQ(entry.unit, forces[k]->unit);
    EXPECT_EQ(entry.force_slot, static_cast<int>(k));
    EXPECT_EQ(table.find(forces[k]->column)->description, &entry);
  }
  EXPECT_EQ(table.entries()[place + with_column.size()].measure, kMeasures[place + 1].measure);
  EXPECT_EQ(table.column(Measure::kRStochastic), "r_stochastic");
}

// The ranking's sums over a set's runs are of these three (study/sensitivity.h).
TEST(MeasureTable, TheRankingUsesTheRiskTheSmallestAndTheFinalSize) {
  EXPECT_EQ(kRankedMeasures.size(), 3u);
  EXPECT_EQ(kRankedMeasures[0], Measure::kExtinction);
  EXPECT_EQ(kRankedMeasures[1], Measure::kMinimumAbundance);
  EXPECT_EQ(kRankedMeasures[2], Measure::kFinalMean);
}

// The units are the plain words the tables' readers are told of (study_output/column_units.h).
TEST(MeasureTable, EveryUnitIsOneOfThePlainUnits) {
  const std::set<std::string_view> units{"years", "animals",        "probability",
                                         "count", "per year",       "ratio per year",
                                         "ratio", "share of years", "category"};
  for (const MeasureDescription& m : measure_table().entries())
    EXPECT_TRUE(units.contains(m.unit)) << m.column << ": " << m.unit;
}

}  // namespace
}  // namespace zentrel
