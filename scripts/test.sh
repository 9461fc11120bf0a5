#!/usr/bin/env bash
# Installs what is needed, then builds and runs every test: the normal build (window included,
# and the Debian package tested as installed) and an address + undefined-behaviour sanitizer
# build of the core and the command line.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/progress.sh

bash scripts/install-deps.sh

jobs=$(nproc)

# Builds and tests one build folder; the reasons for skipped tests are shown after the results.
build_and_test() {
  local dir=$1 status=0
  shift
  step "Configuring $dir/"
  quietly cmake -S . -B "$dir" -G Ninja "$@"
  step "Building $dir/"
  cmake --build "$dir" -j "$jobs"
  step "Testing $dir/"
  (cd "$dir" && ctest --output-on-failure -j "$jobs") || status=$?
  bash scripts/skip-reasons.sh "$dir"
  return "$status"
}

build_and_test build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTREL_BUILD_GUI=ON \
  -DZENTREL_BUILD_CLI=ON -DZENTREL_BUILD_BENCH=ON
build_and_test build-sanitize -DCMAKE_BUILD_TYPE=Debug -DZENTREL_SANITIZE=ON \
  -DZENTREL_BUILD_GUI=OFF -DZENTREL_BUILD_BENCH=OFF
