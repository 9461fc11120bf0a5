// zentrel-batch's pedigree file: every animal of the first runs with its parents and F. F is
// checked against a kinship computed here from the file's own mother and father columns, the
// parents against their sexes and lives, the rows against the sizes of the results file; and the
// results file is the same with the pedigree as without it. Its refusals and a failed write are
// in test_pedigree_checks_cli.cpp.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/csv_table.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

using testing::CommandResult;
using testing::CsvRow;
using testing::parse_csv;
using testing::read_file;
using testing::run_command;
using testing::TempDir;

struct Animal {
  int run = 0;
  long id = 0;
  char sex = '?';
  long mother = -1;  // -1: empty in the file
  long father = -1;
  int born = 0;
  int died = -1;
  double f = 0.0;
};

long id_or_none(const std::string& text) {
  return text.empty() ? -1 : std::stol(text);
}

std::vector<Animal> read_pedigree(const std::string& path) {
  std::vector<std::string> header;
  std::vector<Animal> animals;
  for (const CsvRow& row : parse_csv(read_file(path), &header)) {
    animals.push_back({std::stoi(row.at("run")), std::stol(row.at("id")), row.at("sex").at(0),
                       id_or_none(row.at("mother")), id_or_none(row.at("father")),
                       std::stoi(row.at("year_of_birth")),
                       static_cast<int>(id_or_none(row.at("year_of_death"))),
                       std::stod(row.at("F"))});
  }
  EXPECT_EQ(header, (std::vector<std::string>{"run", "id", "sex", "mother", "father",
                                              "year_of_birth", "year_of_death", "F"}));
  return animals;
}

// The kinship of two animals of one run from their parents alone: an animal's with itself is
// (1 + F) / 2, with F its parents' kinship; two others' is the mean of the later-born one's
// parents' kinships with the other; founders and unknown fathers are unrelated to all.
class Kinship {
 public:
  explicit Kinship(const std::map<long, Animal>& animals) : animals_(animals) {}

  double of(long a, long b) {
    if (a < 0 || b < 0) return 0.0;
    if (a > b) std::swap(a, b);
    const auto known = memo_.find({a, b});
    if (known != memo_.end()) return known->second;
    const Animal& later = animals_.at(b);
    double value = 0.0;
    if (a == b)
      value = (1.0 + inbreeding(a)) / 2.0;
    else if (later.mother >= 0)  // parents are born before their young, so have smaller ids
      value = (of(later.mother, a) + of(later.father, a)) / 2.0;
    memo_[{a, b}] = value;
    return value;
  }
  double inbreeding(long id) {
    const Animal& animal = animals_.at(id);
    return of(animal.mother, animal.father);
  }

 private:
  const std::map<long, Animal>& animals_;
  std::map<std::pair<long, long>, double> memo_;
};

std::map<long, Animal> by_id(const std::vector<Animal>& animals) {
  std::map<long, Animal> map;
  for (const Animal& animal : animals)
    EXPECT_TRUE(map.emplace(animal.id, animal).second) << animal.id;
  return map;
}

// The sizes of run `run` by year, from the results file's run lines "RUN YEAR SIZE".
std::map<int, int> run_sizes(const std::string& results, int run) {
  std::map<int, int> sizes;
  std::istringstream lines(results);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    int r = 0, year = 0, size = 0;
    std::string rest;
    if (words >> r >> year >> size && !(words >> rest) && r == run) sizes[year] = size;
  }
  return sizes;
}

// A small population, inbred within a few years: eight founders, a ceiling of 12.
const std::vector<std::string> kSmallRun = {"--seed", "11", "--n-ini", "8", "--years", "15",
                                            "--k",    "12", "--n-sim", "1", "--quiet"};

std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

CommandResult run_batch(const TempDir& dir, const std::vector<std::string>& args) {
  return run_command(ZENTREL_BATCH_EXE, dir.path(), args);
}

TEST(PedigreeFile, FIsTheKinshipOfTheParentsFromTheFileItself) {
  TempDir dir;
  const CommandResult result = run_batch(dir, with(kSmallRun, {"--pedigree", "p.csv"}));
  ASSERT_EQ(result.exit_status, 0) << result.err;
  const std::map<long, Animal> animals = by_id(read_pedigree(dir.file("p.csv")));
  Kinship kinship(animals);
  int inbred = 0;
  for (const auto& [id, animal] : animals) {
    EXPECT_NEAR(animal.f, kinship.inbreeding(id), 1e-12) << "id " << id;
    if (animal.f > 0.0) ++inbred;
  }
  EXPECT_GE(inbred, 5) << "the run is to breed close kin";
}

TEST(PedigreeFile, MothersAreFemalesAndFathersMalesAliveAtTheBirth) {
  TempDir dir;
  const CommandResult result = run_batch(dir, with(kSmallRun, {"--pedigree", "p.csv"}));
  ASSERT_EQ(result.exit_status, 0) << result.err;
  const std::map<long, Animal> animals = by_id(read_pedigree(dir.file("p.csv")));
  int births = 0;
  for (const auto& [id, animal] : animals) {
    if (animal.mother < 0) {
      EXPECT_EQ(animal.father, -1) << id;
      continue;
    }
    ++births;
    for (const auto& [parent, sex] :
         {std::pair{animal.mother, 'f'}, std::pair{animal.father, 'm'}}) {
      if (parent < 0) continue;
      const Animal& p = animals.at(parent);
      EXPECT_EQ(p.sex, sex) << id;
      EXPECT_LT(p.born, animal.born) << id;
      // Dying in the year of the birth is after it: the year's survival follows its births.
      EXPECT_TRUE(p.died < 0 || p.died >= animal.born) << id;
    }
    EXPECT_TRUE(animal.died < 0 || animal.died >= animal.born) << id;
  }
  EXPECT_GT(births, 0);
}

struct RowCase {
  std::string name;
  std::vector<std::string> more;
  int founders;    // born in year 0
  int added_year;  // supplemented founders arrive that year ...
  int added;       // ... so many
};

class PedigreeRows : public ::testing::TestWithParam<RowCase> {};

// The rows are the founders and the births: each year's animals alive at its end, by the file,
// are the size the results file gives that year.
TEST_P(PedigreeRows, AreTheFoundersAndTheBirthsAndGiveTheYearsSizes) {
  const RowCase& c = GetParam();
  TempDir dir;
  const CommandResult result =
      run_batch(dir, with(with(kSmallRun, {"--pedigree", "p.csv"}), c.more));
  ASSERT_EQ(result.exit_status, 0) << result.err;
  const std::vector<Animal> animals = read_pedigree(dir.file("p.csv"));
  int founders = 0, added = 0, births = 0;
  for (const Animal& animal : animals) {
    EXPECT_EQ(animal.run, 1);
    if (animal.mother >= 0)
      ++births;
    else if (animal.born == 0)
      ++founders;
    else if (animal.born == c.added_year)
      ++added;
    else
      ADD_FAILURE() << "a founder of year " << animal.born;
  }
  EXPECT_EQ(founders, c.founders);
  EXPECT_EQ(added, c.added);
  EXPECT_GT(births, 0);
  EXPECT_EQ(static_cast<int>(animals.size()), founders + added + births);
  const std::map<int, int> sizes = run_sizes(read_file(dir.file("output.txt")), 1);
  ASSERT_EQ(sizes.size(), 15u);
  for (const auto& [year, size] : sizes) {
    int alive = 0;
    for (const Animal& animal : animals)
      if (animal.born <= year && (animal.died < 0 || animal.died > year)) ++alive;
    EXPECT_EQ(alive, size) << "year " << year;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PedigreeRows,
    ::testing::Values(
        RowCase{"plain", {}, 8, -1, 0},
        RowCase{"supplemented",
                {"--supplement-years", "4", "--supplement-females", "2", "--supplement-males", "1"},
                8,
                4,
                3},
        RowCase{"harvested", {"--harvest-years", "3-6", "--harvest-females", "1"}, 8, -1, 0},
        RowCase{"lethals", {"--lethal-equivalents", "6", "--lethal-share", "0.5"}, 8, -1, 0}),
    [](const auto& info) { return info.param.name; });

struct ResultsCase {
  std::string name;
  std::vector<std::string> more;
};

class PedigreeLeavesResults : public ::testing::TestWithParam<ResultsCase> {};

// The pedigree draws nothing: the results file is the same bytes without it, with genetics on
// by its own options or by the pedigree alone.
TEST_P(PedigreeLeavesResults, TheResultsFileTheSame) {
  TempDir dir;
  const std::vector<std::string> args =
      with({"--seed", "5", "--n-ini", "10", "--years", "20", "--n-sim", "4", "--quiet"},
           GetParam().more);
  ASSERT_EQ(run_batch(dir, with(args, {"--output", "without.txt"})).exit_status, 0);
  const CommandResult result =
      run_batch(dir, with(args, {"--output", "with.txt", "--pedigree", "p.csv"}));
  ASSERT_EQ(result.exit_status, 0) << result.err;
  const std::string without = read_file(dir.file("without.txt"));
  EXPECT_FALSE(without.empty());
  EXPECT_EQ(read_file(dir.file("with.txt")), without);
  EXPECT_GT(read_pedigree(dir.file("p.csv")).size(), 10u);
}

INSTANTIATE_TEST_SUITE_P(Cases, PedigreeLeavesResults,
                         ::testing::Values(ResultsCase{"genetics_by_the_pedigree", {}},
                                           ResultsCase{"genetics", {"--genetics"}},
                                           ResultsCase{"depression_and_loci",
                                                       {"--lethal-equivalents", "3",
                                                        "--lethal-share", "0.4", "--loci", "5"}}),
                         [](const auto& info) { return info.param.name; });

// --pedigree-runs 3 of 5 runs: runs 1 to 3, each from its own founders, ids from 0 in each.
TEST(PedigreeFile, HoldsTheFirstRunsAsked) {
  TempDir dir;
  const CommandResult result =
      run_batch(dir, {"--seed", "2", "--n-ini", "6", "--years", "6", "--n-sim", "5", "--quiet",
                      "--pedigree", "p.csv", "--pedigree-runs", "3"});
  ASSERT_EQ(result.exit_status, 0) << result.err;
  std::map<int, std::vector<Animal>> runs;
  for (const Animal& animal : read_pedigree(dir.file("p.csv"))) runs[animal.run].push_back(animal);
  ASSERT_EQ(runs.size(), 3u);
  for (const auto& [run, animals] : runs) {
    EXPECT_GE(run, 1);
    EXPECT_LE(run, 3);
    for (std::size_t k = 0; k < animals.size(); ++k) EXPECT_EQ(animals[k].id, static_cast<long>(k));
    const std::map<int, int> sizes = run_sizes(read_file(dir.file("output.txt")), run);
    int alive = 0;
    for (const Animal& animal : animals) alive += animal.died < 0 ? 1 : 0;
    EXPECT_EQ(alive, sizes.at(6)) << "run " << run;
  }
}

}  // namespace
}  // namespace zentrel
