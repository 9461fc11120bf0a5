// A model file read into what a batch takes: the nine texts (the defaults where the file is
// silent), the forces' settings and the seed, each refusal at its place in the file.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>

#include "model_file/model_reader.h"
#include "model_file/model_settings.h"

namespace zentrel {
namespace {

using ::testing::StartsWith;

// Runs the two stages a model file goes through: its text is read into ModelTexts, then those
// become ModelSettings. A refusal from either stage comes back as the same string alternative, so
// a test need not know which stage refused. The name "m.toml" goes to both because a refusal may
// open with it.
std::variant<ModelSettings, std::string> settings_of(const std::string& content) {
  auto reading = read_model_text(content, "m.toml");
  if (const auto* message = std::get_if<std::string>(&reading)) return *message;
  return model_settings(std::get<ModelTexts>(reading), "m.toml");
}

// Records a failure without stopping the test, then hands back a default ModelSettings. Calling
// std::get on a refusal would throw instead and hide the refusal's own text.
ModelSettings good(const std::string& content) {
  auto settings = settings_of(content);
  if (const auto* message = std::get_if<std::string>(&settings)) ADD_FAILURE() << *message;
  return std::holds_alternative<ModelSettings>(settings) ? std::get<ModelSettings>(settings)
                                                         : ModelSettings{};
}

// The converse of good: content that opens is the failure, and the empty string returned then
// matches no expected message.
std::string refusal(const std::string& content) {
  auto settings = settings_of(content);
  if (const auto* message = std::get_if<std::string>(&settings)) return *message;
  ADD_FAILURE() << "opened: " << content;
  return {};
}

TEST(ModelSettings, TheFilesValuesAndTheDefaultsWhereItIsSilent) {
  const ModelSettings model = good(
      "format = 1\n"
      "[population]\n"
      "n_ini = \"12\"\n"
      "smax = 0.90\n"
      "n_sim = 3\n"
      "[variation]\n"
      "ev_smax = \"0.02\"\n"
      "[harvest]\n"
      "harvest_years = \"5-20/5\"\n"
      "harvest_females = \"2\"\n"
      "[run]\n"
      "seed = 41\n");
  // Starting from the defaults and replacing three entries makes the one comparison below also
  // prove that the other texts were left alone.
  ParameterTexts expected = initial_parameter_texts();
  expected[Parameter::N_INI] = "12";
  expected[Parameter::SURV_PROB] = "0.90";  // as written, not as a double prints
  expected[Parameter::N_SIM] = "3";
  EXPECT_EQ(model.texts, expected);
  EXPECT_EQ(model.scenario.ev_smax, 0.02);
  EXPECT_EQ(model.scenario.harvest_females, 2);
  EXPECT_EQ(model.scenario.harvest_males, 0);
  // "5-20/5" means 5, 10, 15 and 20. The loop runs on to 25, a multiple of 5 beyond the range's
  // end, to show that the step does not carry past 20.
  for (int year = 1; year <= 25; ++year)
    EXPECT_EQ(model.scenario.harvest_years.contains(year), year % 5 == 0 && year <= 20) << year;
  EXPECT_EQ(model.scenario.catastrophe_p, 0.0);
  EXPECT_EQ(model.seed, 41u);
}

TEST(ModelSettings, AFileOfNothingIsTheWindowAtStartUp) {
  const ModelSettings model = good("format = 1\n");
  EXPECT_EQ(model.texts, initial_parameter_texts());
  EXPECT_TRUE(model.scenario.is_off());
  EXPECT_FALSE(model.seed.has_value());
}

struct SeedCase {
  const char* name;
  std::string value;  // as written after "seed = "
  // Empty when the value must be refused; this alone picks the branch the test takes.
  std::optional<uint32_t> seed;
  // Differs from value by the TOML quotes: "\"+1\"" in the file is quoted back as +1, while the
  // bare -1 stays as it is. Accepted cases leave it empty.
  std::string shown;  // the text the refusal quotes
};

class SeedOfTheFile : public ::testing::TestWithParam<SeedCase> {};

TEST_P(SeedOfTheFile, IsAThirtyTwoBitWholeNumberInPlainDigits) {
  const SeedCase& c = GetParam();
  const std::string content = "[run]\nseed = " + c.value + "\n";
  if (c.seed) {
    EXPECT_EQ(good(content).seed, c.seed);
  } else {
    EXPECT_EQ(
        refusal(content),
        "m.toml:2:8: --seed needs a whole number from 0 to 4294967295, not \"" + c.shown + "\"");
  }
}

// The bounds are tried on both sides: 4294967295 is the largest 32-bit value and 4294967296 the
// first refused. The 23-digit case would overflow 64 bits too, so a parser that wraps round would
// be caught. Each name becomes part of a test's name, so it must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, SeedOfTheFile,
    ::testing::Values(
        SeedCase{"Zero", "\"0\"", 0u, ""}, SeedCase{"Largest", "\"4294967295\"", 4294967295u, ""},
        SeedCase{"TomlInteger", "17", 17u, ""}, SeedCase{"LeadingZeros", "\"007\"", 7u, ""},
        SeedCase{"OneTooLarge", "\"4294967296\"", std::nullopt, "4294967296"},
        SeedCase{"FarTooLarge", "\"99999999999999999999999\"", std::nullopt,
                 "99999999999999999999999"},
        SeedCase{"Negative", "-1", std::nullopt, "-1"},
        SeedCase{"Signed", "\"+1\"", std::nullopt, "+1"},
        SeedCase{"Exponent", "\"1e3\"", std::nullopt, "1e3"},
        SeedCase{"Blank", "\" 1\"", std::nullopt, " 1"},
        SeedCase{"Empty", "\"\"", std::nullopt, ""}, SeedCase{"Word", "\"x\"", std::nullopt, "x"}),
    [](const ::testing::TestParamInfo<SeedCase>& info) { return std::string(info.param.name); });

TEST(ModelSettings, AForcesValueOutOfRangeIsRefusedAtItsPlaceWithItsOptionsWords) {
  EXPECT_THAT(refusal("[catastrophe]\ncatastrophe_p = \"2\"\n"),
              StartsWith("m.toml:2:17: --catastrophe-p"));
  EXPECT_THAT(refusal("\n[harvest]\n  harvest_females = \"-1\"\n"),
              StartsWith("m.toml:3:21: --harvest-females cannot be negative"));
  // The force comes before the seed in the file's reading, wherever they stand in it.
  EXPECT_THAT(refusal("[run]\nseed = \"x\"\n[catastrophe]\ncatastrophe_p = \"2\"\n"),
              StartsWith("m.toml:4:17: --catastrophe-p"));
}

TEST(ModelSettings, AParametersTextTheBatchCannotReadIsRefusedAsTheCommandsRefuseIt) {
  // Unlike the forces' refusals, these carry no file name or place; the whole message is compared,
  // so a prefix added to it would fail here.
  EXPECT_EQ(refusal("[population]\nsmax = \"abc\"\n"), "--smax \"abc\": not a number");
  EXPECT_EQ(refusal("[population]\nsmax = \"0,95\"\n"),
            "--smax \"0,95\": a decimal comma? write 0.95");
}

// A year's Smax is a Beta with mean Smax: its standard deviation lies below sqrt(m (1 - m)),
// 0.2179 for the default 0.95 and 0.3 for 0.9.
TEST(ModelSettings, AVariationTheMeanDoesNotAllowIsRefused) {
  // With smax left out, the default mean 0.95 sets the limit, so 0.21 passes and 0.22 does not.
  // The second pair writes smax as 0.9: 0.29 passes there though it would exceed the default's
  // limit, which shows that the file's own mean is used.
  EXPECT_EQ(good("[variation]\nev_smax = \"0.21\"\n").scenario.ev_smax, 0.21);
  EXPECT_THAT(refusal("[variation]\nev_smax = \"0.22\"\n"), StartsWith("--ev-smax"));
  EXPECT_EQ(
      good("[population]\nsmax = \"0.9\"\n[variation]\nev_smax = \"0.29\"\n").scenario.ev_smax,
      0.29);
  EXPECT_THAT(refusal("[population]\nsmax = \"0.9\"\n[variation]\nev_smax = \"0.31\"\n"),
              StartsWith("--ev-smax"));
}

TEST(ModelSettings, AFileThatCannotBeReadIsNamed) {
  // Goes through the path-taking entry point rather than settings_of, since only opening a real
  // path can fail this way. The end of the expected message is the system's wording for a missing
  // file.
  auto settings = read_model_settings("/no/such/folder/m.zentrel.toml");
  ASSERT_TRUE(std::holds_alternative<std::string>(settings));
  EXPECT_EQ(std::get<std::string>(settings),
            "cannot read /no/such/folder/m.zentrel.toml: No such file or directory");
}

}  // namespace
}  // namespace zentrel
