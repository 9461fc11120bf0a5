// Runs the benchmarks and ends with the comparisons they exist for: the time per draw of the
// bare generator and of whole batches against the yardstick (std::mt19937 built with -O3
// -march=native), and of whole batches against the bare generator, all measured in the same run.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "bench/bench_support.h"
#include "generator/mt19937_blocks.h"

namespace zentrel::bench {
namespace {

// The console output, plus a note of the counters the comparison needs (from the minimum of the
// repetitions when there are several).
class PerDrawReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& reports) override {
    ConsoleReporter::ReportRuns(reports);
    for (const Run& run : reports) {
      if (run.error_occurred) continue;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "min") continue;
      Figures& figures = figures_[run.run_name.function_name];
      if (figures.from_minimum && run.run_type != Run::RT_Aggregate) continue;
      figures.from_minimum = run.run_type == Run::RT_Aggregate;
      for (const auto& [name, counter] : run.counters) figures.counters[name] = counter.value;
    }
  }

  // One line per benchmark that ran along with the yardstick.
  void print_yardstick_comparison(std::FILE* out) const {
    const double yardstick = counter("BM_StdMt19937Draws", kTimePerDraw) * 1e9;
    if (yardstick <= 0) return;
    std::fprintf(out,
                 "\nTime per draw against std::mt19937 built with -O3 -march=native (%.3f ns per "
                 "draw),\nthe generator's block step being %s:\n",
                 yardstick, std::string(variant_name(active_variant())).c_str());
    for (const char* name :
         {"BM_RawDraws", "BM_RawDrawsFromBlocks", "BM_GrowingBatch", "BM_InitialRunsWithoutFile",
          "BM_InitialBatch", "BM_DefaultBatch10000", "BM_InitialBatchLifeHistoryOff",
          "BM_InitialBatchAgeSurvivalOn", "BM_InitialBatchAgeSurvivalAtSmax",
          "BM_InitialBatchBirthsOn", "BM_InitialBatchBirthsAndAgeSurvival"}) {
      const double time = counter(name, kTimePerDraw) * 1e9;
      if (time <= 0) continue;
      std::fprintf(out, "  %-26s %8.3f ns per draw  %5.2fx  (%.2f times as fast)\n", name, time,
                   time / yardstick, yardstick / time);
    }
  }

  // The life history's batches per animal-year, against the batch without its passes.
  void print_animal_years(std::FILE* out) const {
    const double off = counter("BM_InitialBatchLifeHistoryOff", kTimePerAnimalYear) * 1e9;
    if (off <= 0) return;
    std::fprintf(
        out,
        "\nTime per animal-year against the initial batch without the life history (%.3f ns):\n",
        off);
    for (const char* name : {"BM_InitialBatchAgeSurvivalOn", "BM_InitialBatchAgeSurvivalAtSmax",
                             "BM_InitialBatchBirthsOn", "BM_InitialBatchBirthsAndAgeSurvival"}) {
      const double time = counter(name, kTimePerAnimalYear) * 1e9;
      if (time <= 0) continue;
      std::fprintf(out, "  %-36s %8.3f ns per animal-year  %5.2fx\n", name, time, time / off);
    }
  }

  // One line per batch benchmark that ran along with the raw draws.
  void print_comparison(std::FILE* out) const {
    const double raw = counter("BM_RawDraws", kTimePerDraw) * 1e9;
    if (raw <= 0) return;
    std::fprintf(out, "\nTime per draw against the bare generator (%.3f ns per draw):\n", raw);
    for (const char* name : {"BM_InitialBatch", "BM_DefaultBatch10000", "BM_GrowingBatch"}) {
      const double batch = counter(name, kTimePerDraw) * 1e9;
      if (batch <= 0) continue;
      std::fprintf(out, "  %-22s %8.3f ns per draw  %5.2fx\n", name, batch, batch / raw);
      // The results file's share, from the cost of one run's file on its own.
      const double file_per_run = counter("BM_RunResultsFile", kTimePerRun) * 1e9;
      const double draws = counter(name, kDraws);
      if (file_per_run <= 0 || draws <= 0) continue;
      const double file = file_per_run * counter(name, kRuns) / draws;
      if (file < 0.01 * batch) continue;
      std::fprintf(out, "  %-22s %8.3f ns per draw  %5.2fx  without the results file (%.3f ns)\n",
                   "", batch - file, (batch - file) / raw, file);
    }
  }

 private:
  struct Figures {
    bool from_minimum = false;
    std::map<std::string, double> counters;
  };

  double counter(const std::string& benchmark, const std::string& name) const {
    const auto figures = figures_.find(benchmark);
    if (figures == figures_.end()) return 0;
    const auto value = figures->second.counters.find(name);
    return value == figures->second.counters.end() ? 0 : value->second;
  }

  std::map<std::string, Figures> figures_;
};

}  // namespace
}  // namespace zentrel::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  zentrel::bench::PerDrawReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.print_yardstick_comparison(stdout);
  reporter.print_comparison(stdout);
  reporter.print_animal_years(stdout);
  benchmark::Shutdown();
  return 0;
}
