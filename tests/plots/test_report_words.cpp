// The reports' words: column headings, counts with their noun, and the risk in a sentence with
// its Wilson interval, worked out by hand.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "plots/report_words.h"

namespace zentrel {
namespace {

// `name` ends up in the test's name, `column` is what goes in, and `heading` is the whole text
// expected back, so a change of a comma in the wording fails the case.
struct HeadingCase {
  const char* name;
  const char* column;
  const char* heading;
};

// Known measures come bare, with an interval end (`_low`, `_high`) or with a threshold in the
// name. An unknown name must come back untouched, suffix included: `some_new_measure_low` gains no
// interval words, and `quasi_x` has no number to put after "below".
const HeadingCase kHeadings[] = {
    {"share", "p_extinct", "P(extinction within 100 years)"},
    {"share_low", "p_extinct_low", "P(extinction within 100 years), Wilson 95% interval, low"},
    {"share_high", "p_extinct_high", "P(extinction within 100 years), Wilson 95% interval, high"},
    {"quasi", "quasi_10", "P(quasi-extinction, below 10)"},
    {"quasi_high", "quasi_250_high", "P(quasi-extinction, below 250), Wilson 95% interval, high"},
    {"mean_interval", "min_abundance_low", "mean smallest size, 95% interval, low"},
    {"renamed_median", "years_to_extinction_median_if_extinct",
     "median year of extinction, of the runs that died out"},
    {"new_median", "median_time_to_extinction", "median time to extinction, over all runs (years)"},
    {"unknown", "some_new_measure", "some_new_measure"},
    {"unknown_low", "some_new_measure_low", "some_new_measure_low"},
    {"quasi_not_a_number", "quasi_x", "quasi_x"},
};

// The plain tests further down reuse this name without a clash, because the instantiated suite is
// called `Columns/ColumnHeading`. Without that prefix two fixture classes would share one suite,
// which GoogleTest rejects.
class ColumnHeading : public ::testing::TestWithParam<HeadingCase> {};

TEST_P(ColumnHeading, SaysWhatTheColumnIs) {
  EXPECT_EQ(column_heading(GetParam().column), GetParam().heading);
}

// The generator names each case after its row, as in `SaysWhatTheColumnIs/quasi_high`. Names must
// therefore be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Columns, ColumnHeading, ::testing::ValuesIn(kHeadings),
                         [](const auto& info) { return std::string(info.param.name); });

// The headings are the measure table's words: a table with other words heads the columns so.
TEST(ColumnHeading, IsInTheWordsOfTheTableGiven) {
  // The edits go into a copy, so the shared table keeps its words for the other tests.
  std::array<MeasureDescription, kMeasures.size()> changed = kMeasures;
  changed[static_cast<std::size_t>(Measure::kExtinction)].heading = "risk";
  // An interval's end takes `interval_heading` here, so `min_abundance_high` becomes "low point,
  // 95% interval, high", while `p_extinct_low` below builds on the changed `heading`.
  changed[static_cast<std::size_t>(Measure::kMinimumAbundance)].interval_heading = "low point";
  // The `#` marks where the threshold from the column's name goes: `quasi_40` gives "under 40".
  changed[static_cast<std::size_t>(Measure::kQuasiExtinction)].heading = "under #";
  const MeasureTable table{changed};
  EXPECT_EQ(column_heading("p_extinct", table), "risk");
  EXPECT_EQ(column_heading("p_extinct_low", table), "risk, Wilson 95% interval, low");
  EXPECT_EQ(column_heading("min_abundance_high", table), "low point, 95% interval, high");
  EXPECT_EQ(column_heading("quasi_40", table), "under 40");
  // An entry left alone keeps its usual words, and with no horizon passed they speak of year 100.
  EXPECT_EQ(column_heading("final_mean", table), "mean size after year 100 (animals)");
}

// At another horizon the headings say its years; the criterion's window of 100 years stays.
TEST(ColumnHeading, SaysTheRunsHorizon) {
  const Horizon thirty{30};
  // With the second member true the headings speak of each set's own horizon, and the 20 appears
  // in none of the texts expected below.
  const Horizon per_set{20, true};
  EXPECT_EQ(column_heading("p_extinct", measure_table(), thirty), "P(extinction within 30 years)");
  EXPECT_EQ(column_heading("p_extinct_high", measure_table(), per_set),
            "P(extinction within each set's horizon), Wilson 95% interval, high");
  EXPECT_EQ(column_heading("final_mean", measure_table(), thirty),
            "mean size after year 30 (animals)");
  // The wording depends on the measure too: a final size is taken after "each set's last year",
  // where a risk is "within each set's horizon".
  EXPECT_EQ(column_heading("final_q95", measure_table(), per_set),
            "size after each set's last year, 95% quantile");
  EXPECT_EQ(column_heading("p_extinct_100y", measure_table(), thirty), "P(extinction by year 100)");
  EXPECT_EQ(column_heading("p_extinct_100y_low", measure_table(), per_set),
            "P(extinction by year 100), Wilson 95% interval, low");
}

// Zero takes the plural. Without a third argument the plural is the noun plus "s"; "batch" passes
// its own, as "batchs" would be wrong.
TEST(Counted, OneIsSingularEveryOtherCountPlural) {
  EXPECT_EQ(counted(1, "run"), "1 run");
  EXPECT_EQ(counted(0, "run"), "0 runs");
  EXPECT_EQ(counted(2, "set"), "2 sets");
  EXPECT_EQ(counted(1, "batch", "batches"), "1 batch");
  EXPECT_EQ(counted(3, "batch", "batches"), "3 batches");
}

struct SentenceCase {
  const char* name;
  // Both counts have the same type, so swapping them in a row still compiles; the order is that of
  // the arguments of `risk_sentence`.
  int64_t extinct, runs;
  const char* sentence;
};

// Wilson 95%: (p + z²/2n ± z sqrt(p(1-p)/n + z²/4n²)) / (1 + z²/n), z = 1.96; for 37 of 300,
// p = 0.1233, the centre 0.1281 and the half width 0.0373.
const SentenceCase kSentences[] = {
    {"some", 37, 300,
     "Set 2 (--smax 0.9): 37 of 300 runs died out within 100 years: a risk of 12.3% (Wilson 95% "
     "interval 9.1% to 16.5%)."},
    {"one_run", 1, 1,
     "Set 2 (--smax 0.9): 1 of 1 run died out within 100 years: a risk of 100.0% (Wilson 95% "
     "interval 20.7% to 100.0%)."},
    {"none", 0, 20,
     "Set 2 (--smax 0.9): 0 of 20 runs died out within 100 years: a risk of 0.0% (Wilson 95% "
     "interval 0.0% to 16.1%)."},
    {"no_run", 0, 0, "Set 2 (--smax 0.9): no run completed."},
};

// The noun follows the number of runs, not of extinctions: "1 of 1 run", "0 of 20 runs". The edge
// rows pin the interval at its limits: for 0 of 20 the high end is (3.84/20) / (1 + 3.84/20) =
// 0.161. With no runs there is no share to divide out, so the sentence gives neither risk nor
// interval.
class RiskSentence : public ::testing::TestWithParam<SentenceCase> {};

TEST_P(RiskSentence, GivesTheRiskAndItsIntervalInWords) {
  EXPECT_EQ(risk_sentence("Set 2 (--smax 0.9)", GetParam().extinct, GetParam().runs),
            GetParam().sentence);
}

INSTANTIATE_TEST_SUITE_P(Counts, RiskSentence, ::testing::ValuesIn(kSentences),
                         [](const auto& info) { return std::string(info.param.name); });

// The counts repeat two rows of the table above and so do the percentages: the horizon changes the
// words, not the arithmetic.
TEST(RiskSentence, SaysTheRunsHorizon) {
  EXPECT_EQ(risk_sentence("This batch", 0, 20, Horizon{30}),
            "This batch: 0 of 20 runs died out within 30 years: a risk of 0.0% (Wilson 95% "
            "interval 0.0% to 16.1%).");
  EXPECT_EQ(risk_sentence("Set 1", 1, 1, Horizon{20, true}),
            "Set 1: 1 of 1 run died out within each set's horizon: a risk of 100.0% (Wilson 95% "
            "interval 20.7% to 100.0%).");
}

}  // namespace
}  // namespace zentrel

namespace zentrel {
namespace {

struct LegendCase {
  const char* name;
  const char* text;
  const char* shown;
};

// Up to six significant digits a value is shown as typed; a drawn value of 16 digits is rounded
// to four, and what is not a plain decimal stays as it is.
const LegendCase kLegendValues[] = {
    {"typed", "0.95", "0.95"},
    {"six_digits", "0.123456", "0.123456"},
    {"drawn", "0.8234567890123456", "0.8235"},
    {"drawn_whole", "1234.567890123", "1235"},
    {"leading_zeros_uncounted", "0.000123456", "0.000123456"},
    {"small_drawn", "0.0004512999871", "0.0004513"},
    {"negative", "-0.52345678901", "-0.5235"},
    {"list", "10,20", "10,20"},
    {"word", "off", "off"},
    {"too_small_for_plain", "0.0000001234567890", "0.0000001234567890"},
};

// Digits count from the first nonzero one: 0.000123456 has six and stays, while 0.0004512999871
// has ten and becomes 0.0004513. The last row has ten as well, yet is expected back whole.
class LegendValue : public ::testing::TestWithParam<LegendCase> {};

TEST_P(LegendValue, IsShortAndStillTheValue) {
  EXPECT_EQ(legend_value(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Values, LegendValue, ::testing::ValuesIn(kLegendValues),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentrel
