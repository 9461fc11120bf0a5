#!/usr/bin/env bash
# Installs what is needed, then builds and runs every test: the normal build (window included,
# and the Debian package tested as installed), again with each other version of the generator's
# block step the processor runs, an address + undefined-behaviour sanitizer build of the core
# and the command line, a clang build with each folder a shared library, and every fuzz target
# for a short while (a finding fails the script).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/progress.sh

bash scripts/install-deps.sh run test package

jobs=$(nproc)

# Runs ctest in a build folder with the given options; the reasons for skipped tests are shown
# after the results.
run_ctest() {
  local dir=$1 status=0
  shift
  (cd "$dir" && ctest --output-on-failure -j "$jobs" "$@") || status=$?
  bash scripts/skip-reasons.sh "$dir"
  return "$status"
}

# Builds and tests one build folder with the given cmake options.
build_and_test() {
  local dir=$1
  shift
  step "Configuring $dir/"
  quietly cmake -S . -B "$dir" -G Ninja "$@"
  step "Building $dir/"
  cmake --build "$dir" -j "$jobs"
  step "Testing $dir/"
  run_ctest "$dir"
}

build_and_test build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTREL_BUILD_GUI=ON \
  -DZENTREL_BUILD_CLI=ON -DZENTREL_BUILD_TESTS=ON -DZENTREL_BUILD_BENCH=ON

# The run above used the best version of the generator's block step this processor has. Every
# other version it can run must give the same results: the whole suite again with each (but the
# package, whose contents do not depend on it).
best=$(build/cli/zentrel-batch --version --verbose | sed -n 's/^MT19937 block step: \([a-z0-9]*\) .*/\1/p')
supported=$(build/cli/zentrel-batch --version --verbose | sed -n 's/.*this processor runs \(.*\))$/\1/p')
for variant in ${supported//,/}; do
  [ "$variant" = "$best" ] && continue
  step "Testing build/ with the generator's $variant block step"
  ZENTREL_MT19937=$variant run_ctest build -E package_installed
done

build_and_test build-sanitize -DCMAKE_BUILD_TYPE=Debug -DZENTREL_SANITIZE=ON \
  -DZENTREL_BUILD_GUI=OFF -DZENTREL_BUILD_BENCH=OFF

# Everything but the benchmarks with clang, each folder a shared library that must resolve its
# symbols from the folders it may use alone. Such a build has no package test (the package ships
# the programs without the folders' libraries); the package is made and tested from build/ above.
build_and_test build-clang -DCMAKE_CXX_COMPILER=clang++-14 -DZENTREL_SHARED_LAYERS=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTREL_BUILD_GUI=ON -DZENTREL_BUILD_BENCH=OFF

# Each fuzz target for ZENTREL_FUZZ_SECONDS (default 20) from its seeds; longer: scripts/fuzz.sh N.
ZENTREL_FUZZ_JOBS=$jobs bash scripts/fuzz.sh "${ZENTREL_FUZZ_SECONDS:-20}"
