// The charts' year-by-year inputs are the study's curves: the numbers of the curves file, read
// back, are the fan's and the risk line's, from year 0.

#include "plots/run_curves.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/simulation_state.h"
#include "study/set_batch.h"
#include "study_output/table_rows.h"

namespace zentrel {
namespace {

// The value of column `name` in a curves row, read back from its text.
double value(const TableRow& row, const std::string& name) {
  for (const Field& field : row)
    if (field.name == name) return std::stod(field.value.value());
  ADD_FAILURE() << "no column " << name;
  return -1;
}

TEST(RunCurves, ChartsShowTheCurvesFilesNumbers) {
  StudyPlan plan;
  ParameterTexts texts = initial_parameter_texts();
  texts[Parameter::N_INI] = "12";
  texts[Parameter::N_SIM] = "40";
  plan.sets.push_back(texts);
  SimulationState simulation;
  BatchRecord record;
  record.set = record.replicate = 1;
  record.seed = 4242;
  record.texts = &plan.sets[0];
  record.result = run_set_batch(simulation, texts, record.seed);
  ASSERT_FALSE(record.result.error);
  record.curves = year_curves(record.result.sizes, record.result.n_ini, plan.quasi_thresholds);
  const std::vector<TableRow> rows = curve_rows(record, plan);

  const FanChartInput fan = fan_input("set 1", record.result.sizes, 12, {});
  const RiskLine risk = risk_line("set 1", record.result.sizes);
  ASSERT_EQ(rows.size(), 101u);
  ASSERT_EQ(fan.q25.size(), 101u);
  ASSERT_EQ(risk.risk.size(), 101u);
  for (std::size_t y = 0; y < rows.size(); ++y) {
    SCOPED_TRACE("year " + std::to_string(y));
    EXPECT_EQ(value(rows[y], "year"), static_cast<double>(y));
    EXPECT_EQ(value(rows[y], "mean"), fan.mean[y]);
    EXPECT_EQ(value(rows[y], "q05"), fan.q05[y]);
    EXPECT_EQ(value(rows[y], "q25"), fan.q25[y]);
    EXPECT_EQ(value(rows[y], "q50"), fan.q50[y]);
    EXPECT_EQ(value(rows[y], "q75"), fan.q75[y]);
    EXPECT_EQ(value(rows[y], "q95"), fan.q95[y]);
    EXPECT_EQ(value(rows[y], "p_extinct_by"), risk.risk[y]);
    EXPECT_EQ(value(rows[y], "p_extinct_by_low"), risk.low[y]);
    EXPECT_EQ(value(rows[y], "p_extinct_by_high"), risk.high[y]);
  }
  // Year 0 is the initial size, and nothing is extinct yet.
  EXPECT_EQ(fan.q05[0], 12.0);
  EXPECT_EQ(fan.q95[0], 12.0);
  EXPECT_EQ(risk.risk[0], 0.0);
  EXPECT_GT(risk.high[0], 0.0);
}

TEST(RunCurves, WithoutRunsTheChartsAreEmpty) {
  EXPECT_TRUE(fan_input("", std::vector<int32_t>{}, 12, {}).q50.empty());
  EXPECT_TRUE(risk_line("", std::vector<int32_t>{}).risk.empty());
}

}  // namespace
}  // namespace zentrel
