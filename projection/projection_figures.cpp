/*
 * Works out a parameter set's growth figures and equilibrium size; the version taking a state only
 * scales its two maxima and passes the rates on.
 */
#include "projection/projection_figures.h"

namespace zentrel {

ProjectionFigures projection_figures(const DensityRates& rates, double n_ini) {
  ProjectionFigures figures;
  // Returning here leaves both optionals empty; a max_age of exactly 500 is still worked out, with
  // 501 classes.
  if (rates.max_age > kMostProjectedMaxAge) return figures;
  figures.growth =
      deterministic_growth(female_leslie_matrix(rates.smax, rates.rmax, rates.max_age));
  figures.n_equilibrium = det_n_equilibrium(rates, n_ini);
  return figures;
}

ProjectionFigures state_projection(const SimulationState& state, double smax_factor,
                                   double rmax_factor) {
  DensityRates rates;
  rates.smax = state.SURV_PROB * smax_factor;
  rates.alpha_s = state.ALPHAS;
  rates.beta_s = state.BETAS;
  rates.rmax = state.REP_PROB * rmax_factor;
  rates.alpha_r = state.ALPHAR;
  rates.beta_r = state.BETAR;
  rates.max_age = state.MAX_AGE;
  return projection_figures(rates, state.N_INI);
}

}  // namespace zentrel
