// Errors that end a batch started from the window: the error box, its answers, and the window
// afterwards.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineSeries>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <cfenv>
#include <filesystem>
#include <optional>

#include "tests/ui/window_fixture.h"
#include "ui/error_box.h"
#include "ui/error_report.h"

namespace zentrel::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::SizeIs;

// Starts with the full stop that ends the error message, since the two are joined directly. The
// line ends are CR LF and are compared exactly.
constexpr const char* kAdvice =
    ".\r\n\r\nPress OK to ignore and risk data corruption.\r\nPress Cancel to kill the program.";

// What a box that was about to be shown held.
struct ShownBox {
  QString caption;
  QString text;
  QMessageBox::Icon icon;
  QStringList buttons;
  // This and the next field stay empty when the box has no such button.
  QString default_button;
  QString escape_button;
};

// Copies the texts out, because the tests look at them after the box has been answered.
ShownBox describe(QMessageBox& box) {
  ShownBox shown{box.windowTitle(), box.text(), box.icon(), {}, {}, {}};
  for (QAbstractButton* button : box.buttons()) shown.buttons << button->text();
  if (box.defaultButton()) shown.default_button = box.defaultButton()->text();
  if (box.escapeButton()) shown.escape_button = box.escapeButton()->text();
  return shown;
}

class ErrorReportTest : public WindowTest {
 protected:
  // Answers the next box with `answer` and keeps what it showed.
  void answer_next_box(ErrorBox::Answer answer) {
    ErrorBox::set_next_responder([this, answer](QMessageBox& box) {
      shown.push_back(describe(box));
      return answer;
    });
  }
  // The responder is static state and captures this fixture. Clearing it keeps an unused one from
  // being called in a later test, after `shown` is gone.
  ~ErrorReportTest() override { ErrorBox::set_next_responder(nullptr); }

  std::vector<ShownBox> shown;
};

struct ErrorCase {
  const char* name;
  // Takes the fixture, so that a case can change the form, the settings or the temporary folder
  // before the batch starts.
  std::function<void(ErrorReportTest&)> arrange;
  const char* message;
  // A negative number means that the file is not read back.
  int lines_written;  // results lines that reached the file before the error
};

class ErrorCaseTest : public ErrorReportTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ErrorCaseTest, BoxShowsTheMessageAndOkLeavesAWorkingWindow) {
  GetParam().arrange(*this);
  answer_next_box(ErrorBox::Answer::Ok);
  click(form.Run_Button);
  // Must stop the test on failure, as the lines below index the first entry.
  ASSERT_THAT(shown, SizeIs(1));
  EXPECT_EQ(shown[0].text.toStdString(), std::string(GetParam().message) + kAdvice);
  EXPECT_EQ(shown[0].caption, "gui_test_error_report");
  EXPECT_EQ(shown[0].caption, application_title());
  EXPECT_EQ(shown[0].icon, QMessageBox::Critical);
  EXPECT_EQ(shown[0].buttons, (QStringList{"&OK", "Cancel"}));
  EXPECT_EQ(shown[0].default_button, "&OK");
  EXPECT_EQ(shown[0].escape_button, "Cancel");
  if (GetParam().lines_written >= 0) {
    EXPECT_THAT(lines_of(read_file(form.batch_settings.file_name)),
                SizeIs(GetParam().lines_written));
  }

  // The floating-point state is clean again, and the window runs a normal batch.
  EXPECT_EQ(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), 0);
  EXPECT_TRUE(form.Run_Button->isEnabled());
  EXPECT_FALSE(form.batch_running());
  TZentrel_Form fresh;  // the texts the window started with
  // The cases change Edit2 and Edit8, and both are restored here. A new case that changes a box
  // missing from this list has to add it, or the second batch won't match the reference.
  for (auto [box, initial] : {std::pair{form.Edit1, fresh.Edit1},
                              {form.Edit2, fresh.Edit2},
                              {form.Edit4, fresh.Edit4},
                              {form.Edit8, fresh.Edit8},
                              {form.Edit9, fresh.Edit9}})
    box->setText(initial->text());
  form.batch_settings.file_name = results_path();
  click(form.Run_Button);
  // Still the one box from before: the second batch reported no error.
  EXPECT_THAT(shown, SizeIs(1));
  EXPECT_EQ(results(), reference_batch().file);
}

// Each case fails at a different stage. /dev/full can be opened but refuses writes for lack of
// space. With "-1" in Edit8 the results file already exists but is empty, hence 0 lines. 1e5000 is
// above the long double limit of about 1.2e4932, so reading the parameter overflows.
const ErrorCase kErrorCases[] = {
    {"ResultsFolderMissing",
     [](ErrorReportTest& t) { t.form.batch_settings.file_name = t.dir.file("missing/output.txt"); },
     "File not found", -1},
    {"ResultsFileIsAFolder",
     [](ErrorReportTest& t) {
       std::filesystem::create_directory(t.dir.file("folder"));
       t.form.batch_settings.file_name = t.dir.file("folder");
     },
     "Access denied", -1},
    {"DiskFullWhileRunOneIsWritten",
     [](ErrorReportTest& t) { t.form.batch_settings.file_name = "/dev/full"; }, "Disk Full", -1},
    {"DenominatorZeroInTheReproductionCurve",
     [](ErrorReportTest& t) { t.set_text(t.form.Edit8, "-1"); }, "Division by zero", 0},
    {"ParameterTooLarge", [](ErrorReportTest& t) { t.set_text(t.form.Edit2, "1e5000"); },
     "Floating point overflow", -1},
};

INSTANTIATE_TEST_SUITE_P(Errors, ErrorCaseTest, ::testing::ValuesIn(kErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The failing batch has already emptied the second chart, but the memo and the first chart still
// hold the first batch's results.
TEST_F(ErrorReportTest, ErrorInTheRatesLeavesWhatWasHandedOutBeforeIt) {
  click(form.Run_Button);  // a first batch fills both charts and the memo
  const QString memo = form.Memo1->toPlainText();
  const int current_points = form.Chart1LineSeries1->count();
  set_text(form.Edit8, "-1");
  answer_next_box(ErrorBox::Answer::Ok);
  click(form.Run_Button);
  EXPECT_THAT(shown, SizeIs(1));
  EXPECT_EQ(form.Chart2LineSeries1->count(), 0);  // failed at N = 1
  EXPECT_EQ(form.Chart2LineSeries2->count(), 0);
  EXPECT_EQ(form.Memo1->toPlainText(), memo);
  EXPECT_EQ(form.Chart1LineSeries1->count(), current_points);
}

TEST_F(ErrorReportTest, ErrorInsideARunKeepsItsLivePoints) {
  // A negative BetaS fails once the population has died out: the year after the last agent died.
  set_text(form.Edit1, "5");
  set_text(form.Edit3, "0.2");
  set_text(form.Edit7, "-1");
  set_text(form.Edit5, "1");
  answer_next_box(ErrorBox::Answer::Ok);
  click(form.Run_Button);
  ASSERT_THAT(shown, SizeIs(1));
  const QList<QPointF> live = form.Chart1LineSeries1->points();
  // Guards the call to back() below, which needs at least one point.
  ASSERT_FALSE(live.isEmpty());
  // The x values count the years from 1 without a gap. The population is above zero in every year
  // but the last, so the error came right after the first year with nobody left.
  for (qsizetype i = 0; i < live.size(); ++i) {
    EXPECT_EQ(live[i].x(), i + 1);
    if (i + 1 < live.size()) {
      EXPECT_GT(live[i].y(), 0);
    }
  }
  EXPECT_EQ(live.back().y(), 0);
  EXPECT_EQ(form.Chart1LineSeries2->count(), 0);
  // The text the memo started with: the run ended before writing to it.
  EXPECT_EQ(form.Memo1->toPlainText(), "Memo1");
  EXPECT_EQ(results(), "");  // truncated, and no run reached its lines
}

TEST_F(ErrorReportTest, RealBoxIsModalAndItsOkButtonReturnsToTheWindow) {
  form.show();
  set_text(form.Edit8, "-1");
  // Stays empty if the timer finds no box, because the assertion inside the lambda leaves just the
  // lambda.
  std::optional<ShownBox> seen;
  // Queued before the click, since the click doesn't return until the box is answered. The timer
  // has to fire in the box's own event loop.
  QTimer::singleShot(0, &form, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    seen = describe(*box);
    box->defaultButton()->click();
  });
  click(form.Run_Button);
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(seen->text.toStdString(), std::string("Division by zero") + kAdvice);
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(form.Run_Button->isEnabled());
}

// The exit happens in a forked child, which inherits the form and the prepared answer, so the test
// program itself goes on.
TEST_F(ErrorReportTest, CancelEndsTheProcessWithCodeZero) {
  set_text(form.Edit8, "-1");
  ErrorBox::set_next_answer(ErrorBox::Answer::Cancel);
  EXPECT_EXIT(click(form.Run_Button), ::testing::ExitedWithCode(0), "");
}

// Nobody presses a button here: closing the box has to act as its escape button, Cancel.
TEST_F(ErrorReportTest, ClosingTheRealBoxCountsAsCancel) {
  form.show();
  set_text(form.Edit8, "-1");
  EXPECT_EXIT(
      {
        QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
        click(form.Run_Button);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(ErrorReportTest, SecondErrorWhileTheBoxIsOpenEndsTheProcessWithoutASecondBox) {
  set_text(form.Edit8, "-1");
  // Both messages contain "box", and the final matcher refuses that word in the child's error
  // output. It therefore catches a second box as well as a return from the nested click. The inner
  // responder is set while the first box is open, so it would answer the second one.
  ErrorBox::set_next_responder([this](QMessageBox&) {
    ErrorBox::set_next_responder([](QMessageBox&) {
      std::fprintf(stderr, "second box shown\n");
      return ErrorBox::Answer::Ok;
    });
    click(form.Run_Button);  // fails again while the first report is open
    std::fprintf(stderr, "first box answered\n");
    return ErrorBox::Answer::Ok;
  });
  EXPECT_EXIT(click(form.Run_Button), ::testing::ExitedWithCode(0), Not(HasSubstr("box")));
}

// Run 1 ends, its results file is removed and Exit is clicked while the batch still runs. Run 2
// then fails on the missing file with the window already closed, and the event loop must still end
// with code 0.
TEST_F(ErrorReportTest, AfterExitDuringABatchAnErrorShowsNoBoxAndTheProgramEnds) {
  ErrorBox::set_next_responder([](QMessageBox&) {
    ADD_FAILURE() << "no box may be shown once the window was closed";
    return ErrorBox::Answer::Ok;
  });
  QObject::connect(&form, &TZentrel_Form::run_finished, &form, [this](int run) {
    // Acts after the first run alone, so the file is removed and Exit clicked once.
    if (run != 1) return;
    std::filesystem::remove(results_path());  // run 2 cannot reopen it: "File not found"
    click_at_next_pump(form.Exit_Button);
  });
  int runs = 0;
  QObject::connect(&form, &TZentrel_Form::run_finished, &form, [&](int) { ++runs; });
  form.show();
  // Queued so that the batch starts inside exec(), which is what Exit has to end.
  QTimer::singleShot(0, &form, [this] { click(form.Run_Button); });
  EXPECT_EQ(QApplication::exec(), 0);
  // One finished run shows that run 2 stopped at the error instead of completing.
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(form.isVisible());
}

}  // namespace
}  // namespace zentrel::testing
