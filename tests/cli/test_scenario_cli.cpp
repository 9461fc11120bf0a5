// zentrel-batch with the scenario's options: the off values change no byte, bad values are
// refused before anything runs, and the summaries gain the scenario's and the projection's
// sections only when asked for.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/json_output.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using zentrel::testing::CommandResult;
using zentrel::testing::json;
using zentrel::testing::json_at;
using zentrel::testing::parse_json;
using zentrel::testing::read_file;
using zentrel::testing::run_command;
using zentrel::testing::TempDir;

// Every scenario option at its off value, written out.
const std::vector<std::string> kOffOptions = {"--ev-smax",
                                              "0",
                                              "--ev-rmax",
                                              "0",
                                              "--ev-correlation",
                                              "0",
                                              "--catastrophe-p",
                                              "0",
                                              "--catastrophe-s",
                                              "1",
                                              "--catastrophe-r",
                                              "1",
                                              "--harvest-years",
                                              "none",
                                              "--harvest-females",
                                              "0",
                                              "--harvest-males",
                                              "0",
                                              "--supplement-years",
                                              "none",
                                              "--supplement-females",
                                              "0",
                                              "--supplement-males",
                                              "0",
                                              "--supplement-age",
                                              "3",
                                              "--sex-ratio",
                                              "0.5",
                                              "--k",
                                              "none",
                                              "--breeding-age-females",
                                              "3",
                                              "--breeding-age-males",
                                              "3",
                                              "--lethal-equivalents",
                                              "0",
                                              "--lethal-share",
                                              "0",
                                              "--loci",
                                              "0"};

// The forces' parameters a summary shows whenever some force acts.
const std::vector<std::string> kScenarioColumns = {
    "ev_smax",       "ev_rmax",          "ev_correlation",     "catastrophe_p",
    "catastrophe_s", "catastrophe_r",    "harvest_years",      "harvest_females",
    "harvest_males", "supplement_years", "supplement_females", "supplement_males",
    "supplement_age"};
// Those of the life history, shown only where their force acts.
const std::vector<std::string> kLifeHistoryColumns = {"sex_ratio", "k", "breeding_age_females",
                                                      "breeding_age_males"};

// Each test has its own fixture object and so its own folder. All runs inside one test share that
// folder and the default results file, so a test that compares two runs has to read the first file
// before it starts the second run.
class ScenarioCommand : public ::testing::Test {
 protected:
  // LC_ALL=C is handed to each run so that the texts compared do not depend on the language
  // settings of the machine that runs the tests.
  CommandResult run(std::vector<std::string> args) {
    return run_command(ZENTREL_BATCH_EXE, dir_.path(), args, {"LC_ALL=C"});
  }
  // Reads the file a batch writes when no --output is given; it holds what the latest run left
  // there.
  std::string results() const { return read_file(dir_.file("output.txt")); }
  // For refused runs, where the file must not have been created at all.
  bool results_exist() const { return fs::exists(dir_.file("output.txt")); }

  TempDir dir_;
};

// The first list is taken by value and extended, so the caller's own list stays as it was and can
// be used for another run.
std::vector<std::string> joined(std::vector<std::string> first,
                                const std::vector<std::string>& rest) {
  first.insert(first.end(), rest.begin(), rest.end());
  return first;
}

// Runs the batch without any scenario option and then with each one at its off value; standard
// output, standard error and the results file must agree to the byte. Both formats are tried,
// because options that change nothing in one could still add something to the other.
TEST_F(ScenarioCommand, OffValuesGivenChangeNoByte) {
  for (const char* format : {"--trace", "--json"}) {
    SCOPED_TRACE(format);
    const std::vector<std::string> base = {"--seed", "12345", "--n-sim", "20", format};
    const CommandResult plain = run(base);
    ASSERT_EQ(plain.exit_status, 0) << plain.err;
    // Copied now, because the next run writes to the same output.txt.
    const std::string plain_results = results();
    const CommandResult off = run(joined(base, kOffOptions));
    ASSERT_EQ(off.exit_status, 0) << off.err;
    EXPECT_EQ(off.out, plain.out);
    EXPECT_EQ(off.err, plain.err);
    EXPECT_EQ(results(), plain_results);
  }
}

// One bad value, or one bad combination, per case. Each must end with status 2, print nothing on
// standard output, name the option at fault and leave no results file.
TEST_F(ScenarioCommand, BadValuesAreRefusedBeforeAnythingRuns) {
  struct Case {
    std::vector<std::string> args;
    // The option the message must begin with. It is not always one that was typed: --loci 5 with a
    // huge --n-ini is refused in the name of --genetics.
    const char* option;
  };
  // A value between 0 and 1 with mean m has a standard deviation of at most the root of m(1 - m).
  // For 0.95 that is the root of 0.0475, about 0.218, so 0.3 is refused; for a mean of 1 it is 0,
  // so even 0.01 is too much; for 0.5 it is exactly 0.5, and the case with 0.5 shows that the
  // bound itself is refused too. The K of 2147483648 is 2 to the power 31, one more than a signed
  // 32-bit integer holds.
  const std::vector<Case> cases = {
      {{"--ev-smax", "-0.1"}, "--ev-smax"},
      {{"--ev-smax", "0.3"}, "--ev-smax"},  // the mean 0.95 allows less than 0.218
      {{"--smax", "1", "--ev-smax", "0.01"}, "--ev-smax"},
      {{"--rmax", "0.5", "--ev-rmax", "0.5"}, "--ev-rmax"},
      {{"--ev-rmax", "x"}, "--ev-rmax"},
      {{"--ev-correlation", "-1.5"}, "--ev-correlation"},
      {{"--catastrophe-p", "1.01"}, "--catastrophe-p"},
      {{"--catastrophe-p", "-0.2"}, "--catastrophe-p"},
      {{"--catastrophe-s", "-1"}, "--catastrophe-s"},
      {{"--catastrophe-r", "-0.001"}, "--catastrophe-r"},
      {{"--harvest-years", "10-50/0"}, "--harvest-years"},
      {{"--harvest-years", "95-105"}, "--harvest-years"},
      {{"--supplement-years", "a"}, "--supplement-years"},
      {{"--harvest-females", "-3"}, "--harvest-females"},
      {{"--harvest-males", "2.5"}, "--harvest-males"},
      {{"--supplement-females", "-1"}, "--supplement-females"},
      {{"--supplement-males", ""}, "--supplement-males"},
      {{"--supplement-age", "-1"}, "--supplement-age"},
      {{"--sex-ratio", "1.5"}, "--sex-ratio"},
      {{"--sex-ratio", "-0.01"}, "--sex-ratio"},
      {{"--sex-ratio", "half"}, "--sex-ratio"},
      {{"--k", "0"}, "--k"},
      {{"--k", "-10"}, "--k"},
      {{"--k", "12.5"}, "--k"},
      {{"--k", "2147483648"}, "--k"},
      {{"--breeding-age-females", "11"}, "--breeding-age-females"},  // above MAX_AGE 10
      {{"--max-age", "4", "--breeding-age-males", "5"}, "--breeding-age-males"},
      {{"--breeding-age-males", "-1"}, "--breeding-age-males"},
      {{"--breeding-age-females", "2.5"}, "--breeding-age-females"},
      {{"--lethal-equivalents", "-1"}, "--lethal-equivalents"},
      {{"--lethal-share", "1.5"}, "--lethal-share"},
      {{"--lethal-share", "-0.5"}, "--lethal-share"},
      {{"--loci", "101"}, "--loci"},
      {{"--loci", "2.5"}, "--loci"},
      // Twice K animals in a year: no memory holds their kinship table.
      {{"--genetics", "--k", "2000000000"}, "--genetics"},
      {{"--loci", "5", "--n-ini", "1000000000"}, "--genetics"},
  };
  // The cases share one folder. That is enough, since none may write a results file: the first
  // that does fails its own check.
  for (const Case& c : cases) {
    // Puts the case's arguments into each failure message, as the checks below are the same for
    // all cases.
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const CommandResult result = run(c.args);
    EXPECT_EQ(result.exit_status, 2);
    EXPECT_EQ(result.out, "");
    // The option must come directly after the program's name, so a message that merely mentions it
    // further on does not pass.
    EXPECT_THAT(result.err, StartsWith(std::string("zentrel-batch: ") + c.option));
    EXPECT_THAT(result.err, HasSubstr("--help"));
    EXPECT_FALSE(results_exist());
  }
}

// Three runs with the same seed: plain, with --projection, and with a scenario. The plain summary
// has neither section, --projection adds only its own, and a scenario brings both.
TEST_F(ScenarioCommand, SummarySectionsOnlyWhenAskedFor) {
  const CommandResult plain = run({"--seed", "7", "--n-sim", "3", "--json"});
  ASSERT_EQ(plain.exit_status, 0) << plain.err;
  const json without = parse_json(plain.out);
  EXPECT_FALSE(without.contains("scenario"));
  EXPECT_FALSE(without.contains("projection"));

  const CommandResult projection = run({"--seed", "7", "--n-sim", "3", "--json", "--projection"});
  ASSERT_EQ(projection.exit_status, 0) << projection.err;
  const json with_projection = parse_json(projection.out);
  // Asking for the projection must not bring in the scenario's section when no force acts.
  EXPECT_FALSE(with_projection.contains("scenario"));
  for (const char* key :
       {"det_lambda", "det_r", "det_r0", "det_generation_time", "det_n_equilibrium", "r_stochastic",
        "r_stochastic_sd", "r_stochastic_late"})
    EXPECT_TRUE(json_at(with_projection, std::string("/projection/") + key).is_number()) << key;
  // Everything before the new section is the summary without it.
  EXPECT_EQ(without.size() + 1, with_projection.size());
  // With one key more in total and the old values unchanged, the projection is the only addition.
  // The entry results_file is left out of the comparison.
  for (const auto& [key, value] : without.items())
    if (key != "results_file") {
      EXPECT_EQ(with_projection[key], value) << key;
    }

  // A catastrophe in each year halves survival, and 1000 females are asked for in years 5, 10, 15
  // and 20, far more than can be alive.
  const CommandResult scenario =
      run({"--seed", "7", "--n-sim", "3", "--json", "--catastrophe-p", "1", "--catastrophe-s",
           "0.5", "--harvest-years", "5-20/5", "--harvest-females", "1000"});
  ASSERT_EQ(scenario.exit_status, 0) << scenario.err;
  const json with_scenario = parse_json(scenario.out);
  // One acting force is enough for the whole list: the supplementation columns must be there
  // although nothing is supplemented.
  for (const std::string& column : kScenarioColumns)
    EXPECT_TRUE(with_scenario["scenario"].contains(column)) << column;
  // The life history is at its defaults here, so its columns stay out even though other forces
  // act.
  for (const std::string& column : kLifeHistoryColumns)
    EXPECT_FALSE(with_scenario["scenario"].contains(column)) << column;
  EXPECT_EQ(json_at(with_scenario, "/scenario/harvest_years"), "5-20/5");
  // No years are written as null in the JSON summary, not as the word none that the option takes.
  EXPECT_EQ(json_at(with_scenario, "/scenario/supplement_years"), nullptr);
  // With a probability of 1 there is no chance left, so the share can be compared exactly.
  EXPECT_EQ(json_at(with_scenario, "/scenario/catastrophe_year_share"), 1.0);
  // At most 30 animals live at all: every harvest falls short by at least 970.
  EXPECT_GE(json_at(with_scenario, "/scenario/harvest_shortfall_mean").get<double>(), 4 * 970.0);
  // Here --projection was not given; the scenario alone brings the section.
  EXPECT_TRUE(with_scenario.contains("projection"));
}

// Labels are padded to 26 characters: ev-smax has 7 and is followed by 19 blanks. The newline in
// front ties a label to the start of its line, and the one behind ties the value to its end, so
// 0.05 cannot pass as the beginning of a longer number.
TEST_F(ScenarioCommand, TextSummaryListsTheScenario) {
  const CommandResult result =
      run({"--seed", "7", "--n-sim", "2", "--ev-smax", "0.05", "--supplement-years", "1,2"});
  ASSERT_EQ(result.exit_status, 0) << result.err;
  EXPECT_THAT(result.out, HasSubstr("\nev-smax                   0.05\n"));
  EXPECT_THAT(result.out, HasSubstr("\nsupplement-years          1,2\n"));
  // The share is listed although no catastrophe can happen, with 0 as its value.
  EXPECT_THAT(result.out, HasSubstr("\ncatastrophe year share    0\n"));
  // Only the label and its padding are checked, since this test does not fix the value.
  EXPECT_THAT(result.out, HasSubstr("\ndet_lambda                "));
}

// A certain catastrophe that nobody survives ends every run in year 1.
TEST_F(ScenarioCommand, CertainCatastropheEndsEveryRunInYearOne) {
  const CommandResult result = run(
      {"--seed", "3", "--n-sim", "5", "--json", "--catastrophe-p", "1", "--catastrophe-s", "0"});
  ASSERT_EQ(result.exit_status, 0) << result.err;
  // The estimate is a text with two decimals in the JSON summary, so it is compared with a string
  // and not with the number 1.
  EXPECT_EQ(json_at(parse_json(result.out), "/extinction_estimate"), "1.00");
  const std::string file = results();
  // For run 3 the line looked for is "3 1 0": the run, year 1 and nobody left, ended by a carriage
  // return and a newline. Inside the loop the counter hides the fixture's method of the same name.
  for (int run = 1; run <= 5; ++run)
    EXPECT_THAT(file, HasSubstr(std::to_string(run) + " 1 0\r\n")) << "run " << run;
}

// The same seed and options give the same bytes; another seed changes the scenario's draws.
TEST_F(ScenarioCommand, ScenarioReplaysFromTheSeed) {
  // Several random forces act at once, next to a harvest at fixed years, so a draw that did not
  // come from the seed would show as a difference between the first two runs.
  const std::vector<std::string> options = {"--n-sim",         "5",   "--ev-smax",       "0.1",
                                            "--ev-rmax",       "0.1", "--catastrophe-p", "0.2",
                                            "--catastrophe-r", "0",   "--harvest-years", "10-90/10",
                                            "--harvest-males", "1"};
  const CommandResult first = run(joined({"--seed", "99"}, options));
  // Has to be read before the second run, which writes to the same file.
  const std::string first_results = results();
  const CommandResult again = run(joined({"--seed", "99"}, options));
  ASSERT_EQ(first.exit_status, 0) << first.err;
  EXPECT_EQ(again.out, first.out);
  EXPECT_EQ(results(), first_results);
  run(joined({"--seed", "100"}, options));
  // Without this check the test would also pass if the seed had no effect at all.
  EXPECT_NE(results(), first_results);
}

// Without births or density dependence a year's growth ln(N_t / N_(t-1)) has mean ln Smax (to
// within (1 - s) / (2 s N) for a size N, here below 10^-6), and the Leslie matrix has no birth:
// lambda 0, no r.
TEST_F(ScenarioCommand, StochasticGrowthWithoutBirthsIsLnSmax) {
  // An age limit of 400 lies far beyond the 100 years, so deaths come from Smax alone. Of 100,000
  // animals about 13,300 are left at the end (0.98 to the power 100 is 0.133), enough to keep the
  // noise small and extinction out of the question.
  const CommandResult result =
      run({"--seed", "5", "--n-sim", "2", "--n-ini", "100000", "--max-age", "400", "--smax", "0.98",
           "--alpha-s", "0", "--rmax", "0", "--projection", "--json"});
  ASSERT_EQ(result.exit_status, 0) << result.err;
  const json summary = parse_json(result.out);
  // Within five standard errors of the mean of 200 years.
  const double sd = json_at(summary, "/projection/r_stochastic_sd").get<double>();
  // The mean is taken over 2 runs of 100 years, hence the root of 200. ln 0.98 is -0.0202; with a
  // yearly deviation of about 0.0008 the tolerance is some 0.0003, so the check is far finer than
  // the value it tests.
  EXPECT_NEAR(json_at(summary, "/projection/r_stochastic").get<double>(), std::log(0.98),
              5.0 * sd / std::sqrt(200.0));
  // A growth factor of 0 is a proper result and stays a number. Its logarithm does not exist, so
  // det_r is null, and so is the equilibrium size.
  EXPECT_EQ(json_at(summary, "/projection/det_lambda"), 0);
  EXPECT_EQ(json_at(summary, "/projection/det_r"), nullptr);
  EXPECT_EQ(json_at(summary, "/projection/det_n_equilibrium"), nullptr);
}

// Without density dependence and with 20,000 animals (demographic noise of a year's growth about
// 0.005), a population grows as its Leslie matrix once its age structure is stable: the growth
// after two generations approaches det_r. The growth from year 1 does not: the start's animals
// are all immature, so year 1 has no births (ln Smax = -0.16 in 100 years, -0.0016 alone).
TEST_F(ScenarioCommand, LateStochasticGrowthApproachesDetR) {
  // Setting --alpha-s and --alpha-r to 0 takes density out of both survival and reproduction.
  // Otherwise growth would slow down as the population grows, and would not settle at the rate of
  // the matrix.
  const CommandResult result =
      run({"--seed", "3", "--n-sim", "20", "--n-ini", "20000", "--smax", "0.85", "--rmax", "0.7",
           "--alpha-s", "0", "--alpha-r", "0", "--projection", "--json"});
  ASSERT_EQ(result.exit_status, 0) << result.err;
  const json summary = parse_json(result.out);
  const double det_r = json_at(summary, "/projection/det_r").get<double>();
  // The rate is pinned by itself first, so that the comparison below cannot pass with two values
  // that are wrong in the same way. It corresponds to a growth factor of about 1.0164 a year.
  EXPECT_NEAR(det_r, 0.0163, 0.0001);
  EXPECT_NEAR(json_at(summary, "/projection/r_stochastic_late").get<double>(), det_r, 0.001);
  // Year 1 grows by about -0.163 instead of 0.016, which lowers the mean over 100 years by roughly
  // 0.0018. The margin of 0.0015 leaves room for chance, and the check shows that the late measure
  // really differs from the one over all years.
  EXPECT_LT(json_at(summary, "/projection/r_stochastic").get<double>(), det_r - 0.0015);
}

// The list of off values serves a second time here, as the list of options the help must name.
TEST_F(ScenarioCommand, HelpListsTheScenarioOptions) {
  const CommandResult help = run({"--help"});
  EXPECT_EQ(help.exit_status, 0);
  EXPECT_THAT(help.out, HasSubstr("\nScenario"));
  // Steps by two because the list alternates between an option and its value; an entry added
  // without its value would shift all that follow. The blank after the name keeps a longer option
  // from standing in for a shorter one.
  for (std::size_t i = 0; i < kOffOptions.size(); i += 2)
    EXPECT_THAT(help.out, HasSubstr(kOffOptions[i] + " ")) << kOffOptions[i];
  EXPECT_THAT(help.out, HasSubstr("--projection"));
}

// The abbreviations that meant --help and --plots before the scenario's options shared their
// first letter still do.
TEST_F(ScenarioCommand, AbbreviationsOfHelpAndPlotsKeepTheirMeaning) {
  // The full help is the yardstick: --h must print exactly the same, although the --harvest
  // options now begin with that letter too.
  const CommandResult help = run({"--help"});
  const CommandResult h = run({"--h"});
  EXPECT_EQ(h.exit_status, 0);
  EXPECT_EQ(h.out, help.out);
  // The empty value makes the run stop with a message that names the option the abbreviation was
  // taken for. So the test can tell --plots from --projection without drawing a chart.
  const CommandResult p = run({"--p="});
  EXPECT_EQ(p.exit_status, 2);
  EXPECT_THAT(p.err, StartsWith("zentrel-batch: --plots needs a folder name"));
}

}  // namespace
}  // namespace zentrel
