// The merge reads its shards as streams, each once: through a pipe (a shell's <(...)), a FIFO or
// standard input ("-"), the same bytes as from the files. A signal during the merge ends it as it
// ends a study: exit status 128 plus the signal, a message, and no partial file left to stand in
// the way of the merge run again.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

namespace fs = std::filesystem;
using testing::CommandResult;
using ::testing::HasSubstr;
using testing::read_file;
using testing::run_command;
using testing::TempDir;

CommandResult study(const fs::path& dir, const std::vector<std::string>& args) {
  return run_command(ZENTREL_STUDY_EXE, dir, args);
}

// The shards of `sets` sets of `runs` runs, into s1.jsonl and s2.jsonl of `dir`.
void write_shards(const TempDir& dir, int sets, const std::string& runs) {
  for (const char* k : {"1", "2"}) {
    const CommandResult shard =
        study(dir.path(), {"--seed", "4", "--n-ini", "10:" + std::to_string(9 + sets) + ":1",
                           "--n-sim", runs, "--shard", std::string(k) + "/2", "--shard-file",
                           std::string("s") + k + ".jsonl", "--quiet"});
    ASSERT_EQ(shard.exit_status, 0) << shard.err;
  }
}

TEST(MergeStreams, ShardsThroughPipesFifosAndStandardInputMergeAsFiles) {
  TempDir dir;
  write_shards(dir, 6, "20");
  const CommandResult files =
      study(dir.path(), {"merge", "--quiet", "--csv", "files.csv", "s1.jsonl", "s2.jsonl"});
  ASSERT_EQ(files.exit_status, 0) << files.err;
  const std::string table = read_file(dir.file("files.csv"));

  // A pipe of the shell for one shard, standard input for the other.
  const CommandResult piped = run_command(
      "/bin/bash", dir.path(),
      {"-c", "exec \"$0\" merge --quiet --csv piped.csv <(/bin/cat s1.jsonl) - < s2.jsonl",
       ZENTREL_STUDY_EXE});
  EXPECT_EQ(piped.exit_status, 0) << piped.err;
  EXPECT_TRUE(read_file(dir.file("piped.csv")) == table);

  // A FIFO, written by a thread once the merge opens it.
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
  std::thread writer([&] {
    std::ofstream(dir.file("fifo"), std::ios::binary) << read_file(dir.file("s2.jsonl"));
  });
  const CommandResult fifo =
      study(dir.path(), {"merge", "--quiet", "--csv", "fifo.csv", "fifo", "s1.jsonl"});
  writer.join();
  EXPECT_EQ(fifo.exit_status, 0) << fifo.err;
  EXPECT_TRUE(read_file(dir.file("fifo.csv")) == table);

  // Standard input is read once: named twice, it is refused before anything is read or written.
  const CommandResult twice =
      run_command("/bin/bash", dir.path(),
                  {"-c", "exec \"$0\" merge --csv twice.csv - - < s1.jsonl", ZENTREL_STUDY_EXE});
  EXPECT_EQ(twice.exit_status, 2);
  EXPECT_THAT(twice.err, HasSubstr("zentrel-study merge: standard input (-) is given twice"));
  EXPECT_FALSE(fs::exists(dir.file("twice.csv")));
}

// Waits until `path` exists (or a minute has passed).
bool wait_for_file(const std::string& path) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (std::chrono::steady_clock::now() < deadline) {
    if (fs::exists(path)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// The table goes to standard output, a pipe this test reads only once the merge has had its
// signal: the merge waits on a full pipe, far from its last batch, when SIGTERM comes.
TEST(MergeStreams, AMergeEndedBySigtermRemovesItsPartialFilesAndCanBeRunAgain) {
  TempDir dir;
  write_shards(dir, 600, "1");  // 600 rows: far more than a pipe holds
  int table[2];
  ASSERT_EQ(::pipe(table), 0);
  const std::string err_path = dir.file("stderr");
  const pid_t pid = fork();
  if (pid == 0) {
    const int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(table[1], STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    ::close(table[0]);
    if (::chdir(dir.path().c_str()) != 0) _exit(126);
    ::execl(ZENTREL_STUDY_EXE, ZENTREL_STUDY_EXE, "merge", "--quiet", "--json", "t.json",
            "--curves", "c.csv", "s1.jsonl", "s2.jsonl", static_cast<char*>(nullptr));
    _exit(127);
  }
  ::close(table[1]);
  ASSERT_TRUE(wait_for_file(dir.file("t.json.partial")));
  ASSERT_TRUE(wait_for_file(dir.file("c.csv.partial")));
  ::kill(pid, SIGTERM);
  std::string out;
  char buffer[1 << 14];
  for (ssize_t got; (got = ::read(table[0], buffer, sizeof buffer)) > 0;)
    out.append(buffer, static_cast<std::size_t>(got));
  ::close(table[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
  EXPECT_THAT(read_file(err_path),
              HasSubstr("zentrel-study merge: interrupted by SIGTERM; no partial file is kept. "
                        "Run the merge again"));
  EXPECT_LT(std::count(out.begin(), out.end(), '\n'), 601) << "the merge was not interrupted";
  for (const char* name : {"t.json.partial", "c.csv.partial", "t.json", "c.csv"})
    EXPECT_FALSE(fs::exists(dir.file(name))) << name;

  const CommandResult again =
      study(dir.path(), {"merge", "--quiet", "--csv", "t.csv", "--json", "t.json", "--curves",
                         "c.csv", "s1.jsonl", "s2.jsonl"});
  EXPECT_EQ(again.exit_status, 0) << again.err;
  const std::string rows = read_file(dir.file("t.csv"));
  EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), 601);
  EXPECT_TRUE(fs::exists(dir.file("t.json")));
}

// A signal while a shard still comes through a FIFO: the merge ends before it writes a thing.
TEST(MergeStreams, AMergeEndedWhileReadingItsShardsWritesNothing) {
  TempDir dir;
  write_shards(dir, 4, "3");
  const std::string shard = read_file(dir.file("s1.jsonl"));
  const std::size_t second_line = shard.find('\n') + 1;
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
  const std::string err_path = dir.file("stderr");
  const pid_t pid = fork();
  if (pid == 0) {
    const int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(err, STDERR_FILENO);
    if (::chdir(dir.path().c_str()) != 0) _exit(126);
    ::execl(ZENTREL_STUDY_EXE, ZENTREL_STUDY_EXE, "merge", "--csv", "t.csv", "--json", "t.json",
            "fifo", "s2.jsonl", static_cast<char*>(nullptr));
    _exit(127);
  }
  // Open once the merge reads the FIFO: its signals are watched by then.
  const int fifo = ::open(dir.file("fifo").c_str(), O_WRONLY);
  ASSERT_GE(fifo, 0);
  const auto write_all = [&](const std::string& text) {
    for (std::size_t done = 0; done < text.size();) {
      const ssize_t wrote = ::write(fifo, text.data() + done, text.size() - done);
      ASSERT_GT(wrote, 0);
      done += static_cast<std::size_t>(wrote);
    }
  };
  write_all(shard.substr(0, second_line));  // the header alone
  ::kill(pid, SIGTERM);
  // The rest after the signal (a few kilobytes: the FIFO holds them all, read or not).
  write_all(shard.substr(second_line));
  ::close(fifo);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
  EXPECT_THAT(read_file(err_path), HasSubstr("zentrel-study merge: interrupted by SIGTERM"));
  for (const char* name : {"t.csv", "t.json", "t.json.partial"})
    EXPECT_FALSE(fs::exists(dir.file(name))) << name;
}

}  // namespace
}  // namespace zentrel
