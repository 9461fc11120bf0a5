#include "projection/projection_figures.h"

namespace zentrel {

ProjectionFigures projection_figures(const DensityRates& rates, double n_ini) {
  ProjectionFigures figures;
  if (rates.max_age > kMostProjectedMaxAge) return figures;
  figures.growth =
      deterministic_growth(female_leslie_matrix(rates.smax, rates.rmax, rates.max_age));
  figures.n_equilibrium = det_n_equilibrium(rates, n_ini);
  return figures;
}

}  // namespace zentrel
