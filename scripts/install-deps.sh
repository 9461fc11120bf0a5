#!/usr/bin/env bash
# Installs every Debian package that building, running, testing and packaging Zentrel needs.
# Safe to run again: only missing packages are installed. apt's output is shown only if it fails.
set -euo pipefail
# shellcheck source=scripts/progress.sh
source "$(dirname "$0")/progress.sh"

packages=(
  build-essential g++ cmake ninja-build pkg-config
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  qt6-base-dev qt6-charts-dev qt6-svg-dev libqt6opengl6-dev qt6-qpa-plugins libgl-dev
  xvfb xauth xdotool x11-utils fonts-dejavu-core
  # the report opened as a reader would: a real browser, headless
  chromium
  python3
  # the fuzz targets: clang with its libFuzzer and sanitizer runtimes
  clang-14 libclang-rt-14-dev
  # the regressions of the sensitivity analysis
  libeigen3-dev
  # the locale tests build de_DE and ps_AF from these sources with localedef
  locales
  # the package: manual pages, icon sizes, dependencies, and its checks
  help2man librsvg2-bin dpkg-dev file lintian desktop-file-utils appstream
)

if [ "$(id -u)" -eq 0 ]; then
  sudo_cmd=()
else
  sudo_cmd=(sudo)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -eq 0 ]; then
  step "Debian packages: all ${#packages[@]} present"
else
  step "Debian packages: installing ${#missing[@]} of ${#packages[@]} (${missing[*]})"
  export DEBIAN_FRONTEND=noninteractive
  log=$(mktemp "${TMPDIR:-/tmp}/zentrel-apt.XXXXXX")
  if ! { "${sudo_cmd[@]}" apt-get update -q &&
    "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"; } \
    >"$log" 2>&1; then
    cat "$log" >&2
    echo "apt-get could not install the packages: its whole output is above." >&2
    rm -f "$log"
    exit 1
  fi
  # apt's own summary: "N upgraded, M newly installed, ..."
  grep -E '^[0-9]+ upgraded, ' "$log" | tail -n 1 | sed 's/^/   /'
  rm -f "$log"
fi

for locale in de_DE ps_AF; do
  [ -f "/usr/share/i18n/locales/$locale" ] ||
    { echo "The locale source $locale is missing though 'locales' is installed." >&2; exit 1; }
done
