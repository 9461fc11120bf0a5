// The model file's reading: the texts of strings and numbers as written, and every kind of bad
// file told with its file, line and column.

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "model_file/model_reader.h"

namespace zentrel {
namespace {

// Feeds short TOML texts to the reader and checks which of its two results comes back: the texts
// found, or one string with the error. Good texts go through read_good, and their values are then
// looked up by position, since the texts and their places are indexed in the order of kInputs. Bad
// texts are table cases whose entire message is compared, so a change to the wording, line or
// column shows up here.
std::size_t index_of(std::string_view column) {
  for (std::size_t i = 0; i < kInputCount; ++i)
    if (kInputs[i].column == column) return i;
  // No column matched: the result is the count itself, which is no valid position in kInputs, so
  // the name passed must be one of the table's columns.
  return kInputCount;
}

ModelTexts read_good(const std::string& content) {
  auto reading = read_model_text(content, "m.toml");
  // ADD_FAILURE records the reader's message and lets the function go on, which a fatal assertion
  // could not do in a function that returns a value. The caller then gets empty texts and its own
  // expectations still run.
  if (const auto* message = std::get_if<std::string>(&reading)) ADD_FAILURE() << *message;
  return std::holds_alternative<ModelTexts>(reading) ? std::get<ModelTexts>(reading) : ModelTexts{};
}

TEST(ModelReader, StringsAndNumbersKeepTheirTextsAsWritten) {
  // Bare numbers must come back as spelled, not as parsed and printed again: 1.50 keeps its last
  // zero, 1e-3 keeps its exponent, and the comment after it is left out.
  const ModelTexts model = read_good(
      "format = 1\n"
      "[population]\n"
      "smax = \"0.95\"\n"
      "n_ini = 40\n"
      "beta_s = 1.50\n"
      "alpha_s = 1e-3 # a comment\n"
      "[catastrophe]\n"
      "catastrophe_p = \"0.1,0.2\"\n"
      "[run]\n"
      "seed = 17\n");
  EXPECT_EQ(model.inputs[index_of("smax")], "0.95");
  EXPECT_EQ(model.inputs[index_of("n_ini")], "40");
  EXPECT_EQ(model.inputs[index_of("beta_s")], "1.50");
  EXPECT_EQ(model.inputs[index_of("alpha_s")], "1e-3");
  EXPECT_EQ(model.inputs[index_of("catastrophe_p")], "0.1,0.2");
  EXPECT_EQ(model.seed, "17");
  // A key the file does not give stays without a value, which differs from an empty text.
  EXPECT_FALSE(model.inputs[index_of("max_age")].has_value());
  // The place is that of the value, not of the key: beta_s is on the fifth line, and the nine
  // characters of "beta_s = " put 1.50 at column 10.
  EXPECT_EQ(model.places[index_of("beta_s")].line, 5);
  EXPECT_EQ(model.places[index_of("beta_s")].column, 10);
}

TEST(ModelReader, ANumberAfterWideCharactersKeepsItsText) {
  // Columns count characters: the number's bytes are found past a two-byte one.
  const ModelTexts model = read_good("[population]\n\"smax\" = 0.90 # é\nbeta_s = \"é\"\n");
  // In TOML a quoted key is the same key as the bare one, so the value lands under smax.
  EXPECT_EQ(model.inputs[index_of("smax")], "0.90");
  EXPECT_EQ(model.inputs[index_of("beta_s")], "é");
}

// An empty text is valid TOML, so neither a format nor a section is required; read_good would
// record a failure if the reader gave a message.
TEST(ModelReader, AnEmptyFileGivesNothing) {
  const ModelTexts model = read_good("");
  for (const auto& text : model.inputs) EXPECT_FALSE(text.has_value());
  EXPECT_FALSE(model.seed.has_value());
}

// The life history's parts in [life_history], and in the sections of their own forces that files
// of format 1 have: both read to the same texts.
TEST(ModelReader, TheLifeHistoryReadsFromItsSectionAndFromTheOlderOnes) {
  // Looks up by option name, as in "sex-ratio", where index_of takes the column name with an
  // underscore. Subtracting the start of kInputs turns the entry's pointer into its position, so
  // the option must be a known one. A missing text becomes "", which fails the comparisons below.
  const auto text_of = [](const ModelTexts& model, const char* option) {
    const InputDescription* input = find_input(option);
    return model.inputs[static_cast<std::size_t>(input - kInputs.data())].value_or("");
  };
  const ModelTexts now = read_good("format = 2\n[life_history]\nsex_ratio = \"0.4\"\nk = \"80\"\n");
  const ModelTexts older =
      read_good("format = 1\n[sex_ratio]\nsex_ratio = \"0.4\"\n[capacity]\nk = \"80\"\n");
  for (const ModelTexts* model : {&now, &older}) {
    EXPECT_EQ(text_of(*model, "sex-ratio"), "0.4");
    EXPECT_EQ(text_of(*model, "k"), "80");
  }
}

struct BadCase {
  const char* name;
  std::string content;
  std::string message;  // the whole message
};

class BadModelFile : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadModelFile, IsToldWithItsPlace) {
  auto reading = read_model_text(GetParam().content, "m.toml");
  // Stops the case when the text was read without an error, since std::get would then throw
  // instead of showing a plain failure.
  ASSERT_TRUE(std::holds_alternative<std::string>(reading));
  EXPECT_EQ(std::get<std::string>(reading), GetParam().message);
}

// The place depends on what is wrong. An unknown or misplaced key is told at the key, column 1; a
// value of the wrong kind at the value, so "smax = true" gives column 8; an unknown section just
// past its bracket, column 2. A key given twice across sections is told at the second value, with
// the line of the first in the text. A near miss such as smaxx gets a suggestion, while zzzzzzzzzz
// gets none.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadModelFile,
    ::testing::Values(
        BadCase{
            "TomlError", "[population]\nsmax = \"0.95\n",
            "m.toml:2:13: Error while parsing string: unescaped control characters other than TAB "
            "(U+0009) are explicitly prohibited"},
        BadCase{"KeyTwice", "[population]\nsmax = \"0.9\"\nsmax = \"0.8\"\n",
                "m.toml:3:8: Error while parsing key-value pair: cannot redefine existing "
                "string 'smax'"},
        BadCase{"UnknownKey", "[population]\nsmaxx = \"0.9\"\n",
                "m.toml:2:1: unknown key \"smaxx\" in [population] (did you mean smax?)"},
        BadCase{"UnknownKeyFarFromAll", "[population]\nzzzzzzzzzz = \"0.9\"\n",
                "m.toml:2:1: unknown key \"zzzzzzzzzz\" in [population]"},
        BadCase{"UnknownSection", "[harvests]\nharvest_years = \"10\"\n",
                "m.toml:1:2: unknown key \"harvests\" (did you mean harvest?)"},
        BadCase{"KeyOfAnotherSection", "[harvest]\nsmax = \"0.9\"\n",
                "m.toml:2:1: smax belongs in [population], not [harvest]"},
        BadCase{"KeyOutsideASection", "smax = \"0.9\"\n",
                "m.toml:1:1: smax belongs in [population]"},
        BadCase{"SectionAsAValue", "run = 3\n", "m.toml:1:1: run needs to be a section, [run]"},
        BadCase{"UnknownRunKey", "[run]\nsead = 3\n",
                "m.toml:2:1: unknown key \"sead\" in [run] (did you mean seed?)"},
        BadCase{"BooleanValue", "[population]\nsmax = true\n",
                "m.toml:2:8: smax needs a text, a string such as \"0.95\" (or a number)"},
        BadCase{"ArrayValue", "[population]\nsmax = [\"0.9\"]\n",
                "m.toml:2:8: smax needs a text, a string such as \"0.95\" (or a number)"},
        BadCase{"NewerFormat", "format = 3\n[population]\n",
                "m.toml:1:10: the model is of format 3, newer than this version reads (2)"},
        BadCase{"FormatNotWhole", "format = \"1\"\n",
                "m.toml:1:10: format needs a whole number of at least 1"},
        BadCase{"KeyOfTheLifeHistory", "[harvest]\nk = \"50\"\n",
                "m.toml:2:1: k belongs in [life_history], not [harvest]"},
        BadCase{"LifeHistoryKeyInBothItsSections",
                "[life_history]\nk = \"50\"\n[capacity]\nk = \"60\"\n",
                "m.toml:4:5: k is given twice, also at line 2"},
        BadCase{"FormatZero", "format = 0\n",
                "m.toml:1:10: format needs a whole number of at least 1"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

// With no text to point into, the message has only the path and the system's reason, without line
// or column.
TEST(ModelReader, AFileThatCannotBeReadIsNamed) {
  auto reading = read_model_file("/nonexistent/m.toml");
  ASSERT_TRUE(std::holds_alternative<std::string>(reading));
  EXPECT_EQ(std::get<std::string>(reading),
            "cannot read /nonexistent/m.toml: No such file or directory");
}

}  // namespace
}  // namespace zentrel
