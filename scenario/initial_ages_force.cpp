// The starting population: the runs start from the projection's stable ages and sexes or from a
// file's counts instead of STARTPOPULATION's ages 0 to 9. The start is the batch's
// (batch/start_population.h): the force adds no step to the year, and at "uniform" it is off and
// the start is the model's.

#include <string>

#include "scenario/force.h"

namespace zentrel {

namespace {

bool acts(const ScenarioSettings& settings) {
  return settings.sets_initial_ages();
}

void add_force(ForceSetUp&) {}

// Animals older than MAX_AGE would die at the first survival without a draw: such a file is a
// mistake.
std::optional<std::string> age_problem(const ScenarioSettings& settings, int32_t max_age) {
  const StartCounts& counts = settings.initial_ages.counts;
  for (std::size_t age = 0; age < counts.females.size(); ++age)
    if (static_cast<int64_t>(age) > max_age && (counts.females[age] > 0 || counts.males[age] > 0))
      return "--initial-ages " + settings.initial_ages.text + ": age " + std::to_string(age) +
             " is above MAX_AGE (" + std::to_string(max_age) + ")";
  return std::nullopt;
}

}  // namespace

const ForceModule& initial_ages_force() {
  static const ForceModule module{
      .name = "initial_ages",
      .words = "a starting population",
      .acts = acts,
      .add = add_force,
      .age_problem = age_problem,
      .own_columns = true,
      .paragraph =
          "The start (--initial-ages): stable draws each animal's age and sex from the "
          "projection's stable distribution; a file gives exact counts by age and sex, their sum "
          "being N_INI. Either way an animal at or past its breeding age starts mature, so year 1 "
          "has births.",
      .model_section = "life_history"};
  return module;
}

}  // namespace zentrel
