#include "study/sensitivity.h"

#include <algorithm>
#include <cmath>

#include "batch/parameter_table.h"
#include "stats/prcc.h"

namespace zentrel {

namespace {

void rank_within(std::vector<SensitivityRow>& group) {
  std::stable_sort(group.begin(), group.end(), [](const auto& a, const auto& b) {
    if (a.prcc.has_value() != b.prcc.has_value()) return a.prcc.has_value();
    return a.prcc && std::abs(*a.prcc) > std::abs(*b.prcc);
  });
  for (std::size_t i = 0; i < group.size(); ++i)
    if (group[i].prcc) group[i].rank = static_cast<int>(i) + 1;
}

}  // namespace

void SensitivityTally::add(const BatchRecord& record) {
  SetSums& sums = sets_[static_cast<std::size_t>(record.set - 1)];
  const SetMeasures& m = record.measures;
  if (m.runs == 0) return;
  const auto runs = static_cast<double>(m.runs);
  sums.runs += m.runs;
  sums.extinct += m.extinction.count;
  sums.minimum_sum += m.minimum_abundance->mean * runs;
  sums.final_sum += m.final_size->mean * runs;
}

std::vector<SensitivityRow> SensitivityTally::rows(const LhsSets& design) const {
  std::vector<std::size_t> kept;  // the sets with runs
  for (std::size_t s = 0; s < sets_.size(); ++s)
    if (sets_[s].runs > 0) kept.push_back(s);
  std::vector<std::vector<double>> inputs(design.varied.size());
  for (std::size_t p = 0; p < design.varied.size(); ++p)
    for (const std::size_t s : kept) inputs[p].push_back(design.values[p][s]);
  const bool enough = kept.size() >= design.varied.size() + 3;

  std::vector<SensitivityRow> rows;
  for (std::size_t m = 0; m < kRankedMeasures.size(); ++m) {
    std::vector<double> output;
    for (const std::size_t s : kept) {
      const SetSums& sums = sets_[s];
      const double total = m == 0   ? static_cast<double>(sums.extinct)
                           : m == 1 ? sums.minimum_sum
                                    : sums.final_sum;
      output.push_back(total / static_cast<double>(sums.runs));
    }
    std::vector<PartialCorrelation> correlations;
    if (enough) correlations = partial_rank_correlations(inputs, output);
    std::vector<SensitivityRow> group;
    for (std::size_t p = 0; p < design.varied.size(); ++p) {
      SensitivityRow& row = group.emplace_back();
      row.parameter = design.varied[p]->column;
      row.measure = kRankedMeasures[m];
      if (!enough) continue;
      row.prcc = correlations[p].prcc;
      row.p_value = correlations[p].p_value;
    }
    rank_within(group);
    rows.insert(rows.end(), group.begin(), group.end());
  }
  return rows;
}

}  // namespace zentrel
