// One writer per output: every command locks each file it writes, a second command on the same
// file is refused at once naming the process that holds it, a lock left by a killed process is
// taken over, and two identical studies started together write their table once. A resume also
// removes the temporary files its killed run left, and only those.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/redirected_command.h"
#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

namespace fs = std::filesystem;
using testing::folder_state;
using testing::Outcome;
using testing::read_all;
using testing::run;
using testing::TempDir;

const std::string kDesign = "n_ini\n5\n8\n";

void write(const fs::path& dir, const std::string& name, const std::string& bytes) {
  std::ofstream(dir / name, std::ios::binary) << bytes;
}

// A process id that no process has now: a child that has already ended.
pid_t ended_process() {
  const pid_t pid = fork();
  if (pid == 0) _exit(0);
  int status = 0;
  waitpid(pid, &status, 0);
  return pid;
}

struct LockCase {
  const char* name;
  bool batch;
  std::vector<std::string> args;
  std::string output;   // the file whose lock is held
  std::string message;  // before ": being written by process PID (its lock PATH)."
};

class LockedOutput : public ::testing::TestWithParam<LockCase> {};

TEST_P(LockedOutput, IsRefusedAtOnceNamingTheProcessThatHoldsIt) {
  const LockCase& c = GetParam();
  TempDir dir;
  write(dir.path(), "d.csv", kDesign);
  const std::string lock = (fs::canonical(dir.path()) / ("." + c.output + ".lock")).string();
  const int fd = open(lock.c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
  const std::string pid = std::to_string(getpid());
  ASSERT_EQ(::write(fd, (pid + "\n").data(), pid.size() + 1), static_cast<ssize_t>(pid.size() + 1));
  const auto before = folder_state(dir.path());

  const Outcome outcome = run(c.batch ? ZENTREL_BATCH_EXE : ZENTREL_STUDY_EXE, dir.path(), c.args);
  close(fd);

  ASSERT_TRUE(outcome.finished);
  EXPECT_EQ(outcome.exit_status, 2) << outcome.err;
  EXPECT_EQ(outcome.err,
            c.message + ": being written by process " + pid + " (its lock " + lock + ").\n");
  EXPECT_EQ(folder_state(dir.path()), before);
}

const LockCase kLocks[] = {
    {"BatchResults",
     true,
     {"--seed", "3", "--n-sim", "4", "--output", "o.txt"},
     "o.txt",
     "zentrel-batch: --output o.txt"},
    {"BatchReport",
     true,
     {"--seed", "3", "--n-sim", "4", "--output", "o.txt", "--report", "r.html"},
     "r.html",
     "zentrel-batch: --report r.html"},
    {"StudyTable",
     false,
     {"--quiet", "--seed", "3", "--n-sim", "4", "--design", "d.csv", "--csv", "t.csv"},
     "t.csv",
     "zentrel-study: --csv t.csv"},
    {"StudyJsonRows",
     false,
     {"--quiet", "--seed", "3", "--n-sim", "4", "--design", "d.csv", "--json", "j.json"},
     "j.json.partial",
     "zentrel-study: --json j.json (its rows grow in j.json.partial)"},
    {"ShardFile",
     false,
     {"--quiet", "--seed", "3", "--n-sim", "4", "--design", "d.csv", "--shard", "1/2",
      "--shard-file", "s.jsonl"},
     "s.jsonl",
     "zentrel-study: --shard-file s.jsonl"},
    {"MvpReport",
     false,
     {"mvp", "--quiet", "--seed", "3", "--report", "m.html"},
     "m.html",
     "zentrel-study mvp: --report m.html"},
};

INSTANTIATE_TEST_SUITE_P(Cases, LockedOutput, ::testing::ValuesIn(kLocks),
                         [](const auto& info) { return std::string(info.param.name); });

// Long enough (a second or two) that two started together overlap.
const std::vector<std::string> kLongStudy = {
    "--quiet", "--seed",   "3",     "--n-sim", "5000",  "--replicates", "4",     "--jobs",
    "1",       "--design", "d.csv", "--csv",   "t.csv", "--json",       "j.json"};

std::string long_design() {
  std::string design = "n_ini\n";
  for (int n = 5; n <= 100; n += 5) design += std::to_string(n) + "\n";
  return design;
}

TEST(OutputLocks, OfTwoIdenticalStudiesStartedTogetherOneRunsAndTheOtherIsRefused) {
  TempDir alone;
  write(alone.path(), "d.csv", long_design());
  ASSERT_EQ(run(ZENTREL_STUDY_EXE, alone.path(), kLongStudy, "", "", std::nullopt).exit_status, 0);

  TempDir dir;
  write(dir.path(), "d.csv", long_design());
  Outcome first;
  Outcome second;
  std::thread other(
      [&] { second = run(ZENTREL_STUDY_EXE, dir.path(), kLongStudy, "", "", std::nullopt); });
  first = run(ZENTREL_STUDY_EXE, dir.path(), kLongStudy, "", "", std::nullopt);
  other.join();

  const Outcome& refused = first.exit_status == 2 ? first : second;
  const Outcome& ran = first.exit_status == 2 ? second : first;
  EXPECT_EQ(ran.exit_status, 0) << ran.err;
  EXPECT_EQ(refused.exit_status, 2) << refused.err;
  EXPECT_EQ(refused.err.rfind("zentrel-study: --csv t.csv: being written by process ", 0), 0u)
      << refused.err;
  // Each row once, the same bytes as the study run alone, and nothing left beside them.
  EXPECT_EQ(folder_state(dir.path()), folder_state(alone.path()));
}

TEST(OutputLocks, ALockFileAKilledProcessLeftIsTakenOverAndRemoved) {
  TempDir dir;
  write(dir.path(), "d.csv", kDesign);
  write(dir.path(), ".t.csv.lock", std::to_string(ended_process()) + "\n");
  const Outcome outcome =
      run(ZENTREL_STUDY_EXE, dir.path(),
          {"--quiet", "--seed", "3", "--n-sim", "4", "--design", "d.csv", "--csv", "t.csv"});
  EXPECT_EQ(outcome.exit_status, 0) << outcome.err;
  EXPECT_FALSE(fs::exists(dir.path() / ".t.csv.lock"));
  EXPECT_TRUE(fs::exists(dir.path() / "t.csv"));
}

TEST(StudyResume, RemovesTheTemporaryFilesOfItsKilledRunAndNoOthers) {
  TempDir dir;
  write(dir.path(), "d.csv", kDesign);
  const std::vector<std::string> args = {"--quiet", "--seed",   "3",     "--n-sim",
                                         "4",       "--design", "d.csv", "--csv",
                                         "t.csv",   "--json",   "j.json"};
  ASSERT_EQ(run(ZENTREL_STUDY_EXE, dir.path(), args).exit_status, 0);
  const auto done = folder_state(dir.path());
  // A rename cut short by a kill, a temporary file of a process still running (this one), and
  // files of the user's that only look alike.
  const std::string stale = ".j.json." + std::to_string(ended_process()) + "-0.tmp";
  write(dir.path(), stale, "[{\"set\"");
  write(dir.path(), ".j.json." + std::to_string(getpid()) + "-0.tmp", "live");
  write(dir.path(), ".j.json.notes.tmp", "mine");
  write(dir.path(), ".t.csv.12x-0.tmp", "mine");
  std::vector<std::string> resume = args;
  resume.push_back("--resume");

  const Outcome outcome = run(ZENTREL_STUDY_EXE, dir.path(), resume);

  EXPECT_EQ(outcome.exit_status, 0) << outcome.err;
  auto expected = done;
  expected[".j.json." + std::to_string(getpid()) + "-0.tmp"] = "live";
  expected[".j.json.notes.tmp"] = "mine";
  expected[".t.csv.12x-0.tmp"] = "mine";
  EXPECT_EQ(folder_state(dir.path()), expected);
}

}  // namespace
}  // namespace zentrel
