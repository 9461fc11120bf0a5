#!/usr/bin/env bash
# Shows why each skipped test of the last ctest run in a build folder was skipped: ctest itself
# says only "(Skipped)". The reason is the message GoogleTest prints after "Skipped".
#   bash scripts/skip-reasons.sh build
set -euo pipefail

log=$1/Testing/Temporary/LastTest.log
[ -f "$log" ] || exit 0
awk '
  /^[0-9]+\/[0-9]+ Test: / { sub(/^[0-9]+\/[0-9]+ Test: /, ""); test = $0; next }
  / Skipped$/ && test != "" { reading = 1; reason = ""; next }
  reading && (/^$/ || /^\[  SKIPPED \]/) {
    print "skipped: " test ": " (reason == "" ? "(no reason given)" : reason)
    reading = 0
    next
  }
  reading { reason = reason == "" ? $0 : reason " " $0 }
' "$log"
