#include "study/pooled_measures.h"

#include <cmath>
#include <optional>

namespace zentrel {

namespace {

// The mean and spread of all the values of the replicates, from each replicate's mean, spread
// and count: the squares about the whole mean are each replicate's own plus n (m - M)^2.
std::optional<MeanAndSpread> pooled_mean(std::span<const SetMeasures> replicates,
                                         std::optional<MeanAndSpread> SetMeasures::*which) {
  double n = 0, sum = 0;
  for (const SetMeasures& r : replicates)
    if (r.*which) {
      n += static_cast<double>(r.runs);
      sum += static_cast<double>(r.runs) * (r.*which)->mean;
    }
  if (n == 0) return std::nullopt;
  MeanAndSpread pooled{sum / n, std::nullopt, std::nullopt};
  if (n < 2) return pooled;
  double squares = 0;
  for (const SetMeasures& r : replicates)
    if (r.*which) {
      const double sd = (r.*which)->sd.value_or(0);
      const double off = (r.*which)->mean - pooled.mean;
      squares +=
          static_cast<double>(r.runs - 1) * sd * sd + static_cast<double>(r.runs) * off * off;
    }
  pooled.sd = std::sqrt(squares / (n - 1));
  return pooled;
}

}  // namespace

SetMeasures pooled_measures(std::span<const SetMeasures> replicates) {
  SetMeasures pooled;
  int64_t extinct = 0;
  for (const SetMeasures& r : replicates) {
    pooled.runs += r.runs;
    extinct += r.extinction.count;
    pooled.final_females += r.final_females;
    pooled.final_males += r.final_males;
  }
  pooled.extinction = proportion(extinct, pooled.runs);
  pooled.final_size = pooled_mean(replicates, &SetMeasures::final_size);
  pooled.minimum_abundance = pooled_mean(replicates, &SetMeasures::minimum_abundance);
  return pooled;
}

}  // namespace zentrel
