/*
 * Removes the doomed young from the population and from every column alike, closing the gaps in
 * place so that the survivors keep their order.
 */
#include "scenario/genetic_deaths.h"

#include <vector>

namespace zentrel {

void GeneticDeathStep::run(YearContext& year) {
  Population& population = year.state.POPULATION;
  const int32_t n = population.size();
  std::vector<int32_t>& kept = year.columns.places();
  kept.clear();
  for (int32_t i = 0; i < n; ++i)
    if (!column_.doomed(i)) kept.push_back(i);
  if (static_cast<int32_t>(kept.size()) == n) return;
  int32_t next = 0;
  // The kept places increase, so next never passes place and no animal is overwritten before it is
  // read.
  for (const int32_t place : kept) population[next++] = population[place];
  population.truncate(next);
  year.columns.keep(kept);
  column_.spare_all();
  year.population_changed = true;
}

}  // namespace zentrel
