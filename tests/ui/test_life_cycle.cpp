// Exit, the frame's close button and Abort, while idle and at the batch's pumping points.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QTimer>
#include <filesystem>

#include "tests/ui/window_fixture.h"

namespace zentrel::testing {
namespace {

using ::testing::SizeIs;

class LifeCycleTest : public WindowTest {
 protected:
  // Shows the window, clicks Run once the event loop runs, and runs the loop until the
  // application quits. Returns the loop's result.
  int run_application_with_batch() {
    form.show();
    QTimer::singleShot(0, &form, [this] { click(form.Run_Button); });
    return QApplication::exec();
  }
};

enum class CloseBy { ExitButton, FrameCloseButton };

class CloseDuringBatchTest : public LifeCycleTest, public ::testing::WithParamInterface<CloseBy> {};

TEST_P(CloseDuringBatchTest, BatchRunsToItsEndThenTheApplicationQuits) {
  int runs = 0;
  bool visible_after_close = true;
  QObject::connect(&form, &TZentrel_Form::run_finished, &form, [&](int run) {
    ++runs;
    if (run == 3) {
      if (GetParam() == CloseBy::ExitButton)
        click_at_next_pump(form.Exit_Button);
      else  // what the window frame's close button does
        QMetaObject::invokeMethod(
            &form, [this] { form.close(); }, Qt::QueuedConnection);
    }
    if (run > 3) {
      visible_after_close = visible_after_close && form.isVisible();
      EXPECT_TRUE(form.terminate_requested());
    }
  });
  EXPECT_EQ(run_application_with_batch(), 0);
  EXPECT_EQ(runs, 10);
  EXPECT_TRUE(visible_after_close);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(results(), reference_batch().file);  // all ten runs and the averages
  EXPECT_EQ(form.Memo1->toPlainText().toStdString(), reference_batch().observer.memo);
}

INSTANTIATE_TEST_SUITE_P(ExitAndFrame, CloseDuringBatchTest,
                         ::testing::Values(CloseBy::ExitButton, CloseBy::FrameCloseButton),
                         [](const ::testing::TestParamInfo<CloseBy>& info) {
                           return info.param == CloseBy::ExitButton ? "ExitButton"
                                                                    : "FrameCloseButton";
                         });

TEST_F(LifeCycleTest, ExitWhileIdleEndsTheProgramWithoutTouchingTheResultsFile) {
  form.show();
  QTimer::singleShot(0, &form, [this] { click(form.Exit_Button); });
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_FALSE(form.isVisible());
  EXPECT_FALSE(std::filesystem::exists(results_path()));
}

TEST_F(LifeCycleTest, ExitPressedTwiceDuringABatchChangesNothing) {
  QObject::connect(&form, &TZentrel_Form::run_finished, &form, [&](int run) {
    if (run == 2 || run == 5) click_at_next_pump(form.Exit_Button);
  });
  EXPECT_EQ(run_application_with_batch(), 0);
  EXPECT_THAT(result_lines(), SizeIs(1100));
}

TEST_F(LifeCycleTest, AbortAfterRunThreeOfTenLeavesExactlyThoseRuns) {
  QObject::connect(&form, &TZentrel_Form::run_finished, &form, [this](int run) {
    if (run == 3) click_at_next_pump(form.Abort_Button);
  });
  EXPECT_EXIT(click(form.Run_Button), ::testing::ExitedWithCode(0), "");
  const std::vector<std::string> expected = lines_of(reference_batch().file);
  EXPECT_EQ(result_lines(), std::vector<std::string>(expected.begin(), expected.begin() + 300));
}

TEST_F(LifeCycleTest, AbortAtThePumpInsideTheFirstRunLeavesAnEmptyFile) {
  // A fresh window's first year that ends with an agent is a record: the batch pumps there.
  click_at_next_pump(form.Abort_Button);
  EXPECT_EXIT(click(form.Run_Button), ::testing::ExitedWithCode(0), "");
  EXPECT_TRUE(std::filesystem::exists(results_path()));
  EXPECT_EQ(results(), "");
}

TEST_F(LifeCycleTest, AbortWhileIdleEndsTheProcessWithCodeZero) {
  EXPECT_EXIT(click(form.Abort_Button), ::testing::ExitedWithCode(0), "");
  EXPECT_FALSE(std::filesystem::exists(results_path()));
}

}  // namespace
}  // namespace zentrel::testing
