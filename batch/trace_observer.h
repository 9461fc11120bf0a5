#pragma once

// The command line's watcher of a batch: keeps the stored vertical maximum (0 for the process)
// and the tally of completed runs, drives the progress line, and with a trace stream writes one
// line per hand-out event:
//   ymax <size>                              the stored maximum was raised
//   memo <text>                              the extinction text was set
//   run <k> extinct|alive <size after year 100>   run k's results file is closed
//   error <message>                          an error ended the batch
// Charts have no face here: curves and live points cost nothing, and a run's trajectory is kept
// only when the pictures need it.

#include <cstdio>
#include <string>
#include <vector>

#include "batch/batch_observer.h"
#include "batch/batch_state.h"
#include "batch/growth_by_year.h"
#include "batch/growth_tally.h"
#include "batch/progress_line.h"
#include "batch/run_tally.h"

namespace zentrel {

class TraceObserver : public BatchObserver {
 public:
  // `trace`: where the event lines go, or nullptr for none. `state` gives the progress line the
  // number of runs.
  TraceObserver(std::FILE* trace, ProgressLine& progress, const BatchState& state);

  void replace_series(Series series, std::span<const ChartPoint> points) override;
  void append_live_point(ChartPoint point) override {
    if (growth_ != nullptr) note_growth(point);
  }
  double stored_ymax() const override { return stored_ymax_; }
  void set_stored_ymax(double value) override;
  void set_extinction_text(const std::string& text) override;
  void run_completed(int32_t run, int32_t final_size) override;
  // At the pump that ends a run other than the last, a noted SIGINT or SIGTERM stops the batch
  // by throwing BatchInterrupted: the run's lines are written and the results file is closed.
  // The last run completes the batch instead.
  void pump_events() override;

  // The batch was ended by an error with this message (without a full stop).
  void batch_failed(const std::string& message);

  const RunTally& tally() const { return tally_; }

  // From now on, adds the end-of-year sizes of every completed run to `sizes`, run after run.
  void keep_run_sizes(std::vector<int32_t>* sizes) { run_sizes_ = sizes; }
  // From now on, adds every year's growth to `growth` and to `by_year` (when given), a run's
  // first year from N_INI.
  void keep_growth(GrowthTally* growth, GrowthByYear* by_year = nullptr) {
    growth_ = growth;
    growth_by_year_ = by_year;
  }

 private:
  void write_line(const char* text, std::size_t length);
  void note_growth(ChartPoint point);

  std::FILE* trace_;
  ProgressLine& progress_;
  const BatchState& state_;
  double stored_ymax_ = 0.0;
  RunTally tally_;
  bool run_just_completed_ = false;
  std::vector<int32_t>* run_sizes_ = nullptr;
  GrowthTally* growth_ = nullptr;
  GrowthByYear* growth_by_year_ = nullptr;
  int64_t last_size_ = 0;               // of the year before, for the growth
  std::vector<ChartPoint> trajectory_;  // the last run's, until it is completed
};

}  // namespace zentrel
