#pragma once

// Partial rank correlation: how strongly an output follows one input once the other inputs'
// shares are taken out, on ranks, so any monotone relation counts and outliers weigh little.

#include <optional>
#include <span>
#include <vector>

namespace zentrel {

struct PartialCorrelation {
  std::optional<double> prcc;     // none when the input's or the output's ranks are explained
                                  // wholly by the other inputs (no variation left)
  std::optional<double> p_value;  // two-sided, t with n - 2 - k degrees of freedom; none when
                                  // the PRCC is none or there are no degrees of freedom
};

// inputs[j][i] is input j's value in sample i, output[i] the output's. Everything is replaced by
// its average rank; for each input j, the ranks of j and of the output are each regressed
// (least squares with an intercept) on the ranks of the k other inputs, and the PRCC is the
// correlation of the two residuals, with t = prcc sqrt((n - 2 - k) / (1 - prcc^2)).
std::vector<PartialCorrelation> partial_rank_correlations(
    const std::vector<std::vector<double>>& inputs, std::span<const double> output);

}  // namespace zentrel
