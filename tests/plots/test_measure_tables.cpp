// The tables of every measure: a row per measure under its heading, a column per batch, six
// batches to a table, and a note when batches are left out and on genetics' measures.

#include <gtest/gtest.h>

#include <string>

#include "plots/measure_tables.h"

namespace zentrel {
namespace {

TableRow row_of(int batch) {
  return {{"set", std::to_string(batch)},
          {"seed", "5"},
          {"p_extinct", "0.123456789"},
          {"a_measure_added_later", std::to_string(batch * 10)},
          {"years_to_extinction_mean_if_extinct", std::nullopt}};
}

TEST(MeasureTables, ARowPerMeasureEveryColumnHeadedInWords) {
  MeasureTables measures;
  measures.add(row_of(1), 2, "set 1");
  measures.add(row_of(2), 2, "set 2");
  const auto tables = measures.tables(2);
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(tables[0].header, (std::vector<std::string>{"measure", "set 1", "set 2"}));
  ASSERT_EQ(tables[0].rows.size(), 3u);  // the identity fields are left out
  EXPECT_EQ(tables[0].rows[0],
            (std::vector<std::string>{"P(extinction within 100 years)", "0.1235", "0.1235"}));
  // A measure it has no words for still appears, under its own name.
  EXPECT_EQ(tables[0].rows[1], (std::vector<std::string>{"a_measure_added_later", "10", "20"}));
  EXPECT_EQ(tables[0].rows[2][2], "");
  EXPECT_EQ(tables[0].note, "");
}

TEST(MeasureTables, SixBatchesToATableAndANoteForThoseLeftOut) {
  MeasureTables measures;
  for (int b = 1; b <= 100; ++b) measures.add(row_of(b), 2, "set " + std::to_string(b));
  const auto tables = measures.tables(100);
  ASSERT_EQ(tables.size(), 10u);  // the first 60 batches
  EXPECT_EQ(tables[0].caption, "Every measure, a column per batch (1 to 6 of 60 batches)");
  EXPECT_EQ(tables[9].header.back(), "set 60");
  EXPECT_NE(tables[9].note.find("The first 60 of 100 batches"), std::string::npos);
}

// Genetics' measures are each said in a sentence under the tables, in the tables' order, and
// only those there; a table without them has no such note.
TEST(MeasureTables, SayWhatTheGeneticMeasuresThereAre) {
  MeasureTables measures;
  measures.add({{"set", "1"},
                {"seed", "5"},
                {"inbreeding_mean", "0.02"},
                {"inbreeding_mean_low", "0.01"},
                {"gene_diversity", "0.9"}},
               2, "set 1");
  const auto tables = measures.tables(1);
  ASSERT_EQ(tables.size(), 1u);
  const std::string& note = tables[0].note;
  const auto diversity = note.find("Gene diversity is the chance that two genes");
  const auto inbreeding = note.find("The mean inbreeding F is");
  ASSERT_NE(diversity, std::string::npos) << note;
  ASSERT_NE(inbreeding, std::string::npos) << note;
  EXPECT_LT(diversity, inbreeding);
  EXPECT_NE(note.find("1 - 1/(2 N_INI)"), std::string::npos);
  EXPECT_EQ(note.find("share of gene diversity kept"), std::string::npos);
  EXPECT_EQ(note.find("Alleles per locus"), std::string::npos);

  MeasureTables many;
  for (int b = 1; b <= 61; ++b)
    many.add({{"set", "1"}, {"seed", "5"}, {"alleles_mean", "3"}}, 2, "set " + std::to_string(b));
  const std::string both = many.tables(61).back().note;
  EXPECT_EQ(both.find("The first 60 of 61 batches"), 0u) << both;
  EXPECT_NE(both.find("Alleles per locus counts"), std::string::npos) << both;
}

struct NumberCase {
  const char* name;
  const char* text;
  const char* readable;
};

const NumberCase kNumbers[] = {
    {"fraction", "0.123456789", "0.1235"},
    {"whole", "300", "300"},
    {"large_whole", "123456789", "123456789"},
    {"small", "1.5e-07", "1.5e-07"},
    {"empty", "", ""},
    {"text", "ok", "ok"},
    {"negative", "-0.19876", "-0.1988"},
};

class ReadableNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ReadableNumber, KeepsFourSignificantDigitsOfAFraction) {
  EXPECT_EQ(readable_number(GetParam().text), GetParam().readable);
}

INSTANTIATE_TEST_SUITE_P(Texts, ReadableNumber, ::testing::ValuesIn(kNumbers),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentrel
