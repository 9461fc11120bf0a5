#!/usr/bin/env bash
# Installs what is needed, builds, and runs a batch with the window's initial values.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
exec build/cli/zentrel-batch "$@"
