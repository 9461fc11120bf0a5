// zentrel-batch as a user runs it: the real binary in a fresh working directory per test.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <sstream>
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
using zentrel::testing::same_json_value;
using zentrel::testing::TempDir;

// ---- Running the command -------------------------------------------------------------------

// Runs zentrel-batch with `args` in `work_dir`; the environment holds only `environment`, so the
// locale is the same on every machine.
CommandResult run_zentrel_batch(const fs::path& work_dir, const std::vector<std::string>& args,
                                const std::vector<std::string>& environment = {"LC_ALL=C"}) {
  return run_command(ZENTREL_BATCH_EXE, work_dir, args, environment);
}

// Splits at '\n' only: a '\r' before it stays in the line, a last line without '\n' is still
// returned, and an empty text gives no lines.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// ---- Reading the results file --------------------------------------------------------------

struct ResultsContents {
  // A size of 0 in the last element, runs[k - 1][99], means that run k died out.
  std::vector<std::array<int64_t, 100>> runs;  // runs[k - 1][y - 1]: size after year y of run k
  // Kept as text, so tests can check the decimal separator and the number of digits.
  std::vector<std::string> averages;           // the average lines' values, years 1 to 100
};

// Checks the layout (CR LF, run blocks in order, then the average lines) while reading.
ResultsContents parse_results(const std::string& bytes) {
  ResultsContents contents;
  std::size_t start = 0;
  int line_number = 0;
  while (start < bytes.size()) {
    // Looks for the CR LF pair itself, so a lone '\n' does not end a line and ends up as a failure
    // below.
    const std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "last line does not end with CR LF";
      break;
    }
    const std::string line = bytes.substr(start, end - start);
    start = end + 2;
    const int year = line_number % 100 + 1;
    std::istringstream fields(line);
    std::string first;
    int64_t second = 0;
    std::string third;
    fields >> first >> second >> third;
    EXPECT_EQ(second, year) << "line " << line_number + 1 << ": " << line;
    if (first == "avg") {
      // Extraction with >> skips any blanks and ignores further fields. Building the line again
      // from its parts and comparing the whole catches double blanks, leading zeros in the year
      // and trailing text.
      EXPECT_EQ(line, "avg " + std::to_string(year) + " " + third);
      contents.averages.push_back(third);
    } else {
      const int64_t run = std::stoll(first);
      // Once an average line has been seen, no run line may follow.
      EXPECT_TRUE(contents.averages.empty()) << "run line after the averages: " << line;
      EXPECT_EQ(run, line_number / 100 + 1) << "line " << line_number + 1 << ": " << line;
      EXPECT_EQ(line, first + " " + std::to_string(year) + " " + third);
      if (year == 1) contents.runs.emplace_back();
      // The index comes from the line's position and not from the year it states, so a wrong year
      // in the file is reported above but cannot write outside the array.
      contents.runs.back()[year - 1] = std::stoll(third);
    }
    ++line_number;
  }
  // Also reports a file cut off within a run or within the averages.
  EXPECT_EQ(line_number % 100, 0) << "incomplete block of 100 lines";
  return contents;
}

// ---- Reading the JSON summary --------------------------------------------------------------

// The JSON summary at the end of stdout, after any trace lines.
json json_summary(const std::string& out) {
  // The summary starts at the first brace that ends its line; whatever comes before it is trace
  // output.
  const std::size_t start = out.find("{\n");
  if (start == std::string::npos) {
    ADD_FAILURE() << "no JSON summary in:\n" << out;
    // ADD_FAILURE does not leave the function, and the fatal checks cannot be used where a value
    // is returned, so a discarded value is handed back.
    return json(json::value_t::discarded);
  }
  return parse_json(out.substr(start));
}

// Labels are padded with blanks so that values start at column 26, counted from 0. For "runs",
// columns 4 to 25 must be blank, so a longer label that merely begins with "runs" does not match.
std::string text_summary_value(const std::string& out, const std::string& label) {
  for (const std::string& line : lines_of(out)) {
    if (line.size() > 26 && line.compare(0, label.size(), label) == 0 &&
        line.find_first_not_of(' ', label.size()) == 26)
      return line.substr(26);
  }
  ADD_FAILURE() << "no summary line \"" << label << "\" in:\n" << out;
  return "";
}

// ---- Fixture -------------------------------------------------------------------------------

class ZentrelBatch : public ::testing::Test {
 protected:
  CommandResult run(const std::vector<std::string>& args) {
    return run_zentrel_batch(dir_.path(), args);
  }
  std::string results() const { return read_file(dir_.file("output.txt")); }
  bool results_exist() const { return fs::exists(dir_.file("output.txt")); }

  // Each test has its own directory, but the commands within one test share it and write the same
  // output.txt. A test that compares two batches must read the first file before it starts the
  // second.
  TempDir dir_;
};

const std::vector<std::string> kJsonFields = {"/status",
                                              "/error",
                                              "/seed",
                                              "/parameters/n_ini",
                                              "/parameters/max_age",
                                              "/parameters/smax",
                                              "/parameters/alpha_s",
                                              "/parameters/beta_s",
                                              "/parameters/rmax",
                                              "/parameters/alpha_r",
                                              "/parameters/beta_r",
                                              "/parameters/n_sim",
                                              "/runs",
                                              "/extinct_runs",
                                              "/extinction_estimate",
                                              "/extinction_probability",
                                              "/mean_final_size",
                                              "/results_file",
                                              "/draws"};

// ---- Options and defaults ------------------------------------------------------------------

TEST_F(ZentrelBatch, DefaultsAreTheWindowsInitialTextsAndTheSummaryAgreesWithTheFile) {
  const CommandResult result = run({"--seed", "12345", "--json"});
  ASSERT_EQ(result.exit_status, 0) << result.err;
  EXPECT_EQ(result.err, "") << "no warning and no progress line for readable texts off a terminal";
  const json summary = json_summary(result.out);
  for (const std::string& field : kJsonFields)
    EXPECT_TRUE(summary.contains(json::json_pointer(field))) << field;

  const json expected = {{"status", "completed"},
                         {"error", nullptr},
                         {"seed", 12345},
                         {"parameters",
                          {{"n_ini", 30},
                           {"max_age", 10},
                           {"smax", 0.95},
                           {"alpha_s", 0.001},
                           {"beta_s", 1.5},
                           {"rmax", 0.9},
                           {"alpha_r", 0.0001},
                           {"beta_r", 3},
                           {"n_sim", 10}}},
                         {"runs", 10},
                         {"results_file", "output.txt"}};
  const json expected_fields = expected.flatten();  // "/parameters/n_ini": 30, ...
  for (const auto& [field, value] : expected_fields.items())
    EXPECT_TRUE(same_json_value(json_at(summary, field), value)) << field;

  const ResultsContents file = parse_results(results());
  ASSERT_EQ(file.runs.size(), 10u);
  ASSERT_EQ(file.averages.size(), 100u);
  int64_t extinct = 0, final_sum = 0, agent_years = 0;
  for (const auto& run : file.runs) {
    extinct += run[99] == 0;
    final_sum += run[99];
    for (int64_t size : run) agent_years += size;
  }
  EXPECT_TRUE(same_json_value(json_at(summary, "/extinct_runs"), extinct));
  char estimate[16];
  std::snprintf(estimate, sizeof estimate, "%.2f", extinct / 10.0);
  EXPECT_EQ(json_at(summary, "/extinction_estimate"), estimate);
  EXPECT_EQ(json_at(summary, "/extinction_probability").get<double>(), extinct / 10.0);
  const double mean_final_size = json_at(summary, "/mean_final_size").get<double>();
  EXPECT_NEAR(mean_final_size, final_sum / 10.0, 1e-9);
  EXPECT_NEAR(mean_final_size, std::stod(file.averages[99]), 0.05);
  const double low = json_at(summary, "/wilson_95/low").get<double>();
  const double high = json_at(summary, "/wilson_95/high").get<double>();
  EXPECT_LE(0.0, low);
  EXPECT_LT(low, extinct / 10.0 + 1e-12);
  EXPECT_LT(extinct / 10.0, high);
  EXPECT_LE(high, 1.0);
  // Every agent alive at the end of a year drew once to survive it.
  EXPECT_GE(json_at(summary, "/draws").get<int64_t>(), agent_years);
}

TEST_F(ZentrelBatch, EachParameterOptionSetsItsOwnValueReadAsTheWindowReadsIt) {
  struct Case {
    const char* option;
    const char* text;
    const char* shown;
  };
  // Each value differs from its default and from the other values, so an option that is ignored or
  // stored under another parameter shows up. "$10" is hexadecimal for 16, and the summary writes
  // numbers in its own form: 2e-3 becomes 0.002.
  const Case cases[] = {
      {"n-ini", "7", "7"},
      {"max-age", "$10", "16"},
      {"smax", "0.5", "0.5"},
      {"alpha-s", "2e-3", "0.002"},
      {"beta-s", "1.25", "1.25"},
      {"rmax", "0.75", "0.75"},
      {"alpha-r", "0.5e-4", "5e-05"},
      {"beta-r", "2", "2"},
      {"n-sim", "3", "3"},
  };
  std::vector<std::string> args = {"--seed", "1"};
  for (const Case& c : cases) args.insert(args.end(), {std::string("--") + c.option, c.text});
  const CommandResult result = run(args);
  ASSERT_EQ(result.exit_status, 0) << result.err;
  for (const Case& c : cases)
    EXPECT_EQ(text_summary_value(result.out, c.option), c.shown) << c.option;
  // The batch must also use the value: n-sim 3 gives three runs in the summary and three blocks in
  // the file.
  EXPECT_EQ(text_summary_value(result.out, "runs"), "3");
  EXPECT_EQ(text_summary_value(result.out, "seed"), "1");
  EXPECT_EQ(parse_results(results()).runs.size(), 3u);
}

TEST_F(ZentrelBatch, UnreadableTextWarnsNamingTheOptionAndCountsAsZero) {
  struct Case {
    const char* option;
    const char* text;
  };
  const Case cases[] = {{"n-ini", "abc"}, {"smax", "0.9x"}, {"alpha-r", "1e-4x"}, {"n-sim", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    const CommandResult result =
        run({"--lenient", "--seed", "5", "--n-sim", "2", std::string("--") + c.option, c.text});
    EXPECT_EQ(result.exit_status, 0) << result.err;
    EXPECT_THAT(result.err,
                HasSubstr("warning: --" + std::string(c.option) + " \"" + c.text + "\""));
    EXPECT_EQ(lines_of(result.err).size(), 1u) << result.err;
    EXPECT_EQ(text_summary_value(result.out, c.option), "0");
  }
}

// The clock seed differs from one execution to the next, so the test compares two batches with
// each other and expects no particular numbers.
TEST_F(ZentrelBatch, WithoutSeedTheClockSeedIsReportedAndReplaysTheBatch) {
  const CommandResult first = run({"--n-sim", "3", "--json"});
  ASSERT_EQ(first.exit_status, 0) << first.err;
  const json seed_value = json_at(json_summary(first.out), "/seed");
  ASSERT_TRUE(seed_value.is_number_unsigned()) << seed_value;
  // dump writes the number as plain digits, the form --seed accepts.
  const std::string seed = seed_value.dump();
  // Must be read here, before the replay writes over output.txt.
  const std::string first_file = results();

  const CommandResult replay = run({"--n-sim", "3", "--json", "--seed", seed});
  ASSERT_EQ(replay.exit_status, 0) << replay.err;
  EXPECT_EQ(results(), first_file);
  EXPECT_EQ(replay.out, first.out);
}

// ---- Reproducibility, separator, output path -----------------------------------------------

TEST_F(ZentrelBatch, SameSeedGivesByteIdenticalFilesAndSummaries) {
  const CommandResult first = run({"--seed", "777", "--n-sim", "20", "--json"});
  // Taken between the two batches, since the second one writes to the same file.
  const std::string first_file = results();
  const CommandResult second = run({"--seed", "777", "--n-sim", "20", "--json"});
  ASSERT_EQ(first.exit_status, 0);
  ASSERT_EQ(second.exit_status, 0);
  EXPECT_EQ(results(), first_file);
  EXPECT_EQ(second.out, first.out);

  run({"--seed", "778", "--n-sim", "20", "--quiet"});
  // Without this check, a batch that ignored its seed would pass the comparisons above.
  EXPECT_NE(results(), first_file) << "another seed draws other numbers";
}

TEST_F(ZentrelBatch, DecimalSeparatorChangesOnlyTheAverageLines) {
  ASSERT_EQ(run({"--seed", "42", "--n-sim", "3", "--quiet"}).exit_status, 0);
  const std::string with_point = results();
  ASSERT_EQ(
      run({"--seed", "42", "--n-sim", "3", "--quiet", "--decimal-separator", ","}).exit_status, 0);
  const std::string with_comma = results();

  const ResultsContents point = parse_results(with_point);
  const ResultsContents comma = parse_results(with_comma);
  // Run lines hold whole numbers only, so the separator must leave them untouched.
  EXPECT_EQ(comma.runs, point.runs);
  // The loop below indexes years 0 to 99 in both lists, so it may start only when both are
  // complete.
  ASSERT_EQ(comma.averages.size(), 100u);
  ASSERT_EQ(point.averages.size(), 100u);
  for (int y = 0; y < 100; ++y) {
    std::string expected = point.averages[y];
    std::replace(expected.begin(), expected.end(), '.', ',');
    EXPECT_EQ(comma.averages[y], expected) << "year " << y + 1;
    EXPECT_THAT(point.averages[y], ::testing::MatchesRegex("[0-9]+\\.[0-9]"));
  }
}

TEST_F(ZentrelBatch, OutputOptionNamesTheResultsFileAndTheSummaryQuotesIt) {
  // A quote, a backslash and a tab must be escaped inside a JSON string; parsing the summary has
  // to give the name back unchanged.
  const std::string name = "odd \"name\" with \\ and\ttab.txt";
  const CommandResult result = run({"--seed", "3", "--n-sim", "1", "--json", "--output", name});
  ASSERT_EQ(result.exit_status, 0) << result.err;
  // The named file replaces output.txt and is not written in addition to it.
  EXPECT_FALSE(results_exist());
  EXPECT_EQ(parse_results(read_file(dir_.file(name))).runs.size(), 1u);
  EXPECT_EQ(json_at(json_summary(result.out), "/results_file"), name);
}

TEST_F(ZentrelBatch, ResultsFileNameThatIsNoUtf8GivesValidJsonWithReplacementCharacters) {
  // 0xe9 announces a three-byte character but is followed by a plain letter, and 0xff never occurs
  // in UTF-8, so each byte is invalid by itself.
  const std::string name = "r\xe9sultat\xff.txt";  // Latin-1 bytes, as an old file system has
  const CommandResult result = run({"--seed", "3", "--n-sim", "1", "--json", "--output", name});
  ASSERT_EQ(result.exit_status, 0) << result.err;
  // The file on disk keeps the name's original bytes; only the summary replaces them.
  EXPECT_EQ(parse_results(read_file(dir_.file(name))).runs.size(), 1u);
  // Each invalid byte becomes one U+FFFD, the bytes ef bf bd, while the letters around it stay.
  EXPECT_EQ(json_at(json_summary(result.out), "/results_file"),
            "r\xef\xbf\xbdsultat\xef\xbf\xbd.txt");
  EXPECT_EQ(result.out.find('\xe9'), std::string::npos);
  // Written as UTF-8, not as \u escapes: the summary escapes control bytes only.
  EXPECT_THAT(result.out, HasSubstr("\"r\xef\xbf\xbdsultat\xef\xbf\xbd.txt\""));
}

TEST_F(ZentrelBatch, WarningsShowControlBytesEscaped) {
  const CommandResult result = run({"--lenient", "--seed", "3", "--n-sim", "1", "--quiet", "--smax",
                                    "0.9\x1b[2J\n", "--rmax", "a\\b\x9b"});
  ASSERT_EQ(result.exit_status, 0) << result.err;
  EXPECT_THAT(result.err, HasSubstr("--smax \"0.9\\x1b[2J\\n\" cannot be read"));
  EXPECT_THAT(result.err, HasSubstr("--rmax \"a\\\\b\\x9b\" cannot be read"));
  EXPECT_EQ(result.err.find('\x1b'), std::string::npos);
  EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 2);  // one line each
}

// ---- Runs that cannot take place -----------------------------------------------------------

TEST_F(ZentrelBatch, NoRunsLeaveAnEmptyFileAndNoEstimate) {
  // A negative count is readable, so it gives no warning and the summary reports it as -3, but it
  // makes no more runs than 0 does.
  for (const char* n_sim : {"0", "-3"}) {
    SCOPED_TRACE(n_sim);
    const CommandResult result = run({"--seed", "9", "--n-sim", n_sim, "--json", "--trace"});
    EXPECT_EQ(result.exit_status, 0) << result.err;
    ASSERT_TRUE(results_exist());
    // With no runs there is nothing to average, so the average lines are left out as well.
    EXPECT_EQ(results(), "");
    EXPECT_THAT(result.out, StartsWith("{\n")) << "no trace line without runs";
    const json summary = json_summary(result.out);
    EXPECT_EQ(json_at(summary, "/status"), "completed");
    EXPECT_TRUE(same_json_value(json_at(summary, "/runs"), 0));
    EXPECT_TRUE(same_json_value(json_at(summary, "/parameters/n_sim"), json::parse(n_sim)));
    // A share or a mean of zero runs does not exist, so these are null and not 0, which would read
    // as "no run died out".
    for (const char* field : {"/extinction_estimate", "/wilson_95", "/mean_final_size"})
      EXPECT_TRUE(json_at(summary, field).is_null()) << field;
    EXPECT_TRUE(same_json_value(json_at(summary, "/draws"), 0));
  }
}

TEST_F(ZentrelBatch, WilsonIntervalEndsAtExactlyZeroAndOne) {
  // With 25 runs the textbook formula rounds to 0.9999999999999999 and 1.4e-17. The other end
  // has a closed form: n / (n + z^2) when all n runs die out, z^2 / (n + z^2) when none does.
  const double z2 = 1.959963984540054 * 1.959963984540054;
  struct Case {
    const char* name;
    std::vector<std::string> texts;
    const char* extinct_runs;
    const char* exact_end;  // "/wilson_95/low" or "/wilson_95/high"
    const char* exact_text;
    const char* other_end;
    double other_value;
    const char* text_interval;
  };
  // With smax 0 no agent lives through a year. In the second case survival is certain, nothing is
  // born, and the maximum age of 200 lies beyond the 100 years, so the initial agents are still
  // there at the end.
  const Case cases[] = {
      {"every run dies out",
       {"--smax", "0"},
       "25",
       "/wilson_95/high",
       "1",
       "/wilson_95/low",
       25 / (25 + z2),
       "0.8668 to 1.0000"},
      {"no run dies out",
       {"--smax", "1", "--alpha-s", "0", "--rmax", "0", "--max-age", "200"},
       "0",
       "/wilson_95/low",
       "0",
       "/wilson_95/high",
       z2 / (25 + z2),
       "0.0000 to 0.1332"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {"--seed", "5", "--n-sim", "25"};
    args.insert(args.end(), c.texts.begin(), c.texts.end());
    std::vector<std::string> json_args = args;
    json_args.push_back("--json");
    const CommandResult json_result = run(json_args);
    ASSERT_EQ(json_result.exit_status, 0) << json_result.err;
    const json summary = json_summary(json_result.out);
    // Stops the case if the parameters no longer give all or none, since the exact ends hold only
    // then.
    ASSERT_TRUE(same_json_value(json_at(summary, "/extinct_runs"), json::parse(c.extinct_runs)));
    // The end at 0 or 1 is compared without a tolerance; the other end, a computed value, is
    // allowed 1e-12.
    EXPECT_TRUE(same_json_value(json_at(summary, c.exact_end), json::parse(c.exact_text)));
    EXPECT_NEAR(json_at(summary, c.other_end).get<double>(), c.other_value, 1e-12);

    // The text summary rounds to four decimals, so it needs a batch of its own without --json.
    const CommandResult text_result = run(args);
    ASSERT_EQ(text_result.exit_status, 0) << text_result.err;
    EXPECT_EQ(text_summary_value(text_result.out, "wilson 95% interval"), c.text_interval);
  }
}

// ---- Errors that end the batch -------------------------------------------------------------

TEST_F(ZentrelBatch, ErrorEndsTheBatchWithExitOneTheMessageAndTheTraceLine) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* message;
    const char* folder_to_create;  // in the working directory first, or nullptr
  };
  // Survival and reproduction are 1 and both alpha values are 0, so crowding does not slow the
  // growth. From 50 agents the population passes the budget of 5000 within the single run asked
  // for.
  const std::vector<std::string> growing = {"--n-ini", "50",     "--smax", "1",         "--alpha-s",
                                            "0",       "--rmax", "1",      "--alpha-r", "0"};
  std::vector<std::string> growing_with_budget = growing;
  growing_with_budget.insert(growing_with_budget.end(), {"--max-agents", "5000", "--n-sim", "1"});
  // The cases fail at different stages: while the parameters are read, when the first agents are
  // made, during a run, and when the results file is opened. A budget of 10 is already below the
  // default 30 initial agents.
  const Case cases[] = {
      {"rate denominator zero", {"--alpha-r", "-1"}, "Division by zero", nullptr},
      {"real too large to store", {"--beta-s", "1e400"}, "Floating point overflow", nullptr},
      {"budget below the initial size", {"--max-agents", "10"}, "Out of memory", nullptr},
      {"growth passes the budget", growing_with_budget, "Out of memory", nullptr},
      {"results file in a missing folder",
       {"--output", "missing/out.txt"},
       "File not found",
       nullptr},
      {"a folder named output.txt", {}, "Access denied", "output.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own directory, because the folder named output.txt would make the batches
    // of later cases fail too.
    TempDir work;
    if (c.folder_to_create != nullptr) fs::create_directory(work.path() / c.folder_to_create);
    std::vector<std::string> args = {"--seed", "12345", "--trace", "--json"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CommandResult result = run_zentrel_batch(work.path(), args);
    EXPECT_EQ(result.exit_status, 1);
    // The whole error output is compared, so an additional warning would fail the case. The full
    // stop belongs to this message only; the trace line and the summary give the text without it.
    EXPECT_EQ(result.err, "zentrel-batch: " + std::string(c.message) + ".\n");
    const std::string trace = result.out.substr(0, result.out.find("{\n"));
    const std::vector<std::string> trace_lines = lines_of(trace);
    // back() on an empty list is undefined, so the case must stop here if there is no trace.
    ASSERT_FALSE(trace_lines.empty());
    EXPECT_EQ(trace_lines.back(), "error " + std::string(c.message));
    const json summary = json_summary(result.out);
    EXPECT_EQ(json_at(summary, "/status"), "error");
    EXPECT_EQ(json_at(summary, "/error"), c.message);
    // The seed is reported for a failed batch too, so the failure can be repeated.
    EXPECT_TRUE(same_json_value(json_at(summary, "/seed"), 12345));
  }
}

TEST_F(ZentrelBatch, ValueTooLargeLeavesItAndTheLaterParametersUnread) {
  // Read in box order: N_INI, REP_PROB, SURV_PROB, MAX_AGE, N_SIM, ALPHAS, BETAS, ALPHAR, BETAR.
  const CommandResult result = run({"--beta-s", "1e400", "--n-sim", "4", "--json"});
  EXPECT_EQ(result.exit_status, 1);
  const json summary = json_summary(result.out);
  // --n-sim stands after --beta-s on the command line and is still read, so the order of reading
  // is that of the boxes and not of the options.
  EXPECT_TRUE(same_json_value(json_at(summary, "/parameters/n_sim"), 4));
  EXPECT_TRUE(same_json_value(json_at(summary, "/parameters/alpha_s"), 0.001));
  for (const char* unread : {"/parameters/beta_s", "/parameters/alpha_r", "/parameters/beta_r"})
    EXPECT_TRUE(json_at(summary, unread).is_null()) << unread;
  // The summary is still written, with no runs, and shows the parameters not reached as null, not
  // as their defaults.
  EXPECT_TRUE(same_json_value(json_at(summary, "/runs"), 0));
  EXPECT_FALSE(results_exist()) << "the batch ended before creating the results file";
}

TEST_F(ZentrelBatch, OutOfMemoryKeepsTheRunsCompletedBeforeIt) {
  // 33 agents hold runs of 30 until one grows past them (with this seed, in run 41).
  const CommandResult result =
      run({"--seed", "12345", "--max-agents", "33", "--n-sim", "50", "--json"});
  ASSERT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.err, "zentrel-batch: Out of memory.\n");
  const json summary = json_summary(result.out);
  const ResultsContents file = parse_results(results());
  // Only bounds are checked, not the exact run: at least one run must be complete, and the batch
  // must stop before the last.
  EXPECT_GE(file.runs.size(), 1u);
  EXPECT_LT(file.runs.size(), 50u);
  // The run that was cut short is not counted and leaves no lines, since parse_results would
  // report an incomplete block.
  EXPECT_TRUE(same_json_value(json_at(summary, "/runs"), file.runs.size()));
  // The averages cover the whole batch, so a batch that ends early writes none.
  EXPECT_TRUE(file.averages.empty());
}

// ---- Usage errors, help, version -----------------------------------------------------------

TEST_F(ZentrelBatch, UsageErrorsExitTwoBeforeAnyBatch) {
  // The numeric limits are tried one past the end: 4294967296 is 2^32 for the seed, and 2147483648
  // is 2^31 for the budget. Other cases lack a value, give one to a switch that takes none, or
  // name no known option.
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"},
      {"-x"},
      {"stray"},
      {"--trace=yes"},
      {"--n-ini"},
      {"--seed"},
      {"--seed", "4294967296"},
      {"--seed", "-1"},
      {"--seed", "12a"},
      {"--seed", ""},
      {"--max-agents", "-5"},
      {"--max-agents", "2147483648"},
      {"--max-agents", "many"},
      {"--decimal-separator", ""},
      {"--decimal-separator", "ab"},
      {"--decimal-separator", "\xc2\xb7"},  // one character, two bytes
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const CommandResult result = run(args);
    EXPECT_EQ(result.exit_status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_THAT(result.err, StartsWith("zentrel-batch: "));
    EXPECT_THAT(result.err, HasSubstr("--help"));
    // The cases share one directory, so a results file written by one of them would make the later
    // ones fail too; the first failure is the one to look at.
    EXPECT_FALSE(results_exist());
  }
}

TEST_F(ZentrelBatch, DecimalSeparatorThatWouldBreakTheLinesIsRefused) {
  // A digit or sign would merge with the number, so that 12.3 written with '5' would read 1253. A
  // blank or line end would split the field, and a control byte does not belong in a text file.
  for (const char* separator : {"0", "5", "9", "-", "+", " ", "\t", "\r", "\n", "\x1b"}) {
    SCOPED_TRACE(::testing::PrintToString(std::string(separator)));
    const CommandResult result = run({"--n-sim", "1", "--decimal-separator", separator});
    EXPECT_EQ(result.exit_status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_THAT(result.err, HasSubstr("--decimal-separator cannot be a digit, '-', '+', a blank"));
    EXPECT_FALSE(results_exist());
  }
  // Must come after the refused ones, because these batches write output.txt and the checks above
  // need it absent. The single byte b7 is accepted, while the same character in UTF-8 takes two
  // bytes and is a usage error.
  for (const char* separator : {",", "'", "_", "\xb7"}) {
    const CommandResult result =
        run({"--seed", "1", "--n-sim", "1", "--quiet", "--decimal-separator", separator});
    EXPECT_EQ(result.exit_status, 0) << separator << result.err;
  }
}

TEST_F(ZentrelBatch, SeedAndBudgetAcceptTheirWholeRange) {
  // Both ends of an unsigned 32-bit number; the largest one would come back negative if it passed
  // through a signed type.
  for (const char* seed : {"0", "4294967295"}) {
    const CommandResult result =
        run({"--seed", seed, "--n-sim", "1", "--json", "--max-agents", "2147483647"});
    EXPECT_EQ(result.exit_status, 0) << seed << result.err;
    EXPECT_TRUE(same_json_value(json_at(json_summary(result.out), "/seed"), json::parse(seed)));
  }
}

TEST_F(ZentrelBatch, HelpAndVersionExitZeroWithoutABatch) {
  const CommandResult help = run({"--help"});
  EXPECT_EQ(help.exit_status, 0);
  for (const char* option :
       {"--n-ini", "--max-age", "--smax", "--alpha-s", "--beta-s", "--rmax", "--alpha-r",
        "--beta-r", "--n-sim", "--seed", "--output", "--decimal-separator", "--max-agents",
        "--trace", "--json", "--quiet", "--version"})
    EXPECT_THAT(help.out, HasSubstr(option));

  const CommandResult version = run({"--version"});
  EXPECT_EQ(version.exit_status, 0);
  // Only the form of the version is fixed, so a new release does not break the test.
  EXPECT_THAT(version.out, ::testing::MatchesRegex("zentrel-batch [0-9]+\\.[0-9]+\\.[0-9]+\n"));
  EXPECT_FALSE(results_exist());
}

// ---- The trace -----------------------------------------------------------------------------

TEST_F(ZentrelBatch, TraceFollowsTheBatchEventsInOrder) {
  // --quiet leaves out the summary, so standard output holds trace lines only and any other line
  // is a failure.
  const CommandResult result = run({"--seed", "12345", "--n-sim", "5", "--trace", "--quiet"});
  ASSERT_EQ(result.exit_status, 0) << result.err;
  const ResultsContents file = parse_results(results());
  ASSERT_EQ(file.runs.size(), 5u);

  // stored_max follows the ymax lines and largest_seen the sizes in the file; the two must agree
  // each time a run ends.
  int64_t stored_max = 0, largest_seen = 0, extinct = 0;
  std::size_t run = 0;  // runs whose line has appeared
  // Keeps the order within a run: any number of ymax lines, then one memo, then the run line. It
  // is true between the memo and the run line.
  bool memo_pending = false;
  for (const std::string& line : lines_of(result.out)) {
    SCOPED_TRACE(line);
    // Must stop the test before file.runs is indexed with run.
    ASSERT_LT(run, file.runs.size()) << "a line after the last run";
    const auto& sizes = file.runs[run];
    const std::string event = line.substr(0, line.find(' '));
    if (event == "ymax") {
      ASSERT_FALSE(memo_pending) << "ymax after the run's memo";
      const int64_t value = std::stoll(line.substr(5));
      EXPECT_EQ(line, "ymax " + std::to_string(value));
      // Strictly greater: a size that only equals the maximum gives no ymax line. The maximum
      // carries over from run to run, so a run that sets no record has none.
      EXPECT_GT(value, stored_max) << "the stored maximum only rises";
      EXPECT_NE(std::find(sizes.begin(), sizes.end(), value), sizes.end())
          << "raised to a size of the run in progress";
      stored_max = value;
    } else if (event == "memo") {
      ASSERT_FALSE(memo_pending);
      extinct += sizes[99] == 0;
      char estimate[16];
      // The memo shows the estimate so far. run counts the finished runs, so run + 1 includes this
      // one: one extinct run among the first three gives 0.33.
      std::snprintf(estimate, sizeof estimate, "%.2f", static_cast<double>(extinct) / (run + 1));
      EXPECT_EQ(line, "memo " + std::string(estimate));
      memo_pending = true;
    } else if (event == "run") {
      ASSERT_TRUE(memo_pending) << "run line without its memo";
      EXPECT_EQ(line, "run " + std::to_string(run + 1) +
                          (sizes[99] == 0 ? " extinct " : " alive ") + std::to_string(sizes[99]));
      // Updated only when the run's line appears, so it covers this run and those before it.
      largest_seen = std::max(largest_seen, *std::max_element(sizes.begin(), sizes.end()));
      EXPECT_EQ(stored_max, largest_seen) << "every record was raised before its run's line";
      memo_pending = false;
      ++run;
    } else {
      ADD_FAILURE() << "not a trace line";
    }
  }
  // Each run in the file must have had its line; a trace that ends early would otherwise go
  // unnoticed.
  EXPECT_EQ(run, 5u);
  EXPECT_GT(stored_max, 0);
}

// ---- Golden files --------------------------------------------------------------------------

// Each folder of tests/data/golden holds `args` (one argument a line) and the exact `output.txt`
// those arguments write. Any drift in the model, the numbers or the file shows here.
TEST(ZentrelBatchGolden, ResultsFilesMatchByteForByte) {
  const fs::path golden = fs::path(ZENTREL_TEST_DATA) / "golden";
  // Counts the folders, because an empty golden folder would let the loop pass without checking
  // anything.
  int cases = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(golden)) {
    SCOPED_TRACE(entry.path().filename().string());
    ++cases;
    // Each line is one argument as it stands, with no shell rules: blanks stay inside it, quotes
    // are kept, and an empty line is an empty argument.
    const std::vector<std::string> args = lines_of(read_file((entry.path() / "args").string()));
    ASSERT_FALSE(args.empty());
    TempDir work;
    const CommandResult result = run_zentrel_batch(work.path(), args);
    ASSERT_EQ(result.exit_status, 0) << result.err;
    const std::string actual = read_file(work.file("output.txt"));
    const std::string expected = read_file((entry.path() / "output.txt").string());
    // The files are compared as whole byte strings, but only the first differing line is reported,
    // as printing both files would bury it.
    if (actual != expected) {
      const auto got = lines_of(actual), want = lines_of(expected);
      // Stops at the first difference or at the end of the shorter file, which is then shown as
      // <end>.
      std::size_t i = 0;
      while (i < got.size() && i < want.size() && got[i] == want[i]) ++i;
      ADD_FAILURE() << "first difference at line " << i + 1 << ": got \""
                    << (i < got.size() ? got[i] : "<end>") << "\", expected \""
                    << (i < want.size() ? want[i] : "<end>") << "\"";
    }
  }
  EXPECT_GE(cases, 1);
}

}  // namespace
}  // namespace zentrel
