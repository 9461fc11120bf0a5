#pragma once

// What genetics measures of each run (scenario/gene_diversity.h), at its horizon: of a run still
// alive then, its gene diversity, that share of its founders' at the start, the mean F of the
// living and the alleles per locus, added to the batch's sums (RunValueSums). The loci's figures
// need loci. And every year, the same figures but the share kept (GeneticYearStep). Nothing here
// draws.

#include <vector>

#include "model/year_plan.h"
#include "scenario/gene_diversity.h"
#include "scenario/genetic_column.h"
#include "scenario/scenario_tally.h"

namespace zentrel {

class GeneticHorizonStep;

// Adds a living population's figures to one year's sums (none when empty), and returns them.
GeneticSummary add_genetic_year(const GeneticColumn& column, GeneticYearSums& sums);

// Before the first year's births: the founders' figures, year 0's, and their gene diversity,
// which the horizon's is set against.
class GeneticStartStep final : public YearStep {
 public:
  GeneticStartStep(const GeneticColumn& column, GeneticHorizonStep& horizon,
                   std::vector<GeneticYearSums>& years)
      : column_(column), horizon_(horizon), years_(years) {}
  void run(YearContext& year) override;

 private:
  const GeneticColumn& column_;
  GeneticHorizonStep& horizon_;
  std::vector<GeneticYearSums>& years_;
};

// After each year's other steps: that year's figures, when animals are left.
class GeneticYearStep final : public YearStep {
 public:
  GeneticYearStep(const GeneticColumn& column, std::vector<GeneticYearSums>& years)
      : column_(column), years_(years) {}
  void run(YearContext& year) override;

 private:
  const GeneticColumn& column_;
  std::vector<GeneticYearSums>& years_;
};

// After the last year's other steps: the run's values, when animals are left.
class GeneticHorizonStep final : public YearStep {
 public:
  struct Sums {
    RunValueSums& gene_diversity;
    RunValueSums& retained;
    RunValueSums& inbreeding;
    RunValueSums& alleles;
  };
  GeneticHorizonStep(const GeneticColumn& column, Sums sums) : column_(column), sums_(sums) {}
  void run(YearContext& year) override;
  void set_start(double gene_diversity) { start_ = gene_diversity; }

 private:
  const GeneticColumn& column_;
  Sums sums_;
  double start_ = 0.0;
};

}  // namespace zentrel
