#pragma once

// The projection matrix of the life history by age and sex, at low density (the maxima
// themselves), with the conventions of leslie.h: the classes are the ages 1 to MAX_AGE + 1 at
// the start of a year, females first, then males. A female of age x at or past her breeding age
// has R(x) times the mean litter young; a young is male with probability P and lives to the next
// census with its sex's survival at AGE 0. An animal of age x <= MAX_AGE reaches x + 1 with its
// sex's survival at x.
//
// Births come from mothers alone, so the matrix is [[F, 0], [M, S_m]], block triangular: its
// eigenvalues are those of the female block F and of the males' block S_m, which holds survival
// alone, below its diagonal, so that all of its own are 0. The dominant eigenvalue is then the
// female block's, whose figures deterministic_growth gives. A mature male is needed for births in
// the model; the matrix takes one to be there for every mother.

#include <optional>
#include <vector>

#include "projection/leslie.h"
#include "projection/life_history_rates.h"

namespace zentrel {

struct AgeSexMatrix {
  LeslieMatrix females;               // the female block: daughters and female survival
  std::vector<double> sons;           // sons at the next census per female of class i
  std::vector<double> male_survival;  // from male class i to i + 1 (one entry fewer)

  int size() const { return 2 * females.size(); }
  std::vector<double> dense() const;  // row by row, size() x size(), females first
};

AgeSexMatrix age_sex_matrix(const LifeHistoryRates& rates);

// Shares by AGE (index 0 to MAX_AGE + 1; none at AGE 0, which no one has at a census).
struct AgeSexDistribution {
  std::vector<double> females;
  std::vector<double> males;
};

// The stable age-and-sex distribution at the dominant eigenvalue `lambda`: the matrix's right
// eigenvector, whose shares sum to 1. With l(x) a sex's survival from birth to age x, it holds
// (1 - P) l_f(x) lambda^-x females and P l_m(x) lambda^-x males of age x. None when lambda is not
// above 0 or no one lives to age 1.
std::optional<AgeSexDistribution> stable_distribution(const LifeHistoryRates& rates, double lambda);

}  // namespace zentrel
