// A study whose shards GNU parallel runs over ssh, as on machines that share a folder: an sshd of
// the test's own (its host key, the test's key authorised, a free port on the loopback address)
// stands for two machines, reached as 127.0.0.1 and as localhost. The shards merged must give the
// files of the same study run on one machine.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/daemon.h"
#include "tests/support/run_command.h"
#include "tests/support/same_files.h"
#include "tests/support/ssh_server.h"
#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

namespace fs = std::filesystem;
using testing::CommandResult;
using testing::find_program;
using testing::read_file;
using testing::run_command;
using testing::SshServer;
using testing::TempDir;

// Six sets by Latin hypercube sampling, ranked by their PRCC: the ranking needs every shard.
const std::vector<std::string> kStudy = {"--sample", "lhs:6",  "--seed", "5",       "--smax",
                                         "0.9..1",   "--rmax", "0.8..1", "--n-sim", "50"};
const std::vector<std::string> kOutputs = {"--csv",      "table.csv",     "--json",
                                           "table.json", "--sensitivity", "ranking.csv",
                                           "--report",   "report.html"};
constexpr int kShards = 4;

TEST(ParallelOverSsh, ShardsOnTwoLoginsMergeIntoTheOneMachineStudysFiles) {
  TempDir scratch;
  SshServer ssh(scratch.path());
  if (const std::string why = ssh.start(); !why.empty()) GTEST_SKIP() << why;

  // The shards, each started over ssh in the shared folder, as the README shows.
  TempDir work;
  std::vector<std::string> args = {"--will-cite",
                                   "--halt",
                                   "now,fail=1",
                                   "--ssh",
                                   ssh.ssh_command(),
                                   "-S",
                                   "1/root@127.0.0.1,1/root@localhost",
                                   "--wd",
                                   work.path().string(),
                                   "--joblog",
                                   scratch.file("jobs")};
  // The sanitizers' settings reach the commands over ssh too.
  for (const char* name : {"LSAN_OPTIONS", "ASAN_OPTIONS", "UBSAN_OPTIONS"})
    if (std::getenv(name)) args.insert(args.end(), {"--env", name});
  args.push_back(ZENTREL_STUDY_EXE);
  args.insert(args.end(), kStudy.begin(), kStudy.end());
  args.insert(args.end(), {"--shard", "{}/" + std::to_string(kShards), "--shard-file",
                           "shard-{}.jsonl", "--quiet", ":::"});
  for (int shard = 1; shard <= kShards; ++shard) args.push_back(std::to_string(shard));
  const CommandResult shards =
      run_command(find_program("parallel"), work.path(), args, ssh.environment());
  ASSERT_EQ(shards.exit_status, 0) << shards.out << shards.err;
  // Every shard went through ssh: the job log names a login for each, none the local ":".
  const std::string jobs = read_file(scratch.file("jobs"));
  std::size_t over_ssh = 0;
  for (std::size_t at = jobs.find("\troot@"); at != std::string::npos;
       at = jobs.find("\troot@", at + 1))
    ++over_ssh;
  EXPECT_EQ(over_ssh, static_cast<std::size_t>(kShards)) << jobs;

  std::vector<std::string> merge = {"merge"};
  merge.insert(merge.end(), kOutputs.begin(), kOutputs.end());
  merge.push_back("--quiet");
  for (int shard = 1; shard <= kShards; ++shard) {
    const std::string file = "shard-" + std::to_string(shard) + ".jsonl";
    EXPECT_TRUE(fs::exists(work.path() / file)) << "no " << file;
    merge.push_back(file);
  }
  const CommandResult merged = run_command(ZENTREL_STUDY_EXE, work.path(), merge);
  ASSERT_EQ(merged.exit_status, 0) << merged.err;

  TempDir one_machine;
  std::vector<std::string> study = kStudy;
  study.insert(study.end(), kOutputs.begin(), kOutputs.end());
  study.push_back("--quiet");
  const CommandResult single = run_command(ZENTREL_STUDY_EXE, one_machine.path(), study);
  ASSERT_EQ(single.exit_status, 0) << single.err;

  // A header and a row per set; a ranking row per varied parameter (2) and measure (3).
  const std::string table = read_file(one_machine.file("table.csv"));
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 7);
  const std::string ranking = read_file(one_machine.file("ranking.csv"));
  EXPECT_EQ(std::count(ranking.begin(), ranking.end(), '\n'), 7);
  std::vector<std::string> names;
  for (std::size_t i = 1; i < kOutputs.size(); i += 2) names.push_back(kOutputs[i]);
  EXPECT_EQ(testing::expect_same_files(one_machine.path(), work.path(), names), names.size());
}

}  // namespace
}  // namespace zentrel
