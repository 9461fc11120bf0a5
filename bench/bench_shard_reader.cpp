// The merge's reading of shard files: the batch lines of a study of 40 sets of 500 runs (the
// window's initial texts, each set its own seed), about 5.5 MB, read back into batches. The bytes
// per second are the figure to compare.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "study/set_batch.h"
#include "study_output/shard_file.h"

namespace zentrel::bench {
namespace {

const std::vector<std::string>& study_lines() {
  static const std::vector<std::string> lines = [] {
    std::vector<std::string> made;
    SimulationState simulation;
    const ParameterTexts texts = default_texts(500);
    for (int64_t k = 1; k <= 40; ++k) {
      BatchRecord record;
      record.batch = k;
      record.set = k;
      record.replicate = 1;
      record.seed = static_cast<uint32_t>(k);
      record.result = run_set_batch(simulation, texts, record.seed);
      std::string line = shard_batch_line(record);
      line.pop_back();
      made.push_back(std::move(line));
    }
    return made;
  }();
  return lines;
}

void BM_ReadShardBatchLines(benchmark::State& state) {
  const std::vector<std::string>& lines = study_lines();
  int64_t bytes = 0;
  int64_t sizes = 0;
  for (auto _ : state) {
    for (const std::string& line : lines) {
      const ShardBatch batch = read_shard_batch(line, "bench:1");
      sizes += static_cast<int64_t>(batch.result.sizes.size());
      bytes += static_cast<int64_t>(line.size()) + 1;
    }
  }
  state.SetBytesProcessed(bytes);
  state.counters["sizes"] = benchmark::Counter(static_cast<double>(sizes) /
                                               static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ReadShardBatchLines)->Unit(benchmark::kMillisecond)->Apply(with_minimum);

}  // namespace
}  // namespace zentrel::bench
