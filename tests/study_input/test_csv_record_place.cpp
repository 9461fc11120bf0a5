// The quick count of a CSV file's records: the place of a record by hand, and the same place as
// the reader gives its first field, for files of blank lines, quotes across lines, every line end
// and a byte-order mark.

#include "study_input/csv_record_place.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "base/study_input_error.h"
#include "study_input/csv_reader.h"
#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

struct PlaceCase {
  const char* name;
  std::string bytes;
  std::size_t index;
  int line;  // 0: no such record
  int column;
};

const PlaceCase kCases[] = {
    {"Header", "a,b\n1,2\n", 0, 1, 1},
    {"SecondRecord", "a,b\n1,2\n", 1, 2, 1},
    {"PastTheLast", "a,b\n1,2\n", 2, 0, 0},
    {"PastTheLastWithoutALineEnd", "a\n1", 2, 0, 0},
    {"LastWithoutALineEnd", "a\n1", 1, 2, 1},
    {"BlankLinesAreNoRecords", "a\n\n  \t\n\n1\n", 1, 5, 1},
    {"LeadingBlanksAreNotItsPlace", "a\n  \t1\n", 1, 2, 4},
    {"LineEndInQuotesEndsNoRecord", "a,b\n\"x\ny\",1\n2,3\n", 2, 4, 1},
    {"DoubledQuotesStayInside", "a\n\"x\"\"\n\"\"y\"\n2\n", 2, 4, 1},
    {"QuotedFieldAfterAComma", "a,b\n1, \"x\n\n\"\n2,3\n", 2, 5, 1},
    {"QuoteClosedBeforeTheLineEnd", "a\n\"x\"\n2\n", 2, 3, 1},
    {"CrLfIsOneLineEnd", "a\r\n1\r\n\r\n2\r\n", 2, 4, 1},
    {"LoneCrEndsALine", "a\r1\r2\r", 2, 3, 1},
    {"ByteOrderMarkHasNoColumn", "\xEF\xBB\xBF  a\n1\n", 0, 1, 3},
    {"ColumnsCountCharacters", "a\n\xC3\xA9\xC3\xA9,\"\xE2\x82\xAC\n\"\n  2\n", 2, 4, 3},
    {"UnclosedQuoteSwallowsTheRest", "a\n\"1\n2\n3\n", 2, 0, 0},
};

class CsvRecordPlace : public ::testing::TestWithParam<PlaceCase> {
 protected:
  std::string write(const std::string& bytes) {
    std::ofstream(path_, std::ios::binary) << bytes;
    return path_;
  }

  testing::TempDir dir_;
  const std::string path_ = dir_.file("design.csv");
};

TEST_P(CsvRecordPlace, IsWhereTheRecordStarts) {
  const PlaceCase& c = GetParam();
  const std::optional<CsvPlace> place = CsvRecordFinder(write(c.bytes)).find(c.index);
  if (c.line == 0) {
    EXPECT_FALSE(place.has_value());
    return;
  }
  ASSERT_TRUE(place.has_value());
  EXPECT_EQ(place->line, c.line);
  EXPECT_EQ(place->column, c.column);
}

// The reader meets the same record at the same place, and none where the count finds none: the
// count and the reading agree.
TEST_P(CsvRecordPlace, AgreesWithTheReader) {
  const PlaceCase& c = GetParam();
  write(c.bytes);
  CsvReader reader(path_);
  std::vector<CsvField> fields;
  std::size_t records = 0;
  try {
    while (records <= c.index && reader.next_record(fields, 10, "")) ++records;
  } catch (const StudyInputError&) {
    // a fault the count does not look at: the reader stops there
  }
  if (c.line == 0) {
    EXPECT_LE(records, c.index);
    return;
  }
  ASSERT_EQ(records, c.index + 1);
  EXPECT_EQ(fields[0].line, c.line);
  EXPECT_EQ(fields[0].column, c.column);
}

INSTANTIATE_TEST_SUITE_P(Files, CsvRecordPlace, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PlaceCase>& info) {
                           return info.param.name;
                         });

TEST(CsvRecordFinder, CountsPastItsBufferAndLeavesStreamsToTheReader) {
  testing::TempDir dir;
  const std::string path = dir.file("long.csv");
  {
    std::ofstream out(path, std::ios::binary);
    out << "harvest-years\n";
    for (int i = 0; i < 100'000; ++i) out << "\"10,\n20\"\n";  // two lines per record
  }
  const std::optional<CsvPlace> last = CsvRecordFinder(path).find(100'000);
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(last->line, 2 * 99'999 + 2);
  EXPECT_EQ(last->column, 1);
  EXPECT_FALSE(CsvRecordFinder(path).find(100'001).has_value());

  const std::string fifo = dir.file("design.fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // No writer ever comes: the finder must not wait for one.
  EXPECT_FALSE(CsvRecordFinder(fifo).find(0).has_value());
  EXPECT_FALSE(CsvRecordFinder(dir.file("missing.csv")).find(0).has_value());
}

}  // namespace
}  // namespace zentrel
