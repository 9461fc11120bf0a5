// The measure table as the study's files show it: every measure in the CSV headers and in the
// JSON table's units object with its unit, and a table changed changes what is written.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "study/measure_columns.h"
#include "study_output/column_units.h"
#include "study_output/json_table.h"
#include "study_output/table_rows.h"
#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

// A plan with every optional column: a scenario, the projection, two thresholds and the
// criterion.
StudyPlan plan_with_every_column() {
  StudyPlan plan;
  plan.criterion.asked = true;
  plan.sets.push_back(initial_parameter_texts());
  // Litters given: the births' measure shows where their columns do; so do genetics' with loci.
  ScenarioTexts scenario = off_scenario_texts();
  scenario[scenario_index("litter")] = "1:0.5,2:0.5";
  scenario[scenario_index("loci")] = "5";
  set_scenarios(plan, {scenario});
  plan.projection = true;
  plan.quasi_thresholds = {10, 250};
  return plan;
}

BatchRecord record_of(const StudyPlan& plan) {
  BatchRecord record;
  record.set = 1;
  record.replicate = 1;
  record.texts = &plan.sets[0];
  record.scenario_texts = plan.scenario_of_set(1);
  const std::vector<int32_t> sizes(MAX_YEARS, 12);
  record.measures = measure_runs(sizes, plan.quasi_thresholds);
  record.curves = year_curves(sizes, 12, plan.quasi_thresholds);
  return record;
}

// The columns of a header line, each between commas.
std::string between_commas(const std::string& header) {
  return "," + header.substr(0, header.size() - 1) + ",";
}

// The JSON table's units object, the table written with `layout` as its one row.
nlohmann::json units_object(const StudyPlan& plan, const TableRow& layout,
                            const MeasureTable& measures) {
  testing::TempDir dir;
  std::ofstream(dir.file("rows")) << json_object(layout) << "\n";
  write_json_table(plan, layout, dir.file("rows"), dir.file("table.json"), measures);
  return nlohmann::json::parse(testing::read_file(dir.file("table.json")))["columns"];
}

// Each column of `measure`: its own and its interval's ends, for each of the plan's thresholds.
std::vector<std::string> columns_of(const MeasureTable& table, const MeasureDescription& measure,
                                    const StudyPlan& plan) {
  std::vector<std::optional<int>> thresholds{std::nullopt};
  if (measure.column.find(kThresholdMark) != std::string_view::npos)
    thresholds.assign(plan.quasi_thresholds.begin(), plan.quasi_thresholds.end());
  std::vector<std::string> columns;
  for (const std::optional<int> threshold : thresholds) {
    columns.push_back(measure.force_slot >= 0 ? std::string(measure.column)
                                              : table.column(measure.measure, threshold));
    if (measure.interval == MeasureInterval::kNone) continue;
    columns.push_back(table.interval_column(measure.measure, "_low", threshold));
    columns.push_back(table.interval_column(measure.measure, "_high", threshold));
  }
  return columns;
}

TEST(MeasureOutput, EveryMeasureIsInAHeaderAndItsUnitInTheUnits) {
  const StudyPlan plan = plan_with_every_column();
  const BatchRecord record = record_of(plan);
  const TableRow row = batch_row(record, plan);
  const std::string batch_header = between_commas(csv_header(row));
  const std::string curve_header = between_commas(csv_header(curve_rows(record, plan).front()));
  const nlohmann::json units = units_object(plan, row, measure_table());
  for (const MeasureDescription& measure : measure_table().entries())
    for (const std::string& column : columns_of(measure_table(), measure, plan)) {
      const bool in_batch = batch_header.find("," + column + ",") != std::string::npos;
      const bool in_curves = curve_header.find("," + column + ",") != std::string::npos;
      EXPECT_NE(in_batch, in_curves) << column << ": in exactly one of the tables";
      EXPECT_EQ(column_unit(column).value_or("none"), measure.unit) << column;
      // The curves have no JSON table; the batch table's units are its columns'.
      if (in_batch) {
        EXPECT_EQ(units.value(column, "none"), measure.unit) << column;
      }
    }
}

TEST(MeasureOutput, ATableChangedChangesTheColumnsAndTheUnits) {
  std::array<MeasureDescription, kMeasures.size()> changed = kMeasures;
  changed[static_cast<std::size_t>(Measure::kExtinction)].unit = "chance";
  changed[static_cast<std::size_t>(Measure::kFinalMean)].column = "final_average";
  changed[static_cast<std::size_t>(Measure::kQuasiExtinction)].column = "below_#";
  changed[static_cast<std::size_t>(Measure::kExtinctBy)].column = "risk_by";
  const MeasureTable table{changed};
  const StudyPlan plan = plan_with_every_column();
  const BatchRecord record = record_of(plan);

  const TableRow row = batch_row(record, plan, table);
  const std::string header = between_commas(csv_header(row));
  EXPECT_NE(header.find(",final_average,"), std::string::npos) << header;
  EXPECT_EQ(header.find(",final_mean,"), std::string::npos) << header;
  EXPECT_NE(header.find(",below_250,below_250_low,below_250_high,"), std::string::npos) << header;
  const std::string pooled =
      between_commas(csv_header(pooled_row(1, plan, "ok", record.measures, {}, table)));
  EXPECT_NE(pooled.find(",final_average,"), std::string::npos) << pooled;
  const std::string curves = between_commas(csv_header(curve_rows(record, plan, table).front()));
  EXPECT_NE(curves.find(",risk_by,risk_by_low,risk_by_high,"), std::string::npos) << curves;

  const nlohmann::json units = units_object(plan, row, table);
  EXPECT_EQ(units.value("p_extinct", "none"), "chance");
  EXPECT_EQ(units.value("p_extinct_high", "none"), "chance");
  EXPECT_EQ(units.value("final_average", "none"), "animals");
  EXPECT_EQ(units.value("below_10", "none"), "probability");
  EXPECT_FALSE(units.contains("final_mean"));
}

}  // namespace
}  // namespace zentrel
