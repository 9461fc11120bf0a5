/*
 * Writes small CSV files into a temporary directory and compares what read_design_file makes of
 * them. Accepted files show how header names find their parameters and how a row's texts are laid
 * over the defaults. Refused files are compared by their message, including the line and column it
 * names. The later tests cover the limit on rows, which has to be applied before a row's contents
 * are judged. The tests share a fixture with a single path, so a second write in a test replaces
 * the first file.
 */
#include "study_input/design_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "base/study_input_error.h"
#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

// Text indices: N_INI 0, REP_PROB 1, SURV_PROB 2, MAX_AGE 3, N_SIM 4, ALPHAS 5, BETAS 6,
// ALPHAR 7, BETAR 8.
const ParameterTexts kDefaults({"d0", "d1", "d2", "d3", "d4", "d5", "d6", "d7", "d8"});

// Every column a header may name: the nine, then the scenario's.
const std::string kColumns =
    "n-ini, max-age, smax, alpha-s, beta-s, rmax, alpha-r, beta-r, n-sim, ev-smax, ev-rmax, "
    "ev-correlation, catastrophe-p, catastrophe-s, catastrophe-r, harvest-years, harvest-females, "
    "harvest-males, supplement-years, supplement-females, supplement-males, supplement-age, "
    "sex-ratio, k, breeding-age-females, breeding-age-males, smax-females, smax-males, litter, "
    "mating, males-breeding, rmax-by-age, initial-ages, genetics, lethal-equivalents, "
    "lethal-share, loci, years";
// The same 38 names without blanks, usable as a header. Its length gives the place of a column
// added after it: one more for the comma and one more because columns count from 1.
const std::string kColumnsInCsv =
    "n-ini,max-age,smax,alpha-s,beta-s,rmax,alpha-r,beta-r,n-sim,ev-smax,ev-rmax,ev-correlation,"
    "catastrophe-p,catastrophe-s,catastrophe-r,harvest-years,harvest-females,harvest-males,"
    "supplement-years,supplement-females,supplement-males,supplement-age,sex-ratio,k,breeding-age-"
    "females,"
    "breeding-age-males,smax-females,smax-males,litter,mating,males-breeding,rmax-by-age,"
    "initial-ages,genetics,lethal-equivalents,lethal-share,loci,years";

class DesignFile : public ::testing::Test {
 protected:
  // Binary mode puts line ends, a byte-order mark and NUL bytes on disk exactly as given, which
  // the expected columns depend on. The stream closes at the end of the statement, so the file is
  // complete when write returns.
  std::string write(const std::string& bytes) {
    std::ofstream(path_, std::ios::binary) << bytes;
    return path_;
  }

  // The message of the error reading `bytes`, without the path and its colon.
  std::string error_of(const std::string& bytes) {
    write(bytes);
    try {
      read_design_file(path_, kDefaults);
    } catch (const StudyInputError& error) {
      const std::string message = error.what();
      // Searching from position 0 backwards matches only at the start of the message. A message
      // that lacks the path is labelled, so that it cannot equal an expected problem.
      if (message.rfind(path_ + ":", 0) != 0) return "without the path: " + message;
      // The colon is dropped but not a blank after it, so a problem of the whole file begins with
      // a blank while one with a place begins with its line number.
      return message.substr(path_.size() + 1);
    }
    return "no error";
  }

  // Must stay declared before path_, whose initializer calls it: members are initialized in the
  // order of their declaration.
  testing::TempDir dir_;
  const std::string path_ = dir_.file("design.csv");
};

TEST_F(DesignFile, GivesNamedColumnsTheRowsTextsAndTheOthersTheDefaults) {
  // The columns are not in parameter order, so a row has to be placed by name: 0.5,10 becomes 10
  // at index 0 and 0.5 at index 1. The blanks around 0.25 and 20 are dropped.
  write("rmax,n-ini\n0.5,10\n 0.25 , 20\n");
  const ParameterSets sets = read_design_file(path_, kDefaults).sets;
  EXPECT_EQ(sets, (ParameterSets{
                      ParameterTexts({"10", "0.5", "d2", "d3", "d4", "d5", "d6", "d7", "d8"}),
                      ParameterTexts({"20", "0.25", "d2", "d3", "d4", "d5", "d6", "d7", "d8"})}));
}

TEST_F(DesignFile, TakesEveryOptionNameWithDashesOrUnderscoresInAnyCase) {
  write(
      "\xEF\xBB\xBFN_INI,max_age,SMAX,alpha-s,Beta_S,rmax,alpha_r,beta-r,n_sim\r\n"
      "1,2,3,4,5,6,7,8,9\r\n");
  // Each value is the number of its column, so the result shows where each column went: max_age is
  // the second column and index 3, so a 2 stands fourth. The byte-order mark must not become part
  // of the first name, nor the carriage return part of the last.
  EXPECT_EQ(read_design_file(path_, kDefaults).sets,
            ParameterSets{ParameterTexts({"1", "6", "3", "2", "9", "4", "5", "7", "8"})});
}

TEST_F(DesignFile, KeepsTextsTheBatchCannotReadAsTheyAre) {
  // The quotes make 0,9 one field. Neither text is checked as a number here; both come through
  // unchanged.
  write("smax,n-ini\n\"0,9\",$1F\n");
  EXPECT_EQ(read_design_file(path_, kDefaults).sets[0][Parameter::SURV_PROB], "0,9");
  EXPECT_EQ(read_design_file(path_, kDefaults).sets[0][Parameter::N_INI], "$1F");
}

TEST_F(DesignFile, KeepsRowsInTheirOrderAndSkipsBlankLines) {
  // Blank lines stand before and between the rows, and the last row has no line end but still
  // counts.
  write("n-sim\n\n3\n1\n\n2");
  const ParameterSets sets = read_design_file(path_, kDefaults).sets;
  ASSERT_EQ(sets.size(), 3u);
  EXPECT_EQ(sets[0][Parameter::N_SIM], "3");
  EXPECT_EQ(sets[1][Parameter::N_SIM], "1");
  EXPECT_EQ(sets[2][Parameter::N_SIM], "2");
}

struct BadDesignCase {
  std::string name;
  std::string bytes;
  std::string problem;  // the message after "PATH:"
};

// Takes write and error_of from the fixture and adds the parameter, so the cases run through the
// same reading as the tests above.
class BadDesignFile : public DesignFile, public ::testing::WithParamInterface<BadDesignCase> {};

TEST_P(BadDesignFile, IsRefusedAtItsPlace) {
  EXPECT_EQ(error_of(GetParam().bytes), GetParam().problem);
}

// Places count from 1 and blanks before a field are skipped: in "rmax, rmx" the unknown name is at
// column 7. A missing field is placed just after the last one, so the line "3" gives 3:2. The huge
// cases must be refused at the first field too many or too long. The NUL case passes its length,
// 7, because a plain literal would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    DesignFile, BadDesignFile,
    ::testing::Values(
        BadDesignCase{"Empty", "",
                      " the file is empty: it needs a header line naming the parameters"},
        BadDesignCase{"OnlyBlankLines", "\n \r\n",
                      " the file is empty: it needs a header line naming the parameters"},
        BadDesignCase{"NoRows", "rmax,smax\n\n",
                      " no parameter sets: there is no row after the header"},
        BadDesignCase{"UnknownColumn", "rmax, rmx\n1,2\n",
                      "1:7: unknown column \"rmx\" (the columns are " + kColumns + ")"},
        BadDesignCase{"EmptyColumnName", "rmax,,smax\n1,2,3\n", "1:6: an empty column name"},
        BadDesignCase{"ColumnNamedTwice", "n-ini,rmax,n_ini\n1,2,3\n",
                      "1:12: the column n-ini is named twice (first as column 1)"},
        BadDesignCase{"TooManyFields", "rmax,smax\n1,2\n3,4, 5\n",
                      "3:6: too many fields: more than 2 where the header names 2 columns"},
        BadDesignCase{"LineOfFiveMegabytesOfCommas",
                      "rmax,smax\n1,2\n" + std::string(5'000'000, ','),
                      "3:3: too many fields: more than 2 where the header names 2 columns"},
        BadDesignCase{"HeaderOfEveryColumnAndOneMore", kColumnsInCsv + ",x\n",
                      "1:" + std::to_string(kColumnsInCsv.size() + 2) +
                          ": too many fields: more than 38 (a header names each of the 38 "
                          "parameters at most once)"},
        BadDesignCase{"TenMegabyteColumnName", "rmax," + std::string(10'000'000, 'n') + "\n1,2\n",
                      "1:6: a field longer than 4096 bytes"},
        BadDesignCase{"LongUnknownColumnQuotedInPart", "rmax," + std::string(200, 'z') + "\n1,2\n",
                      "1:6: unknown column \"" + std::string(80, 'z') +
                          "\xe2\x80\xa6\" (the columns are " + kColumns + ")"},
        BadDesignCase{"UnknownColumnMadePrintable", "\x1b[2J\n1\n",
                      "1:1: unknown column \"\\x1b[2J\" (the columns are " + kColumns + ")"},
        BadDesignCase{"TooFewFields", "rmax,smax\r\n1,2\r\n3\r\n",
                      "3:2: too few fields: 1 field where the header names 2 columns"},
        BadDesignCase{"TooFewFieldsOnTheLastLine", "rmax,smax\n1,2\n3",
                      "3:2: too few fields: 1 field where the header names 2 columns"},
        BadDesignCase{"EmptyField", "rmax,smax\n1,2\n3, \n", "3:4: the field for smax is empty"},
        BadDesignCase{"QuoteNeverClosed", "rmax\n1\n\"2\n",
                      "3:1: a quote opened here is never closed"},
        BadDesignCase{"InvalidUtf8InAField", "rmax\n0.\xFF\n", "2:3: invalid UTF-8"},
        BadDesignCase{"NulInAField", std::string("rmax\n0\0", 7), "2:2: a NUL byte"}),
    [](const ::testing::TestParamInfo<BadDesignCase>& info) { return info.param.name; });

// The limit itself is accepted and one row more is refused.
TEST_F(DesignFile, TakesAsManyRowsAsAStudyAndNoMore) {
  std::string rows = "n-sim\n";
  for (std::size_t i = 0; i < kMaxSets; ++i) rows += "1\n";
  write(rows);
  EXPECT_EQ(read_design_file(path_, kDefaults).sets.size(), kMaxSets);
  EXPECT_EQ(error_of(rows + "\n2\n"),
            "1000003:1: more than 1000000 rows; a study runs at most 1000000 batches (sets times "
            "replicates)");
}

// The rows are counted before any is read: a design that has too many is refused at its first
// row too many, before the faults of its rows and before the checks of their scenarios.
TEST_F(DesignFile, CountsItsRowsBeforeItReadsOne) {
  // The last part, with the number of sets, is expected here because the limit passed below is
  // lower than the million.
  const std::string too_many =
      "more than 2 rows; a study runs at most 1000000 batches (sets times replicates): here at "
      "most 2 sets";
  const auto refusal = [&](const std::string& bytes) {
    write(bytes);
    try {
      read_design_file(path_, kDefaults, 2);
    } catch (const StudyInputError& error) {
      return std::string(error.what()).substr(path_.size() + 1);
    }
    return std::string("no error");
  };
  // Year 0 in the first row, a row of too few fields in the second: the count comes first.
  EXPECT_EQ(refusal("harvest-years,n-sim\n\"0\",1\n1\n\n  \"3,\n4\",1\n"), "5:3: " + too_many);
  // Exactly as many rows as allowed: the rows are read, and the first fault is found.
  EXPECT_EQ(refusal("harvest-years,n-sim\n\"0\",1\n\"1,\n2\",1\n"),
            "2:1: --harvest-years \"0\": year 0 does not exist: years run from 1 to 1000 (at "
            "character 1)");
}

// A million rows and one, each with a quoted year list: refused by the count, not after reading
// and checking a million scenarios.
TEST_F(DesignFile, RefusesAMillionRowsAndOneWithQuotedYearLists) {
  {
    // The block closes the stream, so the last buffered rows are in the file before it is read.
    std::ofstream out(path_, std::ios::binary);
    out << "n-sim,harvest-years\n";
    for (std::size_t i = 0; i <= kMaxSets; ++i) out << "2,\"10,20\"\n";
  }
  try {
    read_design_file(path_, kDefaults);
    // Reached only when the file was accepted, which would otherwise pass unnoticed.
    FAIL() << "no error";
  } catch (const StudyInputError& error) {
    EXPECT_EQ(error.what(), path_ +
                                ":1000002:1: more than 1000000 rows; a study runs at most 1000000 "
                                "batches (sets times replicates)");
  }
}

// A list by age keeps its quoted commas; its empty field is the list not given, its off text,
// while an empty field of any other column is refused (EmptyField above).
TEST_F(DesignFile, ReadsRateListsAndTheirEmptyFieldAsNotGiven) {
  // One name is written with a dash and the other with an underscore. The first row ends in an
  // empty field and the second begins with one, so both positions are covered.
  write("smax-females,smax_males\n\"0.5,0.8,0.9\",\n,0.7\n");
  // Takes default texts for the scenario as well as for the parameters, unlike kDefaults, which
  // holds only the nine parameters.
  const StudySets sets = read_design_file(path_, SetTexts{});  // the initial texts
  ASSERT_EQ(sets.scenarios.size(), 2u);
  // Scenario texts are found by an index looked up from the name with underscores, whichever way
  // the header wrote it.
  const std::size_t females = scenario_index("smax_females");
  const std::size_t males = scenario_index("smax_males");
  EXPECT_EQ(sets.scenarios[0][females], "0.5,0.8,0.9");
  EXPECT_EQ(sets.scenarios[0][males], "");
  EXPECT_EQ(sets.scenarios[1][females], "");
  EXPECT_EQ(sets.scenarios[1][males], "0.7");
}

TEST_F(DesignFile, NamesTheSystemsReasonWhenItCannotBeOpened) {
  const std::string missing = dir_.file("missing.csv");
  try {
    read_design_file(missing, kDefaults);
    FAIL() << "no error";
  } catch (const StudyInputError& error) {
    // No line or column follows the path, since no record was reached. The last words are the
    // system's text for a file that does not exist.
    EXPECT_EQ(error.what(), missing + ": cannot be opened: No such file or directory");
  }
}

}  // namespace
}  // namespace zentrel
