#pragma once

// The ranking of a Latin hypercube study: the PRCC of every varied parameter with each measure
// the measure table lets it use (kRankedMeasures), of the sets, the runs of all a set's
// replicates taken together.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "study/measure_table.h"
#include "study/study_runner.h"
#include "study_input/lhs_sets.h"

namespace zentrel {

struct SensitivityRow {
  std::string parameter;  // its JSON key: "smax", "n_ini", ...
  std::string measure;    // the column of one of kRankedMeasures
  std::optional<double> prcc;
  std::optional<double> p_value;
  std::optional<int> rank;  // 1 for the largest |prcc| within the measure; none without a PRCC
};

// How far a measure's ranking rests on ties: the sets that share its most common value. Many
// sets at one value (every run extinct, say) have one averaged rank, and the PRCC says little
// about them.
struct MeasureTies {
  std::string measure;  // the column of one of kRankedMeasures
  double value = 0;     // the most common value over the sets (the smallest of equally common)
  int64_t tied = 0;     // the sets that have it
  int64_t sets = 0;     // the sets ranked
  bool ranked = false;  // whether there were sets enough for a PRCC

  double share() const { return sets > 0 ? static_cast<double>(tied) / sets : 0.0; }
  // More than half the sets at one value.
  bool rests_on_ties() const { return 2 * tied > sets; }
};

// The ties of `values` (a measure over the sets), the value equal only to itself.
MeasureTies measure_ties(std::string measure, const std::vector<double>& values);

// Collects each set's runs over its replicates, batch by batch.
class SensitivityTally {
 public:
  explicit SensitivityTally(std::size_t sets) : sets_(sets) {}
  void add(const BatchRecord& record);

  // Rows grouped by measure in kRankedMeasures' order, each group by rank (ties in |prcc| keep
  // the window's row order; parameters without a PRCC last). A set without runs is left out;
  // with fewer sets left than the varied parameters + 3, a measure gets no PRCC.
  std::vector<SensitivityRow> rows(const LhsSets& design) const;

  // One per measure, in kRankedMeasures' order, over the sets rows() ranks.
  std::vector<MeasureTies> ties(const LhsSets& design) const;

 private:
  struct SetSums {
    int64_t runs = 0;
    int64_t extinct = 0;
    double minimum_sum = 0;  // the sum over runs of the minimum abundance
    double final_sum = 0;
  };
  std::vector<SetSums> sets_;

  static double ranked_total(Measure m, const SetSums& sums);

  std::vector<std::size_t> sets_with_runs() const;
  // The measure `m` of each set of `kept`.
  std::vector<double> measure_values(Measure m, const std::vector<std::size_t>& kept) const;
  bool enough_sets(const LhsSets& design, std::size_t kept) const {
    return kept >= design.varied.size() + 3;
  }
};

}  // namespace zentrel
