/*
 * Carries a batch's scenario through its years: begin_year draws the maxima that the year's rates
 * use, and end_year changes the agents afterwards. Both take numbers from one stream and add to
 * one tally, so a replay needs the same calls in the same order.
 */
#include "scenario/scenario_year.h"

#include "scenario/catastrophe.h"
#include "scenario/population_change.h"

namespace zentrel {

ScenarioYear::ScenarioYear(const ScenarioSettings& settings, double smax, double rmax,
                           uint64_t seed)
    : settings_(settings),
      variation_(YearVariationParameters{smax, settings.ev_smax, rmax, settings.ev_rmax,
                                         settings.ev_correlation}),
      stream_(seed) {}

YearMaxima ScenarioYear::begin_year() {
  const YearValues values = variation_.draw(stream_);
  YearMaxima maxima{values.smax, values.rmax, !variation_.varies()};
  ++tally_.years;
  if (draw_catastrophe(settings_.catastrophe_p, stream_)) {
    ++tally_.catastrophe_years;
    // The factor multiplies the maximum: the rate rule maximum / (alpha N^beta + 1) is linear in
    // it, so this is the rate times the factor.
    maxima.smax *= settings_.catastrophe_s;
    maxima.rmax *= settings_.catastrophe_r;
    // Cleared even when both factors are 1, so a catastrophe year takes its rates from these
    // maxima.
    maxima.as_parameters = false;
  }
  return maxima;
}

void ScenarioYear::end_year(int year, SimulationState& state) {
  const bool harvests = settings_.harvests() && settings_.harvest_years.contains(year);
  const bool supplements = settings_.supplements() && settings_.supplement_years.contains(year);
  // An ordinary year leaves the size and MALES_AVAILABLE untouched.
  if (!harvests && !supplements) return;
  Population& population = state.POPULATION;
  if (harvests) {
    tally_.harvest_shortfall += harvest(population, 'f', settings_.harvest_females, stream_);
    tally_.harvest_shortfall += harvest(population, 'm', settings_.harvest_males, stream_);
  }
  // Supplementation follows harvest, so animals added this year cannot be taken in it.
  if (supplements) {
    supplement(population, 'f', settings_.supplement_females, settings_.supplement_age);
    supplement(population, 'm', settings_.supplement_males, settings_.supplement_age);
  }
  // Needed after either step: harvest may have removed the last mature male, and supplementation
  // may have added the first.
  state.POPULATIONSIZE = population.size();
  state.MALES_AVAILABLE = has_mature_male(population) ? "yes" : "no";
}

}  // namespace zentrel
