#include "batch/trace_observer.h"

#include <cstdint>

#include "model/sex_counts.h"
#include "system/interrupt_signals.h"

namespace zentrel {

TraceObserver::TraceObserver(std::FILE* trace, ProgressLine& progress, const BatchState& state)
    : trace_(trace), progress_(progress), state_(state) {}

void TraceObserver::replace_series(Series series, std::span<const ChartPoint> points) {
  if (run_sizes_ != nullptr && series == Series::CurrentRun)
    trajectory_.assign(points.begin(), points.end());
}

void TraceObserver::set_stored_ymax(double value) {
  stored_ymax_ = value;
  if (trace_ != nullptr) {
    char line[48];
    const int length =
        std::snprintf(line, sizeof line, "ymax %lld\n", static_cast<long long>(value));
    write_line(line, static_cast<std::size_t>(length));
  }
  // The maximum rises at a pumping point inside a run: a long run shows its growth.
  progress_.update(static_cast<int32_t>(tally_.runs), state_.N_SIM, static_cast<int64_t>(value));
}

void TraceObserver::set_extinction_text(const std::string& text) {
  if (trace_ == nullptr) return;
  std::string line = "memo " + text + "\n";
  write_line(line.data(), line.size());
}

void TraceObserver::note_growth(ChartPoint point) {
  const auto size = static_cast<int64_t>(point.y);
  const int64_t before = point.x == 1.0 ? state_.simulation.N_INI : last_size_;
  growth_->add(before, size);
  if (growth_by_year_ != nullptr) growth_by_year_->add(static_cast<int>(point.x), before, size);
  last_size_ = size;
}

void TraceObserver::run_completed(int32_t run, int32_t final_size) {
  tally_.add(final_size);
  // The run's population is as its last year left it until the next run starts.
  const SexCounts sexes = count_sexes(state_.simulation.POPULATION);
  tally_.add_sexes(sexes.females, sexes.males);
  // A run counts once its lines are written: its trajectory joins the pictures only now.
  // The batch hands over exactly the run's years, 1 to the horizon.
  if (run_sizes_ != nullptr)
    for (const ChartPoint& point : trajectory_)
      run_sizes_->push_back(static_cast<int32_t>(point.y));
  run_just_completed_ = true;
  if (trace_ != nullptr) {
    char line[64];
    const int length = std::snprintf(line, sizeof line, "run %d %s %d\n", run,
                                     final_size == 0 ? "extinct" : "alive", final_size);
    write_line(line, static_cast<std::size_t>(length));
  }
  progress_.update(static_cast<int32_t>(tally_.runs), state_.N_SIM,
                   static_cast<int64_t>(stored_ymax_));
}

void TraceObserver::pump_events() {
  const bool run_end = run_just_completed_;
  run_just_completed_ = false;
  if (run_end && tally_.runs < state_.N_SIM && interrupt_signal() != 0) throw BatchInterrupted();
}

void TraceObserver::batch_failed(const std::string& message) {
  if (trace_ == nullptr) return;
  std::string line = "error " + message + "\n";
  write_line(line.data(), line.size());
}

void TraceObserver::write_line(const char* text, std::size_t length) {
  std::fwrite(text, 1, length, trace_);
}

}  // namespace zentrel
