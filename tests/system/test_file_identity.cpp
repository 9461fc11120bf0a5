// Which named files are one: existing files by device and inode, files not yet made by the
// folder they land in, links followed, and the null device free to be named many times.

#include "system/file_identity.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Two files named in a fresh folder (with a folder sub/ and the files `existing`), paths
// relative to it unless absolute.
struct PairCase {
  const char* name;
  std::vector<std::string> existing;  // files made before the check
  std::string first;
  FileRole first_role;
  std::string second;
  FileRole second_role;
  bool same;
};

// Carries only the parameter. The plain TESTs of the same name below do not use this fixture, and
// the table's cases are listed apart from them under the prefix Pairs/.
class SameFile : public ::testing::TestWithParam<PairCase> {};

TEST_P(SameFile, RefusesExactlyTheSameFile) {
  const PairCase& c = GetParam();
  TempDir dir;
  for (const std::string& file : c.existing) std::ofstream(dir.file(file)) << "x\n";
  fs::create_directory(dir.path() / "sub");
  // Absolute paths such as /dev/null pass unchanged and the rest land in the fresh folder. front()
  // needs a path that is not empty.
  const auto full = [&](const std::string& path) {
    return path.front() == '/' ? path : dir.file(path);
  };
  // The label holds the path as the case wrote it, the second field the full path, so the message
  // can be checked without knowing the random folder name.
  const std::vector<NamedFile> files = {{"--one " + c.first, full(c.first), c.first_role},
                                        {"--two " + c.second, full(c.second), c.second_role}};
  const auto problem = same_file_problem(files);
  // Returns early because there is no message to compare when the two files may stand together.
  if (!c.same) {
    EXPECT_FALSE(problem) << *problem;
    return;
  }
  ASSERT_TRUE(problem);
  EXPECT_EQ(*problem, "--two " + c.second + ": the same file as --one " + c.first);
}

constexpr FileRole In = FileRole::Input;
constexpr FileRole Out = FileRole::Output;
constexpr FileRole Made = FileRole::Made;

// Roles matter as well as paths: a.csv named twice clashes as input and output, but not as two
// inputs. For sub/../t.csv the folder sub exists, so the path leads back to t.csv although no such
// file is there yet; in InMissingFolders even the folders are absent, and no/./such must still
// equal no/such.
const PairCase kPairs[] = {
    {"ExistingTwice", {"a.csv"}, "a.csv", In, "a.csv", Out, true},
    {"NotYetMadeTwice", {}, "t.csv", Out, "t.csv", Out, true},
    {"DotSlashNotYetMade", {}, "t.csv", Out, "./t.csv", Out, true},
    {"DotDotNotYetMade", {}, "sub/../t.csv", Out, "t.csv", Made, true},
    {"InMissingFolders", {}, "no/such/t.csv", Out, "no/./such/t.csv", Out, true},
    {"DifferentNames", {}, "t.csv", Out, "t.csv.partial", Made, false},
    {"DifferentFolders", {}, "t.csv", Out, "sub/t.csv", Out, false},
    {"ExistingAndNot", {"a.csv"}, "a.csv", Out, "b.csv", Out, false},
    {"TwoInputsMayBeOne", {"a.csv"}, "a.csv", In, "./a.csv", In, false},
    {"NullDeviceTwice", {}, "/dev/null", Out, "/dev/null", Out, false},
    {"NullDeviceAsInputAndOutput", {}, "/dev/null", In, "/dev/null", Out, false},
};

// The case name becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Pairs, SameFile, ::testing::ValuesIn(kPairs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SameFile, HardLinkIsTheSameFile) {
  TempDir dir;
  std::ofstream(dir.file("d.csv")) << "n_ini\n5\n";
  // Both names now lead to one inode, so comparing the paths, even with links resolved, would not
  // find the clash.
  ASSERT_EQ(::link(dir.file("d.csv").c_str(), dir.file("h.csv").c_str()), 0);
  const auto problem = same_file_problem(
      {{"--design d.csv", dir.file("d.csv"), In}, {"--csv h.csv", dir.file("h.csv"), Out}});
  ASSERT_TRUE(problem);
  EXPECT_EQ(*problem, "--csv h.csv: the same file as --design d.csv");
}

TEST(SameFile, SymbolicLinkToAFileIsThatFile) {
  TempDir dir;
  std::ofstream(dir.file("d.csv")) << "n_ini\n5\n";
  // The relative target is read from the link's own folder, not from the working directory, so
  // s.csv leads to the d.csv beside it.
  fs::create_symlink("d.csv", dir.path() / "s.csv");
  EXPECT_TRUE(same_file_problem(
      {{"--design", dir.file("d.csv"), In}, {"--report", dir.file("s.csv"), Out}}));
}

TEST(SameFile, SymbolicLinkToAFileNotYetMadeIsItsTarget) {
  TempDir dir;
  // The link dangles: there is no inode to compare, so the clash can be found only by following
  // the link to the path it names.
  fs::create_symlink("target.csv", dir.path() / "s.csv");
  EXPECT_TRUE(same_file_problem(
      {{"--csv", dir.file("target.csv"), Out}, {"--json", dir.file("s.csv"), Out}}));
  EXPECT_EQ(resolved_path(dir.file("s.csv")), resolved_path(dir.file("target.csv")));
}

TEST(SameFile, SymbolicLinkedFolderIsFollowed) {
  TempDir dir;
  fs::create_directory(dir.path() / "real");
  fs::create_directory_symlink("real", dir.path() / "alias");
  // t.csv is in neither listing yet; the two paths meet only once alias is resolved to real.
  EXPECT_TRUE(same_file_problem(
      {{"--csv", dir.file("real/t.csv"), Out}, {"--json", dir.file("alias/t.csv"), Out}}));
}

// Two pairs clash, b with c and a with d. Going through the list in order, c is the first file to
// repeat an earlier one, so that pair is reported although a comes before b.
TEST(SameFile, TheFirstClashIsNamedLaterFirst) {
  TempDir dir;
  const auto problem = same_file_problem({{"--a", dir.file("x"), Out},
                                          {"--b", dir.file("y"), Out},
                                          {"--c", dir.file("y"), Out},
                                          {"--d", dir.file("x"), Out}});
  ASSERT_TRUE(problem);
  EXPECT_EQ(*problem, "--c: the same file as --b");
}

TEST(ResolvedPath, NeverThrowsOnPipesOrLoops) {
  TempDir dir;
  // The link points to itself, so following it never reaches a file.
  fs::create_symlink("loop", dir.path() / "loop");
  EXPECT_FALSE(resolved_path(dir.file("loop")).empty());
  // A descriptor number this high is not expected to be open, so the path leads nowhere.
  EXPECT_FALSE(resolved_path("/dev/fd/987654").empty());
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  // An open pipe's entry under /dev/fd is a link whose text, such as pipe:[123], is no real path,
  // yet it must still resolve to something and not clash with an ordinary file.
  const std::string pipe_path = "/dev/fd/" + std::to_string(ends[0]);
  EXPECT_FALSE(resolved_path(pipe_path).empty());
  EXPECT_FALSE(same_file_problem({{"--design", pipe_path, In}, {"--csv", dir.file("t"), Out}}));
  ::close(ends[0]);
  ::close(ends[1]);
}

TEST(NullDevice, KnownByWhatItIsNotByItsName) {
  TempDir dir;
  EXPECT_TRUE(is_null_device("/dev/null"));
  EXPECT_TRUE(is_null_device("/dev/../dev/null"));
  fs::create_symlink("/dev/null", dir.path() / "nothing");
  EXPECT_TRUE(is_null_device(dir.file("nothing")));
  // An ordinary file that merely bears the name null must not count, nor must another character
  // device such as /dev/zero, nor a path with nothing there.
  std::ofstream(dir.file("null")) << "";
  EXPECT_FALSE(is_null_device(dir.file("null")));
  EXPECT_FALSE(is_null_device("/dev/zero"));
  EXPECT_FALSE(is_null_device(dir.file("missing")));
}

}  // namespace
}  // namespace zentrel
