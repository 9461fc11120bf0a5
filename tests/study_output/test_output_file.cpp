// A table file on a full disk: a write that fails is taken back, so the file ends after its last
// whole row, and the error names the file and the system's reason.

#include "study_output/output_file.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/file_size_limit.h"
#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

using testing::FileSizeLimit;
using testing::read_file;
using testing::TempDir;

struct FullDiskCase {
  const char* name;
  std::string before;  // the file's bytes before it is opened; empty: created afresh
  uint64_t keep;       // reopened after this many of them
  uint64_t limit;      // no file grows past this many bytes
  std::vector<std::string> rows;
  std::string expected;  // the file afterwards: its kept bytes and the rows written whole
};

class OutputFileOnFullDisk : public ::testing::TestWithParam<FullDiskCase> {};

TEST_P(OutputFileOnFullDisk, EndsAfterTheLastWholeRow) {
  const FullDiskCase& c = GetParam();
  TempDir dir;
  const std::string path = dir.file("table.csv");
  OutputFile file;
  if (c.before.empty()) {
    file.create(path);
  } else {
    {
      OutputFile old;
      old.create(path);
      old.write(c.before);
    }
    file.reopen_at(path, c.keep);
  }
  std::string error;
  {
    FileSizeLimit full(c.limit);
    try {
      for (const std::string& row : c.rows) file.write(row);
    } catch (const std::runtime_error& e) {
      error = e.what();
    }
  }
  EXPECT_EQ(error, "cannot write to " + path + ": File too large");
  file.close();
  EXPECT_EQ(read_file(path), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, OutputFileOnFullDisk,
    ::testing::Values(
        // 7 + 10 bytes fit; the third row would end at 27, and its first 8 bytes are cut off.
        FullDiskCase{"row_torn_by_the_limit",
                     "",
                     0,
                     25,
                     {"header\n", "1,2,3,4,5\n", "6,7,8,9,0\n", "x,y,z,w,v\n"},
                     "header\n1,2,3,4,5\n"},
        // The limit falls just after a row: the next write fails before writing anything.
        FullDiskCase{"limit_at_a_row_end",
                     "",
                     0,
                     17,
                     {"header\n", "1,2,3,4,5\n", "6,7,8,9,0\n"},
                     "header\n1,2,3,4,5\n"},
        FullDiskCase{"header_torn", "", 0, 4, {"header\n", "1,2,3,4,5\n"}, ""},
        // Reopened after its first two lines: a torn row is cut from there, not from zero.
        FullDiskCase{
            "after_a_resume", "h\nr1\nr2-torn", 5, 12, {"r2,2\n", "r3,33\n"}, "h\nr1\nr2,2\n"},
        // One big write of many rows is taken back whole.
        FullDiskCase{"many_rows_in_one_write",
                     "",
                     0,
                     30,
                     {"header\n", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n"},
                     "header\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Devices are written as they are: nothing is cut back, and the device's own reason is named.
TEST(OutputFileDevices, DevNullTakesEveryRow) {
  OutputFile file;
  file.create("/dev/null");
  EXPECT_NO_THROW(file.write("header\n"));
  EXPECT_NO_THROW(file.write(std::string(1 << 20, 'x')));
  EXPECT_NO_THROW(file.close());
}

TEST(OutputFileDevices, DevFullNamesNoSpace) {
  OutputFile file;
  file.create("/dev/full");
  try {
    file.write("header\n");
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()), "cannot write to /dev/full: No space left on device");
  }
}

}  // namespace
}  // namespace zentrel
