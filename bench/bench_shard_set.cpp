// The merge's reading of its shards as a whole: 4 shard files of a study of 40 sets of 500 runs
// (about 5.5 MB), each read through once and every batch line checked against the study's plan,
// as the merge does before it writes. Beside BM_ReadShardBatchLines, the cost of the checks and
// of the files.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "study/study_design.h"
#include "study/study_plan.h"
#include "study_output/shard_file.h"
#include "study_output/shard_set.h"

namespace zentrel::bench {
namespace {

constexpr int kShards = 4;

// The shard files, written once: N_INI from 10 to 49, 500 runs each.
const std::vector<std::string>& shard_paths() {
  static ScratchDir folder;
  static const std::vector<std::string> paths = [] {
    StudyRequest options;
    options.values[Parameter::N_INI] = "10:49:1";
    options.values[Parameter::N_SIM] = "500";
    const StudyDesign design = make_study_design(options, 1);
    std::vector<std::string> made;
    std::vector<std::ofstream> files;
    for (int k = 1; k <= kShards; ++k) {
      made.push_back(folder.file("shard-" + std::to_string(k) + ".jsonl"));
      files.emplace_back(made.back(), std::ios::binary);
      files.back() << shard_header_line(
          shard_header("bench", {k, kShards}, options, design, {"--n-ini", "10:49:1"}));
    }
    SimulationState simulation;
    for (int64_t k = 1; k <= design.plan.batches(); ++k) {
      BatchRecord record = batch_record(design.plan, k);
      record.result = run_plan_batch(simulation, design.plan, k);
      files[static_cast<std::size_t>((k - 1) % kShards)] << shard_batch_line(record);
    }
    for (int k = 1; k <= kShards; ++k)
      files[static_cast<std::size_t>(k - 1)]
          << shard_end_line(shard_batch_count(design.plan.batches(), {k, kShards}));
    return made;
  }();
  return paths;
}

void BM_ReadAndCheckShardFiles(benchmark::State& state) {
  const std::vector<std::string>& paths = shard_paths();
  int64_t bytes = 0;
  for (const std::string& path : paths)
    bytes += static_cast<int64_t>(std::ifstream(path, std::ios::binary | std::ios::ate).tellg());
  for (auto _ : state) {
    ShardSet shards(paths, "bench");
    benchmark::DoNotOptimize(shards.header().batches);
  }
  state.SetBytesProcessed(bytes * static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_ReadAndCheckShardFiles)->Unit(benchmark::kMillisecond)->Apply(with_minimum);

}  // namespace
}  // namespace zentrel::bench
