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

}  // namespace
}  // namespace zentrel
