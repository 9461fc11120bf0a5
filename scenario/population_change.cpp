/*
 * Takes agents out of a population or adds them at its end, and tells the columns so that their
 * places still match. Both removals flag the chosen places first and then close the gaps in one
 * pass, so the order of the draws does not affect the order of those who stay. Additions go behind
 * the last agent and move no one.
 */
#include "scenario/population_change.h"

#include <vector>

#include "model/agent.h"
#include "scenario/harvest_choice.h"

namespace zentrel {

namespace {
bool is_mature(const AGENT& agent, char sex) {
  return agent.SEX == sex && agent.STATUS == 1;
}

// Closes ranks over the agents not taken, in order; the columns, when given, keep the same.
void remove_taken(Population& population, const std::vector<bool>& taken, AnimalColumns* columns) {
  const int32_t n = population.size();
  // The write index never passes i, so agents can be moved down within the same population.
  int32_t kept = 0;
  for (int32_t i = 0; i < n; ++i)
    if (!taken[static_cast<std::size_t>(i)]) population[kept++] = population[i];
  population.truncate(kept);
  if (columns != nullptr && !columns->empty()) {
    std::vector<int32_t>& places = columns->places();
    places.clear();
    // The columns get places as they were before the removal, so this runs over the old size n.
    for (int32_t i = 0; i < n; ++i)
      if (!taken[static_cast<std::size_t>(i)]) places.push_back(i);
    columns->keep(places);
  }
}
}  // namespace

int32_t harvest(Population& population, char sex, int32_t count, ScenarioStream& stream,
                AnimalColumns* columns) {
  if (count <= 0) return 0;
  const int32_t n = population.size();
  std::vector<int32_t> places;  // of the mature agents of that sex
  for (int32_t i = 0; i < n; ++i)
    if (is_mature(population[i], sex)) places.push_back(i);
  const auto mature = static_cast<int32_t>(places.size());
  std::vector<bool> taken(static_cast<std::size_t>(n), false);
  // A choice is an index into the mature list, not a place: with mature agents at 2, 5 and 7,
  // choice 1 takes place 5.
  for (const int32_t chosen : choose_without_replacement(mature, count, stream))
    taken[static_cast<std::size_t>(places[static_cast<std::size_t>(chosen)])] = true;
  remove_taken(population, taken, columns);
  return count > mature ? count - mature : 0;
}

int32_t cull_to(Population& population, int32_t ceiling, ScenarioStream& stream,
                AnimalColumns* columns) {
  const int32_t n = population.size();
  if (n <= ceiling) return 0;
  std::vector<bool> taken(static_cast<std::size_t>(n), false);
  for (const int32_t chosen : choose_without_replacement(n, n - ceiling, stream))
    taken[static_cast<std::size_t>(chosen)] = true;
  remove_taken(population, taken, columns);
  return n - ceiling;
}

void supplement(Population& population, char sex, int32_t count, int32_t age,
                AnimalColumns* columns, int32_t mature_from) {
  if (count <= 0) return;
  // Asked before the first append, so that a refusal leaves the population unchanged.
  population.require_room_for(count);
  const int8_t status = age >= mature_from ? 1 : 0;
  const int32_t first = population.size();
  for (int32_t k = 0; k < count; ++k) population.append(AGENT{sex, status, age});
  // Comes after the appends because a column may read the new agents at their places, as
  // PedigreeColumn does for SEX.
  if (columns != nullptr) columns->add_founders(first, count);
}

}  // namespace zentrel
