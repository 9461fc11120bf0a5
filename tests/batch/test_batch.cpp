/*
 * Runs whole batches through run_batch and checks what comes out on three sides: the log of events
 * the observer receives, the text of the results file, and the counters and sums left in the batch
 * state. The fixture fixes the clock reading, so a batch can be repeated exactly, and sends the
 * results to a temporary folder. State, observer and settings last for a whole test, so a second
 * run in it starts from what the first left behind; tests that need a fresh log assign a new
 * observer first. Failing batches are checked by their message and by what they leave in the state
 * and the file.
 */
#include "batch/batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "base/errors.h"
#include "tests/support/initial_parameters.h"
#include "tests/support/recording_observer.h"
#include "tests/support/temp_dir.h"

namespace zentrel {
namespace {

using testing::read_file;
using testing::RecordingObserver;
using testing::TempDir;

// Runs batches with a fixed clock reading into a temporary results file.
class Batch : public ::testing::Test {
 protected:
  Batch() : state_(std::make_unique<BatchState>()) {
    settings_ = default_batch_settings();
    settings_.tick_count = [] { return 4242u; };
    settings_.file_name = dir_.file("output.txt");
  }

  void run(const ParameterTexts& texts) { run_batch(*state_, texts, observer_, settings_); }
  // Runs a batch that must fail, and returns its message.
  std::string run_failing(const ParameterTexts& texts) {
    // Only ModelError is caught; another exception type escapes and fails the test by itself.
    try {
      run(texts);
    } catch (const ModelError& error) {
      return error.what();
    }
    // This failure does not stop the test: the empty text goes back to the caller, whose
    // comparison with a message then fails too.
    ADD_FAILURE() << "the batch raised nothing";
    return "";
  }
  std::string results() { return read_file(settings_.file_name); }
  long count(const std::string& prefix) {
    // rfind with position 0 can match only at the start of the event, so this counts prefixes, not
    // occurrences further in.
    return std::count_if(observer_.log.begin(), observer_.log.end(),
                         [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
  }

  static ParameterTexts texts(std::string n_ini, std::string n_sim) {
    ParameterTexts t = initial_parameter_texts();
    t[Parameter::N_INI] = std::move(n_ini);
    t[Parameter::N_SIM] = std::move(n_sim);
    return t;
  }

  // Declared before the state, so it is destroyed after it: the state's TO_FILE_OUT writes to a
  // file in this folder.
  TempDir dir_;
  std::unique_ptr<BatchState> state_;
  RecordingObserver observer_;
  BatchSettings settings_;
};

TEST_F(Batch, ReadsTheInitialTextsIntoTheParameters) {
  run(texts("30", "1"));
  testing::expect_initial_parameters(state_->simulation);
  EXPECT_EQ(state_->N_SIM, 1);
}

TEST_F(Batch, HandsOutResultsInOrder) {
  run(texts("30", "2"));
  const auto& log = observer_.log;
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(log[0], "reproduction 100");
  EXPECT_EQ(log[1], "survival 100");
  // Each run: 100 live points (with a raise and a pump before some), then the two series, the
  // estimate, the completed run and a pump.
  std::size_t i = 2;
  for (int run = 1; run <= 2; ++run) {
    int live = 0;
    while (i < log.size() && log[i].rfind("current", 0) != 0) {
      // A raise and its pump take two entries and add no live point; the extra step here passes
      // over the pump.
      if (log[i].rfind("ymax", 0) == 0) {
        ASSERT_EQ(log[i + 1], "pump");
        ++i;
      } else {
        // The blank after the number matters: without it "live 1" would also match "live 10".
        EXPECT_EQ(log[i].rfind("live " + std::to_string(live + 1) + " ", 0), 0u) << log[i];
        ++live;
      }
      ++i;
    }
    EXPECT_EQ(live, 100);
    ASSERT_LT(i + 4, log.size() + 1);
    EXPECT_EQ(log[i], "current 100");
    EXPECT_EQ(log[i + 1], "average 100");
    EXPECT_EQ(log[i + 2].rfind("memo ", 0), 0u);
    EXPECT_EQ(log[i + 3].rfind("run " + std::to_string(run) + " ", 0), 0u);
    EXPECT_EQ(log[i + 4], "pump");
    i += 5;
  }
  // Nothing may follow the last run's pump.
  EXPECT_EQ(i, log.size());
}

TEST_F(Batch, TheSameClockReadingGivesTheSameBatch) {
  run(texts("30", "3"));
  const std::string first = results();
  const auto first_log = observer_.log;
  // A new observer also drops the stored maximum; with the old one kept, the second batch would
  // raise it less often and the logs would differ.
  observer_ = RecordingObserver{};
  run(texts("30", "3"));
  EXPECT_EQ(results(), first);
  EXPECT_EQ(observer_.log, first_log);
  settings_.tick_count = [] { return 4243u; };
  run(texts("30", "3"));
  EXPECT_NE(results(), first);
}

TEST_F(Batch, WritesEveryRunThenTheAverages) {
  run(texts("30", "2"));
  const std::string text = results();
  // Two runs and the averages, 100 lines each.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 300);
  EXPECT_EQ(text.rfind("1 1 ", 0), 0u);
  // The line break in the search text ties the match to the start of a line.
  EXPECT_NE(text.find("\r\n2 1 "), std::string::npos);
  EXPECT_NE(text.find("\r\navg 1 "), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  EXPECT_FALSE(state_->TO_FILE_OUT.is_open());
}

TEST_F(Batch, AverageSeriesIsTheMeanOfTheRunsSoFar) {
  run(texts("30", "1"));
  const auto current = observer_.points(Series::CurrentRun);
  const auto average = observer_.points(Series::Average);
  ASSERT_EQ(current.size(), 100u);
  for (std::size_t y = 0; y < 100; ++y) {
    EXPECT_EQ(current[y].x, y + 1.0);
    // The mean of one run is that run, so the values must be equal exactly.
    EXPECT_EQ(average[y].y, current[y].y);
  }
  run(texts("30", "4"));
  for (int y = 1; y <= 100; ++y)
    EXPECT_DOUBLE_EQ(observer_.points(Series::Average)[y - 1].y, state_->SUM_POP_SIZE[y] / 4.0);
}

TEST_F(Batch, WithoutRunsOnlyTheCurvesAndAnEmptyFileAppear) {
  for (const char* n_sim : {"0", "-3", "abc"}) {
    observer_ = RecordingObserver{};
    // A leftover sum is planted to show that a batch clears the sums even when it has no run to
    // make.
    state_->SUM_POP_SIZE[5] = 7;
    run(texts("30", n_sim));
    EXPECT_EQ(observer_.log, (std::vector<std::string>{"reproduction 100", "survival 100"}));
    EXPECT_TRUE(std::filesystem::exists(settings_.file_name));
    EXPECT_EQ(results(), "");
    EXPECT_FALSE(state_->TO_FILE_OUT.is_open());
    EXPECT_EQ(state_->CURRENT_SIM, 1);
    EXPECT_EQ(state_->N_EXTINT, 0);
    EXPECT_EQ(state_->SUM_POP_SIZE[5], 0);
    // The log holds no memo event, so this is the text a new observer starts with.
    EXPECT_EQ(observer_.memo, "Memo1");
  }
}

TEST_F(Batch, AnEmptyStartIsExtinctEveryRun) {
  run(texts("0", "3"));
  EXPECT_EQ(state_->N_EXTINT, 3);
  // 3 extinct runs of 3.
  EXPECT_EQ(observer_.memo, "1.00");
  EXPECT_EQ(count("ymax"), 0);  // no year ever ends with an agent
  for (const ChartPoint& p : observer_.points(Series::Average)) EXPECT_EQ(p.y, 0.0);
  EXPECT_NE(results().find("avg 100 0.0\r\n"), std::string::npos);
}

TEST_F(Batch, ASingleAgentNeverBreeds) {
  run(texts("1", "5"));
  for (int y = 1; y <= 100; ++y) EXPECT_LE(state_->POP_SIZE[y], 1);
}

TEST_F(Batch, StoredMaximumIsRaisedOnlyByNewRecords) {
  run(texts("30", "3"));
  // Starting from 0, the first raise must already be above 0, and each later one above the one
  // before.
  int32_t record = 0;
  for (const std::string& event : observer_.log) {
    if (event.rfind("ymax ", 0) == 0) {
      const int32_t value = std::stoi(event.substr(5));
      EXPECT_GT(value, record);
      record = value;
    }
  }
  EXPECT_EQ(observer_.ymax, record);
  // A later batch that cannot beat the record never raises it.
  const long raises = count("ymax");
  run(texts("2", "2"));
  // The observer is kept between the two batches, so its log still holds the first batch's raises
  // and an equal count means no new one.
  EXPECT_EQ(count("ymax"), raises);
}

TEST_F(Batch, APopulationThatDiesOutGoesOnRecordingZero) {
  ParameterTexts t = texts("30", "1");
  t[Parameter::MAX_AGE] = "-1";  // maximum age below every age: all die in year 1
  run(t);
  EXPECT_EQ(state_->N_EXTINT, 1);
  for (int y = 1; y <= 100; ++y) EXPECT_EQ(state_->POP_SIZE[y], 0);
  // Years after the extinction still send their live point.
  EXPECT_EQ(count("live "), 100);
  EXPECT_EQ(observer_.memo, "1.00");
}

TEST_F(Batch, NegativeBetaWithAnEmptyPopulationEndsTheBatch) {
  ParameterTexts t = texts("0", "2");
  t[Parameter::BETAR] = "-1";  // BETAR
  EXPECT_EQ(run_failing(t), "Division by zero");
  // The file has been opened and emptied by then, but the failure comes before any line is
  // written.
  EXPECT_EQ(results(), "");
  EXPECT_FALSE(state_->TO_FILE_OUT.is_open());
  t[Parameter::BETAR] = "-0.5";
  EXPECT_EQ(run_failing(t), "Invalid argument");
  run(texts("30", "1"));  // the next batch runs normally
  EXPECT_EQ(state_->CURRENT_SIM, 1);
}

TEST_F(Batch, AlphaMinusOneFailsAtTheFirstCurvePointAndLeavesTheFileAlone) {
  run(texts("30", "1"));
  const std::string before = results();
  observer_ = RecordingObserver{};
  ParameterTexts t = texts("30", "1");
  t[Parameter::ALPHAR] = "-1";  // ALPHAR: 1 + (-1) * 1^3 = 0
  EXPECT_EQ(run_failing(t), "Division by zero");
  // Both curves are still handed out, with no points, and the batch stops before the results file
  // is opened.
  EXPECT_EQ(observer_.log, (std::vector<std::string>{"reproduction 0", "survival 0"}));
  EXPECT_EQ(results(), before);
}

TEST_F(Batch, AParameterTooLargeStopsTheReadingThere) {
  // Fills the state with the initial values, so that a parameter left unread below can be told by
  // its old value.
  run(texts("30", "1"));
  ParameterTexts t = texts("40", "1");
  t[Parameter::REP_PROB] = "0.5";     // REP_PROB, read before the failing text
  t[Parameter::SURV_PROB] = "1e309";  // SURV_PROB
  t[Parameter::MAX_AGE] = "20";       // MAX_AGE, read after
  EXPECT_EQ(run_failing(t), "Floating point overflow");
  EXPECT_EQ(state_->simulation.N_INI, 40);
  EXPECT_EQ(state_->simulation.REP_PROB, 0.5);
  // The failing text and those after it leave the earlier batch's values: 0.95 stays here, and
  // MAX_AGE stays 10 instead of 20.
  EXPECT_EQ(state_->simulation.SURV_PROB, 0.95);
  EXPECT_EQ(state_->simulation.MAX_AGE, 10);
  EXPECT_TRUE(observer_.log.size() > 0);
}

TEST_F(Batch, APopulationPastTheBudgetRunsOutOfMemory) {
  state_->simulation.POPULATION.set_budget(1000);
  ParameterTexts t = texts("50", "2");
  t[Parameter::ALPHAR] =
      "0";  // no density dependence in reproduction: the population grows without bound
  t[Parameter::ALPHAS] = "0";
  EXPECT_EQ(run_failing(t), "Out of memory");
  EXPECT_FALSE(state_->TO_FILE_OUT.is_open());
  // Here the founders alone pass the budget: 1001 against 1000.
  EXPECT_EQ(run_failing(texts("1001", "1")), "Out of memory");
}

}  // namespace
}  // namespace zentrel
