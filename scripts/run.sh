#!/usr/bin/env bash
# Installs what is needed, builds and starts the window. On a machine without a display it says
# so and runs the window's default batch with zentrel-batch instead.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTREL_BUILD_GUI=ON \
  -DZENTREL_BUILD_CLI=ON >/dev/null

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running the window's default batch with zentrel-batch instead."
  cmake --build build -j "$(nproc)" --target zentrel-batch >/dev/null
  exec build/cli/zentrel-batch
fi

cmake --build build -j "$(nproc)" --target Zentrel_model >/dev/null
exec build/ui/Zentrel_model
