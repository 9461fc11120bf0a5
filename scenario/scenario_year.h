#pragma once

// The scenario's part of a batch's years: before a year, its maximum rates (environmental
// variation, then a catastrophe); after the year's SURVIVAL, harvest then supplementation. One
// object per batch, its stream running on from run to run.
//
// Seeding: the stream is ScenarioStream(seed) with the batch's seed, for a batch of the window or
// of zentrel-batch the 32-bit clock reading its generator is seeded with (see scenario_stream.h),
// so that a batch replays from its seed alone and the model's generator draws as without a
// scenario.
//
// The draws of a year, in order: the year values (0, 1 or 2 normals, see year_variation.h), the
// catastrophe (one uniform when its probability is above 0), the harvested females, then the
// harvested males (see population_change.h). Every year draws its values and its catastrophe,
// whether or not animals are left.

#include <cstdint>
#include <string>

#include "model/simulation_state.h"
#include "scenario/scenario_settings.h"
#include "scenario/scenario_stream.h"
#include "scenario/year_variation.h"

namespace zentrel {

// What a batch's scenario amounts to over its completed years.
struct ScenarioTally {
  int64_t years = 0;
  int64_t catastrophe_years = 0;
  int64_t harvest_shortfall = 0;  // animals asked for that were not there
};

// The maximum rates of one year.
struct YearMaxima {
  double smax;
  double rmax;
  bool as_parameters;  // exactly the batch's SURV_PROB and REP_PROB: the batch's rates apply
};

class ScenarioYear {
 public:
  // `smax` and `rmax` as the batch read them; the settings must pass scenario_problem with them.
  ScenarioYear(const ScenarioSettings& settings, double smax, double rmax, uint64_t seed);

  // The year's draws and the maxima its REPRODUCTION and SURVIVAL use: the year values, times
  // the catastrophe's factors in a catastrophe year.
  YearMaxima begin_year();

  // Harvest and supplementation in `year` (1 to MAX_YEARS), if it is one of theirs; then the
  // population's size and MALES_AVAILABLE are brought up to date.
  void end_year(int year, SimulationState& state);

  const ScenarioTally& tally() const { return tally_; }
  const ScenarioStream& stream() const { return stream_; }

 private:
  ScenarioSettings settings_;
  YearVariation variation_;
  ScenarioStream stream_;
  ScenarioTally tally_;
};

}  // namespace zentrel
