#pragma once

// The female Leslie matrix of the model's year and the growth figures it gives.
//
// The model's year (model/yearly_cycle.h), as the matrix follows it:
// - A year is REPRODUCTION then SURVIVAL; the census is the population at the start of a year.
// - REPRODUCTION: every mature female (STATUS 1) has one young with probability R(N), N the size
//   at the start of the year; the young's sex is female with probability exactly 1/2. There are
//   births only with two animals or more and a mature male, which the last SURVIVAL noted.
// - SURVIVAL: N is the size after the births, newborns included. Every animal of AGE <= MAX_AGE
//   survives with probability S(N); older ones die without a draw. Survivors age by one; from
//   AGE 3 (MIN_REP_AGE) after that step they are mature. Newborns (AGE 0) face survival in their
//   own year, so a newborn starts its next year at AGE 1.
// - So every animal born in a run is mature exactly when its AGE at the start of a year is 3 or
//   more, the oldest at a start of year are MAX_AGE + 1 (they breed once more, then die), and a
//   female of age x at the start of a year has had x survivals since her birth.
// - The initial animals (ages 0 to 9, STATUS 0) are all immature in year 1: no births that year.
//
// The classes are the ages 1 to MAX_AGE + 1 at the start of a year; class i holds age i + 1. A
// female of age x >= 3 gives R/2 daughters, each of which lives to the next census with
// probability S; a female of age x <= MAX_AGE reaches age x + 1 with probability S. Daughters per
// female by age, l_x m_x = (R/2) S^x for x = 3 to MAX_AGE + 1.

#include <cstdint>
#include <optional>
#include <vector>

namespace zentrel {

struct LeslieMatrix {
  std::vector<double> fertility;  // first row: daughters at the next census per female of class i
  std::vector<double> survival;   // below the diagonal: from class i to i + 1 (one entry fewer)

  int size() const { return static_cast<int>(fertility.size()); }
  std::vector<double> dense() const;  // row by row, size() x size()
};

// The model's female matrix for survival `s` and reproduction `r`, each taken as a probability in
// [0, 1] (the model's draws make a rate above 1 certain and one below 0 impossible), with
// max(MAX_AGE + 1, 0) classes.
LeslieMatrix female_leslie_matrix(double s, double r, int32_t max_age);

struct DeterministicGrowth {
  double lambda = 0.0;                    // dominant eigenvalue; 0 when nothing is ever born
  std::optional<double> r;                // ln lambda; none when lambda is 0
  double r0 = 0.0;                        // net reproductive rate, sum of l_x m_x
  std::optional<double> generation_time;  // none when lambda is 0
};

// lambda: the eigenvalue of largest real part among Eigen's eigenvalues of the matrix (for a
// non-negative matrix that is the largest modulus of its eigenvalues, real and non-negative), then
// refined by Newton's method on the Euler-Lotka equation sum_x l_x m_x lambda^-x = 1, which lambda
// solves. R0 = sum_x l_x m_x with x the class's age (i + 1). The generation time is the mean age of
// the mothers of the newborns in the stable population, T = sum_x x l_x m_x lambda^-x (Caswell,
// Matrix Population Models, 2001): the Euler-Lotka weights sum to 1, so it needs
// no case of its own at lambda = 1, where it is the mean age of the mothers in a cohort.
DeterministicGrowth deterministic_growth(const LeslieMatrix& matrix);

}  // namespace zentrel
