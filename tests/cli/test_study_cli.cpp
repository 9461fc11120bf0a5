// zentrel-study as a user runs it: the real binary, and its rows replayed with zentrel-batch.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/csv_table.h"
#include "tests/support/folder_files.h"
#include "tests/support/json_output.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

namespace fs = std::filesystem;
using testing::CommandResult;
using testing::CsvRow;
using testing::files_under;
using ::testing::HasSubstr;
using testing::json;
using testing::json_at;
using testing::parse_csv;
using testing::parse_json;
using testing::read_file;
using testing::run_command;
using testing::same_json_value;
using testing::TempDir;

// Starts the real study binary in the test's own temp folder, so a relative name in the arguments,
// such as t.csv, lands where dir.file finds it. The tests here look at the process from outside:
// its exit status, its two streams and the bytes of its files. Several then feed the seeds and
// parameter texts of a result back to zentrel-batch and compare the counts. Exit status 0 means
// every set ran, 1 that some set ended in an error, 2 that the input was refused.
CommandResult study(const TempDir& dir, std::vector<std::string> args) {
  return run_command(ZENTREL_STUDY_EXE, dir.path(), args);
}

// A number of a CSV row, as JSON reads it: a whole number stays one.
json csv_number(const std::string& field) {
  // Parsing throws on an empty field, so pass only columns that hold a number in every row tested.
  return json::parse(field);
}

// Two sizes by two survival values make four sets of 40 runs. The tests below have these counts
// written into them: 40 final sizes, 12 batches with three replicates, 120 pooled runs, and sizes
// 8 and 30 by batch number. A change here has to be carried into each of them.
const std::vector<std::string> kSweep = {"--seed", "7",        "--n-ini", "8,30",
                                         "--smax", "0.9,0.95", "--n-sim", "40"};

TEST(ZentrelStudy, EveryRowReplaysWithZentrelBatch) {
  TempDir dir;
  auto args = kSweep;
  args.insert(args.end(), {"--csv", "table.csv", "--quiet"});
  const CommandResult result = study(dir, args);
  ASSERT_EQ(result.exit_status, 0) << result.err;
  const auto rows = parse_csv(read_file(dir.file("table.csv")));
  // One row per combination: 2 sizes x 2 survival values, with one batch each as no replicates are
  // asked for.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].at("n_ini"), "8");
  EXPECT_EQ(rows[0].at("smax"), "0.9");
  EXPECT_EQ(rows[1].at("smax"), "0.95");  // the last option varies fastest
  EXPECT_EQ(rows[2].at("n_ini"), "30");
  for (const CsvRow& row : rows) {
    SCOPED_TRACE("set " + row.at("set"));
    // Each row has to be enough to repeat its batch alone. The options not passed here stay at
    // their defaults, so the replay also fails if the two programs start from different defaults.
    const CommandResult batch =
        run_command(ZENTREL_BATCH_EXE, dir.path(),
                    {"--seed", row.at("seed"), "--n-ini", row.at("n_ini"), "--smax", row.at("smax"),
                     "--n-sim", row.at("n_sim"), "--json", "--output", "replay.txt"});
    ASSERT_EQ(batch.exit_status, 0) << batch.err;
    const json summary = parse_json(batch.out);
    EXPECT_TRUE(same_json_value(json_at(summary, "/runs"), csv_number(row.at("runs"))));
    EXPECT_TRUE(
        same_json_value(json_at(summary, "/extinct_runs"), csv_number(row.at("extinct_runs"))));
    // An exact comparison of doubles: the table has to write the mean with enough digits to read
    // back as the same value, and a rounded column would fail.
    EXPECT_EQ(json_at(summary, "/mean_final_size").get<double>(), std::stod(row.at("final_mean")));
    // The final sizes themselves: their median from the results file.
    std::vector<int> finals;
    // A run that never reaches size 0 gets no entry, so the size of this map is the number of
    // extinct runs.
    std::map<int, int> first_empty_year;  // by run
    std::istringstream lines(read_file(dir.file("replay.txt")));
    for (std::string line; std::getline(lines, line);) {
      int run = 0, year = 0, size = 0;
      // A data line starts with three whole numbers: run, year and size. Lines of averages and
      // lines that do not start that way, such as headings, are passed over.
      if (line.rfind("avg", 0) == 0 || !(std::istringstream(line) >> run >> year >> size)) continue;
      // Year 100 is the last one, so each run gives one final size. The check for 40 sizes below
      // also shows that a replay replaces the file of the row before and does not add to it.
      if (year == 100) finals.push_back(size);
      // Size 0 can come back in later years of the same run; the contains test keeps the first.
      // This relies on the years of a run standing in rising order in the file.
      if (size == 0 && !first_empty_year.contains(run)) first_empty_year[run] = year;
    }
    std::sort(finals.begin(), finals.end());
    ASSERT_EQ(finals.size(), 40u);
    // With 40 sorted values the median is the mean of the 20th and 21st, at indices 19 and 20.
    // Dividing by 2.0 keeps the half: sizes 3 and 4 give 3.5, not 3.
    EXPECT_EQ((finals[19] + finals[20]) / 2.0, std::stod(row.at("final_q50")));
    // The median time to extinction: the year by which 20 of the 40 runs are extinct.
    std::vector<int> years;
    for (const auto& [run, year] : first_empty_year) years.push_back(year);
    std::sort(years.begin(), years.end());
    // Compared as text because the column is empty when fewer than 20 runs died out. If the sorted
    // years hold 12 entries the row must show nothing, not a 0 or the last year.
    EXPECT_EQ(row.at("median_time_to_extinction"),
              years.size() >= 20 ? std::to_string(years[19]) : std::string());
  }
}

// The run with one job fills the map of bytes and the run with two jobs is compared with it. The
// checks after the loop then read the contents once, which is enough because both runs gave the
// same bytes.
TEST(ZentrelStudy, EveryOutputHasTheSameBytesForOneOrTwoJobs) {
  std::map<std::string, std::string> first;
  for (const char* jobs : {"1", "2"}) {
    // A new folder for each number of jobs, so the second run cannot pass on files left by the
    // first.
    TempDir dir;
    auto args = kSweep;
    args.insert(args.end(),
                {"--replicates", "3", "--quasi", "5,20", "--jobs", jobs, "--csv", "t.csv", "--json",
                 "t.json", "--curves", "c.csv", "--pooled", "p.csv", "--quiet"});
    const CommandResult result = study(dir, args);
    ASSERT_EQ(result.exit_status, 0) << result.err;
    for (const char* name : {"t.csv", "t.json", "c.csv", "p.csv"}) {
      const std::string bytes = read_file(dir.file(name));
      // Two empty files would compare equal, so emptiness is tested on its own.
      EXPECT_FALSE(bytes.empty()) << name;
      if (first.contains(name))
        EXPECT_EQ(bytes, first[name]) << name;
      else
        first[name] = bytes;
    }
    // A finished study leaves no file under the .partial names.
    EXPECT_FALSE(fs::exists(dir.file("t.json.partial")));
    EXPECT_FALSE(fs::exists(dir.file("c.csv.partial")));
  }
  // The table has a row per batch, 4 sets x 3 replicates, while the pooled file has a row per set.
  EXPECT_EQ(parse_csv(first["t.csv"]).size(), 12u);
  EXPECT_EQ(parse_csv(first["p.csv"]).size(), 4u);
  // A row per year from year 0, the initial size of every run.
  const auto curves = parse_csv(first["c.csv"]);
  // Years 0 to 100 make 101 rows a batch, and the batches follow one another. Year y of batch b,
  // both from 0, is row b * 101 + y: year 5 of batch 7 is row 712. The lookups below depend on
  // this layout.
  EXPECT_EQ(curves.size(), 12u * 101u);
  for (std::size_t batch = 0; batch < 12; ++batch) {
    const CsvRow& start = curves[batch * 101];
    EXPECT_EQ(start.at("year"), "0");
    // All runs of a batch start at the same size, so the mean and every quantile are that size in
    // year 0. Batches 0 to 5 belong to the two sets that start at 8, batches 6 to 11 to the two
    // that start at 30.
    for (const char* name : {"mean", "q05", "q25", "q50", "q75", "q95"})
      EXPECT_EQ(start.at(name), batch < 6 ? "8" : "30") << name;
    for (const char* name : {"p_extinct_by", "p_extinct_by_low", "quasi_5_by", "quasi_20_by_low"})
      EXPECT_EQ(start.at(name), "0") << name;
    EXPECT_EQ(curves[batch * 101 + 100].at("year"), "100");
  }
  const json table = parse_json(first["t.json"]);
  EXPECT_TRUE(same_json_value(json_at(table, "/seed"), 7));
  EXPECT_EQ(json_at(table, "/rows").size(), 12u);
  // Every column of the rows has its unit, and no other.
  const json& units = json_at(table, "/columns");
  const json& row = json_at(table, "/rows/0");
  // Equal sizes together with the lookup of each row name prove that both objects have the same
  // names; the lookup alone would let a unit without a column pass.
  EXPECT_EQ(units.size(), row.size());
  for (const auto& [name, value] : row.items()) {
    ASSERT_TRUE(units.contains(name)) << name;
    EXPECT_TRUE(units[name].is_string()) << name;
  }
  EXPECT_EQ(units["median_time_to_extinction"], "years");
  EXPECT_EQ(units["quasi_20_high"], "probability");
  EXPECT_EQ(units["n_ini"], "text");
  // The median time to extinction of each batch and of each set's 120 runs together, from the
  // runs extinct by each year in the curves (p_extinct_by of 40 runs).
  const auto table_rows = parse_csv(first["t.csv"]);
  const auto pooled = parse_csv(first["p.csv"]);
  ASSERT_EQ(pooled.size(), 4u);
  // Takes running totals of extinct runs by year and gives the first year in which at least half
  // are extinct, or an empty text if that never happens. Doubling the count avoids a division: of
  // 40 runs 20 are enough, of 120 runs 60.
  const auto first_half_year = [](const std::vector<long>& extinct, long runs) {
    for (std::size_t y = 0; y < extinct.size(); ++y)
      if (2 * extinct[y] >= runs) return std::to_string(y);
    return std::string();
  };
  for (std::size_t set = 0; set < 4; ++set) {
    // Sums the extinct runs of the three replicates year by year. The pooled median has to come
    // from these sums, as the median of all 120 runs cannot be worked out from the three medians.
    std::vector<long> set_extinct(101, 0);
    for (std::size_t replicate = 0; replicate < 3; ++replicate) {
      // Replicates of a set stand next to each other: set 2, replicate 1, counted from 0, is batch
      // 7.
      const std::size_t batch = set * 3 + replicate;
      std::vector<long> extinct(101, 0);
      for (std::size_t y = 0; y <= 100; ++y) {
        // The curve holds a share of 40 runs. Rounding gives back the whole count even if the
        // product falls just beside it: 0.35 x 40 must count as 14, and cutting off the fraction
        // could make it 13.
        extinct[y] = std::lround(std::stod(curves[batch * 101 + y].at("p_extinct_by")) * 40);
        set_extinct[y] += extinct[y];
      }
      EXPECT_EQ(table_rows[batch].at("median_time_to_extinction"), first_half_year(extinct, 40))
          << "batch " << batch + 1;
    }
    EXPECT_EQ(pooled[set].at("median_time_to_extinction"), first_half_year(set_extinct, 120))
        << "set " << set + 1;
  }
}

// One study for the jobs test, which runs it once for each spelling of the job options.
struct JobsCase {
  // Becomes the last part of the test's name, where GoogleTest takes only letters, digits and
  // underscores.
  const char* name;
  std::vector<std::string> args;
  std::vector<std::string> expected;  // files that must be among those written
};

// Adds nothing to the base class; it only ties the test body to its list of cases. The other
// parameterized fixtures here work the same way.
class ZentrelStudyJobs : public ::testing::TestWithParam<JobsCase> {};

// The number of jobs, and whether the study says so, change no byte of any file, the charts and
// the report (which echo the command) included, however the options are spelled.
TEST_P(ZentrelStudyJobs, EveryFileHasTheSameBytesForAnyJobs) {
  // The separate form, the form with an equals sign, and shortened option names. The first entry
  // is the reference for the other two, so it is the one whose report is read at the end.
  const std::vector<std::vector<std::string>> spellings = {
      {"--jobs", "1"}, {"--jobs=2", "--quiet"}, {"--jo", "2", "--qui"}};
  std::map<std::string, std::string> first;
  for (const std::vector<std::string>& jobs : spellings) {
    SCOPED_TRACE(jobs.front());
    TempDir dir;
    auto args = GetParam().args;
    args.insert(args.end(), jobs.begin(), jobs.end());
    const CommandResult result = study(dir, args);
    ASSERT_EQ(result.exit_status, 0) << result.err;
    // Takes in every file found under the folder, so a file that nobody listed is compared too.
    const std::map<std::string, std::string> files = files_under(dir.path());
    for (const std::string& name : GetParam().expected) EXPECT_TRUE(files.contains(name)) << name;
    // The first run only sets the reference. This works because a study writes at least one file;
    // with none, the next run would become the reference.
    if (first.empty()) {
      first = files;
      continue;
    }
    // Must stop the test if it fails: the lookup below adds an empty entry for a name the
    // reference lacks. With equal counts, a missing or renamed file shows up there as a
    // difference.
    ASSERT_EQ(files.size(), first.size());
    // A plain true or false check keeps the bytes of whole images out of the failure message; the
    // name is enough to find the file.
    for (const auto& [name, bytes] : files) EXPECT_TRUE(bytes == first[name]) << name;
  }
  const std::string report = first["r.html"];
  EXPECT_THAT(report, HasSubstr("zentrel-study --seed"));
  // The short prefixes also catch the full --jobs and --quiet, so neither spelling may appear
  // anywhere in the page.
  EXPECT_THAT(report, ::testing::Not(HasSubstr("--jo")));
  EXPECT_THAT(report, ::testing::Not(HasSubstr("--qui")));
}

// Every kind of output at once. The jobs test reads r.html by name, so a case that leaves out this
// list has to ask for that report itself.
const std::vector<std::string> kOutputs = {"--csv",    "t.csv", "--json",   "t.json",
                                           "--curves", "c.csv", "--pooled", "p.csv",
                                           "--plots",  "plots", "--report", "r.html"};

// The first list is taken by value and extended, so constants such as kSweep can be passed without
// being changed.
std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// One case lists its values, the other samples them from intervals. They lead to different charts:
// risk, fan and sweep for the grid, the tornado for the ranking. Both start their arguments with
// --seed, which the check of the echoed command relies on.
INSTANTIATE_TEST_SUITE_P(
    Studies, ZentrelStudyJobs,
    ::testing::Values(JobsCase{"SweepWithReplicates",
                               joined(joined(kSweep, {"--replicates", "3"}), kOutputs),
                               {"t.csv", "t.json", "c.csv", "p.csv", "r.html", "plots/risk.svg",
                                "plots/risk.png", "plots/fan.svg", "plots/sweep.png"}},
                      JobsCase{
                          "LatinHypercube",
                          joined({"--seed", "4", "--sample", "lhs:10", "--smax", "0.8..0.99",
                                  "--rmax", "0.5..0.95", "--n-sim", "20", "--replicates", "2",
                                  "--sensitivity", "s.csv"},
                                 kOutputs),
                          {"s.csv", "t.csv", "r.html", "plots/tornado.svg", "plots/tornado.png"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The expected line includes its line break, so text after the number of jobs would be noticed.
struct CountsCase {
  const char* name;
  std::vector<std::string> args;
  const char* first_line;
};

class ZentrelStudyCounts : public ::testing::TestWithParam<CountsCase> {};

TEST_P(ZentrelStudyCounts, TakeTheSingularForOne) {
  TempDir dir;
  auto args = GetParam().args;
  args.insert(args.end(), {"--seed", "3", "--n-sim", "2", "--csv", "t.csv"});
  const CommandResult result = study(dir, args);
  ASSERT_EQ(result.exit_status, 0) << result.err;
  // Cuts out the first line with its line break. If there is no line break at all, npos + 1 wraps
  // to 0, the cut is empty and the comparison fails as it should.
  EXPECT_EQ(result.err.substr(0, result.err.find('\n') + 1), GetParam().first_line);
}

// Without lists or replicates there is one set of one batch. In the other case two survival values
// give two sets, and the batches are counted per set, not in total, which would be 4.
INSTANTIATE_TEST_SUITE_P(
    Lines, ZentrelStudyCounts,
    ::testing::Values(
        CountsCase{"One", {"--jobs", "1"}, "zentrel-study: seed 3, 1 set of 1 batch, 1 job\n"},
        CountsCase{"Two",
                   {"--smax", "0.9,0.95", "--replicates", "2", "--jobs", "2"},
                   "zentrel-study: seed 3, 2 sets of 2 batches, 2 jobs\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The line with the seed goes to standard error, which leaves standard output as CSV that can be
// parsed whole.
TEST(ZentrelStudy, TheTableGoesToStandardOutputByDefault) {
  TempDir dir;
  const CommandResult result = study(dir, {"--seed", "3", "--rmax", "0.1:0.3:0.1", "--n-sim", "5"});
  ASSERT_EQ(result.exit_status, 0) << result.err;
  EXPECT_THAT(result.err, HasSubstr("seed 3"));
  const auto rows = parse_csv(result.out);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].at("rmax"), "0.1");
  EXPECT_EQ(rows[1].at("rmax"), "0.2");
  // Ranges include their end and are written as plain decimals. Adding 0.1 in binary gives
  // 0.30000000000000004 at the third step, which would fail here as text and could also drop the
  // last value for being above 0.3.
  EXPECT_EQ(rows[2].at("rmax"), "0.3");
}

// The set with -1 fails while it runs, not when the options are read. That is why the table is
// still written and the status is 1 and not 2.
TEST(ZentrelStudy, AFailedSetIsReportedInItsRowAndTheOthersGoOn) {
  TempDir dir;
  const CommandResult result =
      study(dir, {"--seed", "3", "--alpha-r", "-1,0.0001", "--n-sim", "5", "--quiet"});
  EXPECT_EQ(result.exit_status, 1);
  const auto rows = parse_csv(result.out);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].at("status"), "Division by zero");
  EXPECT_EQ(rows[0].at("runs"), "0");
  // Without runs there is no share to give, so the field stays empty; a 0 would read as no risk.
  EXPECT_EQ(rows[0].at("p_extinct"), "");
  EXPECT_EQ(rows[1].at("status"), "ok");
  EXPECT_EQ(rows[1].at("runs"), "5");
}

// The failed set has to survive in the saved outputs: the second call must still end with 1,
// although the first call already dealt with every set.
TEST(ZentrelStudy, AResumeOfACompleteStudyChangesNothingAndStillReportsItsFailedSet) {
  TempDir dir;
  const std::vector<std::string> args = {"--seed",  "3",      "--alpha-r", "-1,0.0001",
                                         "--n-sim", "5",      "--quiet",   "--csv",
                                         "t.csv",   "--json", "t.json"};
  EXPECT_EQ(study(dir, args).exit_status, 1);
  const std::string table = read_file(dir.file("t.csv"));
  // This string hides the json type for the rest of the test, so the type cannot be used below it.
  const std::string json = read_file(dir.file("t.json"));
  auto resume = args;
  resume.push_back("--resume");
  EXPECT_EQ(study(dir, resume).exit_status, 1);
  EXPECT_EQ(read_file(dir.file("t.csv")), table);
  EXPECT_EQ(read_file(dir.file("t.json")), json);
}

// Two studies share one folder, each with its own chart folder: a sampled one that ranks its
// parameters, and a search with the mvp command.
TEST(ZentrelStudy, ARankingAndAnMvpSearchDrawTheirCharts) {
  TempDir dir;
  const CommandResult lhs = study(dir, {"--seed", "2", "--sample", "lhs:12", "--smax", "0.8..0.99",
                                        "--rmax", "0.5..0.95", "--n-sim", "20", "--plots", "lhs",
                                        "--report", "lhs.html", "--quiet", "--csv", "l.csv"});
  ASSERT_EQ(lhs.exit_status, 0) << lhs.err;
  const CommandResult mvp = study(dir, {"mvp", "--seed", "3", "--risk", "0.2", "--max-n", "40",
                                        "--n-sim", "20", "--plots", "mvp", "--quiet"});
  ASSERT_EQ(mvp.exit_status, 0) << mvp.err;
  for (const char* file : {"lhs/tornado.svg", "lhs/tornado.png", "mvp/mvp.svg", "mvp/mvp.png"})
    EXPECT_GT(fs::file_size(dir.file(file)), 1000u) << file;
  // A PNG file begins with one byte that is not text and then these three letters, which is why
  // the cut starts at 1.
  EXPECT_EQ(read_file(dir.file("mvp/mvp.png")).substr(1, 3), "PNG");
  EXPECT_THAT(read_file(dir.file("lhs.html")), HasSubstr("partial rank correlation"));
}

// An input that must be refused, with a piece of the message that shows which option, file
// position or limit was blamed.
struct BadInput {
  const char* name;
  std::vector<std::string> args;
  const char* message;
};

class ZentrelStudyBadInput : public ::testing::TestWithParam<BadInput> {};

TEST_P(ZentrelStudyBadInput, SaysWhatIsWrongRunsNothingAndOverwritesNothing) {
  TempDir dir;
  std::ofstream(dir.file("design.csv")) << "n_ini,smax\n10,0.9\n20,0.9,1\n";
  // The first row is valid and the second goes past year 100. The expected position 3:5 is where
  // the field begins, after the four characters of "0.9,".
  std::ofstream(dir.file("bad-years.csv")) << "smax,harvest-years\n0.9,10-30\n0.9,5-101\n";
  // The space before 0.25 is intended: the position reported is 3:7, that of the first digit, not
  // 3:6, where the field begins.
  std::ofstream(dir.file("bad-sd.csv")) << "smax,ev-smax\n0.9,0.1\n0.95, 0.25\n";
  // An output file from earlier work. Every case names it as its table, so a program that opened
  // its outputs before checking the input would empty it.
  std::ofstream(dir.file("old.csv")) << "keep me\n";
  auto args = GetParam().args;
  args.insert(args.end(), {"--csv", "old.csv"});
  const CommandResult result = study(dir, args);
  EXPECT_EQ(result.exit_status, 2);
  EXPECT_THAT(result.err, HasSubstr(GetParam().message));
  EXPECT_EQ(read_file(dir.file("old.csv")), "keep me\n");
  EXPECT_EQ(result.out, "");
}

// Some expected numbers are worked out. The limit is a million batches, so two replicates allow
// 500000 sets and ten allow 100000. Two sampled parameters need at least 2 + 3 = 5 sets. A value
// between 0 and 1 with mean m has a standard deviation of at most sqrt(m(1 - m)): about 0.218 for
// 0.95, so 0.1 passes and 0.3 is blamed on set 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZentrelStudyBadInput,
    ::testing::Values(
        BadInput{"ZeroStep", {"--rmax", "0.1:0.3:0"}, "--rmax"},
        BadInput{"WrongSignedStep", {"--rmax", "0.1:0.3:-0.1"}, "--rmax"},
        BadInput{"TooManySets", {"--n-ini", "1:2000000:1"}, "1000000"},
        BadInput{"RowWithTooManyFields", {"--design", "design.csv"}, "design.csv:3"},
        BadInput{"MissingDesign", {"--design", "none.csv"}, "none.csv"},
        BadInput{"ListOfRunCounts", {"--n-sim", "10,20"}, "--n-sim"},
        BadInput{"UnwritableOutput", {"--json", "no/such/folder/t.json"}, "--json"},
        BadInput{"ResumeWithoutSeed", {"--resume"}, "--seed"},
        BadInput{"ZeroReplicates", {"--replicates", "0"}, "--replicates"},
        BadInput{
            "IntervalFromAboveTo", {"--sample", "lhs:10", "--smax", "1..0.5"}, "FROM is above TO"},
        BadInput{"IntervalUnreadableBound",
                 {"--sample", "lhs:10", "--smax", "0.5..x"},
                 "\"x\" is not a decimal number"},
        BadInput{
            "IntervalFractionalInteger", {"--sample", "lhs:10", "--n-ini", "5..9.5"}, "--n-ini"},
        BadInput{"LhsOfOneSet", {"--sample", "lhs:1", "--smax", "0.5..1"}, "at least 2"},
        BadInput{"LhsFewerSetsThanParametersPlusThree",
                 {"--sample", "lhs:4", "--smax", "0.5..1", "--rmax", "0..1"},
                 "needs at least 5"},
        BadInput{"IntervalWithoutSampling", {"--smax", "0.5..1"}, "--sample lhs:N"},
        BadInput{"SensitivityWithoutSampling", {"--sensitivity", "s.csv"}, "--sample"},
        BadInput{"ListInAnLhsStudy", {"--sample", "lhs:10", "--smax", "0.5,1"}, "--smax"},
        // Refused while the sets are counted, before any is built.
        BadInput{"RangeOfAMillionTwice",
                 {"--n-ini", "1:1000000:1", "--replicates", "2"},
                 "more than the 500000 allowed"},
        BadInput{"LhsOfAMillionTenTimes",
                 {"--sample", "lhs:1000000", "--smax", "0.5..1", "--replicates", "10"},
                 "here at most 100000 sets"},
        // The scenario: each set checked before any runs.
        BadInput{"YearsPastTheLastYear", {"--harvest-years", "10-101"}, "--harvest-years"},
        BadInput{"YearsThatDoNotParse", {"--supplement-years", "10-x"}, "--supplement-years"},
        BadInput{"EmptyYearAlternative", {"--harvest-years", "10;;20"}, "empty item 2"},
        BadInput{"NegativeCount", {"--harvest-males", "-1"}, "--harvest-males cannot be negative"},
        BadInput{"FactorBelowZero",
                 {"--catastrophe-s", "0,-0.5", "--catastrophe-p", "0.1"},
                 "--catastrophe-s"},
        BadInput{"ProbabilityAboveOne", {"--catastrophe-p", "1.5"}, "--catastrophe-p"},
        BadInput{"SdTheMeanDoesNotAllow",
                 {"--smax", "0.95", "--ev-smax", "0.1,0.3"},
                 "set 2: --ev-smax"},
        BadInput{"CorrelationOutsideMinusOneToOne",
                 {"--ev-rmax", "0.1", "--ev-correlation", "-1.5"},
                 "--ev-correlation"},
        BadInput{
            "ScenarioIntervalWithoutSampling", {"--catastrophe-p", "0..0.5"}, "--sample lhs:N"},
        BadInput{"YearListsInAnLhsStudy",
                 {"--sample", "lhs:10", "--smax", "0.8..0.9", "--harvest-years", "10;20"},
                 "--harvest-years"},
        BadInput{"DesignYearsPastTheLastYear",
                 {"--design", "bad-years.csv"},
                 "bad-years.csv:3:5: --harvest-years"},
        BadInput{"DesignSdTheMeanDoesNotAllow",
                 {"--design", "bad-sd.csv"},
                 "bad-sd.csv:3:7: --ev-smax"}),
    [](const auto& info) { return std::string(info.param.name); });

// The bytes are the whole design file, built in memory when the cases are set up.
struct HugeDesign {
  const char* name;
  std::string bytes;
  const char* message;
};

class ZentrelStudyHugeDesign : public ::testing::TestWithParam<HugeDesign> {};

// A design whose line would take hundreds of megabytes is refused at its first field too many or
// byte too many, with a message of a line.
TEST_P(ZentrelStudyHugeDesign, IsRefusedWithAShortMessage) {
  TempDir dir;
  // Binary mode writes the bytes as they are, with no change to line ends that could move the
  // expected positions.
  std::ofstream(dir.file("design.csv"), std::ios::binary) << GetParam().bytes;
  const CommandResult result = study(dir, {"--design", "design.csv", "--csv", "t.csv"});
  EXPECT_EQ(result.exit_status, 2);
  EXPECT_THAT(result.err, HasSubstr(GetParam().message));
  // Shows that the long field is not repeated in the message. Should that ever happen, the cut to
  // 400 bytes keeps the test's own output short.
  EXPECT_LT(result.err.size(), 200u) << result.err.substr(0, 400);
  EXPECT_FALSE(fs::exists(dir.file("t.csv")));
}

INSTANTIATE_TEST_SUITE_P(
    Designs, ZentrelStudyHugeDesign,
    ::testing::Values(HugeDesign{"LineOfFiveMegabytesOfCommas",
                                 "n_ini\n5\n" + std::string(5'000'000, ','),
                                 "design.csv:3:2: too many fields: more than 1"},
                      HugeDesign{"TenMegabyteColumnName", std::string(10'000'000, 'c') + "\n5\n",
                                 "design.csv:1:1: a field longer than 4096 bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

// The shell gives the first argument after the script to it as $0, so the path of the binary needs
// no quoting inside the script. The doubled backslashes leave \n for printf to turn into line
// breaks. The status of a pipeline is that of its last command, here the study.
TEST(ZentrelStudy, ReadsItsDesignFromAPipeOnStandardInput) {
  TempDir dir;
  const CommandResult result =
      run_command("/bin/sh", dir.path(),
                  {"-c",
                   "printf 'n_ini\\n5\\n7\\n' | \"$0\" --design - --n-sim 2 --seed 3 --quiet "
                   "--csv t.csv",
                   ZENTREL_STUDY_EXE});
  EXPECT_EQ(result.exit_status, 0) << result.err;
  const std::vector<CsvRow> rows = parse_csv(read_file(dir.file("t.csv")));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].at("n_ini"), "5");
  EXPECT_EQ(rows[1].at("n_ini"), "7");
}

// The texts the batches read as 0 or stop at are named once each before the study starts, as
// zentrel-batch names them; the study runs them as the batch would.
TEST(ZentrelStudy, WarnsOnceOfEachTextItsBatchesReadAsZeroOrStopAt) {
  // One run count, three rmax texts, one smax text and two sizes make six sets. Each bad text is
  // therefore used by several sets, which is what makes naming it once worth testing.
  TempDir dir;
  const CommandResult result =
      study(dir, {"--n-sim", "1000000000000", "--rmax", "<script>,0.5,1e999", "--smax", "\x01",
                  "--n-ini", "10,20", "--seed", "5", "--quiet", "--csv", "t.csv", "--lenient"});
  EXPECT_EQ(result.exit_status, 1);  // the sets with rmax 1e999 end with an error
  const std::vector<std::string> warnings = {
      "zentrel-study: warning: --n-sim \"1000000000000\" cannot be read; 0 is used\n",
      "zentrel-study: warning: --rmax \"<script>\" cannot be read; 0 is used\n",
      "zentrel-study: warning: --smax \"\\x01\" cannot be read; 0 is used\n",
      "zentrel-study: warning: --rmax \"1e999\" is too large to store; the batches of the sets "
      "with it end with the error \"Floating point overflow\"\n"};
  // Searches again from one byte after the first match, so a second copy anywhere later in the
  // output is found.
  for (const std::string& warning : warnings) {
    const std::size_t at = result.err.find(warning);
    ASSERT_NE(at, std::string::npos) << warning << " not in\n" << result.err;
    EXPECT_EQ(result.err.find(warning, at + 1), std::string::npos) << "twice: " << warning;
  }
  const std::vector<CsvRow> rows = parse_csv(read_file(dir.file("t.csv")));
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0].at("status"), "ok");
  // The run count was read as 0, so the set is in order but has no runs.
  EXPECT_EQ(rows[0].at("runs"), "0");
  // The order of the sets does not follow the command line here: --rmax is given first, yet it
  // varies faster than --n-ini. The third row is thus the first size with the third text, 1e999.
  EXPECT_EQ(rows[2].at("status"), "Floating point overflow");
}

// The warning is the whole of standard error, not a part of it, and an empty one means that
// nothing may be printed.
struct AboveOneCase {
  const char* name;
  std::vector<std::string> args;
  const char* warning;
  std::size_t rows;
};

class ZentrelStudyAboveOne : public ::testing::TestWithParam<AboveOneCase> {};

// A probability above 1 is most likely a slip (a decimal comma makes two sets); the sets still
// run, as the model takes such values.
TEST_P(ZentrelStudyAboveOne, IsNamedAndStillRuns) {
  TempDir dir;
  // Written for every case, though only the one that names it reads it.
  std::ofstream(dir.file("design.csv")) << "n_ini,smax\n10,0.9\n20,1.2\n";
  auto args = GetParam().args;
  args.insert(args.end(), {"--seed", "5", "--n-sim", "3", "--quiet", "--csv", "t.csv"});
  const CommandResult result = study(dir, args);
  ASSERT_EQ(result.exit_status, 0) << result.err;
  // Also shows that --quiet silences the progress lines but not the warnings.
  EXPECT_EQ(result.err, GetParam().warning);
  EXPECT_EQ(parse_csv(read_file(dir.file("t.csv"))).size(), GetParam().rows);
}

// The text 0,95 is a list of 0 and 95, so it makes two sets and only 95 is warned of. The last
// case fixes the border: exactly 1 is an ordinary probability and gives no warning.
INSTANTIATE_TEST_SUITE_P(
    Slips, ZentrelStudyAboveOne,
    ::testing::Values(
        AboveOneCase{"DecimalComma",
                     {"--smax", "0,95"},
                     "zentrel-study: warning: --smax 95 is above 1, the largest probability; a "
                     "comma separates list items; write 0.95 with a point\n",
                     2},
        AboveOneCase{"RmaxOneAndAHalf",
                     {"--rmax", "1.5"},
                     "zentrel-study: warning: --rmax 1.5 is above 1, the largest probability\n",
                     1},
        AboveOneCase{"DesignFile",
                     {"--design", "design.csv"},
                     "zentrel-study: warning: --smax 1.2 is above 1, the largest probability\n",
                     2},
        AboveOneCase{"AtOne", {"--smax", "1", "--rmax", "0.5,1"}, "", 2}),
    [](const auto& info) { return std::string(info.param.name); });

// A ranking where most sets lose every run: the share at p_extinct 1 is in the file, and above
// one half a warning says the ranking rests on ties.
TEST(ZentrelStudyLhs, NamesTheShareOfTiedSets) {
  // The expected sentence is built from the table the study wrote, then looked for in the warning
  // and in the report, so all three have to agree.
  TempDir dir;
  const CommandResult result =
      study(dir, {"--sample", "lhs:12", "--seed", "4", "--smax", "0.8..0.99", "--rmax", "0.3..0.9",
                  "--n-ini", "5", "--n-sim", "5", "--csv", "t.csv", "--sensitivity", "s.csv",
                  "--report", "r.html", "--quiet"});
  ASSERT_EQ(result.exit_status, 0) << result.err;
  // Count by hand from the table: the sets whose every run died out.
  const auto table = parse_csv(read_file(dir.file("t.csv")));
  ASSERT_EQ(table.size(), 12u);
  int64_t extinct = 0;
  // Adds 1 for each row where the two counts are the same text.
  for (const CsvRow& row : table) extinct += row.at("extinct_runs") == row.at("runs");
  // The case needs most sets, not all, extinct.
  ASSERT_GT(extinct, 6);
  // The warning starts above one half, so 6 of 12 would not bring it out. If a change to the model
  // moves the count out of 7 to 11, the options need adjusting, not the check.
  ASSERT_LT(extinct, 12);
  // The percentage is rounded to a whole number: 7 of 12 is 58.33 and shows as 58. The factor
  // 100.0 keeps the division from being done in whole numbers.
  std::string share = std::to_string(extinct) + " of 12 sets (" +
                      std::to_string(static_cast<int>(std::lround(extinct * 100.0 / 12))) +
                      "%) share p_extinct 1; the ranking of p_extinct rests on tied ranks\n";
  EXPECT_THAT(result.err, HasSubstr("zentrel-study: warning: " + share));
  // The report says the same under the ranking's chart.
  share.pop_back();
  EXPECT_THAT(read_file(dir.file("r.html")), HasSubstr("Note: " + share + "."));
  for (const CsvRow& row : parse_csv(read_file(dir.file("s.csv")))) {
    if (row.at("measure") == "p_extinct") {
      // The file gives the share itself, not the rounded percentage, and repeats it in the row of
      // each parameter.
      EXPECT_DOUBLE_EQ(std::stod(row.at("tied_share")), extinct / 12.0) << row.at("parameter");
    }
  }
}

// Starts a long study, interrupts it once some rows are written, and completes it with --resume.
TEST(ZentrelStudy, AnInterruptedStudyKeepsWholeRowsAndResumesToTheSameBytes) {
  // Sizes 20 to 60 with two replicates make 82 batches of 300 runs on a single job, long enough to
  // be interrupted partway. The same arguments serve the full run, the interrupted run and the
  // resumed one.
  const std::vector<std::string> args = {"--seed", "11",           "--n-ini", "20:60:1", "--n-sim",
                                         "300",    "--replicates", "2",       "--jobs",  "1",
                                         "--csv",  "t.csv",        "--json",  "t.json",  "--curves",
                                         "c.csv",  "--pooled",     "p.csv",   "--quiet"};
  // The reference: the same study run to its end without a break.
  TempDir whole;
  ASSERT_EQ(study(whole, args).exit_status, 0);

  TempDir dir;
  // These strings own the text that argv points into, so the vector must be complete before the
  // pointers are taken and must live until execv. Adding a string later could move them.
  std::vector<std::string> argv_texts{ZENTREL_STUDY_EXE};
  argv_texts.insert(argv_texts.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& text : argv_texts) argv.push_back(text.data());
  // execv finds the end of the list by this null pointer.
  argv.push_back(nullptr);
  // Started by hand because the test needs the process id while the study is still running, in
  // order to signal it.
  const pid_t pid = fork();
  if (pid == 0) {
    // The child must never return into the test. _exit ends it without the parent's exit handlers
    // or a second flush of its buffers, and execv comes back only when it fails.
    if (chdir(dir.path().c_str()) != 0) _exit(127);
    execv(argv[0], argv.data());
    _exit(127);
  }
  // Has to stop the test here: a failed fork gives -1, and kill with -1 would signal every process
  // this user may signal.
  ASSERT_GT(pid, 0);
  // Interrupt once the table has some rows, well before the end.
  for (int i = 0; i < 2000 && parse_csv(read_file(dir.file("t.csv"))).size() < 3; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // The loop above sleeps 5 ms up to 2000 times, about 10 seconds at most, and then the signal is
  // sent in any case. The child has not been waited for yet, so its id still belongs to it even if
  // it has already ended.
  kill(pid, SIGINT);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // The study must catch the signal and leave by itself; a process killed by SIGINT would fail
  // here. The status 130 is the shell's convention, 128 plus signal number 2.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 130);
  const std::string partial = read_file(dir.file("t.csv"));
  // The last row is complete, and the size check below shows that the interruption came before the
  // end.
  EXPECT_EQ(partial.back(), '\n');
  EXPECT_LT(partial.size(), read_file(whole.file("t.csv")).size());
  // What was written so far is the beginning of the full table, byte for byte, so a resumed study
  // can add to it without rewriting rows.
  EXPECT_EQ(read_file(whole.file("t.csv")).substr(0, partial.size()), partial);
  // The JSON table appears under its own name only when the study is complete.
  EXPECT_FALSE(fs::exists(dir.file("t.json")));

  auto resume = args;
  resume.push_back("--resume");
  const CommandResult resumed = study(dir, resume);
  ASSERT_EQ(resumed.exit_status, 0) << resumed.err;
  // Covers the curves and the pooled file as well, which also need the batches finished before the
  // interruption.
  for (const char* name : {"t.csv", "t.json", "c.csv", "p.csv"})
    EXPECT_EQ(read_file(dir.file(name)), read_file(whole.file(name))) << name;
}

}  // namespace
}  // namespace zentrel

namespace zentrel {
namespace {

// The values of one column, as numbers.
std::vector<double> column(const std::vector<CsvRow>& rows, const std::string& name) {
  std::vector<double> values;
  // std::stod throws on an empty field, so this suits only columns that are filled in every row.
  for (const CsvRow& row : rows) values.push_back(std::stod(row.at(name)));
  return values;
}

TEST(ZentrelStudyLhs, SameSeedSameSetsOneValuePerStratumAndEveryRowReplays) {
  const std::vector<std::string> args = {
      "--sample",      "lhs:8",     "--seed",        "9",       "--smax", "0.8..1", "--n-ini",
      "10..40",        "--alpha-s", "0.0005..0.002", "--n-sim", "20",     "--csv",  "t.csv",
      "--sensitivity", "s.csv",     "--quiet"};
  // Two separate folders, so the second study cannot pick up anything from the first.
  TempDir first, second;
  const CommandResult result = study(first, args);
  ASSERT_EQ(result.exit_status, 0) << result.err;
  ASSERT_EQ(study(second, args).exit_status, 0);
  EXPECT_EQ(read_file(first.file("t.csv")), read_file(second.file("t.csv")));
  EXPECT_EQ(read_file(first.file("s.csv")), read_file(second.file("s.csv")));
  // The ranking is printed too, even with --quiet and with all files named.
  EXPECT_THAT(result.out, HasSubstr("p_extinct"));

  const auto rows = parse_csv(read_file(first.file("t.csv")));
  ASSERT_EQ(rows.size(), 8u);
  std::set<int> smax_strata;
  for (const double smax : column(rows, "smax"))
    smax_strata.insert(std::min(7, static_cast<int>((smax - 0.8) / 0.2 * 8)));
  EXPECT_EQ(smax_strata.size(), 8u);
  for (const CsvRow& row : rows) {
    SCOPED_TRACE("set " + row.at("set"));
    EXPECT_EQ(row.at("max_age"), "10");  // not an interval: its text stays
    // The size is sampled from an interval as well but has to stay a whole number.
    EXPECT_EQ(row.at("n_ini").find('.'), std::string::npos);
    const CommandResult batch =
        run_command(ZENTREL_BATCH_EXE, first.path(),
                    {"--seed", row.at("seed"), "--n-ini", row.at("n_ini"), "--smax", row.at("smax"),
                     "--alpha-s", row.at("alpha_s"), "--n-sim", row.at("n_sim"), "--json",
                     "--output", "replay.txt"});
    ASSERT_EQ(batch.exit_status, 0) << batch.err;
    // No warning means that the batch program could read every sampled text as the study wrote it.
    EXPECT_THAT(batch.err, ::testing::Not(HasSubstr("warning")));
    const json summary = parse_json(batch.out);
    EXPECT_TRUE(
        same_json_value(json_at(summary, "/extinct_runs"), csv_number(row.at("extinct_runs"))));
    EXPECT_EQ(json_at(summary, "/mean_final_size").get<double>(), std::stod(row.at("final_mean")));
  }

  const auto ranking = parse_csv(read_file(first.file("s.csv")));
  ASSERT_EQ(ranking.size(), 9u);  // three parameters, three measures
  for (const CsvRow& row : ranking) {
    EXPECT_THAT(std::vector<std::string>({"p_extinct", "min_abundance_mean", "final_mean"}),
                ::testing::Contains(row.at("measure")));
    EXPECT_THAT(std::vector<std::string>({"smax", "n_ini", "alpha_s"}),
                ::testing::Contains(row.at("parameter")));
  }
}

// No births and no deaths but by SMAX: the extinction depends on SMAX alone, and ALPHAR is never
// used when RMAX is 0.
TEST(ZentrelStudyLhs, AnIgnoredParameterHasNoRankingAndSmaxComesFirst) {
  // With --rmax 0 nothing is born, and an age limit of 1000 is far beyond the 100 years simulated,
  // so nobody dies of age.
  TempDir dir;
  const CommandResult result =
      study(dir, {"--sample",  "lhs:40", "--seed",        "4",     "--smax",    "0.9..1",
                  "--alpha-r", "0..1",   "--rmax",        "0",     "--alpha-s", "0",
                  "--max-age", "1000",   "--n-ini",       "10",    "--n-sim",   "100",
                  "--csv",     "t.csv",  "--sensitivity", "s.csv", "--quiet"});
  ASSERT_EQ(result.exit_status, 0) << result.err;
  std::map<std::string, CsvRow> extinction;
  // The file has a row for each parameter and measure; only the extinction rows are kept, by
  // parameter.
  for (const CsvRow& row : parse_csv(read_file(dir.file("s.csv"))))
    if (row.at("measure") == "p_extinct") extinction[row.at("parameter")] = row;
  ASSERT_EQ(extinction.size(), 2u);
  EXPECT_EQ(extinction["smax"].at("rank"), "1");
  // Negative because higher survival means fewer extinct runs. The bounds leave room around the
  // values, but they still hold for this seed and these 40 sets, so another seed may need them
  // checked again.
  EXPECT_LT(std::stod(extinction["smax"].at("prcc")), -0.8);
  EXPECT_LT(std::stod(extinction["smax"].at("p_value")), 1e-6);
  EXPECT_EQ(extinction["alpha_r"].at("rank"), "2");
  // A parameter without effect does not get exactly 0 from 40 sampled sets, only a small value
  // that chance explains. It still has its row and comes second.
  EXPECT_LT(std::abs(std::stod(extinction["alpha_r"].at("prcc"))), 0.3);
  EXPECT_GT(std::stod(extinction["alpha_r"].at("p_value")), 0.1);
}

// The arguments are split because zentrel-batch is given only the first list; options such as
// --max-n belong to the search.
struct MvpCase {
  const char* name;
  std::vector<std::string> args;    // the parameters, for the search and its replays
  std::vector<std::string> search;  // for the search only
  // The text is JSON, so "null" expects the answer that no size is good enough, while a null
  // pointer leaves the answer unchecked.
  const char* mvp;                  // none: not known in advance
};

class ZentrelStudyMvp : public ::testing::TestWithParam<MvpCase> {};

TEST_P(ZentrelStudyMvp, FindsTheKnownAnswerAndEveryBlockReplays) {
  TempDir dir;
  auto args = GetParam().args;
  // The command word has to come before the options.
  args.insert(args.begin(), "mvp");
  args.insert(args.end(), GetParam().search.begin(), GetParam().search.end());
  // Here --n-sim is the number of runs in a block. The replays and the count of runs below use the
  // same 50, so the three change together.
  args.insert(args.end(), {"--seed", "21", "--n-sim", "50", "--json", "--quiet"});
  const CommandResult result = study(dir, args);
  ASSERT_EQ(result.exit_status, 0) << result.err;
  const json report = parse_json(result.out);
  if (GetParam().mvp != nullptr) {
    EXPECT_TRUE(same_json_value(json_at(report, "/mvp"), json::parse(GetParam().mvp)));
  }
  EXPECT_TRUE(same_json_value(json_at(report, "/seed"), 21));
  const json candidates = json_at(report, "/candidates");
  ASSERT_TRUE(candidates.is_array());
  ASSERT_FALSE(candidates.empty());
  // "below" repeats the candidate MVP - 1.
  if (const json below = json_at(report, "/below"); !below.is_null()) {
    // Compares whole JSON values, so every field of the repeated entry has to match, not just its
    // size.
    EXPECT_NE(std::find(candidates.begin(), candidates.end(), below), candidates.end()) << below;
  }
  int64_t runs = 0;
  for (const json& c : candidates) {
    // Writes the number back as text for the command line of the replay.
    const std::string n_ini = json_at(c, "/n_ini").dump();
    const json block_seeds = json_at(c, "/block_seeds");
    runs += json_at(c, "/runs").get<int64_t>();
    int64_t extinct = 0;
    // Each block is a batch of its own with its own seed. Summing the extinct runs of the replays
    // must give the candidate's count, which fails if a block is left out, counted twice or listed
    // with another seed.
    for (const json& seed : block_seeds) {
      std::vector<std::string> replay = {"--seed", seed.dump(), "--n-ini",  n_ini,       "--n-sim",
                                         "50",     "--json",    "--output", "replay.txt"};
      replay.insert(replay.end(), GetParam().args.begin(), GetParam().args.end());
      const CommandResult batch = run_command(ZENTREL_BATCH_EXE, dir.path(), replay);
      ASSERT_EQ(batch.exit_status, 0) << batch.err;
      extinct += json_at(parse_json(batch.out), "/extinct_runs").get<int64_t>();
    }
    EXPECT_TRUE(same_json_value(json_at(c, "/extinct_runs"), extinct)) << "N_INI " << n_ini;
    // Every block is a full one, so the runs of a candidate are 50 times its number of seeds.
    EXPECT_TRUE(same_json_value(json_at(c, "/runs"), block_seeds.size() * 50)) << "N_INI " << n_ini;
  }
  // The total covers the listed candidates and nothing else, so a size that was tried but not
  // listed would show here.
  EXPECT_TRUE(same_json_value(json_at(report, "/runs"), runs));
}

// The first two answers need no simulation to predict. If nobody can die, a single individual is
// enough and the answer is 1. If nobody survives, no size up to 64 keeps the risk low and the
// answer is null.
INSTANTIATE_TEST_SUITE_P(
    KnownAnswers, ZentrelStudyMvp,
    ::testing::Values(MvpCase{"NoDeathsAnswersOne",
                              {"--smax", "1", "--alpha-s", "0", "--max-age", "1000", "--rmax", "0"},
                              {"--max-n", "64"},
                              "1"},
                      MvpCase{"NoSurvivalHasNoAnswer", {"--smax", "0"}, {"--max-n", "64"}, "null"},
                      // No answer known here: the blocks, several per candidate, replay.
                      MvpCase{"InitialTextsAtATenthRisk",
                              {},
                              {"--risk", "0.1", "--max-n", "16", "--max-runs", "300"},
                              nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Without --json the result is a text. No risk is given, so the 0.05 it names is the default.
TEST(ZentrelStudyMvpReport, NamesTheAnswerTheOneBelowAndTheSeedRule) {
  TempDir dir;
  const CommandResult result =
      study(dir, {"mvp", "--smax", "0", "--max-n", "8", "--seed", "3", "--n-sim", "40"});
  ASSERT_EQ(result.exit_status, 0) << result.err;
  EXPECT_THAT(result.out, HasSubstr("No N_INI from 1 to 8"));
  EXPECT_THAT(result.out, HasSubstr("risk at most 0.05"));
  // Each size moves the input of the seed function by 1048576, so blocks numbered below that never
  // share an input: for size 8 it is 3 + 8388608 + b, which makes 8388611 for b = 0.
  EXPECT_THAT(result.out, HasSubstr("SplitMix64(3 + 1048576 N_INI + b)"));
  EXPECT_THAT(result.err, HasSubstr("seed 3"));
}

// Like the bad inputs of a study, but the test puts the mvp command in front of the arguments.
struct MvpBadInput {
  const char* name;
  std::vector<std::string> args;
  const char* message;
};

class ZentrelStudyMvpBadInput : public ::testing::TestWithParam<MvpBadInput> {};

TEST_P(ZentrelStudyMvpBadInput, SaysWhatIsWrongAndRunsNothing) {
  TempDir dir;
  auto args = GetParam().args;
  args.insert(args.begin(), "mvp");
  const CommandResult result = study(dir, args);
  // The same status as for a refused study, and nothing on standard output that a script could
  // take for an answer.
  EXPECT_EQ(result.exit_status, 2);
  EXPECT_THAT(result.err, HasSubstr(GetParam().message));
  EXPECT_EQ(result.out, "");
}

// The risk must lie strictly between 0 and 1. The size is what the search looks for, so it cannot
// be given, and a list is refused because one search covers one set of parameters.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZentrelStudyMvpBadInput,
    ::testing::Values(MvpBadInput{"RiskZero", {"--risk", "0"}, "--risk"},
                      MvpBadInput{"RiskOne", {"--risk", "1"}, "--risk"},
                      MvpBadInput{"RiskUnreadable", {"--risk", "5%"}, "--risk"},
                      MvpBadInput{"NIniGiven", {"--n-ini", "30"}, "--n-ini"},
                      MvpBadInput{"ZeroRunsPerBlock", {"--n-sim", "0"}, "--n-sim"},
                      MvpBadInput{"ListOfSmax", {"--smax", "0.9,1"}, "--smax"},
                      MvpBadInput{"MaxNZero", {"--max-n", "0"}, "--max-n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentrel
