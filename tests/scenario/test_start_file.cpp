/*
 * Checks the reading of a starting population from comma-separated text with the columns age,
 * females and males. parse_start_file() works on text in memory and returns either counts indexed
 * by age or an error with a line and a column. read_start_file() works on a path and returns its
 * error as one string, with the option, path and position in front.
 */
#include "scenario/start_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

TEST(StartFile, ReadsExactCountsByAge) {
  // Rows may come in any order, lines may end in CRLF, and the last line needs no line end. The
  // highest age, 7, gives vectors of 8 entries, with 0 for the ages not listed.
  const auto parsed = parse_start_file("age,females,males\r\n3,10,1\r\n0,2,0\r\n7,0,4");
  ASSERT_TRUE(std::holds_alternative<StartCounts>(parsed));
  const StartCounts& counts = std::get<StartCounts>(parsed);
  EXPECT_EQ(counts.females, (std::vector<int32_t>{2, 0, 0, 10, 0, 0, 0, 0}));
  EXPECT_EQ(counts.males, (std::vector<int32_t>{0, 0, 0, 1, 0, 0, 0, 4}));
  EXPECT_EQ(counts.total(), 17);
}

struct BadFile {
  const char* name;
  const char* content;
  int line;
  // Counted from 1, at the start of the field at fault: in "3,1,1,1" the surplus fourth field
  // starts at column 7.
  int column;
  const char* words;  // in the message
};

const BadFile kBadFiles[] = {
    {"Empty", "", 1, 1, "header"},
    {"OtherHeader", "age,males,females\n3,1,1\n", 1, 1, "header"},
    {"HeaderOnly", "age,females,males\n", 1, 1, "no animal"},
    {"AllZero", "age,females,males\n3,0,0\n", 2, 1, "no animal"},
    {"TwoFields", "age,females,males\n3,1\n", 2, 1, "3 fields"},
    {"FourFields", "age,females,males\n3,1,1,1\n", 2, 7, "3 fields"},
    {"LetterInAge", "age,females,males\n1,1,1\nx,1,1\n", 3, 1, "age"},
    {"NegativeCount", "age,females,males\n3,-1,1\n", 2, 3, "females"},
    {"RealCount", "age,females,males\n3,1,1.5\n", 2, 5, "males"},
    {"EmptyField", "age,females,males\n3,,1\n", 2, 3, "females"},
    {"BlankInField", "age,females,males\n3, 1,1\n", 2, 3, "females"},
    {"AgeTooLarge", "age,females,males\n1001,1,1\n", 2, 1, "age"},
    {"AgeTwice", "age,females,males\n3,1,1\n4,1,1\n3,2,2\n", 4, 1, "twice"},
    {"EmptyRow", "age,females,males\n3,1,1\n\n4,1,1\n", 3, 1, "empty row"},
    {"CountTooLarge", "age,females,males\n3,2147483648,0\n", 2, 3, "females"},
    {"SumTooLarge", "age,females,males\n3,2147483647,0\n4,0,1\n", 3, 5, "more than"},
};

// The leading :: is needed: inside zentrel, a plain testing would find zentrel::testing, where
// TempDir lives.
class BadStartFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadStartFile, NamesTheLineAndColumn) {
  const BadFile& c = GetParam();
  const auto parsed = parse_start_file(c.content);
  // Stops the test here on a wrong result, since std::get would throw on the other alternative.
  ASSERT_TRUE(std::holds_alternative<StartFileError>(parsed));
  const StartFileError& error = std::get<StartFileError>(parsed);
  EXPECT_EQ(error.line, c.line);
  EXPECT_EQ(error.column, c.column);
  EXPECT_NE(error.message.find(c.words), std::string::npos) << error.message;
}

INSTANTIATE_TEST_SUITE_P(Cases, BadStartFile, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return info.param.name; });

TEST(StartFile, MessagesStartWithTheOptionAndThePath) {
  zentrel::testing::TempDir dir;
  const std::string path = dir.file("ages.csv");
  // The temporary stream closes at the end of this statement, so the text is on disk before it is
  // read.
  std::ofstream(path) << "age,females,males\n3,1,one\n";
  const auto read = read_start_file("--initial-ages", path);
  ASSERT_TRUE(std::holds_alternative<std::string>(read));
  EXPECT_EQ(std::get<std::string>(read).rfind("--initial-ages " + path + ":2:5: ", 0), 0u)
      << std::get<std::string>(read);
  // A folder is no file, and is not opened as one.
  const auto folder = read_start_file("--initial-ages", dir.path().string());
  ASSERT_TRUE(std::holds_alternative<std::string>(folder));
  EXPECT_NE(std::get<std::string>(folder).find("is not a file"), std::string::npos);
}

}  // namespace
}  // namespace zentrel
