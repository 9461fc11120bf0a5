#!/usr/bin/env bash
# Times a batch in the real window against the same batch without a window. Starts Zentrel_model
# under Xvfb, types the number of runs into the "Number of simulations" box, clicks Run and waits
# until the results file is complete (100 lines per run and 100 average lines); then times
# `zentrel-batch --n-sim N --seed S` with the same texts. Prints both wall-clock times and their
# ratio for every repetition, and the median, fastest and slowest ratio; beside them the CPU
# seconds (user + system) of both processes over the same span and their ratio, which depend less
# on other work on a shared machine (the X server's own CPU time is not counted). Last, the floor:
# what an event pump costs on this display with a bare widget of the population chart's size, and
# the ratio a window would reach that did nothing per run but the engine's work and such a pump.
#
#   bash bench/window_speed.sh              # 1,000 and 10,000 runs, three times each
#   bash bench/window_speed.sh 10000 100    # the numbers of runs to time
#
# REPEAT sets the repetitions (default 3). ZENTREL_WINDOW_BUILD names the build directory
# (default build-window, configured in Release with the window and the command line); with
# ZENTREL_WINDOW_NO_BUILD=1 the programs found there are used as they are. Installs what it needs
# first (scripts/install-deps.sh run window-speed); the tests are not built.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" != "--under-xvfb" ]; then
  bash scripts/install-deps.sh run window-speed
  build=${ZENTREL_WINDOW_BUILD:-build-window}
  if [ "${ZENTREL_WINDOW_NO_BUILD:-0}" != 1 ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZENTREL_BUILD_GUI=ON \
      -DZENTREL_BUILD_CLI=ON -DZENTREL_BUILD_TESTS=OFF -DZENTREL_BUILD_BENCH=OFF >/dev/null
    cmake --build "$build" -j2 --target Zentrel_model zentrel-batch zentrel_pump_floor
  fi
  [ $# -gt 0 ] || set -- 1000 10000
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" --under-xvfb "$build" "$@"
fi
shift
build=$(realpath "$1")
shift
repeat=${REPEAT:-3}
seed=12345

scratch=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; fi
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() {
  echo "window_speed: $*" >&2
  exit 1
}

now() { date +%s.%N; }

# User + system CPU seconds of process $1 so far.
cpu_of() { awk -v tick="$(getconf CLK_TCK)" '{ printf "%.3f", ($14 + $15) / tick }' "/proc/$1/stat"; }

# True once the file ends with the last average line (the batch writes it last, then closes).
complete() { [ -f "$1" ] && tail -c 16 "$1" | grep -q $'^avg 100 .*\r$'; }

# Prints the wall-clock and CPU seconds from the click on Run until the window's results file of
# $1 runs is complete.
time_window() {
  local runs=$1 work="$scratch/window"
  rm -rf "$work" && mkdir -p "$work"
  (cd "$work" && exec env LC_ALL=C "$build/ui/Zentrel_model" 2>"$scratch/window.log") &
  pid=$!
  local window
  window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Zentrel$' | head -n 1)
  [ -n "$window" ] || fail "the window did not appear"
  sleep 0.5  # a click before the window takes input is lost
  # Edit5 at (517, 464), 75 x 23: select its text and type the number of runs.
  xdotool mousemove --window "$window" 554 475 click 1
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 20 "$runs"
  sleep 0.2
  local start cpu_start
  cpu_start=$(cpu_of "$pid")
  start=$(now)
  xdotool mousemove --window "$window" 676 476 click 1  # Run_Button at (640, 464), 73 x 24
  until complete "$work/output.txt"; do
    kill -0 "$pid" 2>/dev/null || fail "the window ended before its batch"
    sleep 0.02
  done
  local end cpu_end
  end=$(now)
  cpu_end=$(cpu_of "$pid")
  local lines
  lines=$(wc -l <"$work/output.txt")
  [ "$lines" -eq $((runs * 100 + 100)) ] ||
    fail "the window wrote $lines lines, not $((runs * 100 + 100)): was the number typed?"
  kill "$pid" && wait "$pid" 2>/dev/null || true
  pid=
  awk -v a="$start" -v b="$end" -v c="$cpu_start" -v d="$cpu_end" \
    'BEGIN { printf "%.3f %.3f\n", b - a, d - c }'
}

time_headless() {
  local runs=$1 start end cpu
  start=$(now)
  cpu=$( { TIMEFORMAT='%3U %3S'; time LC_ALL=C "$build/cli/zentrel-batch" --n-sim "$runs" \
    --seed "$seed" --quiet --output "$scratch/headless.txt"; } 2>&1 )
  end=$(now)
  local lines
  lines=$(wc -l <"$scratch/headless.txt")
  [ "$lines" -eq $((runs * 100 + 100)) ] || fail "zentrel-batch wrote $lines lines"
  awk -v a="$start" -v b="$end" -v cpu="$cpu" \
    'BEGIN { split(cpu, t, " "); printf "%.3f %.3f\n", b - a, t[1] + t[2] }'
}

echo "Initial texts, N runs; window: Run click to complete output.txt; zentrel-batch --seed $seed"
printf "%8s %4s %10s %14s %6s   %10s %14s %6s\n" runs try "window s" "zentrel-batch s" ratio \
  "window CPU" "zentrel-batch CPU" ratio
summary() {  # the ratios on stdin: median, fastest, slowest
  sort -g | awk '{ r[NR] = $1 }
    END { printf "median %.1f (fastest %.1f, slowest %.1f)", r[int((NR + 1) / 2)], r[1], r[NR] }'
}
best_headless=
for runs in "$@"; do
  best_headless=
  wall_ratios=()
  cpu_ratios=()
  for try in $(seq 1 "$repeat"); do
    read -r window window_cpu < <(time_window "$runs")
    read -r headless headless_cpu < <(time_headless "$runs")
    best_headless=$(awk -v a="$headless" -v b="$best_headless" \
      'BEGIN { print (b == "" || a < b) ? a : b }')
    wall_ratio=$(awk -v w="$window" -v h="$headless" 'BEGIN { printf "%.1f", w / h }')
    cpu_ratio=$(awk -v w="$window_cpu" -v h="$headless_cpu" 'BEGIN { printf "%.1f", w / h }')
    wall_ratios+=("$wall_ratio")
    cpu_ratios+=("$cpu_ratio")
    printf "%8d %4d %10.3f %14.3f %6s   %10.3f %14.3f %6s\n" "$runs" "$try" "$window" \
      "$headless" "$wall_ratio" "$window_cpu" "$headless_cpu" "$cpu_ratio"
  done
  echo "$runs runs: wall-clock ratio $(printf '%s\n' "${wall_ratios[@]}" | summary)," \
    "CPU ratio $(printf '%s\n' "${cpu_ratios[@]}" | summary)"
done

# The floor, from the last number of runs' fastest headless batch.
echo "The floor on this display (ui/tools/pump_floor.cpp), a bare widget of Chart1's size:"
floor=$("$build/ui/zentrel_pump_floor" 2000 2>/dev/null)
echo "$floor"
lines_us=$(awk '/two lines/ { print $1 }' <<<"$floor")
awk -v runs="$runs" -v h="$best_headless" -v p="$lines_us" 'BEGIN {
  per_run = 1e6 * h / runs
  printf "zentrel-batch: %.1f us per run; with one such pump per run: %.1f times as long\n",
         per_run, (per_run + p) / per_run
}'
