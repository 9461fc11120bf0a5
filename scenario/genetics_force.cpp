// Genetics: every litter's father, each newborn's inbreeding F from the pedigree, inbreeding
// depression of first-year survival and neutral gene diversity, kept in a column for every animal
// (scenario/genetic_column.h). Of B2 lethal equivalents a share P is carried as recessive lethal
// alleles, the rest, b = B2 (1 - P) / 2, multiplies a young's first-year survival by exp(-b F):
// a young draws at birth whether it passes that part, and the young that fail it or are
// homozygous for a lethal die after the year's other steps. Its draws come from a stream of its
// own: ScenarioStream seeded with the second output of SplitMix64 started at the batch's seed (the
// forces' stream takes the first), so that no other draw changes.

#include <algorithm>
#include <string>
#include <vector>

#include "scenario/force.h"
#include "scenario/genetic_column.h"
#include "scenario/genetic_deaths.h"
#include "scenario/genetic_measures.h"
#include "scenario/kinship_table.h"

namespace zentrel {

namespace {

constexpr int32_t kMostLoci = 100;

bool acts(const ScenarioSettings& settings) {
  return settings.has_genetics();
}

GeneticShape shape_of(const ScenarioSettings& settings) {
  const double b2 = settings.lethal_equivalents;
  const double share = settings.lethal_share;
  // A founder's diploid genome carries B2 P lethals: B2 P / 2 in a gamete, the haploid lethal
  // equivalents, as b = B2 (1 - P) / 2 is the rest's.
  return {settings.loci, b2 * share, b2 * (1.0 - share) / 2.0};
}

uint64_t genetics_seed(uint64_t seed) {
  splitmix64(seed);  // the forces' stream's
  return seed;       // ScenarioStream takes the next output
}

void add_force(ForceSetUp& set_up) {
  auto& column = set_up.add_column<GeneticColumn>(shape_of(set_up.settings), set_up.columns(),
                                                  genetics_seed(set_up.seed));
  set_up.add_step<GeneticDeathStep>(YearPoint::AfterSurvival, column);
  GeneticHorizonStep::Sums sums{set_up.run_value(RunValue::kGeneDiversity),
                                set_up.run_value(RunValue::kGeneDiversityRetained),
                                set_up.run_value(RunValue::kInbreeding),
                                set_up.run_value(RunValue::kAlleles)};
  auto& horizon = set_up.add_step<GeneticHorizonStep>(YearPoint::AfterSurvival, column, sums);
  set_up.add_step<GeneticYearStep>(YearPoint::AfterSurvival, column, set_up.genetic_years());
  set_up.add_step<GeneticStartStep>(YearPoint::BeforeReproduction, column, horizon,
                                    set_up.genetic_years());
}

std::optional<std::string> problem(const ScenarioSettings& settings, double, double) {
  if (settings.loci < 0 || settings.loci > kMostLoci)
    return "--loci needs a whole number from 1 to " + std::to_string(kMostLoci) + ", not " +
           std::to_string(settings.loci);
  return std::nullopt;
}

// The most animals whose kinship table fits the memory left, by halving: each look at the room
// reads the system's limits.
int64_t most_animals_in_memory(const MemoryRoom& room) {
  int64_t low = 0;
  int64_t high = int64_t{1} << 30;
  while (low < high) {
    const int64_t middle = low + (high - low + 1) / 2;
    if (room.fits(KinshipTable::bytes_for(middle)))
      low = middle;
    else
      high = middle - 1;
  }
  return low;
}

// The kinship table must hold the most animals a year can have: at most one young for each
// animal alive, on top of N_INI in the first year and of K after it. Without a ceiling a growing
// population's table may still outgrow the memory, and the batch then ends out of memory.
std::optional<std::string> start_problem(const ScenarioSettings& settings, int32_t n_ini) {
  const int64_t alive = std::max<int64_t>(n_ini, settings.capacity);
  const int64_t peak = 2 * alive;
  const MemoryRoom& room = system_memory_room();
  if (room.fits(KinshipTable::bytes_for(peak))) return std::nullopt;
  const int64_t most = most_animals_in_memory(room);
  const std::string option =
      settings.capacity >= n_ini && settings.capacity > 0 ? "--k" : "--n-ini";
  return "--genetics: the kinship table of up to " + std::to_string(peak) + " animals (twice " +
         option + " " + std::to_string(alive) +
         ") does not fit in the memory left, which holds one of at most " + std::to_string(most) +
         " animals: " + option + " may be at most " + std::to_string(most / 2);
}

std::vector<std::string> idle(const ScenarioSettings& settings) {
  if (settings.lethal_share > 0.0 && settings.lethal_equivalents == 0.0)
    return {"--lethal-share does nothing while --lethal-equivalents is 0"};
  return {};
}

}  // namespace

const ForceModule& genetics_force() {
  static const ForceModule module{
      .name = "genetics",
      .words = "genetics",
      .acts = acts,
      .add = add_force,
      .problem = problem,
      .start_problem = start_problem,
      .idle = idle,
      .own_columns = true,
      .paragraph =
          "Genetics (--genetics, --lethal-equivalents, --lethal-share, --loci): each litter's "
          "father is drawn among the males that may sire that year; a newborn's inbreeding F is "
          "the kinship of its parents, exact from the pedigree. Of B2 lethal equivalents, the part "
          "not carried as lethal alleles multiplies first-year survival by exp(-b F), b = B2 (1 - "
          "P) / 2; the lethal alleles pass by Mendel's rules, and a young homozygous for one dies "
          "in its first year. These deaths come after the year's other steps."};
  return module;
}

}  // namespace zentrel
