// Typed mistakes as a user meets them on each command: a text that cannot be read is refused with
// exit status 2 and a message that names the option, quotes the text and says what was likely
// meant, before any file is made; --lenient keeps the window's reading. A probability above 1 and
// settings that do nothing are named, and the command runs.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

namespace fs = std::filesystem;
using testing::CommandResult;
using testing::read_file;
using testing::run_command;
using testing::TempDir;

enum class Command { kBatch, kStudy, kMvp };

// The command's program and its arguments before the case's, each naming an output that a run
// would make: out.txt for the batch, t.csv for the study, the folder charts for the search.
std::vector<std::string> command_args(Command command) {
  switch (command) {
    case Command::kBatch:
      return {"--seed", "3", "--n-sim", "2", "--quiet", "--output", "out.txt"};
    case Command::kStudy:
      return {"--seed", "3", "--n-sim", "2", "--quiet", "--csv", "t.csv"};
    case Command::kMvp:
      return {"mvp",        "--seed", "3",       "--n-sim", "2",
              "--max-runs", "4",      "--quiet", "--plots", "charts"};
  }
  return {};
}

std::string program(Command command) {
  return command == Command::kBatch ? ZENTREL_BATCH_EXE : ZENTREL_STUDY_EXE;
}

std::string output_name(Command command) {
  switch (command) {
    case Command::kBatch:
      return "out.txt";
    case Command::kStudy:
      return "t.csv";
    case Command::kMvp:
      return "charts";
  }
  return "";
}

CommandResult run(Command command, const TempDir& dir, std::vector<std::string> args) {
  std::vector<std::string> all = command_args(command);
  all.insert(all.end(), args.begin(), args.end());
  return run_command(program(command), dir.path(), all);
}

struct MistakeCase {
  const char* name;
  std::string option;
  std::string text;
  std::string message;  // what the refusal says after the program's name
};

// A study reads "0,95" as a list of two sets (see DecimalCommaIsNamedByEveryCommand).
const MistakeCase kMistakes[] = {
    {"Percent", "--smax", "95%", "--smax \"95%\": a percent? write 0.95"},
    {"TrailingUnit", "--max-age", "10 years",
     "--max-age \"10 years\": a unit after the number? "
     "write 10"},
    {"UnitAfterADecimal", "--beta-s", "1.5x",
     "--beta-s \"1.5x\": a unit after the number? write "
     "1.5"},
    {"EmptyText", "--rmax", "", "--rmax \"\": an empty text: write a number"},
};

struct CommandCase {
  const char* name;
  Command command;
  const char* program;
};

const CommandCase kCommands[] = {{"Batch", Command::kBatch, "zentrel-batch"},
                                 {"Study", Command::kStudy, "zentrel-study"},
                                 {"Mvp", Command::kMvp, "zentrel-study mvp"}};

class TypedMistake : public ::testing::TestWithParam<std::tuple<CommandCase, MistakeCase>> {};

TEST_P(TypedMistake, IsRefusedBeforeAnythingIsWritten) {
  const auto& [command, mistake] = GetParam();
  TempDir dir;
  const CommandResult result = run(command.command, dir, {mistake.option, mistake.text});
  EXPECT_EQ(result.exit_status, 2) << result.err;
  EXPECT_EQ(result.err.rfind(std::string(command.program) + ": " + mistake.message, 0), 0u)
      << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_FALSE(fs::exists(dir.file(output_name(command.command))));
}

TEST_P(TypedMistake, WithLenientCountsAsZeroWithAWarningAndRuns) {
  const auto& [command, mistake] = GetParam();
  TempDir dir;
  const CommandResult result =
      run(command.command, dir, {"--lenient", mistake.option, mistake.text});
  EXPECT_EQ(result.exit_status, 0) << result.err;
  EXPECT_NE(result.err.find(std::string(command.program) + ": warning: " + mistake.option + " \"" +
                            mistake.text + "\" cannot be read; 0 is used\n"),
            std::string::npos)
      << result.err;
  EXPECT_TRUE(fs::exists(dir.file(output_name(command.command))));
}

INSTANTIATE_TEST_SUITE_P(Commands, TypedMistake,
                         ::testing::Combine(::testing::ValuesIn(kCommands),
                                            ::testing::ValuesIn(kMistakes)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  std::get<1>(info.param).name;
                         });

// The batch and the search take one text, which a comma cannot split: a decimal comma is refused.
// A study's comma separates a list's items; its item above 1 is named with a hint, and it runs.
TEST(TypedMistakes, DecimalCommaIsNamedByEveryCommand) {
  TempDir dir;
  const CommandResult batch = run(Command::kBatch, dir, {"--smax", "0,95"});
  EXPECT_EQ(batch.exit_status, 2);
  EXPECT_EQ(batch.err.rfind("zentrel-batch: --smax \"0,95\": a decimal comma? write 0.95\n", 0), 0u)
      << batch.err;
  const CommandResult mvp = run(Command::kMvp, dir, {"--smax", "0,95"});
  EXPECT_EQ(mvp.exit_status, 2);
  EXPECT_NE(mvp.err.find("--smax takes one text in mvp, not \"0,95\": a decimal comma? write "
                         "0.95\n"),
            std::string::npos)
      << mvp.err;
  EXPECT_FALSE(fs::exists(dir.file("out.txt")));
  EXPECT_FALSE(fs::exists(dir.file("charts")));
  const CommandResult study = run(Command::kStudy, dir, {"--smax", "0,95"});
  EXPECT_EQ(study.exit_status, 0);
  EXPECT_NE(study.err.find("--smax 95 is above 1, the largest probability; a comma separates "
                           "list items; write 0.95 with a point"),
            std::string::npos)
      << study.err;
}

// A fraction for a count: the search's own count (N_INI) is not typed, so the runs' count stands
// for it there.
TEST(TypedMistakes, AFractionForACountIsRefusedByEveryCommand) {
  for (const CommandCase& command : kCommands) {
    SCOPED_TRACE(command.name);
    TempDir dir;
    const std::string option = command.command == Command::kMvp ? "--max-age" : "--n-ini";
    const CommandResult result = run(command.command, dir, {option, "25.5"});
    EXPECT_EQ(result.exit_status, 2) << result.err;
    EXPECT_NE(result.err.find(option + " \"25.5\": a whole number is needed: write 25 or 26"),
              std::string::npos)
        << result.err;
    EXPECT_FALSE(fs::exists(dir.file(output_name(command.command))));
  }
}

// A study's lists, ranges' neighbours and design-file cells are refused alike, naming the option,
// or the file with its line and column.
TEST(TypedMistakes, AStudysListItemAndDesignCellAreRefused) {
  TempDir dir;
  std::ofstream(dir.file("design.csv")) << "n_ini,smax\n10,0.9\n20,\"0,8\"\n";
  const CommandResult listed = run(Command::kStudy, dir, {"--smax", "0.9,80%"});
  EXPECT_EQ(listed.exit_status, 2);
  EXPECT_EQ(listed.err, "zentrel-study: --smax \"80%\": a percent? write 0.8.\n");
  const CommandResult sampled =
      run(Command::kStudy, dir, {"--sample", "lhs:3", "--smax", "0.8..0.9", "--n-ini", "2O"});
  EXPECT_EQ(sampled.exit_status, 2);
  EXPECT_EQ(sampled.err, "zentrel-study: --n-ini \"2O\": a unit after the number? write 2.\n");
  const CommandResult designed = run(Command::kStudy, dir, {"--design", "design.csv"});
  EXPECT_EQ(designed.exit_status, 2);
  EXPECT_EQ(designed.err,
            "zentrel-study: design.csv:3:4: the field for smax \"0,8\": a decimal comma? write "
            "0.8.\n");
  EXPECT_FALSE(fs::exists(dir.file("t.csv")));
}

// With --lenient the batch's results are those of the text read as 0, byte for byte.
TEST(TypedMistakes, LenientResultsAreThoseOfZero) {
  TempDir dir;
  ASSERT_EQ(run_command(ZENTREL_BATCH_EXE, dir.path(),
                        {"--seed", "7", "--n-sim", "3", "--quiet", "--lenient", "--rmax", "0,9",
                         "--output", "lenient.txt"})
                .exit_status,
            0);
  ASSERT_EQ(
      run_command(ZENTREL_BATCH_EXE, dir.path(),
                  {"--seed", "7", "--n-sim", "3", "--quiet", "--rmax", "0", "--output", "zero.txt"})
          .exit_status,
      0);
  EXPECT_EQ(read_file(dir.file("lenient.txt")), read_file(dir.file("zero.txt")));
}

// A probability above 1 is named by every command, which still runs.
TEST(TypedMistakes, AProbabilityAboveOneIsNamedAndRuns) {
  for (const CommandCase& command : kCommands) {
    for (const std::string option : {"--smax", "--rmax"}) {
      SCOPED_TRACE(std::string(command.name) + option);
      TempDir dir;
      const CommandResult result = run(command.command, dir, {option, "1.2"});
      EXPECT_EQ(result.exit_status, 0) << result.err;
      EXPECT_NE(result.err.find(std::string(command.program) + ": warning: " + option +
                                " 1.2 is above 1, the largest probability\n"),
                std::string::npos)
          << result.err;
    }
  }
}

struct IdleCase {
  const char* name;
  std::vector<std::string> args;
  std::string warning;
};

class IdleSettingCli : public ::testing::TestWithParam<IdleCase> {};

TEST_P(IdleSettingCli, IsNamedOnceByEveryCommandAndTheRunGoesOn) {
  for (const CommandCase& command : kCommands) {
    SCOPED_TRACE(command.name);
    TempDir dir;
    const CommandResult result = run(command.command, dir, GetParam().args);
    EXPECT_EQ(result.exit_status, 0) << result.err;
    const std::string line =
        std::string(command.program) + ": warning: " + GetParam().warning + "\n";
    const std::size_t at = result.err.find(line);
    ASSERT_NE(at, std::string::npos) << result.err;
    EXPECT_EQ(result.err.find(line, at + 1), std::string::npos) << "twice:\n" << result.err;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, IdleSettingCli,
    ::testing::Values(
        IdleCase{"Catastrophe",
                 {"--catastrophe-p", "0.1"},
                 "--catastrophe-p above 0 does nothing while --catastrophe-s and --catastrophe-r "
                 "are both 1"},
        IdleCase{"HarvestYears",
                 {"--harvest-years", "10-50/5"},
                 "--harvest-years does nothing while --harvest-females and --harvest-males are "
                 "both 0"},
        IdleCase{"SupplementCounts",
                 {"--supplement-females", "3"},
                 "--supplement-females does nothing without --supplement-years"}),
    [](const auto& info) { return std::string(info.param.name); });

// Rows that differ only in a scenario parameter show it, even where no force acts.
TEST(TypedMistakes, AVariedScenarioParameterHasItsColumn) {
  TempDir dir;
  const CommandResult result = run(Command::kStudy, dir, {"--harvest-years", "none;10-50/5;1,5-7"});
  ASSERT_EQ(result.exit_status, 0) << result.err;
  const std::string table = read_file(dir.file("t.csv"));
  const std::string header = table.substr(0, table.find('\n'));
  EXPECT_NE(header.find(",harvest_years,"), std::string::npos) << header;
  EXPECT_NE(table.find(",none,"), std::string::npos);
  EXPECT_NE(table.find(",10-50/5,"), std::string::npos);
  EXPECT_NE(table.find(",\"1,5-7\","), std::string::npos) << table;
}

}  // namespace
}  // namespace zentrel
