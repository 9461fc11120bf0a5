// The check of a shard's batch line against the study's plan: a line is batch k only with its
// batch's number, set, replicate and seed, with the counts its set's texts give, and with every
// run unless an error ended the batch; a set whose texts cannot be read has only their error.

#include "study_output/shard_batch_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "model/year_array.h"
#include "study/study_runner.h"

namespace zentrel {
namespace {

using ::testing::HasSubstr;

// Set 1: 4 runs from 30 animals. Set 2: Smax too large for a double, which ends the reading of
// the texts with "Floating point overflow" before N_INI is kept and N_SIM is read.
StudyPlan two_set_plan() {
  StudyPlan plan;
  plan.seed = 9;
  ParameterTexts runs = initial_parameter_texts();
  runs[Parameter::N_SIM] = "4";
  ParameterTexts overflow = runs;
  overflow[Parameter::SURV_PROB] = "1e999";
  plan.sets = {runs, overflow};
  return plan;
}

// Batch k as the study would write it: its own number, set, replicate and seed.
ShardBatch batch_of(const StudyPlan& plan, int64_t k, int32_t n_sim, int32_t n_ini, int32_t runs,
                    std::optional<std::string> error) {
  const BatchRecord record = batch_record(plan, k);
  ShardBatch batch{k, record.set, record.replicate, record.seed, {}};
  batch.result.n_sim = n_sim;
  batch.result.n_ini = n_ini;
  batch.result.sizes.assign(static_cast<std::size_t>(runs) * MAX_YEARS, 7);
  batch.result.error = std::move(error);
  return batch;
}

TEST(ShardBatchCheck, AcceptsWhatTheStudyWritesAndRefusesEveryOtherOutcome) {
  const StudyPlan plan = two_set_plan();
  const std::string overflow = "Floating point overflow";
  const struct {
    const char* what;
    int64_t k;  // the batch the line stands in the place of
    ShardBatch batch;
    std::optional<std::string> fault;  // a part of the message, or none
  } cases[] = {
      {"every run", 1, batch_of(plan, 1, 4, 30, 4, std::nullopt), std::nullopt},
      {"runs an error ended", 1, batch_of(plan, 1, 4, 30, 2, "Out of memory"), std::nullopt},
      {"an error and no run", 1, batch_of(plan, 1, 4, 30, 0, "Out of memory"), std::nullopt},
      {"a run too few", 1, batch_of(plan, 1, 4, 30, 3, std::nullopt),
       "3 runs in a batch of n_sim 4 that no error ended"},
      {"more runs than n_sim, with an error", 1, batch_of(plan, 1, 4, 30, 5, "Out of memory"),
       "5 runs in a batch of n_sim 4"},
      {"the texts' error", 2, batch_of(plan, 2, 0, 0, 0, overflow), std::nullopt},
      {"no error where the texts have one", 2, batch_of(plan, 2, 0, 0, 0, std::nullopt),
       "the set's texts cannot be read (Floating point overflow)"},
      {"another error than the texts'", 2, batch_of(plan, 2, 0, 0, 0, "Out of memory"),
       "the set's texts cannot be read"},
      {"runs where the texts cannot be read", 2, batch_of(plan, 2, 0, 0, 1, overflow),
       "and the line holds another outcome"},
      {"an initial size where the texts cannot be read", 2, batch_of(plan, 2, 0, 30, 0, overflow),
       "n_ini is 30 where the set's texts give 0"},
      {"the other set's line in its place", 2, batch_of(plan, 1, 4, 30, 4, std::nullopt),
       "batch 1 where batch 2 belongs"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ShardBatchCheck check(plan);
    const std::optional<std::string> fault = check.fault(c.k, c.batch);
    if (!c.fault) {
      EXPECT_EQ(fault, std::nullopt);
    } else {
      ASSERT_TRUE(fault.has_value());
      EXPECT_THAT(*fault, HasSubstr(*c.fault));
    }
  }
}

// Projection figures belong to a study that asks for them, and a study that asks has them for
// every batch no error ended; a scenario's counts belong to a study with a scenario.
TEST(ShardBatchCheck, ProjectionFiguresAndScenarioCountsOnlyWhereTheStudyHasThem) {
  StudyPlan plan = two_set_plan();
  ShardBatch with_figures = batch_of(plan, 1, 4, 30, 4, std::nullopt);
  with_figures.result.projection = ProjectionFigures{};
  EXPECT_THAT(ShardBatchCheck(plan).fault(1, with_figures).value_or(""),
              HasSubstr("projection figures in a study without them"));
  ShardBatch counted = batch_of(plan, 1, 4, 30, 4, std::nullopt);
  counted.result.scenario_tally.years = 400;
  EXPECT_THAT(ShardBatchCheck(plan).fault(1, counted).value_or(""),
              HasSubstr("a scenario's counts in a study without a scenario"));

  plan.projection = true;
  EXPECT_EQ(ShardBatchCheck(plan).fault(1, with_figures), std::nullopt);
  EXPECT_THAT(
      ShardBatchCheck(plan).fault(1, batch_of(plan, 1, 4, 30, 4, std::nullopt)).value_or(""),
      HasSubstr("the projection's figures are missing"));
  // An error may end a batch before its figures are worked out.
  EXPECT_EQ(ShardBatchCheck(plan).fault(1, batch_of(plan, 1, 4, 30, 0, "Out of memory")),
            std::nullopt);
}

}  // namespace
}  // namespace zentrel
