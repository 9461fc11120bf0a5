// "-" as a table's file is standard output: the table piped out is the table a file gets, byte
// for byte, and reads back as CSV with a row per batch; no file named "-" is made; two tables on
// standard output are refused with exit status 2, naming both options.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Output {
  int status = -1;
  std::string out;
};

// zentrel-study in `folder`, its standard output read through a pipe (so never a terminal).
Output piped(const fs::path& folder, const std::string& arguments) {
  const std::string command =
      "cd '" + folder.string() + "' && '" + ZENTREL_STUDY_EXE + "' " + arguments + " 2>stderr.txt";
  FILE* pipe = ::popen(command.c_str(), "r");
  Output output;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    output.out.append(buffer, n);
  const int status = ::pclose(pipe);
  output.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return output;
}

// A study of three sets (or a hypercube's) of 20 runs with seed 7.
Output study(const fs::path& folder, std::string arguments) {
  if (arguments.find("--sample") == std::string::npos) arguments += " --n-ini 10,20,40";
  return piped(folder, "--seed 7 --n-sim 20 " + arguments);
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// RFC 4180 records without quoted line ends, as the tables of numbers are.
std::vector<std::vector<std::string>> csv_records(const std::string& text) {
  std::vector<std::vector<std::string>> records;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (const char c : line) {
      if (c == '"')
        quoted = !quoted;
      else if (c == ',' && !quoted)
        fields.emplace_back();
      else
        fields.back() += c;
    }
    records.push_back(fields);
  }
  return records;
}

class StandardOutputTable : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("zentrel-stdout-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

TEST_F(StandardOutputTable, EachTableOnStandardOutputIsTheFileTable) {
  struct Case {
    const char* option;
    const char* others;  // so that the table is the only one on standard output
    std::size_t records;
  };
  const Case cases[] = {
      {"--csv", "", 1 + 3},
      {"--pooled", "--csv table.csv --replicates 2", 1 + 3},
      {"--curves", "--csv table.csv", 1 + 3 * 101},
  };
  for (const Case& c : cases) {
    const std::string others = std::string(c.others) + " --quiet ";
    const Output piped = study(folder_, others + c.option + " -");
    ASSERT_EQ(piped.status, 0) << c.option << read_file(folder_ / "stderr.txt");
    EXPECT_FALSE(fs::exists(folder_ / "-")) << c.option;
    const Output filed = study(folder_, others + c.option + " file.csv");
    ASSERT_EQ(filed.status, 0) << c.option;
    EXPECT_EQ(piped.out, read_file(folder_ / "file.csv")) << c.option;
    const auto records = csv_records(piped.out);
    ASSERT_EQ(records.size(), c.records) << c.option;
    for (const auto& record : records) EXPECT_EQ(record.size(), records.front().size());
    EXPECT_EQ(records.front().front(), "set") << c.option;
  }
}

TEST_F(StandardOutputTable, JsonTableOnStandardOutputIsTheFileTable) {
  const Output piped = study(folder_, "--csv table.csv --json -");
  ASSERT_EQ(piped.status, 0) << read_file(folder_ / "stderr.txt");
  ASSERT_EQ(study(folder_, "--csv table.csv --json file.json").status, 0);
  EXPECT_EQ(piped.out, read_file(folder_ / "file.json"));
  EXPECT_NE(piped.out.find("\"rows\": ["), std::string::npos);
  EXPECT_FALSE(fs::exists(folder_ / "-"));
  EXPECT_FALSE(fs::exists(folder_ / "-.partial"));
}

TEST_F(StandardOutputTable, RankingOnStandardOutputIsItsCsv) {
  const std::string lhs = "--sample lhs:8 --smax 0.9..0.99 --csv table.csv --sensitivity ";
  const Output piped = study(folder_, lhs + "-");
  ASSERT_EQ(piped.status, 0) << read_file(folder_ / "stderr.txt");
  ASSERT_EQ(study(folder_, lhs + "ranking.csv").status, 0);
  EXPECT_EQ(piped.out, read_file(folder_ / "ranking.csv"));
  // One varied parameter, three ranked measures.
  EXPECT_EQ(csv_records(piped.out).size(), 1u + 3u);
}

// A merge writes its tables as the study does, "-" among them.
TEST_F(StandardOutputTable, MergeTablesOnStandardOutputAreTheStudysTables) {
  for (const char* shard : {"1/2", "2/2"})
    ASSERT_EQ(study(folder_, std::string("--quiet --shard ") + shard + " --shard-file s" +
                                 shard[0] + ".jsonl")
                  .status,
              0);
  ASSERT_EQ(study(folder_, "--quiet --csv whole.csv --json whole.json").status, 0);
  for (const auto& [outputs, whole] :
       {std::pair{"--csv -", "whole.csv"}, std::pair{"--csv t.csv --json -", "whole.json"}}) {
    const Output merged =
        piped(folder_, std::string("merge --quiet ") + outputs + " s1.jsonl s2.jsonl");
    ASSERT_EQ(merged.status, 0) << outputs;
    EXPECT_EQ(merged.out, read_file(folder_ / whole)) << outputs;
  }
  EXPECT_FALSE(fs::exists(folder_ / "-"));
}

TEST_F(StandardOutputTable, TwoTablesOnStandardOutputAreRefused) {
  struct Case {
    const char* arguments;
    const char* first;
    const char* second;
  };
  const Case cases[] = {
      {"--json -", "--csv", "--json"},
      {"--csv - --curves -", "--csv", "--curves"},
      {"--csv t.csv --pooled - --json -", "--pooled", "--json"},
      {"--csv t.csv --resume --json -", "--resume", "--json"},
  };
  for (const Case& c : cases) {
    const Output output = study(folder_, c.arguments);
    EXPECT_EQ(output.status, 2) << c.arguments;
    EXPECT_TRUE(output.out.empty()) << c.arguments;
    const std::string message = read_file(folder_ / "stderr.txt");
    EXPECT_NE(message.find(c.first), std::string::npos) << message;
    EXPECT_NE(message.find(c.second), std::string::npos) << message;
    EXPECT_FALSE(fs::exists(folder_ / "t.csv")) << c.arguments;
  }
}

}  // namespace
