#!/usr/bin/env bash
# Installs the Debian packages that Zentrel needs for the given purposes, each listed in
# scripts/packages/<purpose>.txt:
#   bash scripts/install-deps.sh                    # run: build and start the program
#   bash scripts/install-deps.sh run test package   # and run every test, and make the package
#   bash scripts/install-deps.sh run bench          # build and run the benchmarks (bench/run.sh)
#   bash scripts/install-deps.sh run window-speed   # time the window (bench/window_speed.sh)
#   bash scripts/install-deps.sh run fuzz           # build and run the fuzz targets (scripts/fuzz.sh)
# Safe to run again: only missing packages are installed. While apt works, a line shows its
# progress at every tenth of the way (or every 20 s); apt's whole output is shown only if it fails.
set -euo pipefail
here=$(dirname "$0")
# shellcheck source=scripts/progress.sh
source "$here/progress.sh"

purposes=("$@")
[ "${#purposes[@]}" -gt 0 ] || purposes=(run)

packages=()
for purpose in "${purposes[@]}"; do
  list="$here/packages/$purpose.txt"
  if [ ! -f "$list" ]; then
    known=""
    for file in "$here"/packages/*.txt; do
      name=$(basename "$file" .txt)
      known+="${known:+, }$name"
    done
    echo "install-deps.sh: no package list $list (purposes: $known)" >&2
    exit 2
  fi
  # One package per line; '#' starts a comment.
  while read -r p _; do
    [ -n "$p" ] && packages+=("$p")
  done < <(sed 's/#.*//' "$list")
done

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

# Reads apt's status lines ("dlstatus:N:PERCENT:TEXT", "pmstatus:PACKAGE:PERCENT:TEXT") and prints
# one when the phase changes, at every further tenth, or when 20 s have passed since the last.
show_progress() {
  local kind percent text phase last_phase="" tenth last_tenth=-1 last_time=$SECONDS
  while IFS=: read -r kind _ percent text; do
    case $kind in
      dlstatus) phase=downloading ;;
      pmstatus) phase=installing ;;
      *) continue ;;
    esac
    percent=${percent%%.*}
    tenth=$((percent / 10))
    if [ "$phase" != "$last_phase" ]; then
      last_tenth=-1
    fi
    if [ "$tenth" -gt "$last_tenth" ] || [ $((SECONDS - last_time)) -ge 20 ]; then
      printf '   %s %3d%%: %s\n' "$phase" "$percent" "$text"
      last_phase=$phase last_tenth=$tenth last_time=$SECONDS
    fi
  done
}

if [ "${#missing[@]}" -eq 0 ]; then
  step "Debian packages (${purposes[*]}): all ${#packages[@]} present"
else
  step "Debian packages (${purposes[*]}): installing ${#missing[@]} of ${#packages[@]} (${missing[*]})"
  log=$(mktemp "${TMPDIR:-/tmp}/zentrel-apt.XXXXXX")
  failed() {
    cat "$log" >&2
    echo "apt-get could not install the packages: its whole output is above." >&2
    rm -f "$log"
    exit 1
  }
  echo "   reading the package lists"
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q >"$log" 2>&1 || failed
  # apt's status goes to file descriptor 3, opened inside the command that sudo starts (sudo
  # closes the descriptors it is given beyond the first three); the rest of its output to the log.
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive sh -c \
    'log=$1; shift; exec apt-get install -y -q --no-install-recommends -o APT::Status-Fd=3 "$@" 3>&1 >>"$log" 2>&1' \
    sh "$log" "${missing[@]}" | show_progress || failed
  # apt's own summary: "N upgraded, M newly installed, ..."
  grep -E '^[0-9]+ upgraded, ' "$log" | tail -n 1 | sed 's/^/   /'
  rm -f "$log"
fi

if [[ " ${purposes[*]} " == *" test "* ]]; then
  for locale in de_DE ps_AF; do
    [ -f "/usr/share/i18n/locales/$locale" ] ||
      { echo "The locale source $locale is missing though 'locales' is installed." >&2; exit 1; }
  done
fi
