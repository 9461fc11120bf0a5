// A study cut into shards and merged, as a user runs it: the real binary, every file compared
// byte for byte with the study run in one piece.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/folder_files.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

namespace fs = std::filesystem;
using testing::CommandResult;
using testing::files_under;
using ::testing::HasSubstr;
using testing::read_file;
using testing::run_command;
using testing::TempDir;

// Runs the built binary through run_command with `dir` as its folder. The tests pass bare file
// names such as "t.csv" and look for them in `dir` afterwards, so two runs with the same options
// stay apart as long as each gets a folder of its own.
CommandResult study(const fs::path& dir, const std::vector<std::string>& args) {
  return run_command(ZENTREL_STUDY_EXE, dir, args);
}

// Takes `a` by value, so the shared option lists such as kSmall can be extended for one command
// without changing for the next.
std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Replaces what the file held. Binary mode keeps line ends as given, which the byte comparisons
// need, and the temporary stream closes at the end of the statement, so the text is on disk before
// the next command starts.
void write_file(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Runs shards 1 to `count` of the study into `dir` (shard-K.jsonl); returns their paths.
std::vector<std::string> run_shards(const TempDir& dir, const std::vector<std::string>& study_args,
                                    int count) {
  std::vector<std::string> paths;
  for (int k = 1; k <= count; ++k) {
    const std::string name = "shard-" + std::to_string(k) + ".jsonl";
    // Only the study's own options go in here, because a shard refuses output options such as
    // --csv; those belong to the merge.
    const CommandResult result = study(
        dir.path(), joined(study_args, {"--shard", std::to_string(k) + "/" + std::to_string(count),
                                        "--shard-file", name, "--quiet"}));
    // EXPECT rather than ASSERT, since a gtest ASSERT can only be used in a function returning
    // void. After a failed shard its path is still listed, so the merge that follows is likely to
    // fail as well.
    EXPECT_EQ(result.exit_status, 0) << result.err;
    // The path through `dir`, not the bare name, because the merge may run in another folder.
    paths.push_back(dir.file(name));
  }
  return paths;
}

// One study, the way it is cut and what it must write. Options are split in two because the shards
// take only `study` and the merge only `outputs`, while the run in one piece takes both.
struct MergeCase {
  // Becomes the last part of the gtest name, so it must be unique in the suite and hold only
  // letters, digits and underscores.
  const char* name;
  std::vector<std::string> study;    // the study's options
  std::vector<std::string> outputs;  // its output options
  int shards;
  // A subset is enough: the test compares every file of the whole run anyway, and this list only
  // makes sure that the important ones are there to compare.
  std::vector<std::string> expected;  // files that must be among those written
};

class ZentrelStudyMerge : public ::testing::TestWithParam<MergeCase> {};

// The merge of the shards writes every file of the study run in one piece, the same bytes: the
// tables, curves, pooled rows, ranking, charts and report, and the same standard output. The
// shards are given in reverse order.
TEST_P(ZentrelStudyMerge, WritesTheBytesOfTheStudyRunInOnePiece) {
  const MergeCase& c = GetParam();
  TempDir whole;
  const CommandResult one = study(whole.path(), joined(joined(c.study, c.outputs), {"--quiet"}));
  ASSERT_EQ(one.exit_status, 0) << one.err;

  TempDir shards;
  std::vector<std::string> paths = run_shards(shards, c.study, c.shards);
  std::vector<std::string> merge_args = joined({"merge", "--quiet"}, c.outputs);
  // Reversed so that a merge which simply followed the order of its arguments would put the
  // batches in the wrong order and fail the comparison.
  merge_args.insert(merge_args.end(), paths.rbegin(), paths.rend());
  // A third folder, so that the shard files are not counted among the files the merge wrote.
  TempDir merged;
  const CommandResult merge = study(merged.path(), merge_args);
  ASSERT_EQ(merge.exit_status, 0) << merge.err;
  EXPECT_EQ(merge.err, "");
  EXPECT_EQ(merge.out, one.out);

  const auto expected = files_under(whole.path());
  const auto got = files_under(merged.path());
  // Without this check, an output missing from both runs would go unnoticed, since the two folders
  // would still agree.
  for (const std::string& name : c.expected) EXPECT_TRUE(expected.contains(name)) << name;
  // Equal counts, together with finding each expected name below, mean that the merge wrote no
  // extra file.
  ASSERT_EQ(got.size(), expected.size());
  for (const auto& [name, bytes] : expected) {
    ASSERT_TRUE(got.contains(name)) << name;
    // Compared inside EXPECT_TRUE so that a mismatch reports the file's name instead of printing
    // whole tables and PNG bytes.
    EXPECT_TRUE(got.at(name) == bytes) << name << " differs";
  }
}

// Two values of --n-ini by two of --smax give 4 sets, and 3 replicates of each give 12 batches.
// The seed is fixed because --shard requires one and because separate runs must agree to the byte.
const std::vector<std::string> kGrid = {"--seed",   "7",       "--n-ini", "8,30",         "--smax",
                                        "0.9,0.95", "--n-sim", "30",      "--replicates", "3"};
const std::vector<std::string> kGridOutputs = {"--csv",    "t.csv", "--json",   "t.json",
                                               "--curves", "c.csv", "--pooled", "p.csv",
                                               "--plots",  "plots", "--report", "r.html"};
// Five sets: seven shards leave two without a batch.
const std::vector<std::string> kHypercube = {"--seed",  "4",         "--sample", "lhs:5",
                                             "--smax",  "0.8..0.99", "--rmax",   "0.5..0.95",
                                             "--n-sim", "20"};
// Here --curves is joined to its value by "=", so the merge is tested with that spelling too.
const std::vector<std::string> kHypercubeOutputs = {"--csv", "t.csv",          "--sensitivity",
                                                    "s.csv", "--curves=c.csv", "--plots",
                                                    "plots", "--report",       "r.html"};
// Genetics with loci, whose curves hold its yearly means.
const std::vector<std::string> kGenetics = {"--seed",  "5",      "--n-ini",      "20,40",   "--k",
                                            "40",      "--loci", "10",           "--years", "15",
                                            "--n-sim", "12",     "--replicates", "2"};
// Also used for the genetics study, which is given the same output options.
const std::vector<std::string> kGridFiles = {"t.csv",         "t.json",         "c.csv",
                                             "p.csv",         "r.html",         "plots/risk.svg",
                                             "plots/fan.png", "plots/sweep.svg"};
const std::vector<std::string> kHypercubeFiles = {"t.csv", "s.csv", "c.csv", "r.html",
                                                  "plots/tornado.svg"};

// The lambda names each test after its case, as in
// Studies/ZentrelStudyMerge.WritesTheBytesOfTheStudyRunInOnePiece/GridOneShard. The cases with one
// shard test the way through a shard file by itself, without any joining of several files.
INSTANTIATE_TEST_SUITE_P(
    Studies, ZentrelStudyMerge,
    ::testing::Values(
        MergeCase{"GridOneShard", kGrid, kGridOutputs, 1, kGridFiles},
        MergeCase{"GridThreeShards", kGrid, kGridOutputs, 3, kGridFiles},
        // 8 sets of 3 batches: 24 batches, 7 shards of 3 or 4 each.
        MergeCase{"GridSevenShards", kGrid, kGridOutputs, 7, kGridFiles},
        MergeCase{"GeneticsThreeShards", kGenetics, kGridOutputs, 3, kGridFiles},
        MergeCase{"HypercubeOneShard", kHypercube, kHypercubeOutputs, 1, kHypercubeFiles},
        MergeCase{"HypercubeThreeShards", kHypercube, kHypercubeOutputs, 3, kHypercubeFiles},
        MergeCase{"HypercubeSevenShards", kHypercube, kHypercubeOutputs, 7, kHypercubeFiles}),
    [](const ::testing::TestParamInfo<MergeCase>& info) { return info.param.name; });

// Three sets of 2 replicates make 6 batches, so each of three shards holds 2. The seed's value
// must stay at index 1, where MergeRefusals replaces it.
const std::vector<std::string> kSmall = {"--seed",  "3",  "--n-ini",      "6,12,30",
                                         "--n-sim", "10", "--replicates", "2"};

// A folder with the three shards of kSmall, and shards of other studies.
class MergeRefusals : public ::testing::Test {
 protected:
  // Runs once for the suite, as the shards cost several runs of the binary. The tests share the
  // folder, so none of them may change it.
  static void SetUpTestSuite() {
    folder_ = new TempDir;
    good_ = run_shards(*folder_, kSmall, 3);
    TempDir& f = *folder_;
    // Runs a single shard of a variant study. The variants below are all a shard 2, so each can
    // take the place of shard-2.jsonl and differ from it in one respect: seed, options or shard
    // count.
    const auto other = [&](const std::vector<std::string>& args, const std::string& shard,
                           const std::string& name) {
      const CommandResult r =
          study(f.path(), joined(args, {"--shard", shard, "--shard-file", name, "--quiet"}));
      EXPECT_EQ(r.exit_status, 0) << r.err;
    };
    std::vector<std::string> other_seed = kSmall;
    other_seed[1] = "4";
    other(other_seed, "2/3", "seed-4.jsonl");
    other(joined(kSmall, {"--quasi", "5"}), "2/3", "quasi.jsonl");
    other(kSmall, "2/4", "of-four.jsonl");
    // Index 1 is shard 2, as run_shards lists the shards from 1.
    std::string text = read_file(good_[1]);
    const std::string version = "\"version\":\"";
    // The offset just past the opening quote of the version's value. The text up to the next quote
    // is replaced whatever its length, so the test does not depend on the current version. The
    // header must write the key without a space after the colon.
    const std::size_t at = text.find(version) + version.size();
    text.replace(at, text.find('"', at) - at, "0.0.1-older");
    write_file(f.file("older.jsonl"), text);
    text = read_file(good_[1]);
    // The header and the first batch, and half the second: as a killed shard leaves it.
    const std::size_t second = text.find('\n', text.find('\n') + 1) + 1;
    // `second` is where the third line starts, after the header and one batch. Shard 2 has two
    // batches, so what remains is the second one; if it took 400 bytes, 200 would be kept, with no
    // line end. This gives the "1 of 2 batches" of the refusal.
    write_file(f.file("cut.jsonl"), text.substr(0, second + (text.size() - second) / 2));
    // Serves twice: as an input that is no shard file, and as the existing table that each refused
    // merge is told to write with --csv.
    write_file(f.file("table.csv"), "set,replicate\n1,1\n");
  }
  static void TearDownTestSuite() { delete folder_; }

  static TempDir* folder_;
  // Shard K is at index K - 1.
  static std::vector<std::string> good_;
};
TempDir* MergeRefusals::folder_ = nullptr;
std::vector<std::string> MergeRefusals::good_;

// Each refusal names the file at fault, exits with 2 and writes nothing: the table that was
// there keeps its bytes, no other file appears.
TEST_F(MergeRefusals, NameTheFileAndWriteNothing) {
  const struct {
    const char* what;
    // Appended to the merge's arguments as they stand, so a case may put options here too, as the
    // last one does with --pooled.
    std::vector<std::string> files;
    // Must follow directly after "zentrel-study merge: ", but may stop before the end of the
    // message.
    std::string message;
  } cases[] = {
      {"other seed",
       {"shard-1.jsonl", "seed-4.jsonl", "shard-3.jsonl"},
       "seed-4.jsonl is a shard of another study than shard-1.jsonl: its seed is 4, not 3"},
      {"other options",
       {"shard-1.jsonl", "quasi.jsonl", "shard-3.jsonl"},
       "quasi.jsonl is a shard of another study than shard-1.jsonl: its options are"},
      {"other count",
       {"shard-1.jsonl", "of-four.jsonl", "shard-3.jsonl"},
       "of-four.jsonl is a shard of another study than shard-1.jsonl: it is one of 4 shards, "
       "not of 3"},
      {"other version",
       {"shard-1.jsonl", "older.jsonl", "shard-3.jsonl"},
       "older.jsonl was written by zentrel-study 0.0.1-older"},
      {"repeated",
       {"shard-1.jsonl", "shard-2.jsonl", "shard-3.jsonl", "shard-2.jsonl"},
       "shard-2.jsonl and shard-2.jsonl are both shard 2 of 3"},
      {"missing",
       {"shard-3.jsonl", "shard-1.jsonl"},
       "shard 2 of 3 is missing: give the file written with --shard 2/3"},
      {"incomplete",
       {"shard-1.jsonl", "cut.jsonl", "shard-3.jsonl"},
       "cut.jsonl is incomplete: it holds 1 of 2 batches of shard 2 of 3; complete it"},
      {"not a shard",
       {"shard-1.jsonl", "table.csv", "shard-3.jsonl"},
       "table.csv:1: not a shard file"},
      {"not there", {"shard-1.jsonl", "shard-9.jsonl"}, "cannot read the shard file shard-9.jsonl"},
      {"a shard as output",
       {"--pooled", "shard-1.jsonl", "shard-1.jsonl", "shard-2.jsonl", "shard-3.jsonl"},
       "shard file shard-1.jsonl: the same file as --pooled shard-1.jsonl"},
  };
  // Taken once, before the loop, so a change made by one case also shows in those after it.
  const auto before = files_under(folder_->path());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // table.csv exists and t.json does not, so each case tests both that a file is not overwritten
    // and that none is created.
    const CommandResult result = study(
        folder_->path(), joined({"merge", "--csv", "table.csv", "--json", "t.json"}, c.files));
    EXPECT_EQ(result.exit_status, 2);
    EXPECT_THAT(result.err, HasSubstr("zentrel-study merge: " + c.message)) << result.err;
    EXPECT_EQ(files_under(folder_->path()), before);
  }
}

// A merge of good shards after the refusals: the fixture's shards are whole.
TEST_F(MergeRefusals, TheGoodShardsMerge) {
  // Its own folder keeps the table out of the shared one. The test also passes when run alone,
  // since the suite's set-up makes the shards.
  TempDir out;
  const CommandResult result =
      study(out.path(), joined({"merge", "--quiet", "--csv", "t.csv"}, good_));
  EXPECT_EQ(result.exit_status, 0) << result.err;
  const std::string table = read_file(out.file("t.csv"));
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 7);  // the header and 3 sets of 2
}

// Bad shard options: a clear message, exit status 2, and no shard file.
TEST(ZentrelStudyShard, BadShardOptionsAreRefusedBeforeAnythingIsWritten) {
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--seed", "1", "--shard", "0/4", "--shard-file", "s"}, "--shard needs K/N"},
      {{"--seed", "1", "--shard", "5/4", "--shard-file", "s"}, "\"5/4\""},
      {{"--seed", "1", "--shard", "x/y", "--shard-file", "s"}, "\"x/y\""},
      {{"--seed", "1", "--shard", "4", "--shard-file", "s"}, "\"4\""},
      {{"--shard", "1/4", "--shard-file", "s"}, "--shard needs --seed S"},
      {{"--seed", "1", "--shard", "1/4"}, "--shard needs --shard-file FILE"},
      {{"--seed", "1", "--shard-file", "s"}, "--shard-file needs --shard K/N"},
      {{"--seed", "1", "--shard", "1/4", "--shard-file", "s", "--csv", "t.csv"},
       "--csv belongs to the merge of the shards"},
      {{"--seed", "1", "--shard", "1/4", "--shard-file", "s", "--report", "r.html"},
       "--report belongs to the merge"},
      {{"--seed", "1", "--shard", "2/4", "--shard-file", "s", "--models", "sets"},
       "--models cannot be combined with --shard"},
      {{"mvp", "--seed", "1", "--shard", "1/4"}, "--shard is for studies"},
      {{"merge"}, "merge needs the shard files"},
      {{"merge", "--smax", "0.9", "s"}, "unknown or ambiguous option --smax"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // A new folder for each case, so that the check for emptiness speaks of this command only.
    TempDir dir;
    const CommandResult result = study(dir.path(), c.args);
    EXPECT_EQ(result.exit_status, 2);
    EXPECT_THAT(result.err, HasSubstr(c.message));
    EXPECT_TRUE(fs::is_empty(dir.path()));
  }
}

// A shard stopped after a whole batch and half of the next is completed by --resume to the bytes
// of the shard run in one go; a file of another shard is refused and kept.
TEST(ZentrelStudyShard, ResumeCompletesAShardToTheBytesOfAnUnbrokenOne) {
  TempDir dir;
  const std::vector<std::string> shard = {"--shard", "1/2", "--shard-file", "s.jsonl", "--quiet"};
  ASSERT_EQ(study(dir.path(), joined(kSmall, shard)).exit_status, 0);
  const std::string whole = read_file(dir.file("s.jsonl"));
  const std::size_t second = whole.find('\n', whole.find('\n') + 1) + 1;
  // Three places to stop: after a whole batch, inside the next one, and after the header with no
  // batch at all. The middle one tears a line only while a batch's line is longer than 100 bytes.
  for (const std::size_t cut : {second, second + 100, whole.find('\n') + 1}) {
    SCOPED_TRACE(cut);
    // Overwrites the file completed in the previous round, so each cut starts from the same bytes.
    write_file(dir.file("s.jsonl"), whole.substr(0, cut));
    const CommandResult result = study(dir.path(), joined(joined(kSmall, shard), {"--resume"}));
    ASSERT_EQ(result.exit_status, 0) << result.err;
    EXPECT_TRUE(read_file(dir.file("s.jsonl")) == whole);
  }
  // By now s.jsonl is the complete shard 1/2. The same study is asked for shard 2/2, so only the
  // shard number can cause the refusal.
  const CommandResult other =
      study(dir.path(), joined(kSmall, {"--shard", "2/2", "--shard-file", "s.jsonl", "--resume"}));
  EXPECT_EQ(other.exit_status, 2);
  EXPECT_THAT(other.err, HasSubstr("--resume: s.jsonl is not this shard's file"));
  EXPECT_TRUE(read_file(dir.file("s.jsonl")) == whole);
}

// A long shard interrupted once it has written some batches keeps whole lines, says how to go on,
// and --resume completes it to the bytes of the shard run in one go.
TEST(ZentrelStudyShard, AnInterruptedShardKeepsWholeBatchesAndResumes) {
  // The study must last long enough for the signal to arrive between the third line and the end.
  // If the shard finished first, the checks for status 130 and for a shorter file would fail.
  const std::vector<std::string> args = {"--seed", "11",      "--n-ini", "20:60:1",      "--n-sim",
                                         "300",    "--shard", "2/3",     "--shard-file", "s.jsonl",
                                         "--jobs", "1",       "--quiet"};
  TempDir whole;
  ASSERT_EQ(study(whole.path(), args).exit_status, 0);
  const std::string unbroken = read_file(whole.file("s.jsonl"));

  TempDir dir;
  TempDir capture;
  // Returns while the command is still running, so the test can watch the file grow and choose
  // when to interrupt.
  const testing::RunningCommand running =
      testing::start_command(ZENTREL_STUDY_EXE, dir.path(), args, {"LC_ALL=C"}, capture);
  // Counts line ends, so a line still being written does not count. The file may not exist yet
  // just after the start, which gives 0.
  const auto lines = [&] {
    const std::string text = fs::exists(dir.file("s.jsonl")) ? read_file(dir.file("s.jsonl")) : "";
    return std::count(text.begin(), text.end(), '\n');
  };
  // Three lines are the header and two batches. The wait is at most about 4000 times 5 ms, or 20
  // seconds, after which the signal is sent anyway.
  for (int i = 0; i < 4000 && lines() < 3; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  kill(running.pid, SIGINT);
  int status = 0;
  const CommandResult result = testing::wait_for_command(running, status);
  // 128 plus 2, the number of SIGINT, as shells report a command ended by Ctrl-C.
  EXPECT_EQ(result.exit_status, 130);
  EXPECT_THAT(result.err, HasSubstr("the finished batches in s.jsonl are kept. To complete the "
                                    "shard, run the same command with --resume --seed 11."));
  const std::string partial = read_file(dir.file("s.jsonl"));
  // The last line is whole, unlike the torn line a killed shard can leave.
  EXPECT_EQ(partial.back(), '\n');
  EXPECT_LT(partial.size(), unbroken.size());
  // The kept bytes are a prefix of the unbroken shard, so resuming only has to append what is
  // missing.
  EXPECT_TRUE(unbroken.compare(0, partial.size(), partial) == 0);

  const CommandResult resumed = study(dir.path(), joined(args, {"--resume"}));
  ASSERT_EQ(resumed.exit_status, 0) << resumed.err;
  EXPECT_TRUE(read_file(dir.file("s.jsonl")) == unbroken);
}

}  // namespace
}  // namespace zentrel
