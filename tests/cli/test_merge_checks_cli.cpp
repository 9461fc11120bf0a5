// Every batch line of every shard is checked before the merge opens an output: a shard edited,
// cut, mixed with another study's lines or holding a figure that is no number is refused with
// exit status 2, a message naming the file and line, every file as it was and no partial file;
// words added to a header's stored options are only data, and change nothing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "scenario/force.h"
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

CommandResult study(const fs::path& dir, const std::vector<std::string>& args) {
  return run_command(ZENTREL_STUDY_EXE, dir, args);
}

void write_file(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Two sets of 5 runs, 2 replicates each, with the projection's figures: batches 1 and 3 in
// shard 1, 2 and 4 in shard 2.
std::vector<std::string> study_of_seed(const std::string& seed) {
  return {"--seed", seed, "--n-ini", "10,20", "--n-sim", "5", "--replicates", "2", "--projection"};
}

// A shard file as its lines, without their newlines: [0] the header, then the batches, the end.
using Lines = std::vector<std::string>;

Lines lines_of(const std::string& text) {
  Lines lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

std::string text_of(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The line with the value of "key" (a number, string or null; or an array) replaced by `value`.
std::string with_value(std::string line, const std::string& key, const std::string& value) {
  const std::string name = "\"" + key + "\":";
  const std::size_t at = line.find(name);
  EXPECT_NE(at, std::string::npos) << key;
  const std::size_t start = at + name.size();
  const std::size_t end =
      line[start] == '[' ? line.find(']', start) + 1 : line.find_first_of(",}", start);
  return line.replace(start, end - start, value);
}

// The sizes of a batch line, each run's 100 sizes twice over: twice the runs.
// A tally of 100 years with one count of the first force measure and none of the others.
std::string counts_of_a_scenario() {
  std::string counts = "[100,1";
  for (std::size_t k = 1; k < force_measures().size(); ++k) counts += ",0";
  return counts + "]";
}

std::string with_runs_doubled(const std::string& line) {
  const std::size_t start = line.find("\"sizes\":[") + 9;
  const std::size_t end = line.find(']', start);
  const std::string sizes = line.substr(start, end - start);
  return line.substr(0, start) + sizes + "," + sizes + line.substr(end);
}

class MergeChecks : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TempDir;
    for (const std::string seed : {"1", "2"})
      for (int k = 1; k <= 2; ++k) {
        std::vector<std::string> args = study_of_seed(seed);
        const std::string name = "seed" + seed + "-" + std::to_string(k) + ".jsonl";
        args.insert(args.end(),
                    {"--shard", std::to_string(k) + "/2", "--shard-file", name, "--quiet"});
        const CommandResult result = study(folder_->path(), args);
        EXPECT_EQ(result.exit_status, 0) << result.err;
        shards_.push_back(lines_of(read_file(folder_->file(name))));
      }
  }
  static void TearDownTestSuite() { delete folder_; }

  static const Lines& shard(int k) { return shards_[static_cast<std::size_t>(k - 1)]; }
  static const Lines& other_seed(int k) { return shards_[static_cast<std::size_t>(k + 1)]; }

  static TempDir* folder_;
  static std::vector<Lines> shards_;  // seed 1's shards 1 and 2, then seed 2's
};
TempDir* MergeChecks::folder_ = nullptr;
std::vector<Lines> MergeChecks::shards_;

struct Corruption {
  const char* what;
  // Shard 1's file as written from its lines (shard 2 is kept whole).
  std::function<std::string(Lines)> shard_1;
  std::string message;  // after "zentrel-study merge: "
};

using Edit = std::function<std::string(Lines)>;

// Shard 1 with its line `index` edited.
Edit line_edit(std::size_t index, std::function<std::string(const std::string&)> edit) {
  return [=](Lines lines) {
    lines[index] = edit(lines[index]);
    return text_of(lines);
  };
}
Edit value_edit(std::size_t index, const std::string& key, const std::string& value) {
  return line_edit(index, [=](const std::string& line) { return with_value(line, key, value); });
}

TEST_F(MergeChecks, EveryFaultyShardIsRefusedBeforeAnythingIsWritten) {
  const Lines foreign = other_seed(1);
  const std::vector<Corruption> cases = {
      {"two batch lines swapped",
       [](Lines l) {
         std::swap(l[1], l[2]);
         return text_of(l);
       },
       "s1.jsonl:2: batch 3 where batch 1 belongs"},
      {"a line of a study with another seed",
       [&](Lines l) {
         l[1] = foreign[1];
         return text_of(l);
       },
       "s1.jsonl:2: its seed is "},
      {"n_ini edited", value_edit(1, "n_ini", "99"),
       "s1.jsonl:2: n_ini is 99 where the set's texts give 10"},
      {"n_sim edited", value_edit(2, "n_sim", "10"),
       "s1.jsonl:3: n_sim is 10 where the set's texts give 5"},
      {"twice the runs", line_edit(1, with_runs_doubled),
       "s1.jsonl:2: 10 runs in a batch of n_sim 5 that no error ended"},
      {"no runs", value_edit(1, "sizes", "[]"),
       "s1.jsonl:2: 0 runs in a batch of n_sim 5 that no error ended"},
      {"a size of -1",
       line_edit(
           1,
           [](std::string line) { return line.replace(line.find("\"sizes\":[") + 9, 0, "-1,"); }),
       "s1.jsonl:2: not a batch of a shard file"},
      {"the end line cut short",
       [](Lines l) {
         const std::string text = text_of(l);
         return text.substr(0, text.size() - 4);
       },
       "s1.jsonl is incomplete: it holds 2 of 2 batches of shard 1 of 2; complete it with the "
       "shard's command and --resume (line 4 is cut short)"},
      {"a batch line cut short",
       [](Lines l) {
         return text_of({l[0], l[1]}) + l[2].substr(0, l[2].size() / 2);
       },
       "s1.jsonl is incomplete: it holds 1 of 2 batches of shard 1 of 2; complete it with the "
       "shard's command and --resume (line 3 is cut short)"},
      {"lambda as the text nan", value_edit(1, "lambda", "\"nan\""),
       "s1.jsonl:2: not a batch of a shard file"},
      {"R0 as the text inf", value_edit(2, "r0", "\"inf\""),
       "s1.jsonl:3: not a batch of a shard file"},
      {"a batch twice",
       [](Lines l) {
         l[2] = l[1];
         return text_of(l);
       },
       "s1.jsonl:3: batch 1 where batch 3 belongs"},
      {"a batch left out",
       [](Lines l) {
         return text_of({l[0], l[1], l[3]});
       },
       "s1.jsonl is incomplete: it holds 1 of 2 batches of shard 1 of 2 (changed since?)"},
      {"a batch more",
       [](Lines l) {
         return text_of({l[0], l[1], l[2], l[2], l[3]});
       },
       "s1.jsonl:4: a batch more than the 2 batches of shard 1 of 2"},
      {"a line after the end line",
       [](Lines l) {
         return text_of({l[0], l[1], l[2], l[3], l[1]});
       },
       "s1.jsonl:5: a line after the end line"},
      {"no end line",
       [](Lines l) {
         return text_of({l[0], l[1], l[2]});
       },
       "s1.jsonl is incomplete: it holds 2 of 2 batches of shard 1 of 2; complete it with the "
       "shard's command and --resume"},
      {"another set named", value_edit(1, "set", "2"),
       "s1.jsonl:2: its set is 2, not 1 as batch 1 of the study has it"},
      {"another replicate named", value_edit(2, "replicate", "2"),
       "s1.jsonl:3: its replicate is 2, not 1 as batch 3 of the study has it"},
      {"another batch number", value_edit(1, "batch", "7"),
       "s1.jsonl:2: batch 7 where batch 1 belongs"},
      {"the projection's figures left out",
       line_edit(1,
                 [](std::string line) {
                   const std::size_t at = line.find("\"projection\":{") + 13;
                   return line.replace(at, line.find(",\"replicate\"") - at, "null");
                 }),
       "s1.jsonl:2: the projection's figures are missing"},
      {"a scenario's counts", value_edit(1, "scenario_tally", counts_of_a_scenario()),
       "s1.jsonl:2: a scenario's counts in a study without a scenario"},
      {"an end line of another count",
       [](Lines l) {
         l[3] = "{\"end\":3}";
         return text_of(l);
       },
       "s1.jsonl is incomplete: it holds 2 of 2 batches of shard 1 of 2 (changed since?)"},
      {"the header's sets edited",
       line_edit(
           0, [](std::string line) { return line.replace(line.find("[\"20\","), 5, "[\"25\""); }),
       "s1.jsonl:1: the study in the header does not match its digest"},
      {"a line that is no JSON",
       [](Lines l) {
         l[2] = "{\"batch\":3,\"draws\":";
         return text_of(l);
       },
       "s1.jsonl:3: not a batch of a shard file"},
  };
  for (const Corruption& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    write_file(dir.file("s1.jsonl"), c.shard_1(shard(1)));
    write_file(dir.file("s2.jsonl"), text_of(shard(2)));
    // The outputs of an earlier merge, which must keep their bytes.
    write_file(dir.file("out.csv"), "an earlier table\n");
    write_file(dir.file("out.json"), "{\"earlier\": true}\n");
    write_file(dir.file("curves.csv"), "earlier curves\n");
    const auto before = files_under(dir.path());
    const CommandResult merge =
        study(dir.path(), {"merge", "--csv", "out.csv", "--json", "out.json", "--curves",
                           "curves.csv", "--pooled", "pooled.csv", "s1.jsonl", "s2.jsonl"});
    EXPECT_EQ(merge.exit_status, 2) << merge.err;
    EXPECT_THAT(merge.err, HasSubstr("zentrel-study merge: " + c.message)) << merge.err;
    EXPECT_EQ(merge.out, "");
    EXPECT_TRUE(files_under(dir.path()) == before) << "a file changed or appeared";
  }
}

// The good shards merge, the same bytes whichever order they come in; and a header's stored
// options with words added (as a command line they would ask for another output, a resume, a
// report) only change what the report would echo: the same table, no file they name.
TEST_F(MergeChecks, TheGoodShardsMergeAndWordsAddedToAHeaderAreNotObeyed) {
  TempDir plain;
  write_file(plain.file("s1.jsonl"), text_of(shard(1)));
  write_file(plain.file("s2.jsonl"), text_of(shard(2)));
  const std::vector<std::string> outputs = {"merge", "--quiet", "--csv",
                                            "t.csv", "--json",  "t.json"};
  std::vector<std::string> args = outputs;
  args.insert(args.end(), {"s2.jsonl", "s1.jsonl"});
  const CommandResult reference = study(plain.path(), args);
  ASSERT_EQ(reference.exit_status, 0) << reference.err;
  const std::string table = read_file(plain.file("t.csv"));
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 5);  // the header and 4 batches

  TempDir dir;
  for (int k = 1; k <= 2; ++k) {
    Lines lines = shard(k);
    const std::size_t end = lines[0].find("],\"batches\"");
    ASSERT_NE(end, std::string::npos);
    lines[0].insert(end, ",\"--report\",\"precious.html\",\"--resume\",\"--csv\",\"other.csv\"");
    write_file(dir.file("s" + std::to_string(k) + ".jsonl"), text_of(lines));
  }
  write_file(dir.file("precious.html"), "kept");
  args = outputs;
  args.insert(args.end(), {"s1.jsonl", "s2.jsonl"});
  const CommandResult merge = study(dir.path(), args);
  ASSERT_EQ(merge.exit_status, 0) << merge.err;
  EXPECT_TRUE(read_file(dir.file("t.csv")) == table);
  EXPECT_TRUE(read_file(dir.file("t.json")) == read_file(plain.file("t.json")));
  EXPECT_EQ(read_file(dir.file("precious.html")), "kept");
  EXPECT_FALSE(fs::exists(dir.file("other.csv")));
}

}  // namespace
}  // namespace zentrel
