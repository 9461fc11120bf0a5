#!/usr/bin/env bash
# Starts the real program with a model file on an X server (run it under xvfb-run), waits for
# the title that names the file and its forces, clicks Run with the mouse and expects the
# results file zentrel-batch writes of the same file, byte for byte; then closes the window.
#   xvfb-run -a bash tests/ui/end_to_end_model.sh build/ui/Zentrel_model build/cli/zentrel-batch
set -euo pipefail

program=$(realpath "$1")
batch=$(realpath "$2")
work=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "end_to_end_model: $*" >&2
  exit 1
}

cd "$work"
cat >m.zentrel.toml <<'MODEL'
format = 1
[population]
n_ini = "12"
n_sim = "3"
[variation]
ev_smax = "0.02"
[harvest]
harvest_years = "5-20/5"
harvest_females = "2"
[run]
seed = "41"
MODEL
LC_ALL=C "$batch" --model m.zentrel.toml --output expected.txt --quiet ||
  fail "zentrel-batch --model failed"

LC_ALL=C "$program" m.zentrel.toml &
pid=$!
title='^Zentrel - m\.zentrel\.toml - environmental variation, harvest$'
window=$(timeout 30 xdotool search --sync --onlyvisible --name "$title" | head -n 1)
[ -n "$window" ] || fail "no window titled with the model and its forces"

click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
# Run_Button; a click that arrives before the window takes input is lost, so click again.
for _ in 1 2 3 4 5; do
  click 676 476
  for _ in $(seq 1 30); do [ -f output.txt ] && break; sleep 0.1; done
  [ -f output.txt ] && break
done
# Three runs of 100 lines and 100 average lines.
for _ in $(seq 1 600); do
  if [ -f output.txt ] && [ "$(wc -l <output.txt)" -eq 400 ]; then break; fi
  sleep 0.1
done
[ -f output.txt ] || fail "no output.txt after the batch"
cmp output.txt expected.txt || fail "the window's results file differs from zentrel-batch's"

click 676 509  # Exit_Button
status=0
timeout 30 tail --pid="$pid" -f /dev/null || fail "the program did not end after Exit"
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "exit code $status"
echo "end_to_end_model: the window ran the model file's batch as zentrel-batch runs it"
