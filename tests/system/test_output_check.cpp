// The checks made before a command writes anything: what may be an output, an output inside
// another named file, standard input among the named files, the locks of one writer per output,
// and the temporary files of a killed process found and removed.

#include "system/output_check.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "system/file_identity.h"
#include "system/output_lock.h"
#include "system/temporary_file.h"
#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// A folder with a file "f", a folder "sub", a FIFO "fifo" and a socket "sock".
void make_things(const TempDir& dir) {
  std::ofstream(dir.file("f")) << "x\n";
  fs::create_directory(dir.path() / "sub");
  // ASSERT_ macros return from the function they stand in, which must be void; a failure here ends
  // make_things, not the test that called it.
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string path = dir.file("sock");
  // sun_path is a fixed array; strictly less leaves room for the terminating NUL that the copy
  // below includes.
  ASSERT_LT(path.size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  // Binding is what creates the entry in the folder. It outlives the close of the descriptor, so
  // the cases find a socket with nobody listening.
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(sock);
}

struct PathCase {
  const char* name;
  std::string path;  // in the folder unless absolute
  FileRole role;
  bool folders_made;
  std::string problem;  // after the file's name; empty: none
};

class OutputPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(OutputPath, IsRefusedExactlyWhenItCannotBeWrittenAsAFile) {
  const PathCase& c = GetParam();
  TempDir dir;
  make_things(dir);
  // Relative paths as the user types them, from the folder.
  const fs::path was = fs::current_path();
  // The current folder belongs to the whole process, so it is put back straight after the call,
  // before an assertion can leave the test.
  fs::current_path(dir.path());
  // The -1 says that the file is named by its path, with no open descriptor.
  const auto problem = output_path_problem({"--x " + c.path, c.path, c.role, -1, c.folders_made});
  fs::current_path(was);
  if (c.problem.empty()) {
    // The streamed text is evaluated only when the expectation fails, so an empty optional is not
    // dereferenced.
    EXPECT_FALSE(problem) << *problem;
  } else {
    ASSERT_TRUE(problem);
    EXPECT_EQ(*problem, "--x " + c.path + ": " + c.problem);
  }
}

constexpr FileRole Out = FileRole::Output;
// /dev/null and /dev/stdout pass while /dev/zero is refused, so being a device does not decide
// alone. With folders_made, missing folders are no problem as long as the nearest existing one is
// a folder: sub/a/b starts from sub and passes, f/a meets the file f and fails. Messages repeat
// the folder as typed, such as "no".
const PathCase kPaths[] = {
    {"ExistingFile", "f", Out, false, ""},
    {"NewFile", "new.csv", Out, false, ""},
    {"NewFileInAFolder", "sub/new.csv", Out, false, ""},
    {"NullDevice", "/dev/null", Out, false, ""},
    {"StandardOutputByName", "/dev/stdout", Out, false, ""},
    {"Folder", "sub", Out, false, "a folder, not a file"},
    {"Fifo", "fifo", Out, false, "a FIFO (named pipe), not a file"},
    {"Socket", "sock", Out, false, "a socket, not a file"},
    {"Device", "/dev/zero", Out, false, "a device, not a file"},
    {"MadeBesideAFifo", "fifo", FileRole::Made, false, "a FIFO (named pipe), not a file"},
    {"MissingFolder", "no/t.csv", Out, false, "the folder no does not exist or cannot be written"},
    {"FileAsItsFolder", "f/t.csv", Out, false, "f is not a folder"},
    {"FoldersMadeBelowAFolder", "sub/a/b/risk.svg", Out, true, ""},
    {"FoldersMadeFromHere", "a/b/risk.svg", Out, true, ""},
    {"FoldersMadeThroughAFile", "f/a/risk.svg", Out, true, "f is not a folder"},
    {"AnInputIsNotChecked", "fifo", FileRole::Input, false, ""},
    {"EmptyName", "", Out, false, "needs a file name"},
};

INSTANTIATE_TEST_SUITE_P(Cases, OutputPath, ::testing::ValuesIn(kPaths),
                         [](const auto& info) { return std::string(info.param.name); });

// A non-empty problem must hold one '@', the place where the test's folder goes in.
struct FolderCase {
  const char* name;
  std::vector<NamedFile> files;  // paths relative to the folder
  std::string problem;           // empty: none
};

class FolderNeeded : public ::testing::TestWithParam<FolderCase> {};

TEST_P(FolderNeeded, ExactlyWhenAnOutputRunsThroughAnotherNamedFile) {
  const FolderCase& c = GetParam();
  TempDir dir;
  // Only d.csv exists on disk. P is never made, so the cases about it show that the names alone
  // are enough for a refusal.
  std::ofstream(dir.file("d.csv")) << "n_ini\n5\n";
  std::vector<NamedFile> files = c.files;
  // Only the path becomes a full one; the name stays as the user typed it, which is how the
  // message begins.
  for (NamedFile& file : files) file.path = dir.file(file.path);
  const auto problem = folder_needed_problem(files);
  if (c.problem.empty()) {
    EXPECT_FALSE(problem) << *problem;
    return;
  }
  ASSERT_TRUE(problem);
  // The message names the outer file by its path as given: here the full one.
  std::string expected = c.problem;
  // Turns "needs @P" into "needs " followed by the folder, a slash and P. Without an '@', find
  // gives npos and replace throws.
  expected.replace(expected.find('@'), 1, dir.path().string() + "/");
  EXPECT_EQ(*problem, expected);
}

// Paths compare by whole components: Pj/x begins with the letter P but does not lie in P. An input
// below an output is left alone, since only outputs are asked about here.
const FolderCase kFolders[] = {
    {"ChartsInTheTablesPath",
     {{"--csv P", "P", Out}, {"--plots P (P/risk.svg)", "P/risk.svg", Out}},
     "--plots P (P/risk.svg): needs @P as a folder, which --csv P names as a file"},
    {"ChartsInTheDesignsPath",
     {{"--design d.csv", "d.csv", FileRole::Input},
      {"--plots d.csv (d.csv/a.svg)", "d.csv/a.svg", Out}},
     "--plots d.csv (d.csv/a.svg): needs @d.csv as a folder, which --design d.csv names as a file"},
    {"ANameThatOnlyStartsAlike", {{"--csv P", "P", Out}, {"--json Pj/x", "Pj/x", Out}}, ""},
    {"SideBySide", {{"--csv a", "a", Out}, {"--json b", "b", Out}}, ""},
    {"AnInputIsNeverInside",
     {{"--csv P", "P", Out}, {"--design P/d.csv", "P/d.csv", FileRole::Input}},
     ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, FolderNeeded, ::testing::ValuesIn(kFolders),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StandardStreams, StandardInputFromAFileIsThatFile) {
  TempDir dir;
  std::ofstream(dir.file("d.csv")) << "n_ini\n5\n";
  // Keeps the real standard input, which is put back before the checks on the list, so that a
  // failing one cannot leave later tests reading d.csv.
  const int saved = ::dup(STDIN_FILENO);
  const int file = ::open(dir.file("d.csv").c_str(), O_RDONLY);
  ASSERT_GE(file, 0);
  ::dup2(file, STDIN_FILENO);
  // Has to run while descriptor 0 is still d.csv.
  std::vector<NamedFile> files = standard_stream_files();
  ::dup2(saved, STDIN_FILENO);
  ::close(saved);
  ::close(file);
  ASSERT_FALSE(files.empty());
  EXPECT_EQ(files.front().name, "standard input");
  EXPECT_EQ(files.front().role, FileRole::Input);
  // Compared while it is still the file: the descriptor is read at the check.
  files.push_back({"--csv d.csv", dir.file("d.csv"), Out});
  // Standard input is the real one again by now, so its entry gets a fresh descriptor on d.csv.
  // The match is then between a descriptor and a path, not between two equal names.
  files.front().fd = ::open(dir.file("d.csv").c_str(), O_RDONLY);
  const auto problem = same_file_problem(files);
  ::close(files.front().fd);
  ASSERT_TRUE(problem);
  EXPECT_EQ(*problem, "--csv d.csv: the same file as standard input");
}

TEST(OutputLocks, ASecondHolderIsRefusedNamingTheFirstAndTheLockGoesWithIt) {
  TempDir dir;
  // Only the first of these takes a lock: /dev/null is no regular file and the design is an input.
  const std::vector<NamedFile> files = {{"--csv t.csv", dir.file("t.csv"), Out},
                                        {"--null", "/dev/null", Out},
                                        {"--design d.csv", dir.file("d.csv"), FileRole::Input}};
  const std::string lock = lock_file_path(dir.file("t.csv"));
  // The lock is a hidden file beside the output. The folder is made canonical, so a temporary
  // folder reached through a symbolic link still gives the same lock name.
  EXPECT_EQ(lock, (fs::canonical(dir.path()) / ".t.csv.lock").string());
  {
    OutputLocks first;
    // take returns the problem, so an empty result means the locks are held.
    ASSERT_FALSE(first.take(files));
    EXPECT_FALSE(first.take(files)) << "a lock held already is held again";
    OutputLocks second;
    // The order matters: j.json is free and comes first, so its lock is already taken when t.csv
    // is refused, and the letting go can be seen.
    const auto problem = second.take({{"--json j.json", dir.file("j.json"), Out}, files[0]});
    ASSERT_TRUE(problem);
    // Both holders live in this process, so the pid named is our own; the refusal goes by
    // OutputLocks object, not by process.
    EXPECT_EQ(*problem, "--csv t.csv: being written by process " + std::to_string(::getpid()) +
                            " (its lock " + lock + ")");
    // What the refused one took is let go: the other output's lock file is gone.
    EXPECT_FALSE(fs::exists(lock_file_path(dir.file("j.json"))));
    EXPECT_TRUE(fs::exists(lock));
  }
  // Only the output's lock file was ever made, and it went with its holder.
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(OutputLocks, AnOutputInAFolderNotYetMadeTakesNoLock) {
  TempDir dir;
  OutputLocks locks;
  // Neither a problem nor a side effect: the folder p is not made just to hold a lock.
  EXPECT_FALSE(locks.take({{"--plots p (p/risk.svg)", dir.file("p/risk.svg"), Out}}));
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(StaleTemporaries, OnlyThoseOfEndedProcessesAreRemoved) {
  TempDir dir;
  // Gives a pid that surely belonged to a process now ended. The child leaves by _exit, so it runs
  // none of the parent's exit handlers and flushes none of its buffers. The wait below is needed
  // because an unreaped child still holds its pid.
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  int status = 0;
  ::waitpid(ended, &status, 0);
  const std::string dead = ".j.json." + std::to_string(ended) + "-0.tmp";
  // A second number for the same pid, since one process may leave several files.
  const std::string dead_again = ".j.json." + std::to_string(ended) + "-12.tmp";
  // Each name misses in its own way: a process still running, a pid that is no number, no number
  // after the dash, another target's file, and the target itself.
  const std::vector<std::string> kept = {".j.json." + std::to_string(::getpid()) + "-0.tmp",
                                         ".j.json.x-0.tmp", ".j.json.1-.tmp", ".k.json.1-0.tmp",
                                         "j.json"};
  for (const std::string& name : kept) std::ofstream(dir.file(name)) << "k";
  std::ofstream(dir.file(dead)) << "d";
  std::ofstream(dir.file(dead_again)) << "d";

  // The result is the number of files removed, here the two of the ended child.
  EXPECT_EQ(remove_stale_temporaries(dir.file("j.json")), 2);

  EXPECT_FALSE(fs::exists(dir.file(dead)));
  EXPECT_FALSE(fs::exists(dir.file(dead_again)));
  for (const std::string& name : kept) EXPECT_TRUE(fs::exists(dir.file(name))) << name;
}

}  // namespace
}  // namespace zentrel
