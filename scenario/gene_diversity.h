#pragma once

// What the living animals hold of their founders' genes, from genetics' column: at the neutral
// loci the gene diversity 1 - sum p^2 (the chance that two alleles drawn with replacement differ),
// the observed share of heterozygotes and the alleles per locus, each averaged over loci; the
// mean F and the mean kinship of every ordered pair of the living, each with itself; and the
// lethal alleles an animal carries, on average.

#include "scenario/genetic_column.h"

namespace zentrel {

struct GeneticSummary {
  double gene_diversity = 0.0;
  double heterozygosity = 0.0;
  double alleles_per_locus = 0.0;
  double inbreeding_mean = 0.0;
  double kinship_mean = 0.0;
  double lethals_mean = 0.0;
};

// All 0 for an empty population; the loci's figures 0 without loci.
GeneticSummary genetic_summary(const GeneticColumn& column);
// The same without the mean kinship (left 0), which takes every pair: cheap enough for every
// year, in time linear in the animals and their alleles.
GeneticSummary genetic_summary_without_kinship(const GeneticColumn& column);

}  // namespace zentrel
