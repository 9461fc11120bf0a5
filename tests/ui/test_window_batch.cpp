// A batch started from the window: the boxes it reads, the file it writes, and what the charts
// and the extinction display show afterwards.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QProcess>
#include <QValueAxis>
#include <algorithm>
#include <cfenv>
#include <cmath>
#include <map>

#include "tests/support/initial_parameters.h"
#include "tests/ui/window_fixture.h"
#include "text/decimal_separator.h"
#include "text/number_text.h"
#include "ui/chart_adapter.h"
#include "ui/error_box.h"

namespace zentrel::testing {
namespace {

using ::testing::SizeIs;

// Starts batches by clicking Run on a form whose boxes may have been changed, then compares what
// the batch left behind: the results file, the series, the memo, the view ranges and the stored
// maximum. Expected values come from a reference batch run without the window, from a golden file,
// or from the written lines themselves. A click returns when the batch is over, so checks after it
// see the finished state; checks during the batch hook into the run_finished signal or override
// pump_events().
std::vector<ChartPoint> points_of(const QLineSeries* series) {
  std::vector<ChartPoint> points;
  for (const QPointF& p : series->points()) points.push_back({p.x(), p.y()});
  return points;
}

// Compares the coordinates exactly, without a tolerance, because both sides are expected to come
// from the same calculation. The sizes are compared first, which keeps the index valid in both
// lists.
MATCHER_P(SamePoints, expected, "") {
  if (arg.size() != expected.size()) return false;
  for (std::size_t i = 0; i < arg.size(); ++i)
    if (arg[i].x != expected[i].x || arg[i].y != expected[i].y) return false;
  return true;
}

// Returns minus infinity when all the series are empty, so a caller that may pass empty series has
// to handle that case itself, as the pump test does.
double largest_y(std::initializer_list<const QLineSeries*> series) {
  double largest = -INFINITY;
  for (const QLineSeries* s : series)
    for (const QPointF& p : s->points()) largest = std::max(largest, p.y());
  return largest;
}

// Sizes at the end of year 100 of each run in a results file, by run.
std::map<int, int> final_sizes(const std::vector<std::string>& lines) {
  std::map<int, int> sizes;
  for (const std::string& line : lines) {
    int run = 0, year = 0, size = 0;
    // The closing lines begin with "avg", so sscanf converts nothing, returns 0 and they are
    // skipped. A line "1 100 7" sets the size of run 1 to 7.
    if (std::sscanf(line.c_str(), "%d %d %d", &run, &year, &size) == 3 && year == 100)
      sizes[run] = size;
  }
  return sizes;
}

using WindowBatchTest = WindowTest;

TEST_F(WindowBatchTest, InitialTextsWriteTheSameFileAsTheCoreAndTheCommandLine) {
  click(form.Run_Button);
  const std::string written = results();
  EXPECT_EQ(written, reference_batch().file);
  const std::vector<std::string> lines = lines_of(written);
  // Ten runs of 100 years give 1000 lines, and the averages add 100.
  ASSERT_THAT(lines, SizeIs(1100));
  EXPECT_EQ(lines.front().rfind("1 1 ", 0), 0u);
  EXPECT_EQ(lines.back().rfind("avg 100 ", 0), 0u);
#ifdef ZENTREL_BATCH_EXE
  const QString cli_file = QString::fromStdString(dir.file("cli-output.txt"));
  QProcess cli;
  // The seed is the clock reading used for the reference, and the decimal separator is given
  // explicitly, so neither the time nor the locale can make the files differ.
  cli.start(ZENTREL_BATCH_EXE, {"--seed", QString::number(kClockReading), "--output", cli_file,
                                "--decimal-separator", ".", "--quiet"});
  ASSERT_TRUE(cli.waitForFinished(60000));
  EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
  EXPECT_EQ(read_file(cli_file.toStdString()), written);
#endif
}

TEST_F(WindowBatchTest, InitialTextsWithClockReading12345GiveTheGoldenFile) {
  form.batch_settings.tick_count = [] { return 12345u; };
  click(form.Run_Button);
  EXPECT_EQ(results(), read_file(ZENTREL_TEST_DATA "/golden/default_seed_12345/output.txt"));
}

TEST_F(WindowBatchTest, ChartsAndMemoShowWhatTheBatchHandedOut) {
  click(form.Run_Button);
  const ReferenceBatch reference = reference_batch();
  RecordingObserver expected = reference.observer;
  EXPECT_THAT(points_of(form.Chart1LineSeries1), SamePoints(expected.points(Series::CurrentRun)));
  EXPECT_THAT(points_of(form.Chart1LineSeries2), SamePoints(expected.points(Series::Average)));
  EXPECT_THAT(points_of(form.Chart2LineSeries1), SamePoints(expected.points(Series::Reproduction)));
  EXPECT_THAT(points_of(form.Chart2LineSeries2), SamePoints(expected.points(Series::Survival)));
  EXPECT_THAT(points_of(form.Chart1LineSeries1), SizeIs(100));
  EXPECT_THAT(points_of(form.Chart2LineSeries1), SizeIs(100));
  EXPECT_EQ(form.stored_ymax(), expected.ymax);

  int extinct = 0;
  // A run counts as extinct when its size is 0 at the end of year 100. With 3 such runs the memo
  // must show 3 / 10 as 0.30.
  for (const auto& [run, size] : final_sizes(result_lines())) extinct += size == 0;
  EXPECT_EQ(form.Memo1->toPlainText().toStdString(), FORMAT_FIXED(extinct / 10.0L, 3, 2));

  const double top = largest_y({form.Chart1LineSeries1, form.Chart1LineSeries2});
  EXPECT_EQ(form.population_chart().view_range(), (ChartViewRange{{0, 100}, {0, top}}));
  EXPECT_EQ(form.population_chart().y_axis()->max(), top);
  EXPECT_EQ(form.rates_chart().view_range(), (ChartViewRange{{0, 100}, {0, 1}}));
  EXPECT_EQ(form.rates_chart().x_axis()->max(), 100);
}

TEST_F(WindowBatchTest, AfterEachRunTheMemoAndAverageCoverTheRunsSoFar) {
  int runs_seen = 0;
  QObject::connect(&form, &TZentrel_Form::run_finished, &form, [&](int run) {
    ++runs_seen;
    EXPECT_EQ(run, runs_seen);
    const std::vector<std::string> lines = result_lines();  // closed at this point
    // After run 3 the file holds 300 lines; after run 10 the averages are already there too, which
    // gives 1100.
    ASSERT_THAT(lines, SizeIs(100 * run + (run == 10 ? 100 : 0)));
    int extinct = 0;
    std::vector<double> sums(100, 0.0);
    for (int i = 0; i < 100 * run; ++i) {
      int r = 0, year = 0, size = 0;
      ASSERT_EQ(std::sscanf(lines[i].c_str(), "%d %d %d", &r, &year, &size), 3);
      sums[year - 1] += size;
      if (year == 100 && size == 0) ++extinct;
    }
    EXPECT_EQ(form.Memo1->toPlainText().toStdString(),
              FORMAT_FIXED(static_cast<long double>(extinct) / run, 3, 2));
    const std::vector<ChartPoint> average = points_of(form.Chart1LineSeries2);
    ASSERT_THAT(average, SizeIs(100));
    for (int y = 1; y <= 100; ++y) EXPECT_DOUBLE_EQ(average[y - 1].y, sums[y - 1] / run);
    if (run == 1) {
      EXPECT_THAT(average, SamePoints(points_of(form.Chart1LineSeries1)));
    }
  });
  click(form.Run_Button);
  // The checks above run only if the signal arrives, so this count fails when it does not.
  EXPECT_EQ(runs_seen, 10);
}

TEST_F(WindowBatchTest, EveryRunDyingOutShowsCertainExtinctionAndAFlatLine) {
  // A start of 0 keeps the population at 0 in each year, so all ten runs count as extinct and 10 /
  // 10 gives "1.00".
  set_text(form.Edit1, "0");
  click(form.Run_Button);
  EXPECT_EQ(form.Memo1->toPlainText(), "1.00");
  const std::vector<ChartPoint> zeros = points_of(form.Chart1LineSeries1);
  ASSERT_THAT(zeros, SizeIs(100));
  EXPECT_TRUE(std::all_of(zeros.begin(), zeros.end(), [](auto p) { return p.y == 0; }));
  EXPECT_THAT(points_of(form.Chart1LineSeries2), SamePoints(zeros));
  // When all values are 0, minimum and maximum coincide and the view opens by 1 on each side,
  // unlike the 0 to 2 of a chart without points.
  EXPECT_EQ(form.population_chart().view_range(), (ChartViewRange{{0, 100}, {-1, 1}}));
  EXPECT_EQ(form.stored_ymax(), 0);
  EXPECT_EQ(result_lines().back(), "avg 100 0.0");
}

// Keeps what the population chart shows after each event pump.
class PumpWatchingForm : public TZentrel_Form {
 public:
  // Lets the base class handle the events first, so the recorded view range is the one after the
  // pump. The three lists grow together, and entry i of each belongs to the same pump.
  void pump_events() override {
    TZentrel_Form::pump_events();
    counts.push_back(int(Chart1LineSeries1->count()));
    ranges.push_back(population_chart().view_range());
    tops.push_back(largest_y({Chart1LineSeries1, Chart1LineSeries2}));
  }
  std::vector<int> counts;
  std::vector<ChartViewRange> ranges;
  std::vector<double> tops;
};

TEST_F(WindowBatchTest, EachPumpShowsTheLivePointsHandedOutBeforeIt) {
  PumpWatchingForm watched;
  watched.batch_settings = form.batch_settings;
  watched.Edit1->setText("4");  // a small start sets records in later years
  for (int batch = 0; batch < 2; ++batch) click(watched.Run_Button);

  // The current-run series at each pump, as the batch handed it out: replaced after each run,
  // then the next run's live points after the previous run's 100.
  std::vector<int> expected;
  int count = 0;
  ReferenceBatch reference;
  // One state serves both batches, as the form keeps its own between clicks. The stored maximum
  // carries over and decides when a record, and thus a pump, occurs in the second batch.
  BatchState state;
  for (int batch = 0; batch < 2; ++batch) {
    BatchSettings settings{[] { return kClockReading; }, '.', dir.file("reference.txt")};
    ParameterTexts texts = initial_parameter_texts();
    texts[Parameter::N_INI] = "4";
    run_batch(state, texts, reference.observer, settings);
  }
  // Replays the log into a point count: "current 100" sets it to 100, the next two "live" events
  // make it 102, and a "pump" stores the value reached.
  for (const std::string& event : reference.observer.log) {
    if (event.rfind("current ", 0) == 0) count = std::stoi(event.substr(8));
    if (event.rfind("live ", 0) == 0) ++count;
    if (event == "pump") expected.push_back(count);
  }
  EXPECT_EQ(watched.counts, expected);
  // The first record of a fresh window comes before any point; later records in the first run
  // show its points so far, and a record after a completed run shows that run's 100 points too.
  EXPECT_EQ(expected.front(), 0);
  // These checks make sure that the chosen start does produce pumps within the first run and
  // within later ones; otherwise the comparison could pass without testing either.
  EXPECT_TRUE(
      std::any_of(expected.begin(), expected.end(), [](int n) { return n > 1 && n < 100; }));
  EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [](int n) { return n > 101; }));
  for (std::size_t i = 0; i < watched.ranges.size(); ++i) {
    const double top = watched.counts[i] == 0 ? 2 : watched.tops[i];
    EXPECT_EQ(watched.ranges[i], (ChartViewRange{{0, 100}, {0, top}})) << "pump " << i;
  }
}

TEST_F(WindowBatchTest, BatchWithoutRunsDrawsTheCurvesAndLeavesTheRestAlone) {
  // With no runs the batch still creates the file and draws the rate curves, but the memo keeps
  // its initial text and the population chart its starting range.
  set_text(form.Edit5, "0");
  click(form.Run_Button);
  EXPECT_EQ(form.Memo1->toPlainText(), "Memo1");
  EXPECT_EQ(form.Chart1LineSeries1->count(), 0);
  EXPECT_EQ(form.Chart1LineSeries2->count(), 0);
  EXPECT_EQ(form.Chart2LineSeries1->count(), 100);
  EXPECT_EQ(form.Chart2LineSeries2->count(), 100);
  EXPECT_EQ(form.population_chart().view_range(), (ChartViewRange{{0, 100}, {0, 2}}));
  EXPECT_TRUE(std::filesystem::exists(results_path()));
  EXPECT_EQ(results(), "");
}

TEST_F(WindowBatchTest, TheBoxBesideEachCaptionFeedsItsParameter) {
  struct Row {
    const char* caption;
    QString typed;
    std::function<double(const BatchState&)> parameter;
    double expected;
  } rows[] = {
      {"Initial population size", "17", [](auto& s) { return s.simulation.N_INI; }, 17},
      {"Maximum age", "23", [](auto& s) { return s.simulation.MAX_AGE; }, 23},
      {"Maximum survival probability Smax", "0.5", [](auto& s) { return s.simulation.SURV_PROB; },
       0.5},
      {"AlphaS", "0.25", [](auto& s) { return s.simulation.ALPHAS; }, 0.25},
      {"BetaS", "2.5", [](auto& s) { return s.simulation.BETAS; }, 2.5},
      {"Maximum reproduction probability Rmax", "0.75",
       [](auto& s) { return s.simulation.REP_PROB; }, 0.75},
      {"AlphaR", "0.125", [](auto& s) { return s.simulation.ALPHAR; }, 0.125},
      {"BetaR", "1.75", [](auto& s) { return s.simulation.BETAR; }, 1.75},
      {"Number of simulations", "-4", [](auto& s) { return s.N_SIM; }, -4},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caption);
    TZentrel_Form window;
    window.batch_settings = form.batch_settings;
    window.Edit5->setText("0");  // no runs, unless the row is the one that sets them
    QLabel* label = nullptr;
    for (QLabel* candidate : window.findChildren<QLabel*>())
      if (candidate->text() == row.caption) label = candidate;
    ASSERT_NE(label, nullptr);
    // The first box on the caption's row, right of it.
    QLineEdit* box = nullptr;
    // Begins at the label's right edge at half its height, in window coordinates. The loop then
    // looks up to 39 pixels further right, so boxes in the panel and boxes of the window are found
    // alike, by position and not by name.
    const QPoint middle = label->mapTo(&window, QPoint(label->width(), label->height() / 2));
    for (int dx = 1; dx < 40 && !box; ++dx)
      box = qobject_cast<QLineEdit*>(window.childAt(middle + QPoint(dx, 0)));
    ASSERT_NE(box, nullptr);
    set_text(box, row.typed);
    click(window.Run_Button);
    // The typed fractions, such as 0.125 and 2.5, are exact in binary, so an exact comparison is
    // enough.
    EXPECT_EQ(row.parameter(window.model_state()), row.expected);
  }
}

TEST_F(WindowBatchTest, InitialTextsGiveTheInitialParameters) {
  set_text(form.Edit5, "0");
  click(form.Run_Button);
  expect_initial_parameters(form.model_state().simulation);
  EXPECT_EQ(form.model_state().N_SIM, 0);
}

TEST_F(WindowBatchTest, TextThatIsNoNumberStartsABatchWithoutAMessage) {
  set_text(form.Edit4, "ten");
  ErrorBox::set_next_responder([](QMessageBox&) {
    ADD_FAILURE() << "no box expected";
    return ErrorBox::Answer::Ok;
  });
  click(form.Run_Button);
  // If all went well the responder was not used, so it is taken back before it can answer a later
  // box.
  ErrorBox::set_next_responder(nullptr);
  EXPECT_EQ(form.model_state().simulation.MAX_AGE, 0);
  EXPECT_THAT(result_lines(), SizeIs(1100));
}

TEST_F(WindowBatchTest, RunStaysDisabledDuringTheBatchSoNoSecondBatchStarts) {
  form.show();
  // Disabling a focused button moves the focus elsewhere, so the check at the end shows that the
  // batch gives it back.
  form.Run_Button->setFocus();
  int runs = 0;
  QObject::connect(&form, &TZentrel_Form::run_finished, &form, [&](int run) {
    ++runs;
    EXPECT_FALSE(form.Run_Button->isEnabled());
    EXPECT_TRUE(form.batch_running());
    if (run == 2) {
      click_at_next_pump(form.Run_Button);
      form.Run_ButtonClick(form.Run_Button);  // refused too, though no click could reach it
    }
  });
  click(form.Run_Button);
  EXPECT_EQ(runs, 10);
  EXPECT_TRUE(form.Run_Button->isEnabled());
  EXPECT_FALSE(form.batch_running());
  EXPECT_EQ(form.focusWidget(), form.Run_Button);
  EXPECT_EQ(results(), reference_batch().file);
}

TEST_F(WindowBatchTest, FloatingPointFlagsLeftByEventHandlingDoNotEndTheBatch) {
  QObject::connect(&form, &TZentrel_Form::run_finished, &form, [this](int) {
    // Queued, so the lambda runs at a later pump in the middle of the batch. The flags stay set
    // until cleared, and a batch that took them for its own would show the error box.
    QMetaObject::invokeMethod(
        &form, [] { std::feraiseexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW); },
        Qt::QueuedConnection);
  });
  ErrorBox::set_next_responder([](QMessageBox& box) {
    ADD_FAILURE() << box.text().toStdString();
    return ErrorBox::Answer::Ok;
  });
  click(form.Run_Button);
  ErrorBox::set_next_responder(nullptr);
  EXPECT_EQ(results(), reference_batch().file);
}

TEST_F(WindowBatchTest, StoredMaximumOnlyRisesAcrossBatches) {
  click(form.Run_Button);
  const double after_first = form.stored_ymax();
  EXPECT_GT(after_first, 0);
  set_text(form.Edit1, "2");
  set_text(form.Edit5, "3");
  click(form.Run_Button);
  EXPECT_EQ(form.stored_ymax(), after_first);
  EXPECT_EQ(form.population_chart().extent().YMax, after_first);
  // The maximum is stored in the extent, but the view is not tied to it: its top follows the
  // points drawn.
  EXPECT_FALSE(form.population_chart().extent().UseYMax);
}

TEST_F(WindowBatchTest, LocaleChangeReadsTheDecimalSeparatorAgain) {
  // No locale uses this character as its separator, so the check cannot pass unless the event
  // handler replaced it.
  form.batch_settings.decimal_separator = '#';
  QEvent change(QEvent::LocaleChange);
  QApplication::sendEvent(&form, &change);
  EXPECT_EQ(form.batch_settings.decimal_separator, locale_decimal_separator());
}

}  // namespace
}  // namespace zentrel::testing
