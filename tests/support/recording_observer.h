/*
 * Overrides that receive data store it and add a line to `log`, while run ends and event pumps
 * leave only a line, so a test can check both the final curves and the order of calls. Live points
 * and whole replacements of the current run share one vector, so a replacement drops the live
 * points before it.
 */
#pragma once

// An observer that keeps everything the batch hands out, and a log of the hand-out events in
// order, for tests.

#include <map>
#include <string>
#include <vector>

#include "batch/batch_observer.h"

namespace zentrel::testing {

class RecordingObserver : public BatchObserver {
 public:
  void replace_series(Series series, std::span<const ChartPoint> points) override {
    series_[series].assign(points.begin(), points.end());
    log.push_back(std::string(name(series)) + " " + std::to_string(points.size()));
  }
  void append_live_point(ChartPoint point) override {
    series_[Series::CurrentRun].push_back(point);
    // The casts cut toward zero: a point (3, 12.7) is logged as "live 3 12", while the stored
    // point keeps its full value.
    log.push_back("live " + std::to_string(static_cast<int>(point.x)) + " " +
                  std::to_string(static_cast<long long>(point.y)));
  }
  // Reads leave no line in `log`; only setting the value does.
  double stored_ymax() const override { return ymax; }
  void set_stored_ymax(double value) override {
    ymax = value;
    log.push_back("ymax " + std::to_string(static_cast<long long>(value)));
  }
  void set_extinction_text(const std::string& text) override {
    memo = text;
    log.push_back("memo " + text);
  }
  void run_completed(int32_t run, int32_t final_size) override {
    log.push_back("run " + std::to_string(run) + " " + std::to_string(final_size));
  }
  void pump_events() override { log.push_back("pump"); }

  // Not const, because operator[] adds an empty vector for a series never handed out.
  const std::vector<ChartPoint>& points(Series series) { return series_[series]; }

  static const char* name(Series series) {
    switch (series) {
      case Series::CurrentRun:
        return "current";
      case Series::Average:
        return "average";
      case Series::Reproduction:
        return "reproduction";
      case Series::Survival:
        return "survival";
    }
    return "?";
  }

  std::vector<std::string> log;
  double ymax = 0;
  std::string memo = "Memo1";

 private:
  std::map<Series, std::vector<ChartPoint>> series_;
};

}  // namespace zentrel::testing
