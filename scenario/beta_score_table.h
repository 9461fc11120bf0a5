#pragma once

// The value of a Beta(a, b) at a normal score z, g(z) = F^-1(Phi(z)) (F the Beta's distribution
// function), from a table built once per batch instead of an incomplete Beta inversion a year.
//
// Method. y(z) = logit g(z) solves the ordinary differential equation
//   y' = phi(z) / (f(g) g (1 - g)) = exp(c - z^2 / 2 + a softplus(-y) + b softplus(y)),
// f the Beta's density, softplus(v) = log(1 + e^v), the constant c fixed by the density at a
// known point. y is smooth in both tails (it grows like z^2 / (2b) above and falls like
// -z^2 / (2a) below), where g itself is not. The table holds y's Taylor polynomial of degree 5
// at each node z = -4, -3.75, ..., 4; a value is the polynomial of the nearest node
// (|z - node| <= 1/8) and g = 1 / (1 + e^-y). The polynomials come from Taylor steps of degree 9
// (series recurrences for the logistic function and the exponential, no incomplete Beta) from
// the two exact ends g(-4) and g(4) inward to 0: inward, an error made in one step shrinks in
// the next, where outward it would grow like 1 / phi(z).
//
// Bound. For a, b >= kSmallestShape (0.75) the table is within 1e-9 of the exact value
// (ibeta_inv of Phi(z)) everywhere on [-4, 4]; measured: below 1e-10 for a, b >= 2, about 6e-10
// near a or b = 0.75, smaller still for large shapes. Smaller shapes (U- and J-shaped Betas with
// a pole at 0 or 1) are not tabled: the caller keeps the exact value for them, and for |z| > 4
// (one draw in 16000).
//
// Cost: two Beta inversions and 33 Taylor steps, about 10 microseconds; the same bits on every
// x86-64 machine (plain double arithmetic, glibc's exp and log, Boost in double).

#include <array>

namespace zentrel {

class BetaScoreTable {
 public:
  static constexpr double kReach = 4.0;  // the table covers |z| <= kReach
  static constexpr double kSmallestShape = 0.75;

  // Whether a table of Beta(a, b) keeps within the bound.
  static bool suits(double a, double b) { return a >= kSmallestShape && b >= kSmallestShape; }

  // For a Beta that suits().
  BetaScoreTable(double a, double b);

  // False when the build met a number that is not finite; the table must then not be used.
  bool usable() const { return usable_; }

  // g(z) for |z| <= kReach.
  double operator()(double z) const;

 private:
  static constexpr int kNodesPerUnit = 4;
  static constexpr int kNodes = 2 * 4 * kNodesPerUnit + 1;
  static constexpr int kTerms = 6;  // degree 5

  std::array<double, kNodes * kTerms> terms_{};
  bool usable_ = true;
};

}  // namespace zentrel
