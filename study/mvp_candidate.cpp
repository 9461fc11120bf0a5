/*
 * Tests one initial population size by running blocks of simulations until the evidence settles
 * whether it meets the goals. test_candidate turns the settings into a study plan with one batch
 * per block and hands it to run_study, with a CandidateTally as observer. The tally adds each
 * finished block to the Candidate and asks combined_verdict about the totals so far. Once that
 * settles, or a block reports an error, it raises the stop flag it shares with the runner and
 * ignores later blocks.
 */
#include "study/mvp_candidate.h"

#include <algorithm>

#include "study/seeds.h"
#include "study/study_runner.h"

namespace zentrel {

namespace {

// Takes the blocks in order and asks the runner to stop once the verdict is in.
class CandidateTally : public StudyObserver {
 public:
  // Keeps references only, so the settings, the candidate and the flag must outlive the tally.
  CandidateTally(const MvpSettings& settings, Candidate& candidate, std::atomic<bool>& stop)
      : settings_(settings), candidate_(candidate), stop_(stop) {}

  // The totals and decided_ are updated without a lock, so calls must not overlap.
  void batch_finished(const BatchRecord& record) override {
    if (decided_) return;  // run ahead by another thread: not counted
    // Recorded before the error check, so the seed of a block that failed is the last in the list
    // although its runs are not counted.
    candidate_.block_seeds.push_back(record.seed);
    if (record.result.error) {
      candidate_.error = record.result.error;
      decide(Verdict::Undecided);
      return;
    }
    candidate_.runs += record.measures.runs;
    candidate_.extinct_runs += record.measures.extinction.count;
    // Runs extinct at the horizon add nothing: a population that dies keeps no diversity.
    candidate_.retained_sum +=
        record.result.scenario_tally.run_value(RunValue::kGeneDiversityRetained).sum;
    if (const auto& block = record.scenario.criterion)
      candidate_.criterion =
          candidate_.criterion ? pooled_criterion(*candidate_.criterion, *block) : *block;
    const Verdict verdict = combined_verdict(settings_, candidate_);
    if (verdict != Verdict::Undecided) decide(verdict);
  }

 private:
  // Also called with Undecided after an error: decided_ then means that counting is over, not that
  // a goal was settled.
  void decide(Verdict verdict) {
    candidate_.verdict = verdict;
    decided_ = true;
    stop_.store(true);
  }

  const MvpSettings& settings_;
  Candidate& candidate_;
  std::atomic<bool>& stop_;
  bool decided_ = false;
};

}  // namespace

std::optional<double> Candidate::estimate() const {
  if (runs == 0) return std::nullopt;
  return static_cast<double>(extinct_runs) / static_cast<double>(runs);
}

std::optional<double> Candidate::retained_estimate() const {
  if (runs == 0) return std::nullopt;
  return retained_sum / static_cast<double>(runs);
}

// Uses the error level stored in the candidate, which test_candidate sets to the one its verdicts
// use.
std::optional<Interval> Candidate::retained_interval() const {
  return mean_sequence(retained_sum, runs, alpha);
}

Verdict retained_verdict(double retained_sum, int64_t runs, double goal, double alpha) {
  if (!outside_mean_sequence(retained_sum, runs, goal, alpha)) return Verdict::Undecided;
  // Reached only with the goal outside the sequence, so the side of the estimate settles it. With
  // goal 0.9 and 200 runs the line is 180: a sum of 190 meets, 150 fails.
  return retained_sum > goal * static_cast<double>(runs) ? Verdict::Meets : Verdict::Fails;
}

Verdict combined_verdict(const MvpSettings& settings, const Candidate& candidate) {
  const double alpha = settings.alpha();
  std::vector<Verdict> verdicts;
  if (settings.risk_goal)
    verdicts.push_back(
        sequential_verdict(candidate.extinct_runs, candidate.runs, settings.risk, alpha));
  if (settings.gene_goal)
    verdicts.push_back(
        retained_verdict(candidate.retained_sum, candidate.runs, *settings.gene_goal, alpha));
  // Fails is looked for first: one failed goal settles the candidate even while the other is still
  // undecided.
  if (std::ranges::find(verdicts, Verdict::Fails) != verdicts.end()) return Verdict::Fails;
  if (std::ranges::find(verdicts, Verdict::Undecided) != verdicts.end()) return Verdict::Undecided;
  return Verdict::Meets;
}

Verdict sequential_verdict(int64_t extinct, int64_t runs, double risk, double alpha) {
  // The sequence is an interval holding the estimate: the risk lies outside it on the side
  // opposite the estimate.
  if (runs <= 0 || !outside_sequence(extinct, runs, risk, alpha)) return Verdict::Undecided;
  // Here the smaller count is the better one, the reverse of retained_verdict. At risk 0.05 and
  // 1000 runs the line is 50 extinctions.
  return static_cast<double>(extinct) < risk * static_cast<double>(runs) ? Verdict::Meets
                                                                         : Verdict::Fails;
}

// Each size owns a range of 2^20 batch numbers: size 50, block 3 is number 52428803. A block
// number of 2^20 or more would run into the next size's range.
uint32_t block_seed(uint64_t seed, int32_t n_ini, int64_t block) {
  return batch_seed(
      seed, kBlocksPerCandidate * static_cast<uint64_t>(n_ini) + static_cast<uint64_t>(block));
}

Candidate test_candidate(const MvpSettings& settings, int32_t n_ini) {
  Candidate candidate;
  candidate.n_ini = n_ini;
  candidate.alpha = settings.alpha();
  // Batch k of this plan is seeded with batch_seed(seed + 2^20 n_ini, k): block k's seed.
  StudyPlan plan;
  plan.sets = {settings.texts};
  plan.sets.front()[Parameter::N_INI] = std::to_string(n_ini);
  if (scenario_given(settings.scenario)) set_scenarios(plan, {settings.scenario});
  // Whole blocks only, rounded down, but at least one: 10500 runs in blocks of 1000 give 10
  // blocks. The inner max keeps the divisor above 0.
  plan.replicates = static_cast<int32_t>(
      std::max<int64_t>(1, settings.max_runs / std::max<int32_t>(1, settings.block_runs)));
  plan.seed = settings.seed + kBlocksPerCandidate * static_cast<uint64_t>(n_ini);
  plan.criterion = settings.criterion;

  std::atomic<bool> stop{false};
  CandidateTally tally(settings, candidate, stop);
  RunnerSettings runner;
  runner.jobs = settings.jobs;
  runner.agent_budget = settings.agent_budget;
  runner.stop = &stop;
  // The candidate is filled through the tally during this call; if the blocks run out first, its
  // verdict keeps the initial Undecided.
  run_study(plan, runner, tally);
  return candidate;
}

}  // namespace zentrel
