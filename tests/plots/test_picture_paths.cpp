// The checks of --plots and --report before any work: the charts' folder is made, the report's
// must exist, and every chart file is named for the check that no two outputs are one file.

#include "plots/picture_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace zentrel {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh folder under the system's temporary one. The process id in its name keeps
// test processes that run at the same time apart, while the tests of one process use the same name
// in turn, so both ends of the fixture's life remove it.
class PicturePaths : public ::testing::Test {
 protected:
  PicturePaths()
      : folder_(fs::temp_directory_path() / ("picture_paths_" + std::to_string(::getpid()))) {
    // Comes before the making, because create_directories accepts a folder that exists and would
    // leave old files in it. On a missing path it does nothing.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  ~PicturePaths() override { fs::remove_all(folder_); }

  std::string path(const std::string& name) const { return (folder_ / name).string(); }

  fs::path folder_;
};

TEST_F(PicturePaths, TheChartsFolderIsMadeWithItsParents) {
  EXPECT_EQ(picture_paths_problem(path("a/b"), std::nullopt), std::nullopt);
  EXPECT_TRUE(fs::is_directory(path("a/b")));
  EXPECT_EQ(picture_paths_problem(path("a/b"), std::nullopt), std::nullopt) << "already there";
}

TEST_F(PicturePaths, AFileInTheWayOfTheChartsFolderIsNamed) {
  std::ofstream(path("taken")) << "x";
  const auto problem = picture_paths_problem(path("taken"), std::nullopt);
  ASSERT_TRUE(problem);
  // rfind with position 0 matches only at the very start, so the reason that follows these words
  // may vary.
  EXPECT_EQ(problem->rfind("--plots " + path("taken") + ": the folder cannot be made", 0), 0u)
      << *problem;
}

TEST_F(PicturePaths, TheReportsFolderMustExist) {
  // Only the folder is checked: r.html itself does not exist yet.
  EXPECT_EQ(picture_paths_problem(std::nullopt, path("r.html")), std::nullopt);
  EXPECT_EQ(picture_paths_problem(std::nullopt, "r.html"), std::nullopt) << "the working folder";
  EXPECT_EQ(
      picture_paths_problem(std::nullopt, path("missing/r.html")),
      "--report " + path("missing/r.html") + ": the folder " + path("missing") + " does not exist");
  EXPECT_FALSE(fs::exists(path("missing")));
}

TEST(ChartFiles, AreNamedByTheirOptionSvgThenPng) {
  std::vector<NamedFile> files = {{"--output out.txt", "out.txt", FileRole::Output}};
  add_chart_files(files, std::nullopt, {"risk"});
  EXPECT_EQ(files.size(), 1u);
  // Two charts in two formats append four entries after the one already there: risk.svg at 1,
  // risk.png at 2, fan.svg at 3, fan.png at 4.
  add_chart_files(files, "charts", {"risk", "fan"});
  ASSERT_EQ(files.size(), 5u);
  EXPECT_EQ(files[1].name, "--plots charts (charts/risk.svg)");
  EXPECT_EQ(files[1].path, "charts/risk.svg");
  EXPECT_EQ(files[2].path, "charts/risk.png");
  EXPECT_EQ(files[4].name, "--plots charts (charts/fan.png)");
  EXPECT_EQ(files[4].role, FileRole::Output);
}

}  // namespace
}  // namespace zentrel
