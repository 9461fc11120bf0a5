#pragma once

// What the benchmarks share: parameter texts, a watcher that only keeps the stored maximum, a
// scratch directory for the results file, and the per-draw counters.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "batch/batch_observer.h"
#include "batch/parameter_texts.h"

namespace zentrel::bench {

// The window's initial texts with `runs` runs.
ParameterTexts default_texts(int runs);

// One run from 50 agents without density-dependent survival and with a weak brake on births:
// the population grows to about 1.5 million by year 100.
ParameterTexts growing_texts();

// Keeps the stored vertical maximum, as a window would, and nothing else.
class QuietObserver : public BatchObserver {
 public:
  void replace_series(Series, std::span<const ChartPoint>) override {}
  void append_live_point(ChartPoint) override {}
  double stored_ymax() const override { return stored_ymax_; }
  void set_stored_ymax(double value) override { stored_ymax_ = value; }
  void set_extinction_text(const std::string&) override {}

 private:
  double stored_ymax_ = 0.0;
};

// A fresh directory under the system's temporary directory, removed with everything in it.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Reports `draws` (all iterations together) as draws per iteration and as time per draw, the
// figure every benchmark is compared by.
void report_draws(benchmark::State& state, uint64_t draws);

// The counters the comparison at the end reads.
inline constexpr const char* kTimePerDraw = "time/draw";
inline constexpr const char* kDraws = "draws";
inline constexpr const char* kRuns = "runs";
inline constexpr const char* kTimePerRun = "time/run";
inline constexpr const char* kTimePerAnimalYear = "time/animal-year";

// For Apply(): adds the smallest of the repetitions to the statistics: on a shared machine other
// work only ever adds time, so with --benchmark_repetitions the minimum is the steadiest figure.
void with_minimum(benchmark::internal::Benchmark* benchmark);

}  // namespace zentrel::bench
