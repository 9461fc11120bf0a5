#!/usr/bin/env bash
# Starts the real program on an X server (run it under xvfb-run), clicks Run with the mouse,
# waits for the batch to write output.txt, checks the file, then closes the window with Exit
# and expects the program to end with exit code 0.
#   xvfb-run -a bash tests/ui/end_to_end.sh build/ui/Zentrel_model
set -euo pipefail

program=$(realpath "$1")
work=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "end_to_end: $*" >&2
  exit 1
}

cd "$work"
LC_ALL=C "$program" &
pid=$!

window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Zentrel$' | head -n 1)
[ -n "$window" ] || fail "the window did not appear"
geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
[ "$geometry" = "913x543" ] || fail "client area is $geometry, not 913x543"

# Clicks at a point of the window's client area.
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }

# Run_Button, at (640, 464), 73 x 24. A click that arrives before the window takes input is
# lost, so click again while no batch has created the file yet.
for _ in 1 2 3 4 5; do
  click 676 476
  for _ in $(seq 1 30); do [ -f output.txt ] && break; sleep 0.1; done
  [ -f output.txt ] && break
done
# Ten runs of 100 lines and 100 average lines, complete once the last run has closed the file.
for _ in $(seq 1 600); do
  if [ -f output.txt ] && [ "$(wc -l < output.txt)" -eq 1100 ]; then break; fi
  sleep 0.1
done
[ -f output.txt ] || fail "no output.txt after the batch"
lines=$(wc -l < output.txt)
[ "$lines" -eq 1100 ] || fail "output.txt has $lines lines, not 1100"

# Every line ends in CR LF; runs 1 to 10 each give years 1 to 100, then the averages.
expected=$(for run in $(seq 1 10); do seq 1 100 | sed "s/^/$run /"; done; seq 1 100 | sed 's/^/avg /')
actual=$(tr -d '\r' < output.txt | awk '{print $1, $2}')
[ "$actual" = "$expected" ] || fail "runs and years of output.txt are not in order"
[ "$(grep -c $'\r$' output.txt)" -eq 1100 ] || fail "lines do not end in CR LF"
grep -qvE $'^[0-9]+ [0-9]+ [0-9]+\r$' <(head -n 1000 output.txt) && fail "a run line is malformed"
grep -qvE $'^avg [0-9]+ [0-9]+\\.[0-9]\r$' <(tail -n 100 output.txt) && fail "an average line is malformed"

click 676 509  # Exit_Button, at (640, 496), 72 x 26
status=0
timeout 30 tail --pid="$pid" -f /dev/null || fail "the program did not end after Exit"
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "exit code $status"
echo "end_to_end: the window ran a batch of 10 runs and ended with exit code 0"
