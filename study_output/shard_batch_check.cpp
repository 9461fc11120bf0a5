/*
 * Compares a batch line with what the plan says batch k must be, and words the first difference
 * found. Identity comes first (batch, seed, set, replicate), then the sizes and years the set's
 * texts give, then the outcome. Each set's texts are read once and kept, since its replicates
 * share them.
 */
#include "study_output/shard_batch_check.h"

#include "base/errors.h"
#include "batch/parameters.h"
#include "study/study_runner.h"

namespace zentrel {

namespace {

std::string number(int64_t value) {
  return std::to_string(value);
}

// "its seed is 5, not 7 as batch 3 of the study has it"
std::string differs(const char* what, int64_t found, int64_t expected, int64_t k) {
  return std::string("its ") + what + " is " + number(found) + ", not " + number(expected) +
         " as batch " + number(k) + " of the study has it";
}

}  // namespace

// The plan is kept by reference and must outlive this object.
ShardBatchCheck::ShardBatchCheck(const StudyPlan& plan)
    : plan_(plan), readings_(plan.sets.size()) {}

// The reference returned stays valid for the object's life: the vector gets its full size in the
// constructor and a filled slot is never replaced.
const ShardBatchCheck::SetReading& ShardBatchCheck::reading(int64_t set) {
  std::optional<SetReading>& slot = readings_[static_cast<std::size_t>(set - 1)];
  if (slot) return *slot;
  SetReading read;
  SimulationState simulation;
  try {
    read_parameters(simulation, read.n_sim, plan_.sets[static_cast<std::size_t>(set - 1)]);
    read.n_ini = simulation.N_INI;
  } catch (const ModelError& error) {
    // Texts that can't be read are a result to compare, not a failure of the check. n_ini then
    // stays 0, and n_sim is whatever the reading had set before it stopped.
    read.error = error.what();
  }
  return slot.emplace(std::move(read));
}

std::optional<std::string> ShardBatchCheck::fault(int64_t k, const ShardBatch& batch) {
  if (batch.batch != k)
    return "batch " + number(batch.batch) + " where batch " + number(k) + " belongs";
  // Worked out from the plan alone, so nothing the line says about itself enters the expected
  // values.
  const BatchRecord expected = batch_record(plan_, k);
  if (batch.seed != expected.seed)
    return differs("seed", batch.seed, expected.seed, k) + " (a line of another study?)";
  if (batch.set != expected.set) return differs("set", batch.set, expected.set, k);
  if (batch.replicate != expected.replicate)
    return differs("replicate", batch.replicate, expected.replicate, k);

  const SetBatchResult& result = batch.result;
  const SetReading& read = reading(expected.set);
  const std::string texts = " where the set's texts give ";
  if (result.n_sim != read.n_sim)
    return "n_sim is " + number(result.n_sim) + texts + number(read.n_sim);
  if (result.n_ini != read.n_ini)
    return "n_ini is " + number(result.n_ini) + texts + number(read.n_ini);
  if (result.years != plan_.years_of_set(expected.set))
    return "years is " + number(result.years) + texts + number(plan_.years_of_set(expected.set));
  const int32_t runs = result.runs();
  if (read.error) {
    // Unreadable texts allow just one outcome: the same error message, no runs and no projection.
    if (result.error != read.error || runs != 0 || result.projection)
      return "the set's texts cannot be read (" + *read.error +
             "), and the line holds another outcome";
    return std::nullopt;
  }
  // With n_sim 100, a line without an error needs exactly 100 runs; one with an error may hold 40,
  // or even 100, but not 101.
  if (result.error ? runs > read.n_sim : runs != read.n_sim)
    return number(runs) + (runs == 1 ? " run" : " runs") + " in a batch of n_sim " +
           number(read.n_sim) + (result.error ? "" : " that no error ended");
  // A batch that ended in an error may have its projection or lack it, so only complete batches
  // are held to the plan here.
  if (!result.error && result.projection.has_value() != plan_.runs_projection())
    return plan_.runs_projection() ? "the projection's figures are missing"
                                   : "projection figures in a study without them";
  if (!plan_.has_scenario() && !(result.scenario_tally == ScenarioTally{}))
    return "a scenario's counts in a study without a scenario";
  return std::nullopt;
}

}  // namespace zentrel
