// State kept for every animal travels with its animal: a column that tags each animal as it
// arrives (founder, newborn or supplemented) is checked against the agents at the end of every
// year, through births, survival's compaction, harvests and supplements. The column also may not
// change a single draw: the runs with it are the runs without it.

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <vector>

#include "batch/batch_core.h"
#include "batch/parameters.h"
#include "model/animal_columns.h"
#include "model/population.h"
#include "scenario/year_set.h"

namespace zentrel {
namespace {

// What the column knows of an animal from its arrival alone: a tag given in order of arrival,
// its sex, and its age `age` at the end of year `year` (0: the run's start).
struct Tag {
  int64_t id;
  char sex;
  int32_t age;
  int year;
};

class TagColumn final : public AnimalColumn {
 public:
  explicit TagColumn(const Population& population) : population_(population) {}

  void add_founders(int32_t first, int32_t count) override {
    ASSERT_EQ(first, static_cast<int32_t>(tags.size()));
    for (int32_t i = first; i < first + count; ++i)
      tags.push_back({next_id_++, population_[i].SEX, population_[i].AGE, year});
  }
  void add_births(int32_t first, std::span<const int32_t> mothers) override {
    ASSERT_EQ(first, static_cast<int32_t>(tags.size()));
    for (std::size_t k = 0; k < mothers.size(); ++k) {
      const AGENT& mother = population_[mothers[k]];
      EXPECT_TRUE(mother.SEX == 'f' && mother.STATUS == 1) << "mother at " << mothers[k];
      if (k > 0) {
        EXPECT_LT(mothers[k - 1], mothers[k]);  // each mother has one young a year
      }
      const AGENT& young = population_[first + static_cast<int32_t>(k)];
      // Born at age 0 in this year: age 1 at its end, as if aged 0 at the end of the last.
      tags.push_back({next_id_++, young.SEX, 0, year - 1});
      ++births;
    }
  }
  void keep(std::span<const int32_t> kept) override { keep_places(tags, kept); }
  void clear() override {
    tags.clear();
    year = 0;
  }

  std::vector<Tag> tags;
  int year = 0;  // the year under way
  int64_t births = 0;

 private:
  const Population& population_;
  int64_t next_id_ = 0;
};

// Tells the column which year has begun.
class YearMark final : public YearStep {
 public:
  explicit YearMark(TagColumn& column) : column_(column) {}
  void run(YearContext& context) override { column_.year = context.year; }

 private:
  TagColumn& column_;
};

// Checks the tags against the agents at every year's end, and keeps every size.
class CheckingSink {
 public:
  CheckingSink(const SimulationState& state, const TagColumn* column)
      : state_(state), column_(column) {}

  bool start_run(int32_t) { return true; }
  void year_end(int year, int32_t size) {
    sizes.push_back(size);
    if (column_ == nullptr) return;
    const Population& population = state_.POPULATION;
    ASSERT_EQ(column_->tags.size(), static_cast<std::size_t>(population.size())) << year;
    for (int32_t i = 0; i < population.size(); ++i) {
      const Tag& tag = column_->tags[static_cast<std::size_t>(i)];
      ASSERT_EQ(population[i].SEX, tag.sex) << "year " << year << ", animal " << i;
      ASSERT_EQ(population[i].AGE, tag.age + (year - tag.year)) << "year " << year << ", " << i;
      // Animals never change places but by others leaving: the order of arrival stays.
      if (i > 0) {
        ASSERT_LT(column_->tags[static_cast<std::size_t>(i) - 1].id, tag.id);
      }
    }
    ++checked_years;
  }
  void end_run(int32_t) {}

  std::vector<int32_t> sizes;
  int64_t checked_years = 0;

 private:
  const SimulationState& state_;
  const TagColumn* column_;
};

YearSet years(const char* text) {
  return std::get<YearSet>(parse_year_set(text));
}

struct ColumnCase {
  const char* name;
  ScenarioSettings settings;
};

ScenarioSettings harvest_and_supplement() {
  ScenarioSettings s;
  s.harvest_years = years("5-95/3");
  s.harvest_females = 3;
  s.harvest_males = 2;
  s.supplement_years = years("10-90/10");
  s.supplement_females = 4;
  s.supplement_males = 2;
  s.supplement_age = 2;
  return s;
}

ScenarioSettings varying_with_catastrophes() {
  ScenarioSettings s = harvest_and_supplement();
  s.ev_smax = 0.03;
  s.ev_rmax = 0.1;
  s.catastrophe_p = 0.1;
  s.catastrophe_s = 0.6;
  return s;
}

class AnimalColumns : public ::testing::TestWithParam<ColumnCase> {
 protected:
  // Runs 20 runs of the window's initial parameters with the settings, seeded 1234.
  std::vector<int32_t> run(bool with_column, int64_t* checked_years = nullptr,
                           int64_t* births = nullptr) {
    SimulationState state;
    state.POPULATION.set_budget(1 << 20);
    int32_t runs = 0;
    read_parameters(state, runs, initial_parameter_texts());
    state.generator.set_seed(1234);
    std::unique_ptr<BatchForces> forces = batch_forces(GetParam().settings, state, 1234);
    EXPECT_NE(forces, nullptr);
    TagColumn column(state.POPULATION);
    YearMark mark(column);
    if (with_column) {
      forces->plan().columns().add(column);
      forces->plan().add(YearPoint::BeforeReproduction, mark);
    }
    CheckingSink sink(state, with_column ? &column : nullptr);
    run_batch_runs(state, 20, forces.get(), sink);
    if (checked_years != nullptr) *checked_years = sink.checked_years;
    if (births != nullptr) *births = column.births;
    return sink.sizes;
  }
};

TEST_P(AnimalColumns, EveryTagStaysWithItsAnimalAndNoDrawChanges) {
  int64_t checked_years = 0;
  int64_t births = 0;
  const std::vector<int32_t> with_column = run(true, &checked_years, &births);
  EXPECT_EQ(checked_years, 20 * MAX_YEARS);
  EXPECT_GT(births, 1000);  // the tags were put to the test
  EXPECT_EQ(with_column, run(false));
}

INSTANTIATE_TEST_SUITE_P(
    Forces, AnimalColumns,
    ::testing::Values(ColumnCase{"HarvestAndSupplement", harvest_and_supplement()},
                      ColumnCase{"VaryingWithCatastrophes", varying_with_catastrophes()}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zentrel
