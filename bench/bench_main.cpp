// Runs the benchmarks and ends with the comparison they exist for: the time per draw of whole
// batches against the bare generator's, measured in the same run.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "bench/bench_support.h"

namespace zentrel::bench {
namespace {

// The console output, plus a note of each benchmark's time per draw (the median when repeated).
class PerDrawReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& reports) override {
    ConsoleReporter::ReportRuns(reports);
    for (const Run& run : reports) {
      if (run.error_occurred) continue;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      const auto counter = run.counters.find(kTimePerDraw);
      if (counter == run.counters.end()) continue;
      per_draw_ns_[run.run_name.function_name] = counter->second.value * 1e9;
    }
  }

  // One line per batch benchmark that ran along with the raw draws.
  void print_comparison(std::FILE* out) const {
    const auto raw = per_draw_ns_.find("BM_RawDraws");
    if (raw == per_draw_ns_.end()) return;
    std::fprintf(out, "\nTime per draw against the bare generator (%.3f ns per draw):\n",
                 raw->second);
    for (const char* name : {"BM_InitialBatch", "BM_DefaultBatch10000", "BM_GrowingBatch"}) {
      const auto batch = per_draw_ns_.find(name);
      if (batch == per_draw_ns_.end()) continue;
      std::fprintf(out, "  %-22s %8.3f ns per draw  %5.2fx\n", name, batch->second,
                   batch->second / raw->second);
    }
  }

 private:
  std::map<std::string, double> per_draw_ns_;
};

}  // namespace
}  // namespace zentrel::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  zentrel::bench::PerDrawReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.print_comparison(stdout);
  benchmark::Shutdown();
  return 0;
}
