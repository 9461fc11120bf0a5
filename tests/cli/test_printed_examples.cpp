// Every example command of the README and of the manual pages' sources runs as printed: each
// block is run by bash in a scratch folder that holds the package's sample files (and
// build/cli/, for the README's paths), with the built commands first on PATH. It must end with
// exit status 0, and where the text beside it states a result ("finds N_INI 8", "a batch of 10
// runs", "the same batch every time") the run must give it. Synopses (with optional parts in
// brackets) and the cluster's commands, which tests/cluster runs, are not examples.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = fs::path(ZENTREL_TEST_DATA).parent_path().parent_path();
const fs::path kCommands = fs::path(ZENTREL_STUDY_EXE).parent_path();
// zentrel-batch is built beside zentrel-study.
static_assert(sizeof(ZENTREL_BATCH_EXE) > 1);

struct Example {
  std::string name;    // the test's name: its source and place
  std::string script;  // as a user would paste it
  std::string prose;   // the text that says what it gives
};

// A failure names the example, not its bytes.
void PrintTo(const Example& example, std::ostream* out) {
  *out << example.name;
}

std::vector<std::string> lines_of(const fs::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string identifier(std::string text) {
  for (char& c : text)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return text;
}

// The README's fenced blocks that start with one of the commands, the prose after each up to
// the next block or heading.
std::vector<Example> readme_examples() {
  const std::vector<std::string> lines = lines_of(kRoot / "README.md");
  std::vector<Example> examples;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i].starts_with("```")) continue;
    std::string block;
    std::size_t end = i + 1;
    for (; end < lines.size() && !lines[end].starts_with("```"); ++end) block += lines[end] + "\n";
    const bool command = block.starts_with("zentrel-batch ") ||
                         block.starts_with("zentrel-study ") ||
                         block.starts_with("build/cli/zentrel-");
    if (command && block.find('[') == std::string::npos) {
      std::string prose;
      for (std::size_t k = end + 1;
           k < lines.size() && !lines[k].starts_with("```") && !lines[k].starts_with("#"); ++k)
        prose += lines[k] + "\n";
      // An "Example:" line before the block says what it gives, too.
      if (i > 0 && lines[i - 2].starts_with("Example:")) prose += lines[i - 2] + "\n";
      examples.push_back({"README_" + std::to_string(examples.size() + 1), block, prose});
    }
    i = end;
  }
  return examples;
}

// roff's escapes as the page shows them.
std::string unroff(const std::string& line) {
  std::string text;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '-' || line[i + 1] == 'e')) {
      text += line[i + 1] == '-' ? '-' : '\\';
      ++i;
    } else {
      text += line[i];
    }
  }
  return text;
}

// The manual pages' no-fill blocks, the prose before each since the previous one.
std::vector<Example> page_examples() {
  std::vector<Example> examples;
  for (const auto& entry : fs::directory_iterator(kRoot / "packaging" / "man")) {
    const std::vector<std::string> lines = lines_of(entry.path());
    std::string prose;
    int count = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i] != ".nf") {
        prose += unroff(lines[i]) + "\n";
        continue;
      }
      std::string block;
      std::size_t end = i + 1;
      for (; end < lines.size() && lines[end] != ".fi"; ++end) block += unroff(lines[end]) + "\n";
      examples.push_back(
          {identifier(entry.path().stem().string()) + "_" + std::to_string(++count), block, prose});
      prose.clear();
      i = end;
    }
  }
  return examples;
}

std::vector<Example> all_examples() {
  std::vector<Example> examples = readme_examples();
  const std::vector<Example> pages = page_examples();
  examples.insert(examples.end(), pages.begin(), pages.end());
  return examples;
}

struct ScriptRun {
  int status = -1;
  std::string out;
};

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The script in a new scratch folder with the sample files and build/cli/.
ScriptRun run_in_scratch(const std::string& script, const fs::path& folder) {
  fs::remove_all(folder);
  fs::create_directories(folder / "build");
  fs::create_directory_symlink(kCommands, folder / "build" / "cli");
  for (const auto& sample : fs::directory_iterator(kRoot / "packaging" / "examples"))
    fs::copy_file(sample.path(), folder / sample.path().filename());
  std::ofstream(folder / "example.sh") << script;
  const std::string command = "cd '" + folder.string() + "' && PATH='" + kCommands.string() +
                              "':\"$PATH\" bash -e example.sh > stdout.txt 2> stderr.txt";
  const int status = std::system(command.c_str());
  ScriptRun run;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = read_file(folder / "stdout.txt");
  if (run.status != 0) run.out += read_file(folder / "stderr.txt");
  return run;
}

class PrintedExample : public testing::TestWithParam<Example> {
 protected:
  fs::path scratch(const std::string& suffix = "") const {
    return fs::temp_directory_path() /
           ("zentrel-example-" + std::to_string(::getpid()) + "-" + GetParam().name + suffix);
  }
  void TearDown() override {
    fs::remove_all(scratch());
    fs::remove_all(scratch("-again"));
  }
};

TEST_P(PrintedExample, RunsAsPrintedAndGivesWhatTheTextSays) {
  const Example& example = GetParam();
  const ScriptRun run = run_in_scratch(example.script, scratch());
  ASSERT_EQ(run.status, 0) << example.script << run.out;

  // "finds N_INI 8", "(N_INI 21)": the answer of a search.
  std::smatch claim;
  if (example.script.find(" mvp ") != std::string::npos &&
      std::regex_search(example.prose, claim, std::regex("N_INI (\\d+)"))) {
    std::smatch answer;
    ASSERT_TRUE(std::regex_search(run.out, answer,
                                  std::regex("Minimum viable population[^\n]*: N_INI (\\d+)\n")))
        << run.out;
    EXPECT_EQ(answer[1], claim[1]) << example.script;
  }
  // "One batch of 10 runs": the summary's count.
  if (example.script.starts_with("zentrel-batch ") &&
      std::regex_search(example.prose, claim, std::regex("batch of (\\d+) runs"))) {
    std::smatch runs;
    ASSERT_TRUE(std::regex_search(run.out, runs, std::regex("\nruns +(\\d+)\n"))) << run.out;
    EXPECT_EQ(runs[1], claim[1]) << example.script;
  }
  if (example.prose.find("the same batch every") != std::string::npos) {
    const ScriptRun again = run_in_scratch(example.script, scratch("-again"));
    ASSERT_EQ(again.status, 0);
    EXPECT_EQ(again.out, run.out);
    EXPECT_EQ(read_file(scratch("-again") / "output.txt"), read_file(scratch() / "output.txt"));
  }
}

INSTANTIATE_TEST_SUITE_P(Docs, PrintedExample, testing::ValuesIn(all_examples()),
                         [](const testing::TestParamInfo<Example>& info) {
                           return info.param.name;
                         });

// The examples are found: the README's and every command page's, and the searches' claims.
TEST(PrintedExamples, EverySourceHasItsExamples) {
  const std::vector<Example> readme = readme_examples();
  EXPECT_GE(readme.size(), 4u);
  const std::vector<Example> pages = page_examples();
  for (const std::string page :
       {"zentrel_batch", "zentrel_study", "zentrel_study_mvp", "zentrel_study_merge"}) {
    int found = 0;
    for (const Example& example : pages)
      found += example.name.starts_with(page + "_") &&
               std::isdigit(static_cast<unsigned char>(example.name[page.size() + 1]));
    EXPECT_GE(found, 1) << page;
  }
  int claims = 0;
  for (const Example& example : all_examples())
    claims += example.script.find(" mvp ") != std::string::npos &&
              example.prose.find("N_INI") != std::string::npos;
  EXPECT_GE(claims, 3);  // the README's, and the mvp page's two
}

}  // namespace
