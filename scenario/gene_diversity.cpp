/*
 * Condenses the genetic column into averages per animal and per locus. One pass over the animals
 * sums inbreeding and lethals; then each locus is counted by allele id, and its figures are added
 * up and divided by the number of loci at the end. The full summary adds the mean kinship to the
 * cheaper one.
 */
#include "scenario/gene_diversity.h"

#include <algorithm>
#include <vector>

namespace zentrel {

GeneticSummary genetic_summary(const GeneticColumn& column) {
  GeneticSummary summary = genetic_summary_without_kinship(column);
  if (column.size() > 0) summary.kinship_mean = column.kinship().mean_kinship();
  return summary;
}

GeneticSummary genetic_summary_without_kinship(const GeneticColumn& column) {
  GeneticSummary summary;
  const int32_t n = column.size();
  // Leaving here keeps every figure at 0 and avoids dividing by no animals.
  if (n == 0) return summary;
  const double animals = n;
  double inbreeding = 0.0;
  double lethals = 0.0;
  for (int32_t i = 0; i < n; ++i) {
    inbreeding += column.entry(i).inbreeding;
    lethals += static_cast<double>(column.lethals(i).size());
  }
  summary.inbreeding_mean = inbreeding / animals;
  summary.lethals_mean = lethals / animals;
  const int32_t loci = column.shape().loci;
  if (loci == 0) return summary;
  // Allele ids are small (two per founder): copies are counted by id, in increasing id.
  uint32_t most_id = 0;
  for (int32_t locus = 0; locus < loci; ++locus)
    for (int32_t i = 0; i < n; ++i)
      for (uint32_t id : column.alleles(i, locus)) most_id = std::max(most_id, id);
  // One slot per possible id, shared by all loci, so it must be all zero again when a locus is
  // done.
  std::vector<int32_t> copies(static_cast<std::size_t>(most_id) + 1);
  std::vector<uint32_t> seen;
  seen.reserve(static_cast<std::size_t>(n) * 2);
  // Two copies per animal. For pairs (0, 1) and (0, 0) the shares are 3/4 and 1/4, so the
  // diversity is 1 - 0.625 = 0.375 and the heterozygosity 1/2.
  const double total = 2.0 * animals;
  for (int32_t locus = 0; locus < loci; ++locus) {
    seen.clear();
    int32_t heterozygotes = 0;
    for (int32_t i = 0; i < n; ++i) {
      const auto pair = column.alleles(i, locus);
      for (uint32_t id : pair)
        if (copies[id]++ == 0) seen.push_back(id);
      heterozygotes += pair[0] != pair[1] ? 1 : 0;
    }
    // A fixed order makes the rounded sum of squares independent of the order of the animals.
    std::sort(seen.begin(), seen.end());
    double squares = 0.0;
    for (uint32_t id : seen) {
      const double p = copies[id] / total;
      squares += p * p;
      // Resetting only the ids seen spares clearing the whole table for each locus.
      copies[id] = 0;
    }
    summary.gene_diversity += 1.0 - squares;
    summary.heterozygosity += heterozygotes / animals;
    summary.alleles_per_locus += static_cast<double>(seen.size());
  }
  summary.gene_diversity /= loci;
  summary.heterozygosity /= loci;
  summary.alleles_per_locus /= loci;
  return summary;
}

}  // namespace zentrel
