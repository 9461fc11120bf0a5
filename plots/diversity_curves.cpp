/*
 * Adds up the yearly gene diversity of each set as batches come in, and divides by the runs only
 * when the chart is built. The constructor settles which sets have loci, and the other sets are
 * skipped from then on. A plan without a scenario leaves both vectors empty, so adding does
 * nothing and the chart has no lines.
 */
#include "plots/diversity_curves.h"

namespace zentrel {

bool plan_has_loci(const StudyPlan& plan) {
  if (!plan.has_scenario()) return false;
  for (std::size_t s = 1; s <= plan.sets.size(); ++s)
    if (set_scenario(plan, static_cast<int64_t>(s)).settings.loci > 0) return true;
  return false;
}

DiversityCurves::DiversityCurves(const StudyPlan& plan) {
  if (!plan.has_scenario()) return;
  for (std::size_t s = 1; s <= plan.sets.size(); ++s)
    has_loci_.push_back(set_scenario(plan, static_cast<int64_t>(s)).settings.loci > 0);
  sums_.resize(has_loci_.size());
}

void DiversityCurves::add(int64_t set, const std::vector<GeneticYearSums>& years) {
  const auto s = static_cast<std::size_t>(set - 1);
  if (s >= sums_.size() || !has_loci_[s]) return;
  std::vector<GeneticYearSums>& sums = sums_[s];
  // Batches may cover different numbers of years; the sums grow to the longest.
  if (sums.size() < years.size()) sums.resize(years.size());
  for (std::size_t y = 0; y < years.size(); ++y) sums[y] += years[y];
}

DiversityChartInput DiversityCurves::chart(
    const ChartCaption& caption, std::size_t most,
    const std::function<std::string(std::size_t)>& label) const {
  DiversityChartInput input{{}, caption};
  for (std::size_t s = 0; s < has_loci_.size() && input.lines.size() < most; ++s) {
    if (!has_loci_[s]) continue;
    DiversityLine line{label(s), {}};
    // A run alive in a year was alive in every year before it: the years with runs come first.
    for (const GeneticYearSums& year : sums_[s]) {
      if (year.gene_diversity.runs == 0) break;
      // Every run weighs the same, whatever its batch: a sum of 1.8 over 3 runs gives 0.6.
      line.diversity.push_back(year.gene_diversity.sum /
                               static_cast<double>(year.gene_diversity.runs));
    }
    input.lines.push_back(std::move(line));
  }
  return input;
}

}  // namespace zentrel
