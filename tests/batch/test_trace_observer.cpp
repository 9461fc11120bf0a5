// The command line's watcher of a batch: a trace line per event, the tally of the runs, and the
// sizes and growth it keeps only when asked.

#include "batch/trace_observer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace zentrel {
namespace {

std::string contents(std::FILE* file) {
  std::fflush(file);
  std::rewind(file);
  std::string text;
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text += static_cast<char>(c);
  return text;
}

class TraceObserverTest : public ::testing::Test {
 protected:
  TraceObserverTest() {
    state_.N_SIM = 3;
    state_.simulation.N_INI = 10;
  }
  ~TraceObserverTest() override {
    if (trace_ != nullptr) std::fclose(trace_);
  }

  std::FILE* trace_ = std::tmpfile();
  BatchState state_;
  ProgressLine progress_{stderr, false};
};

TEST_F(TraceObserverTest, WritesALinePerEventAndTalliesTheRuns) {
  ASSERT_NE(trace_, nullptr);
  TraceObserver observer(trace_, progress_, state_);
  observer.set_stored_ymax(42.0);
  observer.set_extinction_text("P(extinction) = 0");
  observer.run_completed(1, 0);
  observer.run_completed(2, 17);
  observer.batch_failed("out of memory");
  EXPECT_EQ(contents(trace_),
            "ymax 42\nmemo P(extinction) = 0\nrun 1 extinct 0\nrun 2 alive 17\n"
            "error out of memory\n");
  EXPECT_EQ(observer.stored_ymax(), 42.0);
  EXPECT_EQ(observer.tally().runs, 2);
  EXPECT_EQ(observer.tally().extinct_runs, 1);
  EXPECT_EQ(observer.tally().final_size_sum, 17);
  observer.pump_events();  // no signal came: the batch goes on
}

TEST_F(TraceObserverTest, WithoutATraceWritesNothing) {
  TraceObserver observer(nullptr, progress_, state_);
  observer.set_stored_ymax(5.0);
  observer.run_completed(1, 3);
  EXPECT_EQ(observer.tally().runs, 1);
  EXPECT_EQ(contents(trace_), "");
}

// A run's trajectory joins the sizes once the run is completed, and only when they are kept.
TEST_F(TraceObserverTest, KeepsTheSizesOfCompletedRunsWhenAsked) {
  TraceObserver observer(nullptr, progress_, state_);
  const std::vector<ChartPoint> first{{1, 11}, {2, 12}}, second{{1, 9}, {2, 0}};
  observer.replace_series(Series::CurrentRun, first);
  observer.run_completed(1, 12);  // before the sizes are kept
  std::vector<int32_t> sizes;
  observer.keep_run_sizes(&sizes);
  observer.replace_series(Series::CurrentRun, first);
  observer.replace_series(Series::Average, second);  // not a run's trajectory
  EXPECT_TRUE(sizes.empty());
  observer.run_completed(2, 12);
  observer.replace_series(Series::CurrentRun, second);
  observer.run_completed(3, 0);
  EXPECT_EQ(sizes, (std::vector<int32_t>{11, 12, 9, 0}));
}

// ln(N_t / N_(t-1)) of every year, a run's first year from N_INI; a year ending at 0 is passed
// over.
TEST_F(TraceObserverTest, AddsEveryYearsGrowthFromNIni) {
  TraceObserver observer(nullptr, progress_, state_);
  GrowthTally growth;
  observer.keep_growth(&growth);
  for (const ChartPoint point : {ChartPoint{1, 20}, ChartPoint{2, 40}, ChartPoint{3, 0}})
    observer.append_live_point(point);
  observer.append_live_point({1, 5});  // the next run starts again from N_INI = 10
  ASSERT_EQ(growth.count(), 3);
  EXPECT_NEAR(*growth.mean(), (std::log(2.0) + std::log(2.0) + std::log(0.5)) / 3, 1e-12);
}

}  // namespace
}  // namespace zentrel
