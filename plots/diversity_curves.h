#pragma once

// Genetics' mean gene diversity by year, pooled over each set's batches, for a study's chart of
// it: drawn only when some set has loci, a line for each of the first sets with loci.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "plots/chart_inputs.h"
#include "scenario/scenario_tally.h"
#include "study/study_plan.h"

namespace zentrel {

// Whether some set of the plan has neutral loci.
bool plan_has_loci(const StudyPlan& plan);

class DiversityCurves {
 public:
  explicit DiversityCurves(const StudyPlan& plan);

  // A batch of set `set` (from 1): its yearly sums.
  void add(int64_t set, const std::vector<GeneticYearSums>& years);
  // The chart: a line for each of the first `most` sets with loci, named by `label` of the set
  // (from 0), of its means from year 0 to the last year a run of it is alive.
  DiversityChartInput chart(const ChartCaption& caption, std::size_t most,
                            const std::function<std::string(std::size_t)>& label) const;

 private:
  std::vector<bool> has_loci_;
  std::vector<std::vector<GeneticYearSums>> sums_;
};

}  // namespace zentrel
