// The agents' storage: the budget, the order of the agents, memory handed back, and the yearly
// passes that write into it directly.

#include "model/population.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "base/errors.h"
#include "model/yearly_cycle.h"

namespace zentrel {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

AGENT agent_number(int32_t k) {
  return AGENT{k % 2 == 0 ? 'f' : 'm', static_cast<int8_t>(k % 3 == 0 ? 1 : 0), k};
}

bool same_agent(const AGENT& a, const AGENT& b) {
  return a.SEX == b.SEX && a.STATUS == b.STATUS && a.AGE == b.AGE;
}

void fill(Population& population, int32_t count) {
  for (int32_t k = 0; k < count; ++k) population.append(agent_number(k));
}

// How many pages of the agents [first, first + count) the system holds in memory now.
std::size_t resident_pages(const Population& population, int32_t first, int32_t count) {
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto begin = reinterpret_cast<std::uintptr_t>(population.data() + first) / page * page;
  const auto end = reinterpret_cast<std::uintptr_t>(population.data() + first + count);
  std::vector<unsigned char> flags((end - begin + page - 1) / page);
  if (mincore(reinterpret_cast<void*>(begin), end - begin, flags.data()) != 0) {
    ADD_FAILURE() << "mincore failed";
    return 0;
  }
  std::size_t resident = 0;
  for (unsigned char flag : flags) resident += flag & 1u;
  return resident;
}

TEST(Population, AgentsKeepTheirOrderThroughAppendsAndTruncation) {
  Population population(1'000'000);
  fill(population, 100'000);
  population.truncate(40'000);
  ASSERT_EQ(population.size(), 40'000);
  population.append(AGENT{'m', 1, -7});
  ASSERT_EQ(population.size(), 40'001);
  for (int32_t k = 0; k < 40'000; ++k) ASSERT_TRUE(same_agent(population[k], agent_number(k))) << k;
  EXPECT_TRUE(same_agent(population[40'000], AGENT{'m', 1, -7}));
  population.truncate(50'000);  // longer than the population: nothing changes
  EXPECT_EQ(population.size(), 40'001);
  population.clear();
  EXPECT_TRUE(population.empty());
}

TEST(Population, TheBudgetIsHonoured) {
  for (const int64_t budget : {int64_t{0}, int64_t{1}, int64_t{7}, int64_t{300'000}}) {
    Population population(budget);
    fill(population, static_cast<int32_t>(budget));
    EXPECT_FALSE(population.make_room_for(1)) << budget;
    EXPECT_THROW(population.require_room_for(1), OutOfMemoryError) << budget;
    try {
      population.append(agent_number(-1));
      ADD_FAILURE() << "an agent past the budget of " << budget << " was taken";
    } catch (const OutOfMemoryError& error) {
      EXPECT_STREQ(error.what(), "Out of memory");
    }
    EXPECT_EQ(population.size(), budget);
    population.truncate(0);
    EXPECT_TRUE(population.make_room_for(budget)) << budget;
    EXPECT_FALSE(population.make_room_for(budget + 1)) << budget;
  }
}

TEST(Population, ANewBudgetReleasesEveryAgent) {
  Population population(10);
  fill(population, 10);
  population.set_budget(20);
  EXPECT_TRUE(population.empty());
  fill(population, 20);
  EXPECT_THROW(population.append(agent_number(0)), OutOfMemoryError);
}

TEST(Population, DefaultBudgetIsHalfThePhysicalMemory) {
  const int64_t budget = default_agent_budget();
  const auto memory = static_cast<int64_t>(sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGESIZE);
  EXPECT_GE(budget, 1);
  EXPECT_LE(budget, std::numeric_limits<int32_t>::max());
  EXPECT_LE(budget * static_cast<int64_t>(sizeof(AGENT)), memory / 2);
}

// 8 bytes per agent, up to the page the population ends in: 4 KiB pages in the first 2 MiB,
// 2 MiB pages beyond.
TEST(Population, CostsEightBytesPerAgentUpToItsLastPage) {
  Population population(10'000'000);
  for (const int32_t size : {1, 1000, 200'000, 3'000'000}) {
    population.clear();
    fill(population, size);
    const std::size_t bytes = static_cast<std::size_t>(size) * sizeof(AGENT);
    const std::size_t page = bytes <= kHugePage ? 4096 : kHugePage;
    EXPECT_GE(population.committed_bytes(), bytes) << size;
    EXPECT_LE(population.committed_bytes(), (bytes + page - 1) / page * page) << size;
  }
}

TEST(Population, ShrinkingHandsTheMemoryBack) {
  Population population(10'000'000);
  fill(population, 3'000'000);
  ASSERT_GT(resident_pages(population, 2'000'000, 1'000'000), 0u);
  population.truncate(100'000);
  EXPECT_EQ(resident_pages(population, 500'000, 2'500'000), 0u);
  EXPECT_LE(population.committed_bytes(), kHugePage);
  for (int32_t k = 0; k < 100'000; ++k)
    ASSERT_TRUE(same_agent(population[k], agent_number(k))) << k;
  population.clear();
  EXPECT_EQ(resident_pages(population, 1000, 99'000), 0u);
  // The memory comes back as zeros and is used again.
  fill(population, 3'000'000);
  EXPECT_TRUE(same_agent(population[2'999'999], agent_number(2'999'999)));
}

// A small shrink keeps its pages, so a population whose births and deaths balance out does not
// fault the same pages in and out every year; a large one hands them back. Either way the
// population costs at most 8 bytes per agent plus 2 MiB.
TEST(Population, OnlyALargeShrinkHandsPagesBack) {
  struct Case {
    int32_t from;
    int32_t to;
    bool released;
  };
  const Case cases[] = {
      {200'000, 190'000, false},      // 80 KB of a 1.6 MB population
      {200'000, 100'000, true},       // 800 KB
      {20'000, 12'000, true},         // 64 KB exactly
      {1'500'000, 1'400'000, false},  // less than a huge page
      {1'500'000, 1'000'000, true},   // 4 MB
  };
  for (const Case& c : cases) {
    Population population(2'000'000);
    fill(population, c.from);
    const std::size_t before = population.committed_bytes();
    population.truncate(c.to);
    const std::size_t after = population.committed_bytes();
    EXPECT_EQ(after < before, c.released) << c.from << " to " << c.to;
    EXPECT_EQ(resident_pages(population, c.from - 1000, 1000) == 0, c.released)
        << c.from << " to " << c.to;
    EXPECT_LE(after, static_cast<std::size_t>(c.to) * sizeof(AGENT) + kHugePage);
  }
}

TEST(Population, AYearNeedsAtMostTwiceTheMemoryOfItsSurvivors) {
  SimulationState state;
  state.POPULATION.set_budget(10'000'000);
  state.N_INI = 1'000'000;
  state.REP_PROB = 1;  // every mature female gives birth
  state.SURV_PROB = 0.5;
  state.MAX_AGE = 100;
  state.ALPHAR = state.ALPHAS = 0;
  state.BETAR = state.BETAS = 1;
  state.MALES_AVAILABLE = "yes";
  state.generator.set_seed(3);
  STARTPOPULATION(state, state.generator);
  for (int32_t k = 0; k < state.POPULATION.size(); ++k) state.POPULATION[k].STATUS = 1;
  YearRates rates(state);
  REPRODUCTION(state, state.generator, rates);
  const std::size_t peak = state.POPULATION.committed_bytes();
  EXPECT_LE(peak, 2 * 1'000'000 * sizeof(AGENT) + kHugePage);
  SURVIVAL(state, state.generator, rates);
  const std::size_t survivors = static_cast<std::size_t>(state.POPULATIONSIZE) * sizeof(AGENT);
  EXPECT_LE(state.POPULATION.committed_bytes(), survivors + kHugePage);
}

// The generator's outputs one by one, as any other source gives them: the yearly passes then take
// their plain path instead of the generator's.
struct PlainDraws {
  Mt19937 generator;
  uint32_t next() { return generator.next(); }
};

struct YearsCase {
  const char* name;
  int32_t n_ini;
  double rep_prob;
  double surv_prob;
  int32_t max_age;
  double alpha_r;
  int64_t budget;
  const char* end;  // the error that ends the years, or ""
};

void PrintTo(const YearsCase& c, std::ostream* out) {
  *out << c.name;
}

class YearsThroughTheGenerator : public ::testing::TestWithParam<YearsCase> {
 protected:
  static std::unique_ptr<SimulationState> make_state(const YearsCase& c) {
    auto state = std::make_unique<SimulationState>();
    state->POPULATION.set_budget(c.budget);
    state->N_INI = c.n_ini;
    state->REP_PROB = c.rep_prob;
    state->SURV_PROB = c.surv_prob;
    state->MAX_AGE = c.max_age;
    state->ALPHAR = c.alpha_r;
    state->BETAR = 1;
    state->ALPHAS = 0;
    state->BETAS = 1;
    return state;
  }

  // Runs up to 60 years; returns the error message that ended them, or "".
  template <class Source>
  static std::string run_years(SimulationState& state, Source& draws,
                               std::vector<std::vector<uint64_t>>& years) {
    try {
      STARTPOPULATION(state, draws);
      YearRates rates(state);
      for (int year = 0; year < 60; ++year) {
        REPRODUCTION(state, draws, rates);
        SURVIVAL(state, draws, rates);
        std::vector<uint64_t> words;
        for (int32_t k = 0; k < state.POPULATION.size(); ++k)
          words.push_back(load_agent(&state.POPULATION[k]));
        words.push_back(is_yes(state.MALES_AVAILABLE));
        years.push_back(std::move(words));
      }
    } catch (const ModelError& error) {
      return error.what();
    }
    return "";
  }
};

// The generator's passes skip draws without branches, take births through a bit mask and write
// the young before knowing whether they are born; the plain passes do none of that. Both must
// leave the same agents in the same order after every year and take the same number of draws.
TEST_P(YearsThroughTheGenerator, MatchOutputByOutputThePlainPasses) {
  const YearsCase& c = GetParam();
  auto fast = make_state(c);
  auto plain = make_state(c);
  fast->generator.set_seed(77);
  PlainDraws plain_draws;
  plain_draws.generator.set_seed(77);
  std::vector<std::vector<uint64_t>> fast_years;
  std::vector<std::vector<uint64_t>> plain_years;
  const std::string fast_end = run_years(*fast, fast->generator, fast_years);
  const std::string plain_end = run_years(*plain, plain_draws, plain_years);
  EXPECT_EQ(fast_end, c.end);
  EXPECT_EQ(plain_end, c.end);
  ASSERT_EQ(fast_years.size(), plain_years.size());
  for (std::size_t year = 0; year < fast_years.size(); ++year)
    ASSERT_EQ(fast_years[year], plain_years[year]) << "year " << year + 1;
  EXPECT_EQ(fast->POPULATION.size(), plain->POPULATION.size());
  EXPECT_EQ(fast->generator.draws(), plain_draws.generator.draws());
  EXPECT_GT(fast->generator.draws(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Population, YearsThroughTheGenerator,
    ::testing::Values(
        YearsCase{"Small", 30, 0.9, 0.95, 10, 0.05, 10'000'000, ""},
        YearsCase{"Growing", 2000, 0.9, 0.95, 10, 1e-5, 10'000'000, ""},  // to about 180,000
        YearsCase{"DyingOut", 3000, 0.3, 0.6, 10, 0, 10'000'000, ""},
        YearsCase{"EveryBirthNoDeathBelowTheCap", 500, 1.5, 1.0, 3, 1e-4, 10'000'000, ""},
        YearsCase{"AgeCapOnly", 1000, 0.9, 1.0, 0, 0, 10'000'000, ""},
        YearsCase{"RunsIntoTheBudget", 2000, 0.9, 0.95, 10, 0, 40'000, "Out of memory"}),
    [](const ::testing::TestParamInfo<YearsCase>& info) { return info.param.name; });

}  // namespace
}  // namespace zentrel
