// The model file's writing: read back, it gives the texts written, whatever bytes they hold.

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "model_file/model_reader.h"
#include "model_file/model_writer.h"
#include "model_file/nearest_name.h"

namespace zentrel {
namespace {

TEST(ModelWriter, EveryEntryUnderItsGroupWithItsMeaning) {
  const std::string text = model_file_text(ModelTexts{}).text;
  EXPECT_NE(text.find("\nformat = 2\n"), std::string::npos);
  EXPECT_NE(text.find("[population]\n# initial population size (animals)\nn_ini = \"30\"\n"),
            std::string::npos);
  EXPECT_NE(text.find("[harvest]\n"), std::string::npos);
  EXPECT_NE(text.find("[run]\n"), std::string::npos);
  EXPECT_EQ(text.find("seed ="), std::string::npos);  // no seed given: the clock's
}

// The parts of a species' life history share one section, and each part's name is no section
// of its own; [run] comes last.
TEST(ModelWriter, TheLifeHistoryIsOneSection) {
  const std::string text = model_file_text(ModelTexts{}).text;
  const std::size_t life = text.find("\n[life_history]\n");
  ASSERT_NE(life, std::string::npos);
  const std::size_t next = text.find("\n[", life + 1);
  for (const char* key : {"sex_ratio =", "k =", "breeding_age_females =", "smax_females =",
                          "litter =", "mating =", "initial_ages ="}) {
    const std::size_t at = text.find(key);
    EXPECT_TRUE(at > life && at < next) << key;
  }
  for (const char* old : {"[sex_ratio]", "[capacity]", "[breeding_age]", "[births]"})
    EXPECT_EQ(text.find(old), std::string::npos) << old;
  EXPECT_EQ(text.rfind("\n["), text.find("\n[run]\n"));
}

TEST(ModelWriter, ReadBackGivesTheTextsWritten) {
  ModelTexts model;
  // Quotes, backslashes, control bytes, a DEL and wide characters, then defaults elsewhere.
  model.inputs[0] = "a\"b\\c\td\x01\x7f é";
  model.inputs[2] = "";
  model.inputs[kInputCount - 1] = "7";
  model.seed = "123";
  const ModelFileText file = model_file_text(model);
  ASSERT_FALSE(file.refusal) << *file.refusal;
  auto reading = read_model_text(file.text, "m.toml");
  ASSERT_TRUE(std::holds_alternative<ModelTexts>(reading)) << std::get<std::string>(reading);
  const ModelTexts& back = std::get<ModelTexts>(reading);
  for (std::size_t i = 0; i < kInputCount; ++i)
    EXPECT_EQ(back.inputs[i], model.inputs[i].value_or(std::string(kInputs[i].default_text)))
        << kInputs[i].column;
  EXPECT_EQ(back.seed, "123");
}

// The horizon shares [run] with the seed: one section, which reads back to both.
TEST(ModelWriter, TheHorizonSitsInTheRunSectionWithTheSeed) {
  ModelTexts model;
  const InputDescription* years = find_input("years");
  ASSERT_NE(years, nullptr);
  model.inputs[static_cast<std::size_t>(years - kInputs.data())] = "250";
  model.seed = "8";
  const std::string text = model_file_text(model).text;
  const std::size_t run = text.find("\n[run]\n");
  ASSERT_NE(run, std::string::npos);
  EXPECT_EQ(text.find("[run]", run + 2), std::string::npos);  // only once
  EXPECT_NE(text.find("years = \"250\"\n", run), std::string::npos);
  EXPECT_NE(text.find("seed = \"8\"\n", run), std::string::npos);
  auto reading = read_model_text(text, "m.toml");
  ASSERT_TRUE(std::holds_alternative<ModelTexts>(reading)) << std::get<std::string>(reading);
  EXPECT_EQ(std::get<ModelTexts>(reading).inputs[static_cast<std::size_t>(years - kInputs.data())],
            "250");
  EXPECT_EQ(std::get<ModelTexts>(reading).seed, "8");
  // A key of [run] neither the seed nor an input is refused with the nearest name.
  auto wrong = read_model_text("format = 1\n[run]\nyear = \"20\"\n", "w.toml");
  ASSERT_TRUE(std::holds_alternative<std::string>(wrong));
  EXPECT_EQ(std::get<std::string>(wrong),
            "w.toml:3:1: unknown key \"year\" in [run] (did you mean years?)");
}

TEST(ModelWriter, RefusesATextThatIsNotUtf8) {
  ModelTexts model;
  model.inputs[1] = "0.9\xff";
  const ModelFileText file = model_file_text(model);
  ASSERT_TRUE(file.refusal);
  EXPECT_EQ(*file.refusal, "the text of " + std::string(kInputs[1].column) +
                               " is not UTF-8, which a model file cannot hold");
}

struct DistanceCase {
  const char* a;
  const char* b;
  std::size_t distance;
};

TEST(NearestName, EditDistancesKnownByHand) {
  for (const DistanceCase& c :
       {DistanceCase{"", "", 0}, DistanceCase{"", "abc", 3}, DistanceCase{"kitten", "sitting", 3},
        DistanceCase{"smax", "smaxx", 1}, DistanceCase{"seed", "sead", 1},
        DistanceCase{"flaw", "lawn", 2}})
    EXPECT_EQ(edit_distance(c.a, c.b), c.distance) << c.a << " " << c.b;
}

TEST(NearestName, TheNearestWithinHalfTheLength) {
  const std::vector<std::string> known{"harvest", "supplement", "variation"};
  EXPECT_EQ(nearest_name("harvset", known), "harvest");
  EXPECT_EQ(nearest_name("suplement", known), "supplement");
  EXPECT_EQ(nearest_name("zzzz", known), "");
}

}  // namespace
}  // namespace zentrel
