// The study's rows as columns: their names and order, the curves from year 0, and the measures'
// empty fields.

#include "study_output/table_rows.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "text/json_text.h"

namespace zentrel {
namespace {

// The plan has a single set of the initial texts. Each threshold adds its own quasi columns to the
// rows, and an empty list adds none.
StudyPlan plan_of(std::vector<int32_t> thresholds) {
  StudyPlan plan;
  plan.sets.push_back(initial_parameter_texts());
  plan.quasi_thresholds = std::move(thresholds);
  return plan;
}

// A run that falls to `floor` in year `drop` and stays there, from a size of `start`.
std::vector<int32_t> run(int32_t start, int drop, int32_t floor) {
  // Year y sits at index y - 1, so `drop` must be at least 1. A `drop` past MAX_YEARS skips the
  // loop: run(40, 101, 0) stays at 40 throughout.
  std::vector<int32_t> sizes(MAX_YEARS, start);
  for (int y = drop; y <= MAX_YEARS; ++y) sizes[y - 1] = floor;
  return sizes;
}

// Measures and curves are computed from the same sizes, laid end to end with MAX_YEARS entries per
// run; an empty vector is a batch without runs. The record keeps a pointer to the plan's first
// set, so the plan must have one and must outlive the record.
BatchRecord record_of(const StudyPlan& plan, const std::vector<int32_t>& sizes, int32_t n_ini) {
  BatchRecord record;
  record.set = 1;
  record.replicate = 2;
  record.seed = 77;
  record.texts = &plan.sets[0];
  record.measures = measure_runs(sizes, plan.quasi_thresholds);
  record.curves = year_curves(sizes, n_ini, plan.quasi_thresholds);
  return record;
}

TEST(TableRows, MeasuresInTheirOrder) {
  const StudyPlan plan = plan_of({10});
  const std::string header = csv_header(batch_row(record_of(plan, {}, 30), plan));
  // The leading comma and the closing newline pin these as the last columns of the row, with
  // threshold 10's three fields between the extinction times and the abundances.
  EXPECT_NE(header.find(",status,runs,extinct_runs,p_extinct,p_extinct_low,p_extinct_high,"
                        "median_time_to_extinction,years_to_extinction_mean_if_extinct,"
                        "years_to_extinction_median_if_extinct,quasi_10,quasi_10_low,"
                        "quasi_10_high,min_abundance_mean,min_abundance_low,min_abundance_high,"
                        "final_mean,final_sd,final_q05,final_q25,final_q50,final_q75,"
                        "final_q95,mean_final_females,mean_final_males\n"),
            std::string::npos)
      << header;
  const std::string pooled =
      csv_header(pooled_row(1, plan, "ok", measure_runs({}, plan.quasi_thresholds)));
  // A pooled row counts its replicates and has no seed, so the parameter texts follow straight
  // after.
  EXPECT_EQ(pooled.substr(0, 23), "set,replicates,n_ini,ma");
  EXPECT_NE(pooled.find(",p_extinct_high,median_time_to_extinction,"), std::string::npos);
}

TEST(TableRows, MedianTimeToExtinctionIsAWholeYearOrEmpty) {
  const StudyPlan plan = plan_of({});
  std::vector<int32_t> sizes = run(40, 12, 0);
  const auto alive = run(40, 101, 0);
  sizes.insert(sizes.end(), alive.begin(), alive.end());
  // 1 of 2 extinct by year 12.
  std::string line = csv_line(batch_row(record_of(plan, sizes, 40), plan));
  EXPECT_NE(line.find(",ok,2,1,0.5,"), std::string::npos) << line;
  // Half of the runs are extinct in year 12, which is enough for a median; the next two fields are
  // the mean and median over the extinct run alone.
  EXPECT_NE(line.find(",12,12,12,"), std::string::npos) << line;
  // 1 of 3: no median, though the extinct run's year is there.
  sizes.insert(sizes.end(), alive.begin(), alive.end());
  line = csv_line(batch_row(record_of(plan, sizes, 40), plan));
  // The empty field between the first two commas is the median over all runs: 1 of 3 never reaches
  // half.
  EXPECT_NE(line.find(",,12,12,"), std::string::npos) << line;
}

TEST(TableRows, CurvesFromYearZeroWithBands) {
  // The size of 40 lies between the two thresholds, so quasi_50 counts from year 1 while quasi_10
  // waits for the fall in year 10.
  const StudyPlan plan = plan_of({10, 50});
  std::vector<int32_t> sizes = run(40, 10, 0);
  const auto other = run(40, 101, 0);
  sizes.insert(sizes.end(), other.begin(), other.end());
  const std::vector<TableRow> rows = curve_rows(record_of(plan, sizes, 40), plan);
  ASSERT_EQ(rows.size(), 101u);
  EXPECT_EQ(csv_header(rows[0]),
            "set,replicate,seed,year,mean,q05,q25,q50,q75,q95,p_extinct_by,p_extinct_by_low,"
            "p_extinct_by_high,quasi_10_by,quasi_10_by_low,quasi_10_by_high,quasi_50_by,"
            "quasi_50_by_low,quasi_50_by_high\n");
  // Year 0: the initial size, no run extinct or below a threshold (40 < 50 does not count yet);
  // the Wilson upper end of 0 of 2 is z^2 / (2 + z^2).
  const double z2 = 1.959963984540054 * 1.959963984540054;
  // Estimate, lower end and upper end, as each probability fills three columns. The upper end is
  // about 3.84 / 5.84 = 0.658.
  const std::string none_of_two = "0,0," + json_number(wilson_interval_95(0, 2)->high);
  EXPECT_NEAR(wilson_interval_95(0, 2)->high, z2 / (2 + z2), 1e-15);
  EXPECT_EQ(csv_line(rows[0]), "1,2,77,0,40,40,40,40,40,40," + none_of_two + "," + none_of_two +
                                   "," + none_of_two + "\n");
  // Year 1: both below 50 from now on.
  const std::string all_of_two = "1," + json_number(wilson_interval_95(2, 2)->low) + ",1";
  EXPECT_EQ(csv_line(rows[1]), "1,2,77,1,40,40,40,40,40,40," + none_of_two + "," + none_of_two +
                                   "," + all_of_two + "\n");
  const std::string one_of_two = "0.5," + json_number(wilson_interval_95(1, 2)->low) + "," +
                                 json_number(wilson_interval_95(1, 2)->high);
  // In year 10 one run drops to 0, which makes it extinct and below 10 at once, while both runs
  // are still below 50.
  EXPECT_EQ(csv_line(rows[10]).substr(0, 9), "1,2,77,10");
  EXPECT_NE(csv_line(rows[10]).find("," + one_of_two + "," + one_of_two + "," + all_of_two),
            std::string::npos)
      << csv_line(rows[10]);
}

TEST(TableRows, CurvesOfABatchWithoutRunsAreEmptyFromYearZero) {
  const StudyPlan plan = plan_of({10});
  const std::vector<TableRow> rows = curve_rows(record_of(plan, {}, 40), plan);
  ASSERT_EQ(rows.size(), 101u);
  // Twelve empty fields: the mean, five quantiles and two probabilities with their bounds. Year 0
  // does not fall back on the initial size of 40 when there is no run.
  EXPECT_EQ(csv_line(rows[0]), "1,2,77,0,,,,,,,,,,,,\n");
  EXPECT_EQ(csv_line(rows[100]), "1,2,77,100,,,,,,,,,,,,\n");
}

}  // namespace
}  // namespace zentrel

namespace zentrel {
namespace {

// Returns a reference into `row`, so the row must be a named one that outlives its use.
const Field& field_named(const TableRow& row, const std::string& name) {
  for (const Field& field : row)
    if (field.name == name) return field;
  ADD_FAILURE() << "no column " << name;
  // ADD_FAILURE does not end the test, so a missing column still needs something to refer to after
  // the return.
  static const Field none;
  return none;
}

// A projection's figure that is not finite has no value in either table, where a finite one
// keeps its text; the status says which are missing for that reason.
TEST(TableRows, FiguresThatAreNotFiniteAreEmptyAndNamedInTheStatus) {
  StudyPlan plan = plan_of({});
  plan.projection = true;
  BatchRecord record = record_of(plan, run(40, 101, 0), 40);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // The growth figures are, in order, lambda, r, r0 and generation time, followed by the
  // equilibrium size. Both NaN and infinity are covered, next to finite figures that must survive.
  record.scenario.projection = ProjectionFigures{DeterministicGrowth{nan, nan, 2.5, inf}, 17.5};
  const TableRow row = batch_row(record, plan);
  for (const char* blank : {"det_lambda", "det_r", "det_generation_time"})
    EXPECT_FALSE(field_named(row, blank).value.has_value()) << blank;
  EXPECT_EQ(field_named(row, "det_r0").value, "2.5");
  EXPECT_EQ(field_named(row, "det_n_equilibrium").value, "17.5");
  // The missing figures are appended to the "ok" in column order.
  EXPECT_EQ(field_named(row, "status").value,
            "ok; det_lambda not finite; det_r not finite; det_generation_time not finite");
  const std::string json = json_object(row);
  EXPECT_NE(json.find("\"det_lambda\": null, \"det_r\": null, \"det_r0\": 2.5, "
                      "\"det_generation_time\": null"),
            std::string::npos)
      << json;
  // JSON has no literal for either value. The search can cover the whole object because the
  // status's "not finite" contains neither word.
  EXPECT_EQ(json.find("nan"), std::string::npos) << json;
  EXPECT_EQ(json.find("inf"), std::string::npos) << json;
  const std::string line = csv_line(row);
  // The notes are joined by semicolons, so the status remains one unquoted CSV field.
  EXPECT_NE(line.find(",ok; det_lambda not finite; det_r not finite; det_generation_time not "
                      "finite,"),
            std::string::npos)
      << line;

  // The same figures, finite: nothing is blanked, the status is "ok".
  record.scenario.projection = ProjectionFigures{DeterministicGrowth{1.25, 0.25, 2.5, 5.0}, 17.5};
  const TableRow finite = batch_row(record, plan);
  EXPECT_EQ(field_named(finite, "status").value, "ok");
  EXPECT_EQ(field_named(finite, "det_lambda").value, "1.25");
}

}  // namespace
}  // namespace zentrel
