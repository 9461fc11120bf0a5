// A batch's summary put together from what the batch left: its figures as they were, the
// scenario's section only when the scenario changes a year, the projection's with a scenario or
// when asked for, figured from the parameters as read.

#include "study_output/batch_report.h"

#include <gtest/gtest.h>

#include "study/batch_projection.h"
#include "tests/support/force_counts.h"

namespace zentrel {
namespace {

using testing::force_count;

// The window's initial parameters: a population that grows (lambda above 1).
void set_parameters(SimulationState& state) {
  state.N_INI = 30;
  state.SURV_PROB = 0.95;
  state.MAX_AGE = 10;
  state.ALPHAS = 0.001;
  state.BETAS = 1.5;
  state.REP_PROB = 0.9;
  state.ALPHAR = 0.0001;
  state.BETAR = 3;
}

// One row of the table: the scenario's two catastrophe values and the request go in, and the last
// two flags say which sections must come out.
struct SectionCase {
  const char* name;
  double catastrophe_p;
  double catastrophe_s;
  bool projection_asked;
  bool scenario_section;
  bool projection_section;
};

class BatchReportSections : public ::testing::TestWithParam<SectionCase> {};

TEST_P(BatchReportSections, FollowTheScenarioAndTheRequest) {
  const SectionCase& c = GetParam();
  BatchState state;
  set_parameters(state.simulation);
  // The tally is filled in every case, even with the scenario off. The zeros expected below
  // therefore show that the report drops it, not that there was nothing to report.
  state.scenario_tally = {100, {7, 3}};
  ScenarioSettings scenario;
  scenario.catastrophe_p = c.catastrophe_p;
  scenario.catastrophe_s = c.catastrophe_s;
  GrowthTally growth;
  // One entry, so the count is 1 where the report keeps the growth.
  growth.add(10, 20);

  FinishedBatch batch;
  // The batch holds pointers to the state and the scenario, and the report passes them on; both
  // objects must outlive the report.
  batch.state = &state;
  batch.scenario = &scenario;
  batch.projection_asked = c.projection_asked;
  batch.growth = growth;
  const BatchReport report = batch_report(batch);

  // The question asked on its own must agree with the section the report really has.
  EXPECT_EQ(summary_has_projection(scenario, c.projection_asked), c.projection_section);
  // Compares addresses: the report points to the caller's scenario, or to none when it changes no
  // year.
  EXPECT_EQ(report.scenario, c.scenario_section ? &scenario : nullptr);
  EXPECT_EQ(force_count(report.scenario_tally, "catastrophe_year_share"),
            c.scenario_section ? 7 : 0);
  EXPECT_EQ(force_count(report.scenario_tally, "harvest_shortfall_mean"),
            c.scenario_section ? 3 : 0);
  ASSERT_EQ(report.projection.has_value(), c.projection_section);
  EXPECT_EQ(report.growth.count(), c.projection_section ? 1 : 0);
  // Without a projection there is nothing more to compare, and the lines below would read an empty
  // optional.
  if (!c.projection_section) return;
  const ProjectionFigures expected = batch_projection(state.simulation, scenario);
  // Both growth figures are optional, so they must be present before lambda is read.
  ASSERT_TRUE(report.projection->growth && expected.growth);
  // Exact equality holds because both sides come from the same parameters and scenario by the same
  // calculation.
  EXPECT_EQ(report.projection->growth->lambda, expected.growth->lambda);
  EXPECT_GT(report.projection->growth->lambda, 1.0);
}

// The names become part of the test names. A scenario with catastrophes brings the projection
// unasked, while a request brings it without the scenario's section.
INSTANTIATE_TEST_SUITE_P(
    Cases, BatchReportSections,
    ::testing::Values(SectionCase{"OffAndNotAsked", 0.0, 1.0, false, false, false},
                      SectionCase{"OffButAsked", 0.0, 1.0, true, false, true},
                      // A factor without catastrophes changes no year: the scenario stays off.
                      SectionCase{"FactorWithoutCatastrophes", 0.0, 0.5, false, false, false},
                      SectionCase{"Catastrophes", 0.1, 0.5, false, true, true},
                      SectionCase{"CatastrophesAndAsked", 0.1, 0.5, true, true, true}),
    [](const ::testing::TestParamInfo<SectionCase>& info) { return std::string(info.param.name); });

// Each figure gets a value of its own, so that a field left out or mixed up with another shows.
TEST(BatchReportAssembly, KeepsWhatTheBatchLeft) {
  BatchState state;
  set_parameters(state.simulation);
  FinishedBatch batch;
  batch.state = &state;  // no scenario given: off
  batch.seed = 4242;
  batch.parameters_read = 5;
  // A final size of 0 counts as an extinct run. With 12 from the second run this gives 2 runs, 1
  // extinct and a sum of 12.
  batch.tally.add(0);
  batch.tally.add(12);
  batch.results_file = "runs.txt";
  batch.draws = 987654321;
  batch.error = "the budget ran out";
  batch.interrupted_by = 15;
  const BatchReport report = batch_report(batch);
  EXPECT_EQ(report.seed, 4242u);
  EXPECT_EQ(report.state, &state);
  EXPECT_EQ(report.parameters_read, 5);
  EXPECT_EQ(report.tally.runs, 2);
  EXPECT_EQ(report.tally.extinct_runs, 1);
  EXPECT_EQ(report.tally.final_size_sum, 12);
  EXPECT_EQ(report.results_file, "runs.txt");
  EXPECT_EQ(report.draws, 987654321u);
  EXPECT_EQ(report.error, "the budget ran out");
  EXPECT_EQ(report.interrupted_by, 15);
  EXPECT_EQ(report.scenario, nullptr);
  // Neither a scenario nor a request, so no projection.
  EXPECT_FALSE(report.projection);
}

TEST(BatchReportAssembly, AProjectionOfAPartlyReadBatchHasNoFigures) {
  BatchState state;
  set_parameters(state.simulation);
  FinishedBatch batch;
  batch.state = &state;
  batch.projection_asked = true;
  // The state above holds usable values, so the missing figures must follow from this count: 8 of
  // the nine parameters were read. The section tests leave the count at its default and do get
  // figures.
  batch.parameters_read = 8;  // a value too large to store stopped the reading
  const BatchReport report = batch_report(batch);
  // The section is still there, as it was asked for; only its figures are missing.
  ASSERT_TRUE(report.projection);
  EXPECT_FALSE(report.projection->growth);
  EXPECT_FALSE(report.projection->n_equilibrium);
}

}  // namespace
}  // namespace zentrel
