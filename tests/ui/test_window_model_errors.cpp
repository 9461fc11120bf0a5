// A model file the window cannot open: the error box says what zentrel-batch says of it, and the
// window stays as it was, nothing run.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "tests/ui/model_fixture.h"
#include "text/printable_text.h"

namespace zentrel::testing {
namespace {

#ifndef ZENTREL_BATCH_EXE
#define ZENTREL_BATCH_EXE ""
#endif

struct BadFile {
  const char* name;
  std::optional<std::string> content;  // none: no such file
};

class BadModelFile : public WindowModelTest, public ::testing::WithParamInterface<BadFile> {
 protected:
  BadModelFile() : WindowModelTest(ZENTREL_BATCH_EXE) {}
};

TEST_P(BadModelFile, IsToldAsTheCommandTellsItAndChangesNothing) {
  const std::string good = write("good.zentrel.toml", kTwoForces);
  ASSERT_TRUE(form.open_model_file(good));
  const ParameterTexts boxes = box_texts();
  const QString title = form.windowTitle();
  const std::string bad = dir.file("bad.zentrel.toml");
  if (GetParam().content) write("bad.zentrel.toml", *GetParam().content);

  EXPECT_FALSE(form.open_model_file(bad));
  ASSERT_EQ(shown.size(), 1u);
  // The command shows the message on a terminal, with its control bytes as escapes.
  EXPECT_EQ(printable_text(shown[0]), batch_refusal(bad) + ".");
  EXPECT_EQ(box_texts(), boxes);
  EXPECT_EQ(form.windowTitle(), title);
  EXPECT_FALSE(std::filesystem::exists(results_path()));
  // The batches keep the forces and the seed of the file open before.
  click(form.Run_Button);
  EXPECT_EQ(results(), batch_file({"--model", good}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadModelFile,
    ::testing::Values(BadFile{"TomlError", "[population\n"},
                      BadFile{"KeyTwice", "[run]\nseed = 1\nseed = 2\n"},
                      BadFile{"UnknownKey", "[variation]\nev_smx = \"0.1\"\n"},
                      BadFile{"UnknownSection", "[harvests]\nharvest_males = \"2\"\n"},
                      BadFile{"KeyInAnotherSection", "[population]\nharvest_males = \"2\"\n"},
                      BadFile{"ForceOutOfRange", "[catastrophe]\ncatastrophe_p = \"2\"\n"},
                      BadFile{"SeedOutOfRange", "[run]\nseed = 4294967296\n"},
                      BadFile{"NewerFormat", "format = 9\n"},
                      BadFile{"UnreadableParameter", "[population]\nsmax = \"0,9\"\n"},
                      BadFile{"VariationTooLargeForItsMean", "[variation]\nev_smax = \"0.3\"\n"},
                      BadFile{"NoSuchFile", std::nullopt}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentrel::testing
