#include "scenario/genetic_measures.h"

#include "scenario/gene_diversity.h"

namespace zentrel {

void GeneticStartStep::run(YearContext& year) {
  if (year.year != 1) return;
  horizon_.set_start(genetic_summary(column_).gene_diversity);
}

void GeneticHorizonStep::run(YearContext& year) {
  if (year.year != year.state.years || column_.size() == 0) return;
  const GeneticSummary summary = genetic_summary(column_);
  sums_.inbreeding.add(summary.inbreeding_mean);
  if (column_.shape().loci == 0) return;
  sums_.gene_diversity.add(summary.gene_diversity);
  sums_.alleles.add(summary.alleles_per_locus);
  // A single founder with two copies of one allele would have none to keep.
  if (start_ > 0.0) sums_.retained.add(summary.gene_diversity / start_);
}

}  // namespace zentrel
