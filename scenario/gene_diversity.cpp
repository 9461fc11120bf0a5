#include "scenario/gene_diversity.h"

#include <algorithm>
#include <vector>

namespace zentrel {

GeneticSummary genetic_summary(const GeneticColumn& column) {
  GeneticSummary summary;
  const int32_t n = column.size();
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
  summary.kinship_mean = column.kinship().mean_kinship();
  const int32_t loci = column.shape().loci;
  if (loci == 0) return summary;
  std::vector<uint32_t> copies;
  copies.reserve(static_cast<std::size_t>(n) * 2);
  for (int32_t locus = 0; locus < loci; ++locus) {
    copies.clear();
    int32_t heterozygotes = 0;
    for (int32_t i = 0; i < n; ++i) {
      const auto pair = column.alleles(i, locus);
      copies.insert(copies.end(), pair.begin(), pair.end());
      heterozygotes += pair[0] != pair[1] ? 1 : 0;
    }
    std::sort(copies.begin(), copies.end());
    const double total = static_cast<double>(copies.size());
    double squares = 0.0;
    int32_t alleles = 0;
    for (std::size_t i = 0; i < copies.size();) {
      std::size_t j = i;
      while (j < copies.size() && copies[j] == copies[i]) ++j;
      const double p = static_cast<double>(j - i) / total;
      squares += p * p;
      ++alleles;
      i = j;
    }
    summary.gene_diversity += 1.0 - squares;
    summary.heterozygosity += heterozygotes / animals;
    summary.alleles_per_locus += alleles;
  }
  summary.gene_diversity /= loci;
  summary.heterozygosity /= loci;
  summary.alleles_per_locus /= loci;
  return summary;
}

}  // namespace zentrel
