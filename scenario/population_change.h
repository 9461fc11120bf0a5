#pragma once

// What harvest, supplementation and a carrying capacity do to a run's agents at the end of a
// year, after SURVIVAL has aged them: there an agent is mature (STATUS 1) exactly when its AGE is
// MIN_REP_AGE or more.

#include <cstdint>

#include "model/agent.h"
#include "model/animal_columns.h"
#include "model/population.h"
#include "scenario/scenario_stream.h"

namespace zentrel {

// Removes `count` mature agents of `sex` ('f' or 'm'), chosen at random without replacement
// (choose_without_replacement over the mature agents of that sex in population order); the others
// keep their order. With fewer, all of them go and nothing is drawn. Returns the shortfall: the
// number asked for that could not be taken. The columns, when given, keep the animals that stay.
int32_t harvest(Population& population, char sex, int32_t count, ScenarioStream& stream,
                AnimalColumns* columns = nullptr);

// Removes agents chosen at random without replacement, of any age and sex
// (choose_without_replacement over the whole population), until at most `ceiling` are left; the
// others keep their order. Draws nothing when there are no more. Returns the number removed. The
// columns, when given, keep the animals that stay.
int32_t cull_to(Population& population, int32_t ceiling, ScenarioStream& stream,
                AnimalColumns* columns = nullptr);

// Adds `count` agents of `sex` and AGE `age` behind the last one, mature when `age` is
// `mature_from` (the sex's breeding age) or more. Throws OutOfMemoryError when they do not fit
// the budget. The columns, when given, take them as founders.
void supplement(Population& population, char sex, int32_t count, int32_t age,
                AnimalColumns* columns = nullptr, int32_t mature_from = MIN_REP_AGE);

}  // namespace zentrel
