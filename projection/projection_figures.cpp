/*
 * Works out the growth figures, the stable distribution and the equilibrium in turn for one set of
 * rates. The order matters: the distribution needs the growth's lambda, and a stable start needs
 * the distribution. A figure that cannot be found stays empty.
 */
#include "projection/projection_figures.h"

namespace zentrel {

ProjectionFigures projection_figures(const LifeHistoryRates& rates, double n_ini,
                                     const ProjectedStart& start) {
  ProjectionFigures figures;
  const int32_t max_age = rates.density.max_age;
  if (max_age > kMostProjectedMaxAge) return figures;
  // The males' block adds no eigenvalue but 0 (age_sex_matrix.h): the female block's figures
  // are the whole matrix's.
  figures.growth = deterministic_growth(age_sex_matrix(rates).females);
  figures.stable = stable_distribution(rates, figures.growth->lambda);
  switch (start.kind) {
    case ProjectedStart::Kind::kUniform:
      figures.n_equilibrium = det_n_equilibrium(rates, expected_start(n_ini, max_age));
      break;
    case ProjectedStart::Kind::kStable:
      if (figures.stable)
        figures.n_equilibrium = det_n_equilibrium(rates, expected_start(*figures.stable, n_ini));
      break;
    case ProjectedStart::Kind::kNumbers:
      // These numbers bring their own size and first_year flag, so n_ini plays no part here.
      figures.n_equilibrium = det_n_equilibrium(rates, start.numbers);
      break;
  }
  return figures;
}

ProjectionFigures projection_figures(const DensityRates& rates, double n_ini) {
  return projection_figures(LifeHistoryRates{.density = rates}, n_ini);
}

DensityRates state_density_rates(const SimulationState& state, double smax_factor,
                                 double rmax_factor) {
  DensityRates rates;
  // The factor goes into the maximum here, so the life history's smax and rmax hand it back
  // without multiplying again.
  rates.smax = state.SURV_PROB * smax_factor;
  rates.alpha_s = state.ALPHAS;
  rates.beta_s = state.BETAS;
  rates.rmax = state.REP_PROB * rmax_factor;
  rates.alpha_r = state.ALPHAR;
  rates.beta_r = state.BETAR;
  rates.max_age = state.MAX_AGE;
  return rates;
}

}  // namespace zentrel
