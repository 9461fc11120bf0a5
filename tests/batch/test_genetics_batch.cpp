// Genetics through a batch's years: the young it dooms are gone at the year's end and no other
// young is taken; in a small population whose founders carry only lethals, selection purges them,
// the lethals an animal carries falling far below the founders' (without selection the mean
// would stay where it began); without depression every size is the batch's without genetics.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "batch/batch_core.h"
#include "batch/parameters.h"
#include "model/animal_columns.h"
#include "scenario/gene_diversity.h"
#include "scenario/genetic_column.h"
#include "scenario/genetic_deaths.h"
#include "scenario/year_set.h"

namespace zentrel {
namespace {

// Notes, for each animal, whether genetics doomed it at birth, and its year of birth.
class DoomColumn final : public AnimalColumn {
 public:
  explicit DoomColumn(const GeneticColumn& genes) : genes_(genes) {}
  void add_founders(int32_t, int32_t count) override {
    for (int32_t k = 0; k < count; ++k) animals.push_back({false, -1, 0.0});
  }
  void add_births(int32_t first, std::span<const int32_t> mothers) override {
    for (std::size_t k = 0; k < mothers.size(); ++k) {
      const auto place = first + static_cast<int32_t>(k);
      animals.push_back({genes_.doomed(place), year, genes_.entry(place).inbreeding});
      ++born;
      doomed += genes_.doomed(place) ? 1 : 0;
      outbred_doomed += genes_.doomed(place) && genes_.entry(place).inbreeding == 0.0 ? 1 : 0;
    }
  }
  void keep(std::span<const int32_t> kept) override { keep_places(animals, kept); }
  void clear() override { animals.clear(); }

  struct Animal {
    bool doomed;
    int born;
    double inbreeding;
  };
  std::vector<Animal> animals;
  int year = 0;
  int64_t born = 0;
  int64_t doomed = 0;
  int64_t outbred_doomed = 0;

 private:
  const GeneticColumn& genes_;
};

class YearMark final : public YearStep {
 public:
  explicit YearMark(DoomColumn& column) : column_(column) {}
  void run(YearContext& context) override { column_.year = context.year; }

 private:
  DoomColumn& column_;
};

struct GeneticRuns {
  int64_t doomed_alive = 0;  // doomed young still alive at their year's end
  int64_t doomed = 0;
  int64_t born = 0;
  int64_t outbred_doomed = 0;
  double founder_lethals = 0;  // per animal, over runs, at the start
  double final_lethals = 0;    // per animal, over runs alive at the end
  int alive_runs = 0;
  double final_inbreeding = 0;
};

// `runs` runs of the window's initial parameters (an equilibrium of about 18 animals) with a
// genetic column of `shape`, seeded 99.
GeneticRuns run_genetics(const GeneticShape& shape, int32_t runs) {
  SimulationState state;
  state.POPULATION.set_budget(1 << 20);
  int32_t n_sim = 0;
  read_parameters(state, n_sim, initial_parameter_texts());
  state.generator.set_seed(99);
  YearPlan plan;
  GeneticColumn genes(shape, plan.columns(), 99);
  DoomColumn dooms(genes);
  plan.columns().add(genes);
  plan.columns().add(dooms);
  YearMark mark(dooms);
  GeneticDeathStep deaths(genes);
  plan.add(YearPoint::BeforeReproduction, mark);
  plan.add(YearPoint::AfterSurvival, deaths);
  BatchRates rates(state, plan);
  GeneticRuns out;
  for (int32_t run = 1; run <= runs; ++run) {
    STARTPOPULATION(state, state.generator);
    plan.start_run(state);
    out.founder_lethals += genetic_summary(genes).lethals_mean;
    run_years(state, state.generator, rates, plan, [&](int year, int32_t size) {
      for (const DoomColumn::Animal& animal : dooms.animals)
        if (animal.doomed && animal.born == year) ++out.doomed_alive;
      if (year == MAX_YEARS && size > 0) {
        const GeneticSummary summary = genetic_summary(genes);
        out.final_lethals += summary.lethals_mean;
        out.final_inbreeding += summary.inbreeding_mean;
        ++out.alive_runs;
      }
    });
  }
  out.founder_lethals /= runs;
  if (out.alive_runs > 0) {
    out.final_lethals /= out.alive_runs;
    out.final_inbreeding /= out.alive_runs;
  }
  out.born = dooms.born;
  out.doomed = dooms.doomed;
  out.outbred_doomed = dooms.outbred_doomed;
  return out;
}

TEST(GeneticsBatch, DoomedYoungDieInTheirFirstYearAndNoOther) {
  const GeneticRuns runs = run_genetics({.depression = 3.0}, 20);
  EXPECT_GT(runs.born, 2000);
  EXPECT_GT(runs.doomed, 100);  // a small population inbreeds: the rule was put to the test
  EXPECT_EQ(runs.doomed_alive, 0);
  EXPECT_EQ(runs.outbred_doomed, 0);
}

TEST(GeneticsBatch, SelectionPurgesLethalsInASmallPopulation) {
  // Every founder carries 6 lethals; under drift alone their mean per animal stays 6 in
  // expectation. In about 18 animals for 100 years (F near 0.9 without lethals) the homozygotes'
  // deaths take most of them.
  const GeneticRuns runs = run_genetics({.lethal_loci = 6.0}, 30);
  EXPECT_NEAR(runs.founder_lethals, 6.0, 4 * std::sqrt(6.0 / (30 * 30)));
  ASSERT_GT(runs.alive_runs, 5);
  EXPECT_LT(runs.final_lethals, 0.5 * runs.founder_lethals);
  EXPECT_GT(runs.final_inbreeding, 0.3);
}

// Every end-of-year size of 20 runs of the window's initial parameters under `settings`, seeded
// 1234.
class SizesSink {
 public:
  bool start_run(int32_t) { return true; }
  void year_end(int, int32_t size) { sizes.push_back(size); }
  void end_run(int32_t) {}
  std::vector<int32_t> sizes;
};

std::vector<int32_t> sizes_of(const ScenarioSettings& settings) {
  SimulationState state;
  state.POPULATION.set_budget(1 << 20);
  int32_t n_sim = 0;
  read_parameters(state, n_sim, initial_parameter_texts());
  state.generator.set_seed(1234);
  std::unique_ptr<BatchForces> forces = batch_forces(settings, state, 1234);
  SizesSink sink;
  run_batch_runs(state, 20, forces.get(), sink);
  return sink.sizes;
}

TEST(GeneticsBatch, WithoutDepressionNoSizeChanges) {
  // Its draws are its own stream's: the model's and the other forces' are as without it.
  ScenarioSettings settings;
  settings.capacity = 25;
  settings.harvest_years = std::get<YearSet>(parse_year_set("10-90/10"));
  settings.harvest_females = 2;
  settings.ev_smax = 0.02;
  const std::vector<int32_t> without = sizes_of(settings);
  settings.genetics = 1;
  settings.loci = 10;
  EXPECT_EQ(sizes_of(settings), without);
  // With depression the inbred young die and the sizes change.
  settings.lethal_equivalents = 6.0;
  EXPECT_NE(sizes_of(settings), without);
}

}  // namespace
}  // namespace zentrel
