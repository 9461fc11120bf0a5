#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, address + undefined-behaviour sanitizers) in build-fuzz/
# and runs each for the given number of seconds (default 30), one after another. New inputs go to
# build-fuzz/corpus/<target>/, starting from the seeds in fuzz/corpus/<target>/ and with the words
# of fuzz/<target>.dict where there is one; a crash, leak, sanitizer report or time-out leaves its
# input in build-fuzz/findings/<target>/ and makes the script fail. Prints each target's
# executions. Installs what it needs first (scripts/install-deps.sh run fuzz); the tests are not
# built.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/progress.sh
source scripts/progress.sh

bash scripts/install-deps.sh run fuzz

seconds=${1:-30}
dir=${ZENTREL_FUZZ_BUILD:-build-fuzz}
targets=(fuzz_number_text fuzz_number_format fuzz_rate_list fuzz_batch_options fuzz_study_options
  fuzz_mvp_options fuzz_merge_options fuzz_design_file fuzz_model_file fuzz_model_settings
  fuzz_shard_file fuzz_small_batch fuzz_litter_text fuzz_mating_text fuzz_start_file)

# The compiler is chosen once: naming it again for a configured folder would start it afresh.
compiler=()
[ -f "$dir/CMakeCache.txt" ] || compiler=(-DCMAKE_CXX_COMPILER=clang++-14)
step "Configuring $dir/ (clang, libFuzzer, sanitizers)"
quietly cmake -S . -B "$dir" -G Ninja "${compiler[@]}" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTREL_FUZZ=ON -DZENTREL_BUILD_GUI=OFF \
  -DZENTREL_BUILD_TESTS=OFF -DZENTREL_BUILD_BENCH=OFF -DZENTREL_BUILD_CLI=OFF
step "Building the fuzz targets"
cmake --build "$dir" -j "${ZENTREL_FUZZ_JOBS:-2}" --target fuzz_targets

failed=()
for target in "${targets[@]}"; do
  corpus="$dir/corpus/$target"
  findings="$dir/findings/$target"
  mkdir -p "$corpus" "$findings"
  step "Fuzzing $target for $seconds s"
  log="$dir/$target.log"
  dictionary=()
  [ -f "fuzz/$target.dict" ] && dictionary=(-dict="fuzz/$target.dict")
  if "$dir/fuzz/$target" "$corpus" "fuzz/corpus/$target" "${dictionary[@]}" -max_total_time="$seconds" \
    -timeout=20 -rss_limit_mb=2560 -print_final_stats=1 -artifact_prefix="$findings/" \
    >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "   $target: ${runs:-?} executions in $seconds s, no finding"
  else
    tail -n 40 "$log" >&2
    echo "   $target: FINDING (log $log, input in $findings/)" >&2
    failed+=("$target")
  fi
done

if [ "${#failed[@]}" -gt 0 ]; then
  echo "Fuzzing found faults in: ${failed[*]}" >&2
  exit 1
fi
