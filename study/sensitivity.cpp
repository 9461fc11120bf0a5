#include "study/sensitivity.h"

#include <algorithm>
#include <cmath>

#include "batch/parameter_table.h"
#include "stats/prcc.h"
#include "study/measure_columns.h"

namespace zentrel {

namespace {

// Sorts by falling |prcc| with missing values last, so the place in the group is the rank: 0.3,
// none, -0.8 become -0.8 (rank 1), 0.3 (rank 2), none (no rank). Equal |prcc| still get
// consecutive ranks.
void rank_within(std::vector<SensitivityRow>& group) {
  std::stable_sort(group.begin(), group.end(), [](const auto& a, const auto& b) {
    if (a.prcc.has_value() != b.prcc.has_value()) return a.prcc.has_value();
    return a.prcc && std::abs(*a.prcc) > std::abs(*b.prcc);
  });
  for (std::size_t i = 0; i < group.size(); ++i)
    if (group[i].prcc) group[i].rank = static_cast<int>(i) + 1;
}

}  // namespace

// The measures whose sum over a set's runs SetSums keeps: the only ones the ranking can use.
constexpr bool summed_per_set(Measure m) {
  return m == Measure::kExtinction || m == Measure::kMinimumAbundance || m == Measure::kFinalMean;
}
static_assert(std::all_of(kRankedMeasures.begin(), kRankedMeasures.end(), summed_per_set),
              "a ranked measure needs its sum over a set's runs");

double SensitivityTally::ranked_total(Measure m, const SetSums& sums) {
  if (m == Measure::kExtinction) return static_cast<double>(sums.extinct);
  return m == Measure::kMinimumAbundance ? sums.minimum_sum : sums.final_sum;
}

MeasureTies measure_ties(std::string measure, const std::vector<double>& values) {
  MeasureTies ties;
  ties.measure = std::move(measure);
  ties.sets = static_cast<int64_t>(values.size());
  std::vector<double> sorted = values;
  std::sort(sorted.begin(), sorted.end());
  for (std::size_t start = 0; start < sorted.size();) {
    std::size_t end = start;
    while (end < sorted.size() && sorted[end] == sorted[start]) ++end;
    // Strictly greater, so an equally long later group does not replace a smaller value: 1, 0, 1,
    // 0, 5 gives value 0 with 2 tied.
    if (static_cast<int64_t>(end - start) > ties.tied) {
      ties.tied = static_cast<int64_t>(end - start);
      ties.value = sorted[start];
    }
    start = end;
  }
  return ties;
}

std::vector<std::size_t> SensitivityTally::sets_with_runs() const {
  std::vector<std::size_t> kept;
  for (std::size_t s = 0; s < sets_.size(); ++s)
    if (sets_[s].runs > 0) kept.push_back(s);
  return kept;
}

std::vector<double> SensitivityTally::measure_values(Measure m,
                                                     const std::vector<std::size_t>& kept) const {
  std::vector<double> values;
  for (const std::size_t s : kept) {
    const SetSums& sums = sets_[s];
    values.push_back(ranked_total(m, sums) / static_cast<double>(sums.runs));
  }
  return values;
}

std::vector<MeasureTies> SensitivityTally::ties(const LhsSets& design) const {
  const std::vector<std::size_t> kept = sets_with_runs();
  std::vector<MeasureTies> result;
  for (const Measure m : kRankedMeasures) {
    result.push_back(measure_ties(measure_column(m), measure_values(m, kept)));
    result.back().ranked = enough_sets(design, kept.size());
  }
  return result;
}

void SensitivityTally::add(const BatchRecord& record) {
  SetSums& sums = sets_[static_cast<std::size_t>(record.set - 1)];
  const SetMeasures& m = record.measures;
  // A batch without runs leaves before its optional measures are dereferenced.
  if (m.runs == 0) return;
  const auto runs = static_cast<double>(m.runs);
  sums.runs += m.runs;
  sums.extinct += m.extinction.count;
  // Mean times runs gives back the batch's sum: means 10 over 2 runs and 40 over 1 run add to 60,
  // so the set's mean is 20, not 25.
  sums.minimum_sum += m.minimum_abundance->mean * runs;
  sums.final_sum += m.final_size->mean * runs;
}

std::vector<SensitivityRow> SensitivityTally::rows(const LhsSets& design) const {
  const std::vector<std::size_t> kept = sets_with_runs();
  std::vector<std::vector<double>> inputs(design.varied.size());
  for (std::size_t p = 0; p < design.varied.size(); ++p)
    for (const std::size_t s : kept) inputs[p].push_back(design.values[p][s]);
  const bool enough = enough_sets(design, kept.size());

  std::vector<SensitivityRow> rows;
  for (const Measure m : kRankedMeasures) {
    const std::vector<double> output = measure_values(m, kept);
    std::vector<PartialCorrelation> correlations;
    if (enough) correlations = partial_rank_correlations(inputs, output);
    std::vector<SensitivityRow> group;
    for (std::size_t p = 0; p < design.varied.size(); ++p) {
      SensitivityRow& row = group.emplace_back();
      row.parameter = design.varied[p]->column;
      row.measure = measure_column(m);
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
