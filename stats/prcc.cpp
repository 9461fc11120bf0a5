/*
 * Measures how strongly each input moves with the output once the other inputs are accounted for.
 * All values become ranks first; then, for each input, both it and the output are fitted on the
 * remaining inputs, and what the fits leave over is correlated and tested.
 */
#include "stats/prcc.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>

#include "stats/ranks.h"
#include "stats/student_t.h"

namespace zentrel {

namespace {

Eigen::VectorXd ranks_of(std::span<const double> values) {
  const std::vector<double> ranks = average_ranks(values);
  // The Map only views the local vector; returning a VectorXd copies the ranks before that vector
  // is destroyed.
  return Eigen::Map<const Eigen::VectorXd>(ranks.data(), static_cast<Eigen::Index>(ranks.size()));
}

// What is left of `v` after its least-squares fit on the columns of `basis`.
Eigen::VectorXd residual(const Eigen::ColPivHouseholderQR<Eigen::MatrixXd>& basis,
                         const Eigen::MatrixXd& basis_matrix, const Eigen::VectorXd& v) {
  return v - basis_matrix * basis.solve(v);
}

}  // namespace

std::vector<PartialCorrelation> partial_rank_correlations(
    const std::vector<std::vector<double>>& inputs, std::span<const double> output) {
  const auto n = static_cast<Eigen::Index>(output.size());
  const auto k = static_cast<Eigen::Index>(inputs.size());
  Eigen::MatrixXd ranks(n, k);
  for (Eigen::Index j = 0; j < k; ++j) ranks.col(j) = ranks_of(inputs[j]);
  const Eigen::VectorXd output_ranks = ranks_of(output);
  // Ranks never spread more than n; a residual this small is rounding, not variation.
  const double negligible = 1e-9 * static_cast<double>(n) * static_cast<double>(n);

  std::vector<PartialCorrelation> results;
  for (Eigen::Index j = 0; j < k; ++j) {
    Eigen::MatrixXd basis_matrix(n, k);  // the intercept and the other inputs
    basis_matrix.col(0).setOnes();
    // Column 0 holds the intercept, so the k - 1 other inputs fill columns 1 to k - 1.
    for (Eigen::Index other = 0, column = 1; other < k; ++other)
      if (other != j) basis_matrix.col(column++) = ranks.col(other);
    const Eigen::ColPivHouseholderQR<Eigen::MatrixXd> basis(basis_matrix);
    const Eigen::VectorXd input_rest = residual(basis, basis_matrix, ranks.col(j));
    const Eigen::VectorXd output_rest = residual(basis, basis_matrix, output_ranks);
    const double input_ss = input_rest.squaredNorm();
    const double output_ss = output_rest.squaredNorm();

    PartialCorrelation& result = results.emplace_back();
    // A constant input, or one whose ranks the others reproduce, has nothing left to correlate;
    // its entry keeps its default members.
    if (input_ss <= negligible || output_ss <= negligible) continue;
    // The intercept in the basis gives both residuals mean zero, so this quotient is their
    // correlation without centring. The clamp removes rounding past 1.
    const double r =
        std::clamp(input_rest.dot(output_rest) / std::sqrt(input_ss * output_ss), -1.0, 1.0);
    result.prcc = r;
    const double degrees = static_cast<double>(n - 2 - (k - 1));
    // With too few samples the correlation is kept but the p-value stays at its default.
    if (degrees <= 0) continue;
    // An r of exactly 1 or -1 would divide by zero. With n = 15 and k = 2 there are 12 degrees,
    // and r = 0.5 gives t = 0.5 * sqrt(12 / 0.75) = 2.
    result.p_value = std::abs(r) == 1.0
                         ? 0.0
                         : two_sided_t_p_value(r * std::sqrt(degrees / (1.0 - r * r)), degrees);
  }
  return results;
}

}  // namespace zentrel
