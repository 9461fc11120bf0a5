#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them: the bare generator, a year at three population
# sizes, whole batches, and the results file of a run, ten times each in shuffled order; the
# comparison at the end uses the fastest of the ten (on a shared machine other work only adds
# time). Then times the command line against the core running the same batch, and a study on one
# and on two cores. Arguments go to zentrel-bench (for instance --benchmark_filter=Batch).
# ZENTREL_BENCH_BUILD names the build directory (default build-bench). Installs what it needs
# first (scripts/install-deps.sh run bench); the tests are not built.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh run bench
build=${ZENTREL_BENCH_BUILD:-build-bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZENTREL_BUILD_GUI=OFF \
  -DZENTREL_BUILD_CLI=ON -DZENTREL_BUILD_TESTS=OFF -DZENTREL_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target zentrel-bench zentrel-core-batch zentrel-batch zentrel-study

"$build/bench/zentrel-bench" --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true "$@"

# The command line against the core: the same batch (initial texts, 100,000 runs, clock reading
# 1), three times each, alternately; the fastest CPU time (user + system) of each counts.
runs=100000
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cpu_seconds() {  # runs the command, prints its user + system seconds
  local times
  times=$( { TIMEFORMAT='%3U %3S'; time "$@" >/dev/null; } 2>&1 )
  awk '{ printf "%.3f", $1 + $2 }' <<<"$times"
}
best_core=""
best_cli=""
for _ in 1 2 3; do
  core=$(cpu_seconds "$build/bench/zentrel-core-batch" "$runs" 1 "$scratch/core.txt")
  cli=$(cpu_seconds "$build/cli/zentrel-batch" --n-sim "$runs" --seed 1 --quiet \
    --output "$scratch/cli.txt")
  best_core=$(awk -v a="$core" -v b="$best_core" 'BEGIN { print (b == "" || a < b) ? a : b }')
  best_cli=$(awk -v a="$cli" -v b="$best_cli" 'BEGIN { print (b == "" || a < b) ? a : b }')
done
cmp -s "$scratch/core.txt" "$scratch/cli.txt" || echo "the two results files differ" >&2
awk -v core="$best_core" -v cli="$best_cli" -v runs="$runs" 'BEGIN {
  printf "\nCommand line against the core, %d runs of the initial texts, clock reading 1:\n", runs
  printf "  zentrel-core-batch %7.3f s CPU\n  zentrel-batch      %7.3f s CPU  %+.1f%%\n",
         core, cli, 100 * (cli - core) / core
}'

# A study of many batches on one core and on two: wall-clock seconds, fastest of three each, and
# the runs per second they complete (the same runs, so the ratio of the times).
study_seconds() {
  local times
  times=$( { TIMEFORMAT='%3R'; time "$build/cli/zentrel-study" --seed 1 --n-ini 20:59:1 \
    --n-sim 2000 --quiet --jobs "$1" --csv "$scratch/study$1.csv"; } 2>&1 )
  echo "$times"
}
best_one=""
best_two=""
for _ in 1 2 3; do
  one=$(study_seconds 1)
  two=$(study_seconds 2)
  best_one=$(awk -v a="$one" -v b="$best_one" 'BEGIN { print (b == "" || a < b) ? a : b }')
  best_two=$(awk -v a="$two" -v b="$best_two" 'BEGIN { print (b == "" || a < b) ? a : b }')
done
cmp -s "$scratch/study1.csv" "$scratch/study2.csv" || echo "the two study tables differ" >&2
awk -v one="$best_one" -v two="$best_two" 'BEGIN {
  runs = 40 * 2000
  printf "\nA study of 40 sets of 2,000 runs (zentrel-study --n-ini 20:59:1 --n-sim 2000):\n"
  printf "  --jobs 1 %7.3f s  %8.0f runs/s\n  --jobs 2 %7.3f s  %8.0f runs/s  %.2f times as many\n",
         one, runs / one, two, runs / two, one / two
}'
