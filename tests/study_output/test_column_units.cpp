// Every column a study can write has a unit, and the units a reader relies on are the right ones.

#include "study_output/column_units.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "study_output/table_rows.h"

namespace zentrel {
namespace {

// A plan with every optional column: a scenario (so its texts and measures), the projection,
// and two quasi-extinction thresholds.
StudyPlan plan_with_every_column() {
  StudyPlan plan;
  plan.sets.push_back(initial_parameter_texts());
  plan.scenarios.push_back(off_scenario_texts());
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
  record.measures = measure_runs({}, plan.quasi_thresholds);
  record.curves = year_curves({}, 30, plan.quasi_thresholds);
  return record;
}

TEST(ColumnUnits, EveryColumnOfEveryTableHasOne) {
  const StudyPlan plan = plan_with_every_column();
  const BatchRecord record = record_of(plan);
  std::vector<TableRow> rows{batch_row(record, plan),
                             pooled_row(1, plan, "ok", record.measures, record.scenario)};
  const std::vector<TableRow> curves = curve_rows(record, plan);
  rows.push_back(curves.front());
  std::size_t columns = 0;
  for (const TableRow& row : rows)
    for (const Field& field : row) {
      EXPECT_TRUE(column_unit(field.name)) << field.name;
      ++columns;
    }
  // The batch row alone: 3 + 9 texts + the scenario's texts + 25 measures + 9 of the scenario
  // and projection; far more than the fixed table, so the rules for texts and thresholds count.
  EXPECT_GT(columns, 80u);
}

struct UnitCase {
  const char* column;
  const char* unit;  // empty: no study writes it
};

class ColumnUnit : public ::testing::TestWithParam<UnitCase> {};

TEST_P(ColumnUnit, IsThePlainUnit) {
  const auto unit = column_unit(GetParam().column);
  if (std::string(GetParam().unit).empty())
    EXPECT_FALSE(unit) << *unit;
  else
    EXPECT_EQ(unit.value_or("none"), GetParam().unit);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, ColumnUnit,
    ::testing::Values(UnitCase{"median_time_to_extinction", "years"},
                      UnitCase{"years_to_extinction_median_if_extinct", "years"},
                      UnitCase{"p_extinct_low", "probability"}, UnitCase{"extinct_runs", "count"},
                      UnitCase{"min_abundance_low", "animals"}, UnitCase{"final_q95", "animals"},
                      UnitCase{"quasi_10", "probability"},
                      UnitCase{"quasi_250_high", "probability"},
                      UnitCase{"quasi_7_by_low", "probability"}, UnitCase{"n_ini", "text"},
                      UnitCase{"status", "text"}, UnitCase{"det_lambda", "ratio per year"},
                      UnitCase{"det_r", "per year"}, UnitCase{"det_r0", "ratio"},
                      UnitCase{"det_generation_time", "years"},
                      UnitCase{"det_n_equilibrium", "animals"},
                      UnitCase{"catastrophe_year_share", "share of years"},
                      UnitCase{"harvest_shortfall_mean", "animals"}, UnitCase{"year", "years"},
                      UnitCase{"q25", "animals"},
                      // Not columns: a threshold without digits, a misspelt name.
                      UnitCase{"quasi_", ""}, UnitCase{"quasi_x_by", ""},
                      UnitCase{"years_to_extinction_mean", ""}),
    [](const auto& info) {
      std::string name;
      for (const char c : std::string(info.param.column))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

}  // namespace
}  // namespace zentrel
