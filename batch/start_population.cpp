#include "batch/start_population.h"

#include <cmath>
#include <string>

#include "base/errors.h"
#include "batch/life_history.h"
#include "projection/projection_figures.h"

namespace zentrel {

namespace {

constexpr long double kTwo32 = 4294967296.0L;

AGENT animal(char sex, int32_t age, const ScenarioSettings& settings) {
  const int32_t breeding_age =
      sex == 'f' ? settings.breeding_age_females : settings.breeding_age_males;
  return AGENT{sex, static_cast<int8_t>(age >= breeding_age ? 1 : 0), age};
}

StartTable counted_start(const ScenarioSettings& settings) {
  StartTable table;
  table.kind = StartTable::Kind::kCounts;
  const StartCounts& counts = settings.initial_ages.counts;
  for (const auto& [sex, numbers] : {std::pair{'f', &counts.females}, {'m', &counts.males}})
    for (std::size_t age = 0; age < numbers->size(); ++age)
      if ((*numbers)[age] > 0)
        table.groups.push_back({animal(sex, static_cast<int32_t>(age), settings), (*numbers)[age]});
  return table;
}

StartTable stable_start(const SimulationState& parameters, const ScenarioSettings& settings) {
  if (parameters.MAX_AGE > kMostProjectedMaxAge)
    throw ModelError("--initial-ages stable needs MAX_AGE at most " +
                     std::to_string(kMostProjectedMaxAge));
  const LifeHistoryRates rates = life_history_rates(parameters, settings);
  const DeterministicGrowth growth = deterministic_growth(age_sex_matrix(rates).females);
  const auto stable = stable_distribution(rates, growth.lambda);
  if (!stable)
    throw ModelError(
        "--initial-ages stable: the projection has no stable distribution "
        "(no daughter is ever born)");
  StartTable table;
  table.kind = StartTable::Kind::kStable;
  // Summed in long double and closed at 2^32, so that every draw chooses a class.
  long double sum = 0.0L;
  for (const auto& [sex, shares] : {std::pair{'f', &stable->females}, {'m', &stable->males}})
    for (std::size_t age = 1; age < shares->size(); ++age) {
      sum += (*shares)[age];
      table.classes.push_back(animal(sex, static_cast<int32_t>(age), settings));
      table.below.push_back(static_cast<uint64_t>(std::llround(std::min(sum, 1.0L) * kTwo32)));
    }
  table.below.back() = uint64_t{1} << 32;
  return table;
}

}  // namespace

void set_start_size(SimulationState& simulation, const ScenarioSettings& settings) {
  if (settings.initial_ages.is_file())
    simulation.N_INI = static_cast<int32_t>(settings.initial_ages.counts.total());
}

StartTable start_table(const SimulationState& parameters, const ScenarioSettings& settings) {
  if (settings.initial_ages.is_stable()) return stable_start(parameters, settings);
  if (settings.initial_ages.is_file()) return counted_start(settings);
  return {};
}

}  // namespace zentrel
