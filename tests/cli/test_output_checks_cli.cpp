// Every command checks every file it will write before it writes any, standard input and output
// among them: an output onto an input, an output that is a folder, a FIFO or a device, an output
// another needs as its folder, an interrupted shard file without --resume. Each refusal is exit
// status 2 with one message naming the file, comes at once (a FIFO never waits for a reader), and
// leaves every file's bytes as they were, with no partial, temporary or lock file behind.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/redirected_command.h"
#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

namespace fs = std::filesystem;
using testing::folder_state;
using testing::kRefusalDeadline;
using testing::Outcome;
using testing::read_all;
using testing::run;
using testing::TempDir;

// One column, n_ini, with the two rows 5 and 8. Most cases give it to the command as d.csv, either
// by name or through standard input.
const std::string kDesign = "n_ini\n5\n8\n";
// Put in front of every study here by study(). The fixed seed matters where two runs are compared
// byte for byte, as in the OutputAccepted test.
const std::vector<std::string> kStudy = {"--quiet", "--seed", "3", "--n-sim", "4"};

// Replaces the whole file if it is already there. The stream is a temporary, closed at the end of
// the statement, so the bytes are on file before a command starts. Binary mode keeps them exactly
// as given.
void write(const fs::path& dir, const std::string& name, const std::string& bytes) {
  std::ofstream(dir / name, std::ios::binary) << bytes;
}

// Nothing in these tests opens the FIFO's other end, so a command that opened it for writing in
// the ordinary way would block until the deadline. It returns void because ASSERT_EQ can only be
// used in such a function.
void make_fifo(const fs::path& dir, const std::string& name) {
  ASSERT_EQ(mkfifo((dir / name).c_str(), 0600), 0);
}

// The shared options go first, so this serves only a plain study. The merge and mvp cases spell
// out their arguments, since there the subcommand is the first word.
std::vector<std::string> study(std::vector<std::string> args) {
  args.insert(args.begin(), kStudy.begin(), kStudy.end());
  return args;
}

// The two shards of the design's study, s1.jsonl and s2.jsonl, and the design d.csv.
void make_shards(const fs::path& dir) {
  write(dir, "d.csv", kDesign);
  for (const char* shard : {"1", "2"}) {
    const std::string index(shard);
    // For index 1 this runs --shard 1/2 --shard-file s1.jsonl. These runs do the real work, so
    // they pass std::nullopt as the last argument where the refusals leave it at its default.
    const Outcome made = run(ZENTREL_STUDY_EXE, dir,
                             study({"--design", "d.csv", "--shard", index + "/2", "--shard-file",
                                    "s" + index + ".jsonl"}),
                             "", "", std::nullopt);
    ASSERT_EQ(made.exit_status, 0) << made.err;
  }
}

// Shard 1 of the design's study cut after its first batch: as a killed shard leaves it.
void make_interrupted_shard(const fs::path& dir) {
  make_shards(dir);
  const std::string whole = read_all(dir / "s1.jsonl");
  // The header is the first line and the first batch the second. With "H\nA\nB\n", header_end is 1
  // and batch_end is 3, and the file keeps the four bytes "H\nA\n", its last newline included.
  const std::size_t header_end = whole.find('\n');
  const std::size_t batch_end = whole.find('\n', header_end + 1);
  // Without this check a shard with no full batch would give npos, whose + 1 wraps to 0, and the
  // file would be cut to nothing instead of to one batch.
  ASSERT_NE(batch_end, std::string::npos);
  write(dir, "s1.jsonl", whole.substr(0, batch_end + 1));
}

struct RefusalCase {
  const char* name;
  bool batch;  // zentrel-batch, else zentrel-study
  // Runs before the folder is recorded, so whatever it makes belongs to the state that must
  // survive.
  std::function<void(const fs::path&)> setup;
  std::vector<std::string> args;
  std::string in;   // standard input from this file, or /dev/null
  std::string out;  // standard output appended to this file, or a file of its own
  // All of standard error but its last newline.
  std::string message;
};

class OutputRefused : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(OutputRefused, AtOnceWithExitTwoNamingTheFileAndTouchingNothing) {
  const RefusalCase& c = GetParam();
  TempDir dir;
  c.setup(dir.path());
  // Taken after the setup and before the command. It maps names to bytes, so a changed file, a
  // missing one and an extra one each make the later comparison fail.
  const auto before = folder_state(dir.path());

  const Outcome outcome =
      run(c.batch ? ZENTREL_BATCH_EXE : ZENTREL_STUDY_EXE, dir.path(), c.args, c.in, c.out);

  // Checked first and fatal: the exit status and message mean something only for a command that
  // ended by itself.
  ASSERT_TRUE(outcome.finished) << "still running after " << kRefusalDeadline.count() << " ms";
  EXPECT_EQ(outcome.exit_status, 2) << outcome.err;
  // The whole text is compared, so a second message or a stray warning fails the case too.
  EXPECT_EQ(outcome.err, c.message + "\n");
  EXPECT_EQ(folder_state(dir.path()), before);
}

// Serves both as a setup of its own and as the first step of longer ones.
const auto design = [](const fs::path& dir) { write(dir, "d.csv", kDesign); };

// Each row's message names the option and path at fault, and for a chart also the file inside its
// folder. The rows that give one path to charts and to a table or results file create nothing
// there, so the clash has to be found from the arguments alone.
const RefusalCase kRefusals[] = {
    {"TableOverTheDesignReadFromStandardInput", false, design,
     study({"--design", "-", "--csv", "d.csv"}), "d.csv", "",
     "zentrel-study: --csv d.csv: the same file as standard input."},
    {"TableOverTheDesignAsDevStdin", false, design,
     study({"--design", "/dev/stdin", "--csv", "d.csv"}), "d.csv", "",
     "zentrel-study: --csv d.csv: the same file as standard input."},
    {"ShardFileOverTheDesignReadFromStandardInput", false, design,
     study({"--design", "-", "--shard", "1/2", "--shard-file", "d.csv"}), "d.csv", "",
     "zentrel-study: --shard-file d.csv: the same file as standard input."},
    {"StandardOutputAppendedToTheDesign", false, design, study({"--design", "d.csv"}), "", "d.csv",
     "zentrel-study: --design d.csv: the same file as standard output."},
    {"MergeStandardOutputAppendedToAShard",
     false,
     make_shards,
     {"merge", "s1.jsonl", "s2.jsonl"},
     "",
     "s1.jsonl",
     "zentrel-study merge: shard file s1.jsonl: the same file as standard output."},
    {"BatchStandardOutputOntoItsStandardInput",
     true,
     [](const fs::path& dir) { write(dir, "x.txt", "mine\n"); },
     {"--seed", "3", "--n-sim", "4", "--output", "o.txt"},
     "x.txt",
     "x.txt",
     "zentrel-batch: standard output: the same file as standard input."},
    {"BatchReportAFolder",
     true,
     [](const fs::path& dir) {
       // The results file is a good output with old bytes in it. A command that wrote it before
       // finding that the report is a folder would change those bytes and fail the comparison.
       write(dir, "o.txt", "old\n");
       fs::create_directory(dir / "P");
     },
     {"--seed", "3", "--n-sim", "4", "--quiet", "--output", "o.txt", "--report", "P"},
     "",
     "",
     "zentrel-batch: --report P: a folder, not a file."},
    {"BatchChartAFolder",
     true,
     [](const fs::path& dir) {
       write(dir, "o.txt", "old\n");
       // The plots folder itself is usable; only the name of one chart in it is taken, by a
       // folder. So checking the folder alone is not enough.
       fs::create_directories(dir / "plots" / "fan.png");
     },
     {"--seed", "3", "--n-sim", "4", "--quiet", "--output", "o.txt", "--plots", "plots"},
     "",
     "",
     "zentrel-batch: --plots plots (plots/fan.png): a folder, not a file."},
    {"StudyTableAFolder", false,
     [](const fs::path& dir) {
       // Here --json is a good output given before the bad --csv, so a j.json or a partial one
       // left behind would show that writing began too early.
       design(dir);
       fs::create_directory(dir / "P");
     },
     study({"--design", "d.csv", "--json", "j.json", "--csv", "P"}), "", "",
     "zentrel-study: --csv P: a folder, not a file."},
    {"MergeTableAFolder",
     false,
     [](const fs::path& dir) {
       make_shards(dir);
       fs::create_directory(dir / "P");
     },
     {"merge", "--quiet", "s1.jsonl", "s2.jsonl", "--json", "j.json", "--csv", "P"},
     "",
     "",
     "zentrel-study merge: --csv P: a folder, not a file."},
    {"MvpChartsInAFile",
     false,
     [](const fs::path& dir) { write(dir, "P", "mine\n"); },
     {"mvp", "--quiet", "--seed", "3", "--plots", "P"},
     "",
     "",
     "zentrel-study mvp: --plots P (P/mvp.svg): P is not a folder."},
    {"StudyChartsAndTableOnePath", false, design,
     study({"--design", "d.csv", "--plots", "P", "--csv", "P"}), "", "",
     "zentrel-study: --plots P (P/risk.svg): needs P as a folder, which --csv P names as a "
     "file."},
    {"BatchChartsAndResultsOnePath",
     true,
     [](const fs::path&) {},
     {"--seed", "3", "--n-sim", "4", "--quiet", "--output", "X", "--plots", "X"},
     "",
     "",
     "zentrel-batch: --plots X (X/risk.svg): needs X as a folder, which --output X names as a "
     "file."},
    {"BatchReportAFifo",
     true,
     [](const fs::path& dir) {
       write(dir, "o.txt", "old\n");
       make_fifo(dir, "F");
     },
     {"--seed", "3", "--n-sim", "4", "--quiet", "--output", "o.txt", "--report", "F"},
     "",
     "",
     "zentrel-batch: --report F: a FIFO (named pipe), not a file."},
    {"StudyChartAFifo", false,
     [](const fs::path& dir) {
       design(dir);
       // An older table beside the blocked chart shows that a bad chart also keeps the table from
       // being replaced.
       write(dir, "t.csv", "old\n");
       fs::create_directory(dir / "plots");
       make_fifo(dir, "plots/risk.svg");
     },
     study({"--design", "d.csv", "--csv", "t.csv", "--plots", "plots"}), "", "",
     "zentrel-study: --plots plots (plots/risk.svg): a FIFO (named pipe), not a file."},
    {"ShardFileAFifo", false,
     [](const fs::path& dir) {
       design(dir);
       make_fifo(dir, "F");
     },
     study({"--design", "d.csv", "--shard", "1/2", "--shard-file", "F"}), "", "",
     "zentrel-study: --shard-file F: a FIFO (named pipe), not a file."},
    {"StudyTableADevice", false, design, study({"--design", "d.csv", "--csv", "/dev/zero"}), "", "",
     "zentrel-study: --csv /dev/zero: a device, not a file."},
    {"StudyTableInAMissingFolder", false, design, study({"--design", "d.csv", "--csv", "no/t.csv"}),
     "", "", "zentrel-study: --csv no/t.csv: the folder no does not exist or cannot be written."},
    {"InterruptedShardWithoutResume", false, make_interrupted_shard,
     study({"--design", "d.csv", "--shard", "1/2", "--shard-file", "s1.jsonl"}), "", "",
     "zentrel-study: --shard-file s1.jsonl holds the batches of an interrupted shard: complete "
     "it with --resume and its --seed, or remove the file."},
};

// The case's name ends the test's name, so it must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, OutputRefused, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// Standard output named as an output is where the shell sent it, even a file: taken, not refused.
TEST(OutputAccepted, StandardOutputNamedAsTheTable) {
  TempDir dir;
  design(dir.path());
  const Outcome named = run(ZENTREL_STUDY_EXE, dir.path(),
                            study({"--design", "d.csv", "--csv", "/dev/stdout"}), "", "out.csv");
  EXPECT_EQ(named.exit_status, 0) << named.err;
  const Outcome file =
      run(ZENTREL_STUDY_EXE, dir.path(), study({"--design", "d.csv", "--csv", "t.csv"}));
  EXPECT_EQ(file.exit_status, 0) << file.err;
  // Equal bytes also mean that nothing but the table reached standard output.
  EXPECT_EQ(read_all(dir.path() / "out.csv"), read_all(dir.path() / "t.csv"));
  // A lock is named after its output, with a dot before and .lock after, so this is the name one
  // on out.csv would have.
  EXPECT_FALSE(fs::exists(dir.path() / ".out.csv.lock"));
}

}  // namespace
}  // namespace zentrel
