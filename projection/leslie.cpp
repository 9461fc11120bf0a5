/*
 * Builds an age-classed matrix for females and derives growth measures from it.
 * deterministic_growth() first reduces the matrix to net maternity, whose sum is r0, then takes
 * the largest eigenvalue as a first lambda and refines it on the Euler-Lotka equation. The log
 * growth rate and the generation time follow from that lambda, so they are set only when it is
 * above 0.
 */
#include "projection/leslie.h"

#include <Eigen/Eigenvalues>
#include <algorithm>
#include <cmath>

namespace zentrel {

namespace {
double probability(double p) {
  return std::clamp(p, 0.0, 1.0);
}

// l_x m_x for x = 1, 2, ...: the class's fertility times the survival to reach it.
std::vector<double> net_maternity(const LeslieMatrix& matrix) {
  std::vector<double> net(matrix.fertility.size());
  double survivorship = 1.0;
  for (std::size_t i = 0; i < net.size(); ++i) {
    net[i] = matrix.fertility[i] * survivorship;
    // Survival has one entry fewer than fertility. Survival 0.5 throughout with fertilities 0, 0,
    // 0.25, 0.25 gives 0, 0, 0.0625, 0.03125.
    if (i < matrix.survival.size()) survivorship *= matrix.survival[i];
  }
  return net;
}

// sum_x l_x m_x lambda^-x - 1 and its derivative in lambda.
struct EulerLotka {
  double value;
  double slope;
};
EulerLotka euler_lotka(const std::vector<double>& net, double lambda) {
  EulerLotka e{-1.0, 0.0};
  double power = 1.0;  // lambda^-x
  for (std::size_t i = 0; i < net.size(); ++i) {
    power /= lambda;
    const double x = static_cast<double>(i + 1);
    e.value += net[i] * power;
    e.slope -= x * net[i] * power / lambda;
  }
  return e;
}

double dominant_eigenvalue(const LeslieMatrix& matrix) {
  const int n = matrix.size();
  const std::vector<double> dense = matrix.dense();
  Eigen::MatrixXd m(n, n);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) m(i, j) = dense[static_cast<std::size_t>(i) * n + j];
  // The false skips the eigenvectors, which are not needed. A matrix without negative entries has
  // a real eigenvalue that no other exceeds in size, so comparing real parts finds it.
  const Eigen::EigenSolver<Eigen::MatrixXd> solver(m, false);
  double largest = 0.0;
  for (int k = 0; k < n; ++k) largest = std::max(largest, solver.eigenvalues()[k].real());
  return largest;
}
}  // namespace

std::vector<double> LeslieMatrix::dense() const {
  const auto n = static_cast<std::size_t>(size());
  std::vector<double> out(n * n, 0.0);
  // Stored row by row: fertility fills the first row, survival the diagonal just below the main
  // one.
  for (std::size_t j = 0; j < n; ++j) out[j] = fertility[j];
  for (std::size_t i = 0; i < survival.size(); ++i) out[(i + 1) * n + i] = survival[i];
  return out;
}

LeslieMatrix female_leslie_matrix(double s, double r, int32_t max_age) {
  const double survival = probability(s);
  // Half of the births are daughters; the fertility below also includes their first year's
  // survival. For s 0.5 and r 1 it is 0.25 from age 3 on.
  const double daughters = probability(r) / 2.0;
  // A max_age below 0 gives an empty matrix.
  const int classes = std::max(max_age + 1, 0);
  LeslieMatrix matrix;
  for (int i = 0; i < classes; ++i) {
    const int age = i + 1;
    matrix.fertility.push_back(age >= 3 ? daughters * survival : 0.0);
    if (i + 1 < classes) matrix.survival.push_back(survival);
  }
  return matrix;
}

DeterministicGrowth deterministic_growth(const LeslieMatrix& matrix) {
  DeterministicGrowth growth;
  const std::vector<double> net = net_maternity(matrix);
  for (const double c : net) growth.r0 += c;
  // Without l_x m_x the matrix is nilpotent: every eigenvalue is 0.
  if (!(growth.r0 > 0.0)) return growth;
  double lambda = dominant_eigenvalue(matrix);
  // Newton's steps on the Euler-Lotka equation, kept while they bring its value nearer to 0.
  for (int step = 0; step < 4 && lambda > 0.0; ++step) {
    const EulerLotka at = euler_lotka(net, lambda);
    const double next = lambda - at.value / at.slope;
    // The negated comparisons also stop on NaN, so lambda keeps its last good value.
    if (!(next > 0.0) || !(std::abs(euler_lotka(net, next).value) < std::abs(at.value))) break;
    lambda = next;
  }
  growth.lambda = lambda;
  // Leaves before the logarithm and the divisions by lambda.
  if (!(lambda > 0.0)) return growth;
  growth.r = std::log(lambda);
  double mean_age = 0.0;
  double power = 1.0;
  for (std::size_t i = 0; i < net.size(); ++i) {
    power /= lambda;
    // At the root the weights sum to 1, so the sum is already the mean age and needs no division.
    mean_age += static_cast<double>(i + 1) * net[i] * power;
  }
  growth.generation_time = mean_age;
  return growth;
}

}  // namespace zentrel
