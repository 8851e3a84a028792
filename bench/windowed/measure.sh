#!/usr/bin/env bash
# Runs the game in a real window on a virtual display for ten seconds (start scene, fade, idle
# intro screen) and reports launch-to-first-frame, peak memory and the CPU share it used.
# Usage: bench/windowed/measure.sh [path/to/cookie-rover]   (needs Xvfb and GNU time: scripts/setup)
set -euo pipefail
app=${1:-build/release/app/cookie-rover}
display=:97
Xvfb "$display" -screen 0 1280x720x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
sleep 1
data=$(mktemp -d)
report=$(mktemp)
DISPLAY=$display ALSOFT_DRIVERS=null /usr/bin/time -v -o "$report" "$app" --frames 600 --data-dir "$data" | grep "first frame"
grep -E "Maximum resident set size|Percent of CPU|Elapsed \(wall clock\)" "$report"
rm -rf "$data" "$report"
