// zentrel-core-batch RUNS SEED OUTPUT: one batch through the core alone, to time the command
// line against. The window's initial texts with RUNS runs, seeded from the clock reading SEED,
// the results file written to OUTPUT, and a watcher that only keeps the stored maximum. Prints
// the number of draws the batch made.

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "base/errors.h"
#include "batch/batch.h"
#include "bench/bench_support.h"

int main(int argc, char** argv) {
  using namespace zentrel;
  if (argc != 4) {
    std::fprintf(stderr, "usage: zentrel-core-batch RUNS SEED OUTPUT\n");
    return 2;
  }
  const auto seed = static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10));
  auto state = std::make_unique<BatchState>();
  bench::QuietObserver observer;
  BatchSettings settings = default_batch_settings();
  settings.tick_count = [seed] { return seed; };
  settings.file_name = argv[3];
  try {
    run_batch(*state, bench::default_texts(std::atoi(argv[1])), observer, settings);
  } catch (const ModelError& error) {
    std::fprintf(stderr, "zentrel-core-batch: %s.\n", error.what());
    return 1;
  }
  std::printf("draws %llu\n", static_cast<unsigned long long>(state->simulation.generator.draws()));
  return 0;
}
