/*
 * Checks run_set_batch against the window's batch and against outcomes that follow from the
 * parameter texts alone. For the comparison, window_batch runs run_batch into a temporary results
 * file, run_line_sizes reads the sizes back from it, and the same texts and seed go to
 * run_set_batch. The sizes must match in order, and for a batch that fails, so must the error
 * message. The remaining tests choose texts that fix every run's course and check measure_runs on
 * the sizes, or set a stop flag before the batch starts.
 */
#include "study/set_batch.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "base/errors.h"
#include "batch/batch.h"
#include "study/measures.h"
#include "tests/support/recording_observer.h"
#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

using testing::read_file;
using testing::TempDir;

// Starts from the initial texts, so a case names just the parameters that matter to it and the
// others follow any change of the initial texts.
ParameterTexts texts_with(std::initializer_list<std::pair<Parameter, const char*>> changes) {
  ParameterTexts texts = initial_parameter_texts();
  for (const auto& [index, text] : changes) texts[index] = text;
  return texts;
}

// The sizes of the run lines of a results file, run by run, year by year.
std::vector<int32_t> run_line_sizes(const std::string& results) {
  // Keeps the third column of each line and stops at the first line that starts with "avg", so
  // averages are not taken for runs. A file without such a line is read to its end. A blank line
  // would add a 0, because size starts at 0.
  std::vector<int32_t> sizes;
  std::istringstream lines(results);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("avg", 0) == 0) break;
    int run = 0, year = 0, size = 0;
    std::istringstream(line) >> run >> year >> size;
    sizes.push_back(size);
  }
  return sizes;
}

// The batch of the window and of zentrel-batch with the same clock reading and texts; its error
// message, or "".
std::string window_batch(const ParameterTexts& texts, uint32_t seed, const std::string& file,
                         int64_t budget = 0) {
  auto state = std::make_unique<BatchState>();
  // A budget of 0 leaves the simulation's own budget in place.
  if (budget > 0) state->simulation.POPULATION.set_budget(budget);
  testing::RecordingObserver observer;
  BatchSettings settings = default_batch_settings();
  // The seed replaces the clock reading, which makes the window's batch repeatable and lets
  // run_set_batch be given the same number.
  settings.tick_count = [seed] { return seed; };
  settings.file_name = file;
  try {
    run_batch(*state, texts, observer, settings);
  } catch (const ModelError& error) {
    // Just a ModelError becomes a message; an exception of another type leaves the function and
    // fails the test.
    return error.what();
  }
  return "";
}

struct ReplayCase {
  const char* name;
  ParameterTexts texts;
  uint32_t seed;
};

class SetBatchReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(SetBatchReplay, GivesTheSizesOfTheWindowsBatchRunByRun) {
  const ReplayCase& c = GetParam();
  TempDir dir;
  // Must succeed before the sizes are compared: a batch ended by an error would leave a file that
  // is no full reference.
  ASSERT_EQ(window_batch(c.texts, c.seed, dir.file("output.txt")), "");
  SimulationState simulation;
  const SetBatchResult result = run_set_batch(simulation, c.texts, c.seed);
  EXPECT_FALSE(result.error);
  EXPECT_EQ(result.sizes, run_line_sizes(read_file(dir.file("output.txt"))));
  // A second batch on the same simulation starts as afresh.
  EXPECT_EQ(run_set_batch(simulation, c.texts, c.seed).sizes, result.sizes);
}

INSTANTIATE_TEST_SUITE_P(
    Sets, SetBatchReplay,
    ::testing::Values(ReplayCase{"InitialTexts", texts_with({{Parameter::N_SIM, "40"}}), 12345},
                      ReplayCase{"SeedZero", texts_with({{Parameter::N_SIM, "20"}}), 0},
                      ReplayCase{"LargeAndGrowing",
                                 texts_with({{Parameter::N_INI, "300"},
                                             {Parameter::ALPHAR, "0.00001"},
                                             {Parameter::N_SIM, "5"}}),
                                 77},
                      ReplayCase{"SmallDyingOut",
                                 texts_with({{Parameter::N_INI, "4"},
                                             {Parameter::SURV_PROB, "0.6"},
                                             {Parameter::N_SIM, "60"}}),
                                 4242}),
    [](const auto& info) { return std::string(info.param.name); });

struct ErrorCase {
  const char* name;
  ParameterTexts texts;
  int64_t budget;
};

class SetBatchError : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(SetBatchError, EndsWithTheWindowsMessageAfterTheSameRuns) {
  const ErrorCase& c = GetParam();
  TempDir dir;
  // The expected message is taken from the window's batch at run time, so the cases hold no
  // message texts and follow a change of wording.
  const std::string expected = window_batch(c.texts, 99, dir.file("output.txt"), c.budget);
  ASSERT_NE(expected, "");
  SimulationState simulation;
  // Both simulations need the same budget, or they could stop at different points. With 0 the
  // simulation is given its own budget back, as window_batch leaves it.
  simulation.POPULATION.set_budget(c.budget > 0 ? c.budget : simulation.POPULATION.budget());
  const SetBatchResult result = run_set_batch(simulation, c.texts, 99);
  // An assertion that ends the test, since the next line dereferences the error.
  ASSERT_TRUE(result.error);
  EXPECT_EQ(*result.error, expected);
  // The sizes from before the error are kept in the result, and they must be those the window's
  // batch had written when it stopped.
  EXPECT_EQ(result.sizes, run_line_sizes(read_file(dir.file("output.txt"))));
}

// The text 1e309 is beyond the largest double, about 1.8e308. PastTheBudget is the one case with a
// budget of its own, 2000; the others pass 0.
INSTANTIATE_TEST_SUITE_P(
    Errors, SetBatchError,
    ::testing::Values(ErrorCase{"RateDividesByZero", texts_with({{Parameter::ALPHAR, "-1"}}), 0},
                      ErrorCase{"ParameterTooLarge", texts_with({{Parameter::SURV_PROB, "1e309"}}),
                                0},
                      ErrorCase{"NegativeExponentOnceEmpty",
                                texts_with({{Parameter::N_INI, "3"},
                                            {Parameter::SURV_PROB, "0.3"},
                                            {Parameter::BETAS, "-1"},
                                            {Parameter::N_SIM, "5"}}),
                                0},
                      ErrorCase{"PastTheBudget",
                                texts_with({{Parameter::ALPHAR, "0"},
                                            {Parameter::ALPHAS, "0"},
                                            {Parameter::N_SIM, "3"}}),
                                2000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SetBatch, WithoutSurvivalEveryRunDiesInYearOne) {
  SimulationState simulation;
  const SetBatchResult result = run_set_batch(
      simulation, texts_with({{Parameter::SURV_PROB, "0"}, {Parameter::N_SIM, "25"}}), 5);
  // With survival 0, each of the 25 runs is extinct in year 1, so the mean and the median of the
  // years to extinction are both exactly 1 and the smallest size is 0.
  const SetMeasures m = measure_runs(result.sizes, std::vector<int32_t>{10});
  EXPECT_EQ(m.runs, 25);
  EXPECT_EQ(m.extinction.count, 25);
  EXPECT_EQ(*m.years_to_extinction_mean_if_extinct, 1.0);
  EXPECT_EQ(*m.years_to_extinction_median_if_extinct, 1.0);
  EXPECT_EQ(m.minimum_abundance->mean, 0.0);
}

// The thresholds 10 and 18 lie on either side of the constant size 17: no run falls below 10, and
// all 8 are below 18. Equal final sizes put each quantile at 17 and the standard deviation at 0,
// so exact comparison is possible.
TEST(SetBatch, WithoutBirthsOrDeathsEverySizeIsTheInitialOne) {
  SimulationState simulation;
  const auto texts = texts_with({{Parameter::N_INI, "17"},
                                 {Parameter::REP_PROB, "0"},
                                 {Parameter::SURV_PROB, "1"},
                                 {Parameter::ALPHAS, "0"},
                                 {Parameter::MAX_AGE, "1000"},
                                 {Parameter::N_SIM, "8"}});
  const SetBatchResult result = run_set_batch(simulation, texts, 5);
  const SetMeasures m = measure_runs(result.sizes, std::vector<int32_t>{10, 18});
  EXPECT_EQ(m.extinction.count, 0);
  EXPECT_EQ(m.quasi_extinction[0].count, 0);
  EXPECT_EQ(m.quasi_extinction[1].count, 8);
  for (const auto& q : m.final_quantiles) EXPECT_EQ(*q, 17.0);
  EXPECT_EQ(*m.final_size->sd, 0.0);
}

TEST(SetBatch, AStopRequestEndsTheBatchBeforeItsNextRun) {
  SimulationState simulation;
  // Set before the call, so the batch meets the request ahead of its first run and returns no runs
  // of the 10 asked for.
  std::atomic<bool> stop{true};
  const SetBatchResult result =
      run_set_batch(simulation, texts_with({{Parameter::N_SIM, "10"}}), 5, {&stop});
  EXPECT_TRUE(result.interrupted);
  EXPECT_EQ(result.runs(), 0);
}

}  // namespace
}  // namespace zentrel
