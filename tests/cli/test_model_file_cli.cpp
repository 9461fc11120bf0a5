// The model file on the commands: written by --write-model and read by --model, it gives the same
// bytes as the options it was written from; options typed anywhere override it; a bad file is
// refused with exit status 2 before anything is run or written.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/csv_table.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

namespace fs = std::filesystem;
using testing::CommandResult;
using testing::CsvRow;
using testing::parse_csv;
using testing::read_file;
using testing::run_command;
using testing::TempDir;

// A model of the nine and two forces, as a user types it.
const std::vector<std::string> kModelOptions{
    "--n-ini",   "12",   "--n-sim",         "3",      "--smax", "0.90", "--catastrophe-p", "0.1",
    "--ev-smax", "0.02", "--harvest-years", "5-20/5", "--seed", "41"};

// Takes `args` by value and appends to that copy, so `kModelOptions` and the other shared lists
// stay as they are for the next call. The added words come last on the command line.
std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// Runs in the test's folder, so the relative file names in `args` and the default results file all
// land there. `--quiet` goes in front, which leaves the order of the caller's words as the test
// gives it.
CommandResult batch(const TempDir& dir, const std::vector<std::string>& args) {
  return run_command(ZENTREL_BATCH_EXE, dir.path(), with({"--quiet"}, args));
}

// Binary mode keeps the newlines as given, so the line and column numbers that the refusal tests
// expect hold for the text as written.
void write(const TempDir& dir, const std::string& name, const std::string& text) {
  std::ofstream(dir.file(name), std::ios::binary) << text;
}

// Three runs: the options typed, the same options turned into a file, then the file alone. The
// last one types neither a seed nor a size, so equal bytes mean that the file carried every option
// that shapes the results.
TEST(ModelFileCli, AWrittenModelGivesTheBatchBytesOfItsOptions) {
  TempDir dir;
  ASSERT_EQ(batch(dir, with(kModelOptions, {"--output", "typed.txt"})).exit_status, 0);
  const CommandResult written = batch(dir, with(kModelOptions, {"--write-model", "m.toml"}));
  ASSERT_EQ(written.exit_status, 0) << written.err;
  EXPECT_FALSE(fs::exists(dir.file("zentrel_results.txt")));  // written, not run
  const CommandResult read = batch(dir, {"--model", "m.toml", "--output", "model.txt"});
  ASSERT_EQ(read.exit_status, 0) << read.err;
  EXPECT_EQ(read_file(dir.file("model.txt")), read_file(dir.file("typed.txt")));
  // The value is stored as the text typed, in quotes: 0.90 keeps its last zero and does not become
  // 0.9.
  EXPECT_NE(read_file(dir.file("m.toml")).find("smax = \"0.90\""), std::string::npos);
  EXPECT_NE(read_file(dir.file("m.toml")).find("seed = \"41\""), std::string::npos);
}

TEST(ModelFileCli, TypedOptionsOverrideTheFileWhateverTheirPlace) {
  TempDir dir;
  ASSERT_EQ(batch(dir, with(kModelOptions, {"--write-model", "m.toml"})).exit_status, 0);
  std::vector<std::string> changed = kModelOptions;
  // The index counts flags and values alike: 0 is `--n-ini`, 1 its value, 2 `--n-sim`, 3 its
  // value. Reordering `kModelOptions` would make this line change another word.
  changed[3] = "5";  // --n-sim
  ASSERT_EQ(batch(dir, with(changed, {"--output", "typed.txt"})).exit_status, 0);
  ASSERT_EQ(batch(dir, {"--n-sim", "5", "--model", "m.toml", "--output", "before.txt"}).exit_status,
            0);
  ASSERT_EQ(batch(dir, {"--model", "m.toml", "--output", "after.txt", "--n-sim", "5"}).exit_status,
            0);
  EXPECT_EQ(read_file(dir.file("before.txt")), read_file(dir.file("typed.txt")));
  EXPECT_EQ(read_file(dir.file("after.txt")), read_file(dir.file("typed.txt")));
}

TEST(ModelFileCli, ANumberInTheFileIsReadAsItsText) {
  TempDir dir;
  // Bare TOML numbers, where `--write-model` writes quoted texts. Both forms must be accepted,
  // since a model may be written by hand.
  write(dir, "m.toml", "format = 1\n[population]\nn_sim = 3\nsmax = 0.90\n[run]\nseed = 41\n");
  ASSERT_EQ(batch(dir, {"--n-sim", "3", "--smax", "0.90", "--seed", "41", "--output", "t.txt"})
                .exit_status,
            0);
  ASSERT_EQ(batch(dir, {"--model", "m.toml", "--output", "m.txt"}).exit_status, 0);
  EXPECT_EQ(read_file(dir.file("m.txt")), read_file(dir.file("t.txt")));
}

TEST(ModelFileCli, AStudyVariesItsListsOnTopOfTheModel) {
  TempDir dir;
  const std::vector<std::string> study{"--quiet", "--seed",          "5",  "--n-sim", "2", "--smax",
                                       "0.8,0.9", "--catastrophe-p", "0.1"};
  ASSERT_EQ(
      run_command(ZENTREL_STUDY_EXE, dir.path(), with(study, {"--csv", "typed.csv"})).exit_status,
      0);
  ASSERT_EQ(run_command(ZENTREL_STUDY_EXE, dir.path(), with(study, {"--write-model", "s.toml"}))
                .exit_status,
            0);
  // Only the output is typed here: the seed, the run count and the list 0.8,0.9 must all come back
  // from the file.
  const CommandResult read = run_command(ZENTREL_STUDY_EXE, dir.path(),
                                         {"--quiet", "--model", "s.toml", "--csv", "model.csv"});
  ASSERT_EQ(read.exit_status, 0) << read.err;
  EXPECT_EQ(read_file(dir.file("model.csv")), read_file(dir.file("typed.csv")));
  // A batch's model under a study, which varies one of its values.
  ASSERT_EQ(
      batch(dir, {"--n-sim", "2", "--catastrophe-p", "0.1", "--write-model", "b.toml"}).exit_status,
      0);
  // b.toml gives 2 runs and a catastrophe probability of 0.1; the command line adds seed 5 and the
  // two smax values. Together they are the options of `study`, which is why typed.csv serves as
  // the reference again.
  const CommandResult varied = run_command(
      ZENTREL_STUDY_EXE, dir.path(),
      {"--quiet", "--seed", "5", "--model", "b.toml", "--smax", "0.8,0.9", "--csv", "varied.csv"});
  ASSERT_EQ(varied.exit_status, 0) << varied.err;
  EXPECT_EQ(read_file(dir.file("varied.csv")), read_file(dir.file("typed.csv")));
}

TEST(ModelFileCli, TheSearchReadsTheModel) {
  TempDir dir;
  const std::vector<std::string> search{"mvp",     "--quiet", "--json",     "--seed", "3",
                                        "--n-sim", "20",      "--max-runs", "40",     "--max-n",
                                        "8",       "--smax",  "0.9"};
  const CommandResult typed = run_command(ZENTREL_STUDY_EXE, dir.path(), search);
  ASSERT_EQ(typed.exit_status, 0) << typed.err;
  ASSERT_EQ(run_command(ZENTREL_STUDY_EXE, dir.path(), with(search, {"--write-model", "v.toml"}))
                .exit_status,
            0);
  // The two limits, `--max-runs` and `--max-n`, are typed again, while the seed, `--n-sim` and
  // smax are left to the file. With no output file named, the JSON is compared on standard output.
  const CommandResult read = run_command(
      ZENTREL_STUDY_EXE, dir.path(),
      {"mvp", "--quiet", "--json", "--max-runs", "40", "--max-n", "8", "--model", "v.toml"});
  ASSERT_EQ(read.exit_status, 0) << read.err;
  EXPECT_EQ(read.out, typed.out);
}

// A study's set models replay its rows: the batch of a set's file has the bytes of the batch of
// the row's texts typed, and with one replicate the file holds the row's seed.
TEST(ModelFileCli, AStudysSetModelsReplayItsRows) {
  // One replicate and two are told apart because rows of the same set share one model file: with
  // two, the file alone cannot say which row is meant.
  for (const char* replicates : {"1", "2"}) {
    SCOPED_TRACE(std::string("replicates ") + replicates);
    TempDir dir;
    const CommandResult result = run_command(
        ZENTREL_STUDY_EXE, dir.path(),
        {"--quiet", "--seed", "9", "--n-sim", "3", "--smax", "0.85,0.9", "--catastrophe-p", "0,0.2",
         "--replicates", replicates, "--csv", "t.csv", "--models", "sets"});
    ASSERT_EQ(result.exit_status, 0) << result.err;
    const auto rows = parse_csv(read_file(dir.file("t.csv")));
    // Two smax values times two catastrophe probabilities make 4 sets, so 4 rows with one
    // replicate and 8 with two.
    ASSERT_EQ(rows.size(), std::string(replicates) == "1" ? 4u : 8u);
    // Files are counted by set and not by row: even with 8 rows there is no fifth one.
    EXPECT_FALSE(fs::exists(dir.file("sets/set-5.zentrel.toml")));
    for (const CsvRow& row : rows) {
      SCOPED_TRACE("row of set " + row.at("set"));
      const std::string model = "sets/set-" + row.at("set") + ".zentrel.toml";
      // The texts are taken from the table's row as they stand, not parsed and printed again, so
      // no rounding can come between the row and its replay. Both output files are written anew
      // for each row.
      ASSERT_EQ(batch(dir, {"--seed", row.at("seed"), "--n-sim", "3", "--smax", row.at("smax"),
                            "--catastrophe-p", row.at("catastrophe_p"), "--output", "typed.txt"})
                    .exit_status,
                0);
      std::vector<std::string> replay{"--model", model, "--output", "model.txt"};
      // With two replicates the row's own seed is typed over whatever the file holds; with one,
      // the file must supply it.
      if (std::string(replicates) != "1") replay.insert(replay.end(), {"--seed", row.at("seed")});
      const CommandResult read = batch(dir, replay);
      ASSERT_EQ(read.exit_status, 0) << read.err;
      EXPECT_EQ(read_file(dir.file("model.txt")), read_file(dir.file("typed.txt")));
    }
  }
}

struct BadFileCase {
  // Becomes the last part of the test's name, so it must be unique among the cases and made of
  // letters, digits or underscores, as GoogleTest requires.
  const char* name;
  std::string content;
  std::string message;  // after "zentrel-batch: "
};

class BadModelFileCli : public ::testing::TestWithParam<BadFileCase> {};

// The command asks for a model to be written as well, so a refusal that came too late would leave
// w.toml behind.
TEST_P(BadModelFileCli, IsRefusedBeforeAnythingIsRunOrWritten) {
  TempDir dir;
  write(dir, "m.toml", GetParam().content);
  const CommandResult result = batch(dir, {"--model", "m.toml", "--write-model", "w.toml"});
  EXPECT_EQ(result.exit_status, 2);
  // The first line must match in full, position included; further lines on standard error are left
  // open.
  EXPECT_EQ(result.err.substr(0, result.err.find('\n')), "zentrel-batch: " + GetParam().message);
  EXPECT_FALSE(fs::exists(dir.file("w.toml")));
  EXPECT_FALSE(fs::exists(dir.file("zentrel_results.txt")));
}

// Positions count from 1 and point at the offending item: in `format = 9` the value follows nine
// characters, hence 1:10, while an unknown key is reported at its own start, 2:1. In the first
// case the escaped literal stands for two backslashes and an n in the message.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadModelFileCli,
    ::testing::Values(
        BadFileCase{"TomlError", "[population\n",
                    "m.toml:1:12: Error while parsing table header: expected ']', saw '\\\\n'"},
        BadFileCase{"KeyTwice", "[run]\nseed = 1\nseed = 2\n",
                    "m.toml:3:8: Error while parsing key-value pair: cannot redefine existing "
                    "integer 'seed'"},
        BadFileCase{"UnknownKey", "[variation]\nev_smx = \"0.1\"\n",
                    "m.toml:2:1: unknown key \"ev_smx\" in [variation] (did you mean ev_smax?)"},
        BadFileCase{"NewerFormat", "format = 9\n",
                    "m.toml:1:10: the model is of format 9, newer than this version reads (2)"}),
    [](const ::testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.name); });

TEST(ModelFileCli, TheModelGoesToStandardOutputAsToAFile) {
  TempDir dir;
  ASSERT_EQ(batch(dir, with(kModelOptions, {"--write-model", "m.toml"})).exit_status, 0);
  // The whole of standard output is compared, so any other word printed there would fail the test.
  const CommandResult out = batch(dir, with(kModelOptions, {"--write-model", "-"}));
  ASSERT_EQ(out.exit_status, 0) << out.err;
  EXPECT_EQ(out.out, read_file(dir.file("m.toml")));
}

TEST(ModelFileCli, AFileThatCannotBeReadOrWrittenIsNamed) {
  TempDir dir;
  const CommandResult missing = batch(dir, {"--model", "none.toml"});
  EXPECT_EQ(missing.exit_status, 2);
  EXPECT_EQ(missing.err.substr(0, missing.err.find('\n')),
            "zentrel-batch: cannot read none.toml: No such file or directory");
  EXPECT_FALSE(fs::exists(dir.file("zentrel_results.txt")));
  // The exit status separates the two failures: 2 for a model that cannot be read, 1 for one that
  // cannot be written. Here only the path is looked for in the message.
  const CommandResult unwritable = batch(dir, {"--write-model", "no/such/folder/m.toml"});
  EXPECT_EQ(unwritable.exit_status, 1);
  EXPECT_NE(unwritable.err.find("no/such/folder/m.toml"), std::string::npos) << unwritable.err;
}

// A value out of range is told as its option tells it, at the value's place in the file.
TEST(ModelFileCli, AValueOutOfRangeHasItsOptionsMessage) {
  TempDir dir;
  // Both values are bad on purpose. Each run below types a good value over one of them, so the
  // message must be about the other; a file's value that is overridden is therefore not reported.
  write(dir, "m.toml", "[catastrophe]\ncatastrophe_p = \"2\"\n[run]\nseed = \"x\"\n");
  const CommandResult typed = batch(dir, {"--catastrophe-p", "2"});
  ASSERT_EQ(typed.exit_status, 2);
  const std::string own = typed.err.substr(std::string("zentrel-batch: ").size());
  const CommandResult read = batch(dir, {"--model", "m.toml", "--seed", "1"});
  EXPECT_EQ(read.exit_status, 2);
  EXPECT_EQ(read.err, "zentrel-batch: m.toml:2:17: " + own);
  const CommandResult seed = batch(dir, {"--model", "m.toml", "--catastrophe-p", "0"});
  EXPECT_EQ(seed.exit_status, 2);
  EXPECT_EQ(seed.err.substr(0, seed.err.find('\n')),
            "zentrel-batch: m.toml:4:8: --seed needs a whole number from 0 to 4294967295, not "
            "\"x\"");
}

}  // namespace
}  // namespace zentrel
