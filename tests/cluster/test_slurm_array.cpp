// A study run as a Slurm job array by the example script the package installs: a one-node
// cluster (munged, slurmctld and slurmd with their own key, ports and folders) started here as
// root, the script submitting four shards and the merge job, whose files must be byte for byte
// those of the same study run on one machine.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/daemon.h"
#include "tests/support/run_command.h"
#include "tests/support/same_files.h"
#include "tests/support/slurm_cluster.h"
#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::CommandResult;
using testing::read_file;
using testing::run_command;
using testing::SlurmCluster;
using testing::tail_of;
using testing::TempDir;
using testing::wait_until;
using testing::write_file;

// Three sets of two replicates: six batches, so the four shards hold two, two, one and one.
const std::vector<std::string> kStudy = {"--seed",  "11", "--n-ini",      "5,10,20",
                                         "--n-sim", "50", "--replicates", "2"};
const std::vector<std::string> kOutputs = {"--csv",    "table.csv",  "--json",   "table.json",
                                           "--curves", "curves.csv", "--pooled", "pooled.csv",
                                           "--plots",  "plots",      "--report", "report.html"};

std::vector<std::string> output_names() {
  std::vector<std::string> names;
  for (std::size_t i = 1; i < kOutputs.size(); i += 2) names.push_back(kOutputs[i]);
  return names;
}

std::string shell_words(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "'" : " '") + word + "'";
  return text;
}

// The example as a user edits it: its study and outputs replaced, every other line kept.
std::string edited_example() {
  std::istringstream in(read_file(ZENTREL_EXAMPLES "/zentrel-study-array.sh"));
  std::string text, line;
  int replaced = 0;
  while (std::getline(in, line)) {
    if (line.rfind("study=(", 0) == 0) {
      line = "study=(" + shell_words(kStudy) + ")";
      ++replaced;
    } else if (line.rfind("outputs=(", 0) == 0) {
      line = "outputs=(" + shell_words(kOutputs) + ")";
      ++replaced;
    }
    text += line + "\n";
  }
  EXPECT_EQ(replaced, 2) << "the example no longer sets study=(...) and outputs=(...)";
  return text;
}

std::string job_logs(const fs::path& dir) {
  std::string text;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir))
    if (entry.path().extension() == ".log") text += tail_of(entry.path());
  return text;
}

TEST(SlurmJobArray, ShardsAndMergeJobWriteTheOneMachineStudysFiles) {
  TempDir scratch;
  SlurmCluster cluster(scratch.path());
  if (const std::string why = cluster.start(); !why.empty()) GTEST_SKIP() << why;

  const fs::path work = scratch.path() / "work";
  fs::create_directories(work);
  write_file(work / "zentrel-study-array.sh", edited_example());
  std::vector<std::string> environment = cluster.environment();
  environment.push_back("ZENTREL_STUDY=" ZENTREL_STUDY_EXE);  // the jobs run the build's program
  const CommandResult submit =
      run_command("/bin/bash", work, {"zentrel-study-array.sh"}, environment);
  ASSERT_EQ(submit.exit_status, 0) << submit.out << submit.err;
  EXPECT_NE(submit.out.find("Submitted batch job"), std::string::npos) << submit.out;

  ASSERT_TRUE(wait_until([&] { return cluster.queue_empty(); }, 240s, 500ms))
      << "the jobs did not end within 4 minutes\n"
      << job_logs(work) << cluster.logs();
  for (int shard = 1; shard <= 4; ++shard)
    EXPECT_TRUE(fs::exists(work / ("shard-" + std::to_string(shard) + ".jsonl")))
        << "shard " << shard << " wrote no file\n"
        << job_logs(work);
  ASSERT_TRUE(fs::exists(work / "table.csv")) << "the merge job wrote no table\n"
                                              << job_logs(work) << cluster.logs();

  TempDir one_machine;
  std::vector<std::string> args = kStudy;
  args.insert(args.end(), kOutputs.begin(), kOutputs.end());
  args.push_back("--quiet");
  const CommandResult study = run_command(ZENTREL_STUDY_EXE, one_machine.path(), args);
  ASSERT_EQ(study.exit_status, 0) << study.err;

  // A header and a row per batch: 3 sets times 2 replicates.
  const std::string table = read_file(one_machine.file("table.csv"));
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 7);
  // The four tables and the report, and the pictures: risk, fan and sweep, each SVG and PNG.
  EXPECT_GE(testing::expect_same_files(one_machine.path(), work, output_names()), 11u);
}

// The example's way back from a failed task: submitted again alone, the task finds its shard
// file, cut short after its first batch, keeps that batch and completes the file.
TEST(SlurmJobArray, ATaskSubmittedAgainCompletesItsInterruptedShard) {
  TempDir scratch;
  SlurmCluster cluster(scratch.path());
  if (const std::string why = cluster.start(); !why.empty()) GTEST_SKIP() << why;

  // Shard 1 of 4 holds batches 1 and 5: a header line, a line per batch and an end line.
  TempDir whole;
  std::vector<std::string> args = kStudy;
  args.insert(args.end(), {"--shard", "1/4", "--shard-file", "shard-1.jsonl", "--quiet"});
  const CommandResult shard = run_command(ZENTREL_STUDY_EXE, whole.path(), args);
  ASSERT_EQ(shard.exit_status, 0) << shard.err;
  const std::string full = read_file(whole.file("shard-1.jsonl"));
  ASSERT_EQ(std::count(full.begin(), full.end(), '\n'), 4);
  // The header and batch 1 are kept, batch 1 marked by one more draw than it took: a batch run
  // again would not carry the mark, a batch kept does.
  const std::size_t kept_end = full.find('\n', full.find('\n') + 1) + 1;
  std::string kept = full.substr(0, kept_end);
  const std::string draws = "\"draws\":";
  const std::size_t at = kept.find(draws);
  ASSERT_NE(at, std::string::npos) << "a batch line without its draws: " << kept;
  const std::size_t digits = at + draws.size();
  const std::size_t length = kept.find_first_not_of("0123456789", digits) - digits;
  kept.replace(digits, length, std::to_string(std::stoull(kept.substr(digits, length)) + 1));

  const fs::path work = scratch.path() / "work";
  fs::create_directories(work);
  write_file(work / "zentrel-study-array.sh", edited_example());
  write_file(work / "shard-1.jsonl", kept);
  std::vector<std::string> environment = cluster.environment();
  environment.push_back("ZENTREL_STUDY=" ZENTREL_STUDY_EXE);
  const CommandResult submit = run_command(testing::find_program("sbatch"), work,
                                           {"--array=1", "zentrel-study-array.sh"}, environment);
  ASSERT_EQ(submit.exit_status, 0) << submit.out << submit.err;

  ASSERT_TRUE(wait_until([&] { return cluster.queue_empty(); }, 120s, 500ms))
      << "the task did not end within 2 minutes\n"
      << job_logs(work) << cluster.logs();
  EXPECT_TRUE(read_file((work / "shard-1.jsonl").string()) == kept + full.substr(kept_end))
      << "the task did not complete its shard file, keeping what it held\n"
      << job_logs(work);
}

}  // namespace
}  // namespace zentrel
