#pragma once

// One candidate of the minimum viable population search: an initial population size whose
// extinction probability is estimated in blocks of runs until its 95% confidence sequence
// (study/mvp_confidence.h) lies wholly below or above the acceptable risk, or the runs reach their
// cap. The sequence holds at every look at once, so the verdict keeps its 5% error however many
// blocks it takes. With a goal on gene diversity too, each goal's sequence is at 97.5%
// (study/mvp_level.h), so that the verdict on both keeps 5%.

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "batch/parameter_texts.h"
#include "batch/scenario_texts.h"
#include "stats/statistics.h"
#include "study/mean_sequence.h"
#include "study/mvp_confidence.h"
#include "study/mvp_defaults.h"
#include "study/mvp_level.h"
#include "study/risk_criterion.h"

namespace zentrel {

// The blocks of one candidate are batches kBlocksPerCandidate × N_INI + b (b = 1, 2, ...) of the
// search's study seed, so candidate N_INI's block b is seeded with the clock reading
// batch_seed(S, 1048576 × N_INI + b) and replays with zentrel-batch on its own.
inline constexpr uint64_t kBlocksPerCandidate = 1u << 20;

enum class Verdict { Meets, Fails, Undecided };

struct MvpSettings {
  ParameterTexts texts;  // N_INI's text is replaced by each candidate's; N_SIM is a block's runs
  ScenarioTexts scenario = off_scenario_texts();  // checked: it reads and runs with `texts`
  int32_t block_runs = kMvpDefaultBlockRuns;      // what N_SIM's text reads as
  double risk = kMvpDefaultRisk;
  bool risk_goal = true;  // off when only the gene diversity is asked for
  // The expected share of gene diversity kept over the horizon, when asked for (genetics on).
  std::optional<double> gene_goal;
  int64_t max_runs = kMvpDefaultMaxRuns;
  int32_t max_n = kMvpDefaultMaxN;
  uint64_t seed = 0;
  int jobs = 1;
  int64_t agent_budget = 0;    // per batch
  CriterionRequest criterion;  // each candidate's criterion on extinction risk, when wanted

  // Each goal's error: the search's 5%, or half of it with both goals.
  double alpha() const { return goal_alpha(risk_goal, gene_goal.has_value()); }
};

struct Candidate {
  int32_t n_ini = 0;
  int64_t runs = 0;
  int64_t extinct_runs = 0;
  double alpha = kMvpAlpha;  // the error of each of its sequences: MvpSettings::alpha()
  // The sum over the runs of the share of gene diversity each kept, an extinct run's being 0.
  double retained_sum = 0.0;
  std::vector<uint32_t> block_seeds;  // one per block run, in order
  Verdict verdict = Verdict::Undecided;
  std::optional<std::string> error;            // the message of an error that ended a block
  std::optional<CriterionMeasures> criterion;  // over the blocks counted, when asked for

  std::optional<double> estimate() const;
  // The confidence sequence's interval after the runs counted.
  std::optional<Interval> interval() const {
    return confidence_sequence(extinct_runs, runs, alpha);
  }
  // The mean share of gene diversity kept over every run, and its confidence sequence.
  std::optional<double> retained_estimate() const;
  std::optional<Interval> retained_interval() const;
};

// The verdict on the expected share kept after `runs` runs keeping `retained_sum` in all: Meets
// when the sequence at error `alpha` lies wholly above `goal`, Fails when wholly below it, else
// Undecided.
Verdict retained_verdict(double retained_sum, int64_t runs, double goal, double alpha = kMvpAlpha);

// A candidate's verdict on every goal asked for: Meets when it meets each, Fails when it fails
// one, else Undecided. Each goal's sequence is at settings.alpha().
Verdict combined_verdict(const MvpSettings& settings, const Candidate& candidate);

// The verdict after `extinct` of `runs`: Meets when the confidence sequence lies wholly below
// `risk`, Fails when wholly above it, else Undecided (so far); the sequence at error `alpha`.
Verdict sequential_verdict(int64_t extinct, int64_t runs, double risk, double alpha = kMvpAlpha);

// The seed of block `block` (from 1) of candidate `n_ini`.
uint32_t block_seed(uint64_t seed, int32_t n_ini, int64_t block);

// Runs blocks of `n_ini` in order (side by side on settings.jobs threads; blocks past the one
// that decides are discarded) until sequential_verdict decides after a block, Undecided when
// max_runs / block_runs blocks (at least one) did not. A block ended by an error ends the candidate
// with that error.
Candidate test_candidate(const MvpSettings& settings, int32_t n_ini);

}  // namespace zentrel
