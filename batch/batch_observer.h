#pragma once

// The seam between the batch and whoever watches it (the window, the command line, tests). The
// batch calls these at its hand-out points, in the order it reaches them.

#include <cstdint>
#include <span>
#include <string>

#include "chart_data/chart_series.h"

namespace zentrel {

class BatchObserver {
 public:
  virtual ~BatchObserver() = default;

  // The series is cleared and then holds exactly `points`. Both rate series are replaced before
  // the results file is truncated; both population series after each run's 100 years. When an
  // error stops a rate curve part way, the series gets the points computed before it.
  virtual void replace_series(Series series, std::span<const ChartPoint> points) = 0;

  // A live point (year, size) appended to the current-run series at the end of a year.
  virtual void append_live_point(ChartPoint point) = 0;

  // The population chart's stored vertical maximum: the last value set, 0 at first. The batch
  // only ever raises it.
  virtual double stored_ymax() const = 0;
  virtual void set_stored_ymax(double value) = 0;

  // The whole text of the extinction display.
  virtual void set_extinction_text(const std::string& text) = 0;

  // Run `run` has written its lines and closed the results file; `final_size` is its size after
  // year 100 (0: extinct). Called just before the pump that ends the run.
  virtual void run_completed(int32_t run, int32_t final_size) {
    (void)run;
    (void)final_size;
  }

  // A pumping point: pending events may be handled here (repaints, button presses).
  virtual void pump_events() {}
};

}  // namespace zentrel
