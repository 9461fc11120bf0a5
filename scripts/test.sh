#!/usr/bin/env bash
# Installs what is needed, then builds and runs every test: the normal build (window included),
# again with each other version of the generator's block step the processor runs, and an
# address + undefined-behaviour sanitizer build of the core and the command line.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTREL_BUILD_GUI=ON \
  -DZENTREL_BUILD_CLI=ON -DZENTREL_BUILD_BENCH=ON
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs")

# The run above used the best version of the generator's block step this processor has. Every
# other version it can run must give the same results: the whole suite again with each.
best=$(build/cli/zentrel-batch --version --verbose | sed -n 's/^MT19937 block step: \([a-z0-9]*\) .*/\1/p')
supported=$(build/cli/zentrel-batch --version --verbose | sed -n 's/.*this processor runs \(.*\))$/\1/p')
for variant in ${supported//,/}; do
  [ "$variant" = "$best" ] && continue
  echo "== the whole suite with the generator's $variant block step"
  (cd build && ZENTREL_MT19937=$variant ctest --output-on-failure -j "$jobs")
done

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZENTREL_SANITIZE=ON \
  -DZENTREL_BUILD_GUI=OFF -DZENTREL_BUILD_BENCH=OFF
cmake --build build-sanitize -j "$jobs"
(cd build-sanitize && ctest --output-on-failure -j "$jobs")
