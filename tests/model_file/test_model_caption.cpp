// The window's title with a model open: the file and the words of the forces that act, in the
// order of the year.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model_file/model_caption.h"

namespace zentrel {
namespace {

// Each case starts from default settings, lets its own function change a few fields, and compares
// the complete title with the one model_caption builds. Comparing the complete string checks the
// separators, the wording and the order at once. The cases pair settings that add words with
// settings that are present but change nothing, for which the title ends at the file name.
struct CaptionCase {
  const char* name;
  std::function<void(ScenarioSettings&)> arrange;
  std::string title;
};

class ModelCaption : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(ModelCaption, NamesTheFileAndTheForcesThatAct) {
  ScenarioSettings settings;
  GetParam().arrange(settings);
  EXPECT_EQ(model_caption("Zentrel", "m.zentrel.toml", settings), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModelCaption,
    ::testing::Values(CaptionCase{"NoForce", [](ScenarioSettings&) {}, "Zentrel - m.zentrel.toml"},
                      // A factor without catastrophes changes no year.
                      CaptionCase{"IdleFactor", [](ScenarioSettings& s) { s.catastrophe_s = 0.5; },
                                  "Zentrel - m.zentrel.toml"},
                      CaptionCase{"OneForce", [](ScenarioSettings& s) { s.capacity = 150; },
                                  "Zentrel - m.zentrel.toml - a carrying capacity"},
                      CaptionCase{"TwoForcesInTheOrderOfTheYear",
                                  [](ScenarioSettings& s) {
                                    // Harvest is set first here, yet the title names environmental
                                    // variation first, so the order cannot come from the order of
                                    // assignment. Harvest appears because it has both a year and a
                                    // count; the next case keeps the year alone and expects no
                                    // words.
                                    s.harvest_years.add(10);
                                    s.harvest_males = 4;
                                    s.ev_rmax = 0.05;
                                  },
                                  "Zentrel - m.zentrel.toml - environmental variation, harvest"},
                      CaptionCase{"HarvestYearsWithoutCounts",
                                  [](ScenarioSettings& s) { s.harvest_years.add(10); },
                                  "Zentrel - m.zentrel.toml"},
                      CaptionCase{
                          "LifeHistory",
                          [](ScenarioSettings& s) {
                            // A breeding age changed for one sex is enough for the title to say
                            // breeding ages.
                            s.sex_ratio = 0.6;
                            s.breeding_age_males = 7;
                          },
                          "Zentrel - m.zentrel.toml - a sex ratio at birth, breeding ages"}),
    [](const ::testing::TestParamInfo<CaptionCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentrel
