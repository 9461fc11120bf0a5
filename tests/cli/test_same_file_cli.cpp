// The check of every file a command names, as a user meets it: two names of one file, an output
// over an input, or over a file the command makes beside another output, are refused with exit
// status 2 and a message naming both options, before any file is touched.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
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

// Runs the real study and batch programs in temporary folders and checks what becomes of the files
// their options name. The table of collisions feeds one parameterized test, which fills a folder,
// takes a snapshot of it, runs the command and compares the folder with the snapshot. The tests
// after it cover accepted or leftover files: rows of an earlier run, names like temporary ones,
// the null device, and a design read from a pipe, for which a helper forks the study itself.
const std::vector<std::string> kStudy = {"--quiet", "--seed", "3", "--n-sim", "4"};
const std::vector<std::string> kBatch = {"--seed", "3", "--n-sim", "4", "--quiet"};

// Every file under the folder and its bytes: what a refused command must leave as it was.
std::map<std::string, std::string> folder_bytes(const fs::path& folder) {
  std::map<std::string, std::string> files;
  // Folders are recorded too, so an empty chart folder made by a refused command shows as a
  // difference. The map sorts by name, which makes two snapshots comparable although the
  // iterator's order is unspecified.
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    files[fs::relative(entry.path(), folder).string()] =
        entry.is_regular_file() ? read_file(entry.path().string()) : "<folder>";
  return files;
}

struct CollisionCase {
  // Becomes the last part of the test's name, so it may hold only letters, digits and underscores
  // and must be unique in the table.
  const char* name;
  bool batch;                                              // else zentrel-study
  std::vector<std::pair<std::string, std::string>> files;  // made before the run: name, bytes
  std::vector<std::pair<std::string, std::string>> links;  // hard links made: existing, new
  std::vector<std::string> args;
  // Matched right after the program's name, so it holds the option with its value and, where the
  // option makes the file itself, that file in brackets, as in "--plots plots (plots/risk.svg)".
  std::string later;    // the option the message names first
  std::string earlier;  // the option it is the same file as
};

class SameFileRefused : public ::testing::TestWithParam<CollisionCase> {};

TEST_P(SameFileRefused, NamesBothOptionsAndTouchesNoFile) {
  const CollisionCase& c = GetParam();
  TempDir dir;
  // The unnamed stream closes at the end of the statement, so the bytes are in the file before the
  // snapshot and the run.
  for (const auto& [name, bytes] : c.files) std::ofstream(dir.file(name)) << bytes;
  // A link needs its target, so links come after the files. Both names then lead to one file, a
  // collision that comparing paths as text cannot find.
  for (const auto& [existing, link] : c.links)
    ASSERT_EQ(::link(dir.file(existing).c_str(), dir.file(link).c_str()), 0);
  const auto before = folder_bytes(dir.path());
  std::vector<std::string> args = c.batch ? kBatch : kStudy;
  args.insert(args.end(), c.args.begin(), c.args.end());

  const CommandResult result =
      run_command(c.batch ? ZENTREL_BATCH_EXE : ZENTREL_STUDY_EXE, dir.path(), args);

  EXPECT_EQ(result.exit_status, 2) << result.err;
  const std::string program = c.batch ? "zentrel-batch: " : "zentrel-study: ";
  // rfind from position 0 can match only at the start, which makes this a test for a prefix.
  EXPECT_EQ(result.err.rfind(program + c.later, 0), 0u) << result.err;
  EXPECT_NE(result.err.find(": the same file as " + c.earlier), std::string::npos) << result.err;
  EXPECT_EQ(folder_bytes(dir.path()), before);
}

const std::string kDesign = "n_ini\n5\n8\n";

// In rows such as JsonOverTableNotYetMade neither t.csv nor ./t.csv exists yet, so the match has
// to come from the paths and not from files on disk. Other rows collide with a file the option
// does not name outright: --plots plots makes plots/risk.svg, and --json X grows its rows in
// X.partial.
const CollisionCase kCollisions[] = {
    {"ReportOverDesign",
     false,
     {{"d.csv", kDesign}},
     {},
     {"--design", "d.csv", "--report", "d.csv"},
     "--report d.csv",
     "--design d.csv"},
    {"ReportOverTable",
     false,
     {},
     {},
     {"--csv", "t.csv", "--report", "t.csv"},
     "--report t.csv",
     "--csv t.csv"},
    {"ReportOverJson",
     false,
     {},
     {},
     {"--json", "j.json", "--report", "j.json"},
     "--report j.json",
     "--json j.json"},
    {"ChartOverTable",
     false,
     {},
     {},
     {"--csv", "plots/risk.svg", "--plots", "plots"},
     "--plots plots (plots/risk.svg)",
     "--csv plots/risk.svg"},
    {"ChartOverExistingTable",
     false,
     {{"fan.png", "mine"}},
     {},
     {"--csv", "fan.png", "--plots", "."},
     "--plots . (./fan.png)",
     "--csv fan.png"},
    {"BatchReportOverResults",
     true,
     {},
     {},
     {"--output", "res.txt", "--report", "res.txt"},
     "--report res.txt",
     "--output res.txt"},
    {"BatchChartOverResults",
     true,
     {},
     {},
     {"--output", "pl/risk.svg", "--plots", "pl"},
     "--plots pl (pl/risk.svg)",
     "--output pl/risk.svg"},
    {"BatchChartOverOldResults",
     true,
     {{"fan.svg", "old results"}},
     {},
     {"--output", "fan.svg", "--plots", "."},
     "--plots . (./fan.svg)",
     "--output fan.svg"},
    {"JsonOverTableNotYetMade",
     false,
     {},
     {},
     {"--csv", "t.csv", "--json", "./t.csv"},
     "--json ./t.csv",
     "--csv t.csv"},
    {"PooledOverTableNotYetMade",
     false,
     {},
     {},
     {"--csv", "t.csv", "--pooled", "./t.csv"},
     "--pooled ./t.csv",
     "--csv t.csv"},
    {"TableOverHardLinkOfDesign",
     false,
     {{"d.csv", kDesign}},
     {{"d.csv", "h.csv"}},
     {"--design", "d.csv", "--csv", "h.csv"},
     "--csv h.csv",
     "--design d.csv"},
    {"JsonRowsOverTable",
     false,
     {},
     {},
     {"--csv", "X.partial", "--json", "X"},
     "--json X (its rows grow in X.partial)",
     "--csv X.partial"},
    {"CurvesRowsOverPooled",
     false,
     {},
     {},
     {"--pooled", "P.partial", "--curves", "P"},
     "--curves P (its rows grow in P.partial)",
     "--pooled P.partial"},
    {"SensitivityOverCurves",
     false,
     {},
     {},
     {"--sample", "lhs:4", "--n-ini", "5..20", "--curves", "c.csv", "--sensitivity", "c.csv"},
     "--sensitivity c.csv",
     "--curves c.csv"},
    {"TornadoOverSensitivity",
     false,
     {},
     {},
     {"--sample", "lhs:4", "--n-ini", "5..20", "--sensitivity", "p/tornado.png", "--plots", "p"},
     "--plots p (p/tornado.png)",
     "--sensitivity p/tornado.png"},
    {"SweepOverTable",
     false,
     {},
     {},
     {"--n-ini", "5,9", "--csv", "sweep.svg", "--plots", "."},
     "--plots . (./sweep.svg)",
     "--csv sweep.svg"},
};

INSTANTIATE_TEST_SUITE_P(Commands, SameFileRefused, ::testing::ValuesIn(kCollisions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ZentrelStudyFiles, AnOwnPartialFileIsNotReplacedWithoutResume) {
  for (const char* option : {"--json", "--curves"}) {
    TempDir dir;
    std::ofstream(dir.file("t.out.partial")) << "rows of mine\n";
    auto args = kStudy;
    args.insert(args.end(), {option, "t.out"});
    const CommandResult result = run_command(ZENTREL_STUDY_EXE, dir.path(), args);
    EXPECT_EQ(result.exit_status, 2) << option;
    EXPECT_NE(result.err.find(std::string(option) +
                              " t.out: t.out.partial exists and may hold the rows of an "
                              "interrupted study"),
              std::string::npos)
        << result.err;
    // The rows found there may be the only copy of an interrupted study, so the partial file must
    // keep its bytes and no final file may appear.
    EXPECT_EQ(read_file(dir.file("t.out.partial")), "rows of mine\n");
    EXPECT_FALSE(fs::exists(dir.file("t.out")));
  }
}

TEST(ZentrelStudyFiles, AnOwnFileNamedLikeATemporaryOneIsLeftAlone) {
  TempDir dir;
  for (const char* name : {"X.json.tmp", ".X.json.tmp"}) std::ofstream(dir.file(name)) << "mine\n";
  auto args = kStudy;
  args.insert(args.end(), {"--json", "X.json", "--csv", "t.csv"});
  const CommandResult result = run_command(ZENTREL_STUDY_EXE, dir.path(), args);
  EXPECT_EQ(result.exit_status, 0) << result.err;
  EXPECT_EQ(read_file(dir.file("X.json.tmp")), "mine\n");
  EXPECT_EQ(read_file(dir.file(".X.json.tmp")), "mine\n");
  // A partial or temporary file left behind by the run would raise the count below above four.
  const std::map<std::string, std::string> after = folder_bytes(dir.path());
  EXPECT_EQ(after.size(), 4u);  // the two of the user's, the table and the JSON table
  EXPECT_EQ(read_file(dir.file("X.json")).rfind("{\n  \"seed\": 3,", 0), 0u);
}

TEST(ZentrelStudyFiles, TheNullDeviceTakesEveryTable) {
  TempDir dir;
  // Sorted because directory order is unspecified, and the lists from before and after the run are
  // compared as they stand.
  const auto dev_names = [] {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator("/dev")) names.push_back(entry.path());
    std::sort(names.begin(), names.end());
    return names;
  };
  const std::vector<std::string> dev_before = dev_names();
  auto args = kStudy;
  // Four options name one path, which for an ordinary file would be refused as a collision.
  args.insert(args.end(), {"--n-ini", "5,8", "--replicates", "2", "--csv", "/dev/null", "--json",
                           "/dev/null", "--pooled", "/dev/null", "--curves", "/dev/null"});
  const CommandResult result = run_command(ZENTREL_STUDY_EXE, dir.path(), args);
  EXPECT_EQ(result.exit_status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, "");
  EXPECT_TRUE(folder_bytes(dir.path()).empty());
  // The rows of --json X grow in X.partial; done for the device, that would leave a file in /dev.
  EXPECT_FALSE(fs::exists("/dev/null.partial"));
  EXPECT_EQ(dev_names(), dev_before);
  struct stat info {};
  ASSERT_EQ(::stat("/dev/null", &info), 0);
  // A finished table renamed over the device would leave a regular file under the same name, so
  // the type is checked too.
  EXPECT_TRUE(S_ISCHR(info.st_mode));
}

TEST(ZentrelStudyFiles, TheNullDeviceMayBeTheResultsFileAndTheReport) {
  TempDir dir;
  auto args = kBatch;
  // The same pair of options is refused in BatchReportOverResults, where both name the ordinary
  // file res.txt.
  args.insert(args.end(), {"--output", "/dev/null", "--report", "/dev/null"});
  const CommandResult result = run_command(ZENTREL_BATCH_EXE, dir.path(), args);
  EXPECT_EQ(result.exit_status, 0) << result.err;
  EXPECT_TRUE(folder_bytes(dir.path()).empty());
}

// The study with its design on standard input from a pipe that `text` is written into.
CommandResult study_from_pipe(const TempDir& dir, const std::string& text,
                              std::vector<std::string> args) {
  int ends[2];
  if (::pipe(ends) != 0) ADD_FAILURE() << "no pipe";
  TempDir capture;
  const pid_t child = ::fork();
  // The child makes the pipe's read end its standard input and closes both original descriptors. A
  // write end left open here would keep the study from seeing the end of its input.
  if (child == 0) {
    ::dup2(ends[0], STDIN_FILENO);
    ::close(ends[0]);
    ::close(ends[1]);
    const int out = ::open(capture.file("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(capture.file("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // 127 is the shell's status for a command that is not found, apart from the 0 and 2 expected
    // in these tests. _exit skips the exit handlers and buffers copied from the test process.
    if (out < 0 || err < 0 || ::chdir(dir.path().c_str()) != 0) _exit(127);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    std::vector<char*> argv{const_cast<char*>(ZENTREL_STUDY_EXE)};
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    // LC_ALL is the whole environment, so the tester's own locale and settings do not reach the
    // study.
    char* environment[] = {const_cast<char*>("LC_ALL=C"), nullptr};
    ::execve(argv[0], argv.data(), environment);
    _exit(127);
  }
  ::close(ends[0]);
  // One write has to take the whole text. The ten bytes of the design used below fit in the pipe
  // even before the child reads, and closing this end then marks the end of the input.
  EXPECT_EQ(::write(ends[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  ::close(ends[1]);
  int status = 0;
  EXPECT_EQ(::waitpid(child, &status, 0), child);
  CommandResult result;
  // A child killed by a signal has no exit status; -1 cannot be mistaken for one, since those run
  // from 0 to 255.
  result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = read_file(capture.file("out"));
  result.err = read_file(capture.file("err"));
  return result;
}

TEST(ZentrelStudyFiles, ADesignFromAPipeIsRead) {
  TempDir dir;
  auto args = kStudy;
  // A pipe gives its bytes only once, so a check of the named files that read from it would leave
  // the study without its design.
  args.insert(args.end(), {"--design", "/dev/stdin", "--csv", "t.csv", "--report", "r.html"});
  const CommandResult result = study_from_pipe(dir, "n_ini\n5\n8\n", args);
  EXPECT_EQ(result.exit_status, 0) << result.err;
  const std::string table = read_file(dir.file("t.csv"));
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 3) << table;  // header and two sets
  // The newline before the numbers ties the match to the start of a row, so sets 1 and 2 each need
  // a row of their own.
  EXPECT_NE(table.find("\n1,1,"), std::string::npos);
  EXPECT_NE(table.find("\n2,1,"), std::string::npos);
}

TEST(ZentrelStudyFiles, ADesignFromAProcessSubstitutionIsRead) {
  if (!fs::exists("/bin/bash")) GTEST_SKIP() << "no bash";
  TempDir dir;
  // Bash replaces <(...) with the path of a pipe. The doubled backslashes reach printf as \n,
  // giving a header and one value, hence the two lines expected in the table.
  const std::string line = std::string(ZENTREL_STUDY_EXE) +
                           " --quiet --seed 3 --n-sim 4 --design <(printf 'n_ini\\n5\\n')"
                           " --csv t.csv";
  const CommandResult result = run_command("/bin/bash", dir.path(), {"-c", line});
  EXPECT_EQ(result.exit_status, 0) << result.err;
  const std::string table = read_file(dir.file("t.csv"));
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 2) << table;
}

}  // namespace
}  // namespace zentrel
