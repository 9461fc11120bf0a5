#pragma once

// The ranking of a Latin hypercube study: the PRCC of every varied parameter with each of three
// measures of the sets, the runs of all a set's replicates taken together.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "study/study_runner.h"
#include "study_input/lhs_sets.h"

namespace zentrel {

// The measures ranked, by their names in the study's table.
inline constexpr std::array<const char*, 3> kRankedMeasures{"p_extinct", "min_abundance_mean",
                                                            "final_mean"};

struct SensitivityRow {
  std::string parameter;  // its JSON key: "smax", "n_ini", ...
  std::string measure;    // one of kRankedMeasures
  std::optional<double> prcc;
  std::optional<double> p_value;
  std::optional<int> rank;  // 1 for the largest |prcc| within the measure; none without a PRCC
};

// Collects each set's runs over its replicates, batch by batch.
class SensitivityTally {
 public:
  explicit SensitivityTally(std::size_t sets) : sets_(sets) {}
  void add(const BatchRecord& record);

  // Rows grouped by measure in kRankedMeasures' order, each group by rank (ties in |prcc| keep
  // the window's row order; parameters without a PRCC last). A set without runs is left out;
  // with fewer sets left than the varied parameters + 3, a measure gets no PRCC.
  std::vector<SensitivityRow> rows(const LhsSets& design) const;

 private:
  struct SetSums {
    int64_t runs = 0;
    int64_t extinct = 0;
    double minimum_sum = 0;  // the sum over runs of the minimum abundance
    double final_sum = 0;
  };
  std::vector<SetSums> sets_;
};

}  // namespace zentrel
