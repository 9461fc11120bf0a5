# shellcheck shell=bash
# Sourced by the scripts: one line per step, and the whole output of a quiet command only when it
# fails.

# Prints a step's heading.
step() {
  echo "== $*"
}

# Runs a command with its output in a log; on failure shows the log and returns the status.
quietly() {
  local log status=0
  log=$(mktemp "${TMPDIR:-/tmp}/zentrel-log.XXXXXX")
  "$@" >"$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    cat "$log" >&2
    echo "failed (exit status $status): $*" >&2
  fi
  rm -f "$log"
  return "$status"
}
