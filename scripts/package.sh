#!/usr/bin/env bash
# Installs what is needed, builds, and makes the Debian package build/zentrel_<version>_amd64.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/progress.sh

bash scripts/install-deps.sh run package
step "Configuring build/"
quietly cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTREL_BUILD_GUI=ON \
  -DZENTREL_BUILD_CLI=ON -DZENTREL_BUILD_TESTS=OFF -DZENTREL_BUILD_BENCH=OFF
step "Building build/"
cmake --build build -j "$(nproc)"
step "Making the Debian package"
rm -f build/zentrel_*.deb
(cd build && quietly cpack -G DEB)
deb=$(ls build/zentrel_*.deb)
echo "Package: $deb"
echo "Install it with: sudo apt install ./$deb"
