// A model file opened in the window: its nine in the boxes, its forces and seed in the batch,
// which writes what zentrel-batch writes of the same file, its name and forces in the title.

#include <gtest/gtest.h>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <algorithm>
#include <filesystem>
#include <vector>

#include "tests/ui/model_fixture.h"
#include "ui/chart_adapter.h"

namespace zentrel::testing {
namespace {

#ifndef ZENTREL_BATCH_EXE
#define ZENTREL_BATCH_EXE ""
#endif

class WindowModel : public WindowModelTest {
 protected:
  WindowModel() : WindowModelTest(ZENTREL_BATCH_EXE) {}
};

TEST_F(WindowModel, TheBoxesShowTheFilesNineAndTheTitleItsForces) {
  ASSERT_TRUE(form.open_model_file(write("two.zentrel.toml", kTwoForces)));
  ParameterTexts expected = initial_parameter_texts();
  expected[Parameter::N_INI] = "12";
  expected[Parameter::SURV_PROB] = "0.90";
  expected[Parameter::N_SIM] = "3";
  EXPECT_EQ(box_texts(), expected);
  EXPECT_EQ(form.windowTitle(), "Zentrel - two.zentrel.toml - environmental variation, harvest");
  EXPECT_TRUE(shown.empty());
  EXPECT_FALSE(std::filesystem::exists(results_path()));  // opened, not run
}

TEST_F(WindowModel, ARunWritesWhatTheCommandWritesOfTheFileWithItsSeed) {
  const std::string model = write("two.zentrel.toml", kTwoForces);
  ASSERT_TRUE(form.open_model_file(model));
  click(form.Run_Button);
  const std::string written = results();
  EXPECT_EQ(written, batch_file({"--model", model}));
  // Neither the window's clock nor the model without its forces.
  EXPECT_NE(written, batch_file({"--model", model, "--seed", std::to_string(kClockReading)}));
  EXPECT_NE(written,
            batch_file({"--n-ini", "12", "--smax", "0.90", "--n-sim", "3", "--seed", "41"}));
}

TEST_F(WindowModel, AFileWithoutASeedRunsFromTheWindowsClock) {
  std::string content = kTwoForces;
  content.erase(content.find("[run]"));
  const std::string model = write("clock.zentrel.toml", content);
  ASSERT_TRUE(form.open_model_file(model));
  click(form.Run_Button);
  EXPECT_EQ(results(), batch_file({"--model", model, "--seed", std::to_string(kClockReading)}));
}

TEST_F(WindowModel, AnEditedBoxKeepsTheFilesForcesAndSeed) {
  const std::string model = write("two.zentrel.toml", kTwoForces);
  ASSERT_TRUE(form.open_model_file(model));
  set_text(box(Parameter::N_SIM), "2");
  set_text(box(Parameter::N_INI), "20");
  click(form.Run_Button);
  EXPECT_EQ(results(), batch_file({"--model", model, "--n-sim", "2", "--n-ini", "20"}));
  EXPECT_EQ(form.windowTitle(), "Zentrel - two.zentrel.toml - environmental variation, harvest");
}

// A model's horizon: the runs last its years, and the population chart spans them, back to the
// window's 100 years with a file that gives none.
TEST_F(WindowModel, AModelsYearsAreTheRunsAndTheChartsSpan) {
  std::string content = kTwoForces;
  content += "years = \"150\"\n";
  const std::string model = write("long.zentrel.toml", content);
  ASSERT_TRUE(form.open_model_file(model));
  EXPECT_EQ(form.population_chart().view_range().x.high, 150.0);
  click(form.Run_Button);
  EXPECT_EQ(results(), batch_file({"--model", model}));
  ASSERT_TRUE(form.open_model_file(write("plain.zentrel.toml", "[population]\nn_sim = \"2\"\n")));
  EXPECT_EQ(form.population_chart().view_range().x.high, 100.0);
}

TEST_F(WindowModel, ASecondFileReplacesTheFirstsForcesAndSeed) {
  ASSERT_TRUE(form.open_model_file(write("two.zentrel.toml", kTwoForces)));
  const std::string plain = write("plain.zentrel.toml", "[population]\nn_sim = \"2\"\n");
  ASSERT_TRUE(form.open_model_file(plain));
  EXPECT_EQ(form.windowTitle(), "Zentrel - plain.zentrel.toml");
  click(form.Run_Button);
  // No force, and the window's clock again: the core's batch of the nine.
  ParameterTexts texts = initial_parameter_texts();
  texts[Parameter::N_SIM] = "2";
  EXPECT_EQ(results(), reference_batch(texts).file);
}

TEST_F(WindowModel, TheExampleModelOpensAsTheCommandReadsIt) {
  const std::string model = ZENTREL_TEST_DATA "/../../packaging/examples/harvested.zentrel.toml";
  ASSERT_TRUE(form.open_model_file(model));
  // Its sex ratio is the model's own one half, which changes nothing.
  EXPECT_EQ(form.windowTitle(), "Zentrel - harvested.zentrel.toml - harvest, a carrying capacity");
  EXPECT_EQ(box(Parameter::N_INI)->text(), "100");
  EXPECT_EQ(box(Parameter::N_SIM)->text(), "200");
  EXPECT_EQ(box(Parameter::MAX_AGE)->text(), "15");
  set_text(box(Parameter::N_SIM), "4");
  click(form.Run_Button);
  EXPECT_EQ(results(), batch_file({"--model", model, "--n-sim", "4"}));
}

// Sends a drag of `path` onto the window and, when the window takes it, its drop.
bool drop_file(QWidget& window, const std::string& path) {
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
  const QPoint middle = window.rect().center();
  QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&window, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&window, &drop);
  QCoreApplication::processEvents();  // the window opens the file once the drop is over
  return drop.isAccepted();
}

TEST_F(WindowModel, ADroppedFileOpens) {
  const std::string model = write("two.zentrel.toml", kTwoForces);
  ASSERT_TRUE(drop_file(form, model));
  EXPECT_EQ(form.windowTitle(), "Zentrel - two.zentrel.toml - environmental variation, harvest");
  EXPECT_EQ(box(Parameter::N_SIM)->text(), "3");
  click(form.Run_Button);
  EXPECT_EQ(results(), batch_file({"--model", model}));
}

TEST_F(WindowModel, AFileIsNotTakenWhileABatchRuns) {
  const std::string model = write("two.zentrel.toml", kTwoForces);
  std::vector<bool> taken;
  QObject::connect(&form, &TZentrel_Form::run_finished, &form,
                   [&](int) { taken.push_back(drop_file(form, model)); });
  click(form.Run_Button);
  ASSERT_EQ(taken.size(), 10u);  // the window's ten runs
  EXPECT_EQ(std::count(taken.begin(), taken.end(), true), 0);
  EXPECT_EQ(form.windowTitle(), "Zentrel");
  EXPECT_EQ(results(), reference_batch().file);
}

TEST_F(WindowModel, ADropOfNoFileIsNotTaken) {
  QMimeData data;
  data.setText("n_sim = 3");
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&form, &enter);
  EXPECT_FALSE(enter.isAccepted());
  EXPECT_EQ(form.windowTitle(), "Zentrel");
}

TEST_F(WindowModel, ADroppedBadFileIsToldAndChangesNothing) {
  ASSERT_TRUE(drop_file(form, write("bad.zentrel.toml", "format = 9\n")));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], dir.file("bad.zentrel.toml") +
                          ":1:10: the model is of format 9, newer than this version reads (2).");
  EXPECT_EQ(form.windowTitle(), "Zentrel");
  EXPECT_EQ(box_texts(), initial_parameter_texts());
}

}  // namespace
}  // namespace zentrel::testing
