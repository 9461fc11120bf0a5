#!/usr/bin/env bash
# Installs what is needed, builds and starts the window. On a machine without a display it says
# so and runs the window's default batch with zentrel-batch instead.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/progress.sh

bash scripts/install-deps.sh run
step "Configuring build/"
quietly cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTREL_BUILD_GUI=ON \
  -DZENTREL_BUILD_CLI=ON -DZENTREL_BUILD_TESTS=OFF -DZENTREL_BUILD_BENCH=OFF

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running the window's default batch with zentrel-batch instead."
  step "Building zentrel-batch"
  cmake --build build -j "$(nproc)" --target zentrel-batch
  step "Running build/cli/zentrel-batch in $PWD: its results go to output.txt"
  exec build/cli/zentrel-batch
fi

step "Building the window"
cmake --build build -j "$(nproc)" --target Zentrel_model
step "Starting build/ui/Zentrel_model in $PWD: its results go to output.txt"
exec build/ui/Zentrel_model
