/*
 * Builds parameter texts for benchmark runs, ties a temporary directory to the life of an object,
 * and turns draw totals into counters that the benchmark library scales by iterations or by time.
 */
#include "bench/bench_support.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace zentrel::bench {

ParameterTexts default_texts(int runs) {
  ParameterTexts texts = initial_parameter_texts();
  texts[Parameter::N_SIM] = std::to_string(runs);
  return texts;
}

// The initial texts with N_INI 50, one run, ALPHAS 0, ALPHAR 1e-9 and BETAR 1.5: about 1.5
// million agents by year 100.
ParameterTexts growing_texts() {
  return ParameterTexts({"50", "0.9", "0.95", "10", "1", "0", "1.5", "1e-9", "1.5"});
}

ScratchDir::ScratchDir() {
  // mkdtemp replaces the X characters in place, so it needs a writable string, which then holds
  // the new directory's path.
  std::string pattern = (std::filesystem::temp_directory_path() / "zentrel-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

ScratchDir::~ScratchDir() {
  // With an error_code, a failed removal is not thrown out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void report_draws(benchmark::State& state, uint64_t draws) {
  const auto total = static_cast<double>(draws);
  state.counters[kDraws] = benchmark::Counter(total, benchmark::Counter::kAvgIterations);
  // An inverted rate is seconds per draw: 1,000,000 draws in 0.002 s give 2e-9.
  state.counters[kTimePerDraw] =
      benchmark::Counter(total, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void with_minimum(benchmark::internal::Benchmark* benchmark) {
  benchmark->ComputeStatistics("min", [](const std::vector<double>& values) {
    return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
  });
}

}  // namespace zentrel::bench
