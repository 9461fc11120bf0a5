/*
 * Adds the figures of the animals still living to running sums at three moments of a run. The
 * founders go to entry 0 and year y to entry y, while the last year also feeds the horizon's own
 * sums. The start step has to come first: it sizes the entries and hands over the starting gene
 * diversity.
 */
#include "scenario/genetic_measures.h"

namespace zentrel {

GeneticSummary add_genetic_year(const GeneticColumn& column, GeneticYearSums& sums) {
  if (column.size() == 0) return {};
  const GeneticSummary summary = genetic_summary_without_kinship(column);
  sums.inbreeding.add(summary.inbreeding_mean);
  if (column.shape().loci == 0) return summary;
  sums.gene_diversity.add(summary.gene_diversity);
  sums.alleles.add(summary.alleles_per_locus);
  return summary;
}

void GeneticStartStep::run(YearContext& year) {
  if (year.year != 1) return;
  // A run of 50 years needs 51 entries, 0 to 50; growing keeps the sums already there.
  if (years_.size() < static_cast<std::size_t>(year.state.years) + 1)
    years_.resize(static_cast<std::size_t>(year.state.years) + 1);
  horizon_.set_start(add_genetic_year(column_, years_[0]).gene_diversity);
}

void GeneticYearStep::run(YearContext& year) {
  const auto y = static_cast<std::size_t>(year.year);
  if (y < years_.size()) add_genetic_year(column_, years_[y]);
}

void GeneticHorizonStep::run(YearContext& year) {
  // A run that died out adds nothing, rather than zeros.
  if (year.year != year.state.years || column_.size() == 0) return;
  const GeneticSummary summary = genetic_summary_without_kinship(column_);
  sums_.inbreeding.add(summary.inbreeding_mean);
  if (column_.shape().loci == 0) return;
  sums_.gene_diversity.add(summary.gene_diversity);
  sums_.alleles.add(summary.alleles_per_locus);
  // A single founder with two copies of one allele would have none to keep.
  if (start_ > 0.0) sums_.retained.add(summary.gene_diversity / start_);
}

}  // namespace zentrel
