/*
 * Checks how CsvReader splits a file's bytes into records of trimmed fields, each with the line
 * and column where it starts, and how it refuses malformed or oversized input. A test writes its
 * bytes to a temporary file and read_all reads that to the end, turning each field into one text
 * that holds its content and place. Refusals arrive as StudyInputError and are compared as whole
 * messages, which begin with the path. The last two tests cover a file that cannot be opened and
 * one that cannot be read.
 */
#include "study_input/csv_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "base/study_input_error.h"
#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

// Each record as its fields, each field as "TEXT@LINE:COLUMN".
using Records = std::vector<std::vector<std::string>>;

std::string write_file(const testing::TempDir& dir, const std::string& bytes) {
  const std::string path = dir.file("design.csv");
  // Binary mode keeps the line ends and odd bytes of a case as they are on every platform. The
  // stream closes at the end of the statement, so the file is complete when the path is returned.
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

Records read_all(const std::string& path) {
  CsvReader reader(path);
  Records records;
  std::vector<CsvField> fields;
  // The same vector serves each call, so next_record has to replace the fields of the record
  // before. The 10 is the most fields a record may have, and the cases on too many fields depend
  // on it.
  while (reader.next_record(fields, 10, "")) {
    std::vector<std::string>& record = records.emplace_back();
    for (const CsvField& field : fields)
      record.push_back(field.text + "@" + std::to_string(field.line) + ":" +
                       std::to_string(field.column));
  }
  return records;
}

struct GoodCase {
  std::string name;
  std::string bytes;
  Records expected;
};

class CsvRecords : public ::testing::TestWithParam<GoodCase> {};

TEST_P(CsvRecords, AreReadWithTheirPlaces) {
  testing::TempDir dir;
  EXPECT_EQ(read_all(write_file(dir, GetParam().bytes)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    CsvReader, CsvRecords,
    ::testing::Values(
        GoodCase{"LineFeeds", "a,b\n1,2\n", {{"a@1:1", "b@1:3"}, {"1@2:1", "2@2:3"}}},
        GoodCase{
            "CarriageReturnLineFeeds", "a,b\r\n1,2\r\n", {{"a@1:1", "b@1:3"}, {"1@2:1", "2@2:3"}}},
        GoodCase{"LastLineWithoutItsEnd", "a\n1", {{"a@1:1"}, {"1@2:1"}}},
        GoodCase{"ByteOrderMarkSkipped", "\xEF\xBB\xBFrmax\n1\n", {{"rmax@1:1"}, {"1@2:1"}}},
        GoodCase{"BlankLinesIgnored", "\n a \r\n\r\n \t\n1\n\n", {{"a@2:2"}, {"1@5:1"}}},
        GoodCase{"BlanksTrimmed", " a ,\tb\t\n", {{"a@1:2", "b@1:6"}}},
        GoodCase{"EmptyFieldsKept", ",\n", {{"@1:1", "@1:2"}}},
        GoodCase{"Quotes", "\"a,b\",\"say \"\"hi\"\"\"\n", {{"a,b@1:1", "say \"hi\"@1:7"}}},
        GoodCase{"BlanksAroundQuotes", " \" 0.5 \" ,x\n", {{"0.5@1:2", "x@1:11"}}},
        GoodCase{"LineEndInsideQuotes", "\"a\nb\",c\nd\n", {{"a\nb@1:1", "c@2:4"}, {"d@3:1"}}},
        GoodCase{"ColumnsCountCharacters",
                 "\xC3\xA9t\xC3\xA9,x\n",
                 {{"\xC3\xA9t\xC3\xA9@1:1", "x@1:5"}}},
        GoodCase{"FourByteCharacter", "\xF0\x9F\x98\x80,x", {{"\xF0\x9F\x98\x80@1:1", "x@1:3"}}},
        GoodCase{"LoneCarriageReturnsEndLines", "a\rb\r", {{"a@1:1"}, {"b@2:1"}}},
        GoodCase{"Empty", "", {}}, GoodCase{"OnlyAByteOrderMark", "\xEF\xBB\xBF", {}},
        GoodCase{
            "AsManyFieldsAsAllowed",
            ",,,,,,,,,\n",
            {{"@1:1", "@1:2", "@1:3", "@1:4", "@1:5", "@1:6", "@1:7", "@1:8", "@1:9", "@1:10"}}},
        GoodCase{"FieldOfTheLongestLength",
                 std::string(4096, '7') + ",x",
                 {{std::string(4096, '7') + "@1:1", "x@1:4098"}}}),
    [](const ::testing::TestParamInfo<GoodCase>& info) { return info.param.name; });

struct BadCase {
  std::string name;
  std::string bytes;
  std::string problem;  // after "PATH:"
};

class BadCsv : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadCsv, IsRefusedAtItsPlace) {
  testing::TempDir dir;
  const std::string path = write_file(dir, GetParam().bytes);
  try {
    read_all(path);
    // Reached when the bytes are accepted, so a case cannot pass without a refusal.
    FAIL() << "no error";
  } catch (const StudyInputError& error) {
    EXPECT_EQ(error.what(), path + ":" + GetParam().problem);
  }
}

// The place is where the fault begins, not where it is noticed: an unclosed quote is reported at
// its opening, 2:3, and a broken UTF-8 sequence at its first byte. In FieldPastTheMost nine digits
// with their commas fill columns 1 to 18 and "10," fills 19 to 21, so the eleventh field starts at
// 22. In FieldOneByteTooLong the blank after the comma is skipped, which puts the field at column
// 4. The length limit is 4096 bytes, with or without quotes.
INSTANTIATE_TEST_SUITE_P(
    CsvReader, BadCsv,
    ::testing::Values(
        BadCase{"QuoteNeverClosed", "a,b\n1,\"2\n3\n", "2:3: a quote opened here is never closed"},
        BadCase{"TextAfterClosingQuote", "\"a\"b,c\n", "1:4: text after a closing quote"},
        BadCase{"QuoteInsideField", "ab\"c\n",
                "1:3: a quote inside a field that does not start with one"},
        BadCase{"StrayContinuationByte", "a\n1,\x80\n", "2:3: invalid UTF-8"},
        BadCase{"TruncatedSequence", "a\n\xC3,x\n", "2:1: invalid UTF-8"},
        BadCase{"TruncatedAtTheEnd", "a\nx\xE2\x82", "2:2: invalid UTF-8"},
        BadCase{"OverlongForm", "a\nxy\xC0\xAF\n", "2:3: invalid UTF-8"},
        BadCase{"Surrogate", "\xED\xA0\x80\n", "1:1: invalid UTF-8"},
        BadCase{"BeyondUnicode", "a,\xF4\x90\x80\x80\n", "1:3: invalid UTF-8"},
        // Lines that would take hundreds of megabytes if read whole are refused at the first
        // field too many or the first byte too many.
        BadCase{"FieldPastTheMost", "a\n1,2,3,4,5,6,7,8,9,10,11\n",
                "2:22: too many fields: more than 10"},
        BadCase{"LineOfFiveMegabytesOfCommas", "a\n" + std::string(5'000'000, ','),
                "2:11: too many fields: more than 10"},
        BadCase{"FieldOneByteTooLong", "a\n1, " + std::string(4097, '7'),
                "2:4: a field longer than 4096 bytes"},
        BadCase{"QuotedFieldTooLong", "\"" + std::string(4097, 'q') + "\"",
                "1:1: a field longer than 4096 bytes"},
        BadCase{"TenMegabyteName", std::string(10'000'000, 'n') + "\n1\n",
                "1:1: a field longer than 4096 bytes"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return info.param.name; });

TEST(CsvReader, RefusesANulByteAtItsPlace) {
  testing::TempDir dir;
  const std::string path = write_file(dir, std::string("a,b\n1,x\0y\n", 10));
  try {
    read_all(path);
    FAIL() << "no error";
  } catch (const StudyInputError& error) {
    EXPECT_EQ(error.what(), path + ":2:4: a NUL byte");
  }
}

TEST(CsvReader, NamesTheSystemsReasonWhenTheFileCannotBeOpened) {
  testing::TempDir dir;
  const std::string path = dir.file("missing.csv");
  try {
    // The constructor opens the file, so the error comes before any record is asked for.
    CsvReader reader(path);
    FAIL() << "no error";
  } catch (const StudyInputError& error) {
    EXPECT_EQ(error.what(), path + ": cannot be opened: No such file or directory");
  }
}

TEST(CsvReader, NamesTheSystemsReasonWhenTheFileCannotBeRead) {
  testing::TempDir dir;
  try {
    // A directory can be opened but not read, so the message differs from that of a missing file.
    // The reason after the colon is the system's own text.
    read_all(dir.path().string());
    FAIL() << "no error";
  } catch (const StudyInputError& error) {
    EXPECT_EQ(error.what(), dir.path().string() + ": cannot be read: Is a directory");
  }
}

}  // namespace
}  // namespace zentrel
