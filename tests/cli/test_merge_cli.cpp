// The merge makes a study's files from what its shard files hold as data: the words of the
// study's command line stored in a header are only echoed, never obeyed, and a shard file of the
// earlier layout is refused.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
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
using ::testing::Not;
using testing::read_file;
using testing::run_command;
using testing::TempDir;

CommandResult study(const fs::path& dir, const std::vector<std::string>& args) {
  return run_command(ZENTREL_STUDY_EXE, dir, args);
}

void write_file(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

const std::vector<std::string> kStudy = {"--seed",  "3",  "--n-ini",      "6,12,30",
                                         "--n-sim", "10", "--replicates", "2"};
const std::vector<std::string> kShardNames = {"shard-1.jsonl", "shard-2.jsonl", "shard-3.jsonl"};

// The shards of kStudy, once for every test.
class MergeOfData : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TempDir;
    for (std::size_t k = 1; k <= kShardNames.size(); ++k) {
      std::vector<std::string> args = kStudy;
      args.insert(args.end(), {"--shard", std::to_string(k) + "/3", "--shard-file",
                               kShardNames[k - 1], "--quiet"});
      const CommandResult result = study(folder_->path(), args);
      EXPECT_EQ(result.exit_status, 0) << result.err;
      shards_.push_back(read_file(folder_->file(kShardNames[k - 1])));
    }
  }
  static void TearDownTestSuite() { delete folder_; }

  // The shards into `dir`, each header's stored options edited by `edit`.
  template <class Edit>
  static std::vector<std::string> shards_into(const TempDir& dir, Edit edit) {
    std::vector<std::string> names = {"merge", "--quiet", "--csv", "t.csv"};
    for (std::size_t k = 0; k < shards_.size(); ++k) {
      std::string text = shards_[k];
      const std::size_t header_end = text.find('\n');
      std::string header = text.substr(0, header_end);
      edit(header);
      write_file(dir.file(kShardNames[k]), header + text.substr(header_end));
      names.push_back(kShardNames[k]);
    }
    return names;
  }

  static TempDir* folder_;
  static std::vector<std::string> shards_;
};
TempDir* MergeOfData::folder_ = nullptr;
std::vector<std::string> MergeOfData::shards_;

// Words added to the options a header stores (as they would be typed after the study's) change
// nothing: the same table, and no file the words name, whatever the words ask for (another
// output, a resume of a table already there, another study).
TEST_F(MergeOfData, OptionsAddedToTheHeadersChangeNothing) {
  TempDir plain;
  const CommandResult reference = study(plain.path(), shards_into(plain, [](std::string&) {}));
  ASSERT_EQ(reference.exit_status, 0) << reference.err;
  const std::string table = read_file(plain.file("t.csv"));
  ASSERT_FALSE(table.empty());

  const std::vector<std::vector<std::string>> injected = {{"--report", "precious.html"},
                                                          {"--resume"},
                                                          {"--csv", "other.csv"},
                                                          {"--plots", "charts"},
                                                          {"--n-sim", "99"},
                                                          {"--design", "sets.csv"},
                                                          {"--help"}};
  for (const std::vector<std::string>& words : injected) {
    SCOPED_TRACE(words.front());
    TempDir dir;
    std::string added;
    for (const std::string& word : words) added += ",\"" + word + "\"";
    const std::vector<std::string> args = shards_into(dir, [&](std::string& header) {
      const std::size_t end = header.find("],\"batches\"");
      ASSERT_NE(end, std::string::npos);
      header.insert(end, added);
    });
    // What an obeyed --resume would have kept: the header and a row of another study.
    write_file(dir.file("precious.html"), "kept");
    write_file(dir.file("t.csv"), table.substr(0, table.find('\n') + 1) + "9,9\n");
    const auto before = files_under(dir.path());
    const CommandResult merge = study(dir.path(), args);
    ASSERT_EQ(merge.exit_status, 0) << merge.err;
    EXPECT_EQ(merge.out, "");
    EXPECT_TRUE(read_file(dir.file("t.csv")) == table);
    EXPECT_EQ(read_file(dir.file("precious.html")), "kept");
    const auto after = files_under(dir.path());
    EXPECT_EQ(after.size(), before.size()) << "a file appeared";
  }
}

// A shard file of an earlier layout (this one: its header held the options alone) is refused by
// its layout number as written by an older version, naming the file and line; nothing is written.
TEST_F(MergeOfData, AShardFileOfTheEarlierLayoutIsRefused) {
  TempDir dir;
  std::vector<std::string> args = shards_into(dir, [](std::string& header) {
    // The study out, the layout number back to 1: the header as the earlier layout wrote it.
    const std::size_t study = header.find(",\"study\":");
    const std::size_t version = header.find(",\"version\":");
    const std::size_t layout = header.find("\"zentrel_study_shard\":3}");
    ASSERT_TRUE(study < version && version < layout && layout != std::string::npos);
    header = header.substr(0, study) + header.substr(version, layout - version) +
             "\"zentrel_study_shard\":1}";
  });
  const auto before = files_under(dir.path());
  const CommandResult merge = study(dir.path(), args);
  EXPECT_EQ(merge.exit_status, 2);
  EXPECT_THAT(merge.err,
              HasSubstr("zentrel-study merge: shard-1.jsonl:1: a shard file of layout 1, written "
                        "by an older version of zentrel-study; run its shard again with this "
                        "version (layout 3)"));
  EXPECT_EQ(files_under(dir.path()), before);
}

// A shard file of the layout before each batch's line held its horizon and sexes: its lines
// cannot be merged, so it is refused as an older version's, to be run again; nothing is written.
TEST_F(MergeOfData, AShardFileOfTheLayoutBeforeTheHorizonIsRefusedAsOlder) {
  TempDir dir;
  std::vector<std::string> args = shards_into(dir, [](std::string& header) {
    const std::size_t layout = header.find("\"zentrel_study_shard\":3}");
    ASSERT_NE(layout, std::string::npos);
    header.replace(layout, 24, "\"zentrel_study_shard\":2}");
  });
  const auto before = files_under(dir.path());
  const CommandResult merge = study(dir.path(), args);
  EXPECT_EQ(merge.exit_status, 2);
  EXPECT_THAT(merge.err,
              HasSubstr("zentrel-study merge: shard-1.jsonl:1: a shard file of layout 2, written "
                        "by an older version of zentrel-study; run its shard again with this "
                        "version (layout 3)"));
  EXPECT_THAT(merge.err, Not(HasSubstr("not a batch")));
  EXPECT_EQ(files_under(dir.path()), before);
}

// The ranking needs a hypercube's draws: --sensitivity for the shards of a grid is refused and
// writes nothing.
TEST_F(MergeOfData, TheRankingOfAStudyWithoutDrawsIsRefused) {
  TempDir dir;
  std::vector<std::string> args = shards_into(dir, [](std::string&) {});
  args.insert(args.begin() + 1, {"--sensitivity", "s.csv"});
  const auto before = files_under(dir.path());
  const CommandResult merge = study(dir.path(), args);
  EXPECT_EQ(merge.exit_status, 2);
  EXPECT_THAT(merge.err, HasSubstr("zentrel-study merge: --sensitivity needs a study of --sample"));
  EXPECT_EQ(files_under(dir.path()), before);
}

// The sets of a design file are in the shards: the merge needs the file no more, and gives the
// bytes of the study run in one piece once the file is gone.
TEST(MergeOfADesign, TheMergeNeedsNoDesignFile) {
  TempDir dir;
  write_file(dir.file("sets.csv"), "n_ini,smax\n10,0.9\n20,0.95\n30,0.97\n");
  const std::vector<std::string> design = {"--seed", "2", "--design", "sets.csv", "--n-sim", "20"};
  std::vector<std::string> whole = design;
  whole.insert(whole.end(), {"--csv", "one.csv", "--quiet"});
  ASSERT_EQ(study(dir.path(), whole).exit_status, 0);
  for (const char* shard : {"1/2", "2/2"}) {
    std::vector<std::string> args = design;
    args.insert(args.end(),
                {"--shard", shard, "--shard-file", std::string(shard, 1) + ".jsonl", "--quiet"});
    ASSERT_EQ(study(dir.path(), args).exit_status, 0);
  }
  fs::remove(dir.file("sets.csv"));
  const CommandResult merge =
      study(dir.path(), {"merge", "--quiet", "--csv", "merged.csv", "1.jsonl", "2.jsonl"});
  ASSERT_EQ(merge.exit_status, 0) << merge.err;
  EXPECT_TRUE(read_file(dir.file("merged.csv")) == read_file(dir.file("one.csv")));
  EXPECT_FALSE(fs::exists(dir.file("sets.csv")));
}

}  // namespace
}  // namespace zentrel
