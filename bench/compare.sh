#!/usr/bin/env bash
# Measures this game side by side with a peer command on one virtual display (Xvfb, 1280×720),
# alternating their runs, and prints the medians with the load average before and after: launch →
# first picture, launch → settled picture (the interactive map once its fade is done), peak RSS,
# CPU share of a core (from 3 s after launch), main-thread CPU per presented frame (median and p95),
# idle at the first screen and playing. This game's idle is measured twice: a first visit (the map's
# one-time scroll and title) and a returning player (straight to the map).
#
# Usage: bench/compare.sh [--runs N] [--seconds S] [--app PATH]
#                         [--ours-idle CMD] [--ours-play CMD] [--peer-idle CMD --peer-play CMD]
# Commands run under bash -c. $DATA is a fresh data folder for each run whose player has seen the
# intro (a first visit) or has played before (a returning player), so that this game (or an older
# build of it, as the peer) starts at the map. Defaults:
#   ours idle:  $APP --data-dir "$DATA"
#   ours play:  $APP --level 0 --autopilot --data-dir "$DATA"
#   peer idle:  X-Moto's menu; peer play: its level _iL00_ (scripts/setup bench installs it), with
#               $PEER_HOME kept across runs like a returning player's
# The frame probe counts frames of SDL 2 and of SDL 1.2 games (X-Moto runs on SDL 2 through the
# compatibility library). Needs Xvfb, GNU time, a C compiler, python3 and sqlite3 (scripts/setup).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
runs=5
seconds=10
app=$here/../build/release/app/cookie-rover
ours_idle='' ours_play='' peer_idle='' peer_play=''
while (($#)); do
  case $1 in
    --runs) runs=$2 ;;
    --seconds) seconds=$2 ;;
    --app) app=$2 ;;
    --ours-idle) ours_idle=$2 ;;
    --ours-play) ours_play=$2 ;;
    --peer-idle) peer_idle=$2 ;;
    --peer-play) peer_play=$2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
  shift 2
done
xmoto=/usr/games/xmoto
if [[ -z $peer_idle && -z $peer_play && -x $xmoto ]]; then
  peer_idle="env HOME=\"\$PEER_HOME\" $xmoto --nowww -win -res 1280x720"
  peer_play="$peer_idle -l _iL00_"
fi
[[ -n $peer_idle && -n $peer_play ]] || { sed -n '2,21p' "$0" >&2; exit 2; }
export APP=$app
ours_idle=${ours_idle:-'$APP --data-dir "$DATA"'}
ours_play=${ours_play:-'$APP --level 0 --autopilot --data-dir "$DATA"'}

work=$(mktemp -d)
display=:93
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
export DISPLAY=$display ALSOFT_DRIVERS=null
cc -shared -fPIC -O2 -o "$work/frame_probe.so" "$here/windowed/frame_probe.c" -ldl
sleep 1

# A player who has seen the intro (first visit of the map), and one who has played before.
set_pref() { sqlite3 "$1/preferences.db" "INSERT INTO prefs(k, v) VALUES('$2', $3) ON CONFLICT(k) DO UPDATE SET v = $3"; }
SDL_VIDEODRIVER=offscreen "$app" --headless --frames 2 --data-dir "$work/first" >/dev/null
set_pref "$work/first" seenIntro 1
cp -r "$work/first" "$work/returning"
set_pref "$work/returning" SeenMenuScroll 1
set_pref "$work/returning" lastPlayedLevel 1
export PEER_HOME=$work/peer-home
mkdir -p "$PEER_HOME"

measure() {  # name player command seconds
  rm -rf "$work/data" && cp -r "$work/$2" "$work/data"
  DATA=$work/data python3 "$here/windowed/run_once.py" --probe "$work/frame_probe.so" --seconds "$4" "$3" |
    sed "s/^/$1 /" >>"$work/results"
}

# Warm the file cache (and the peer's first-start work) first; these runs are not counted.
for command in "$ours_idle" "$peer_idle" "$ours_play" "$peer_play"; do measure warm first "$command" 8; done
: >"$work/results"
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
for ((i = 0; i < runs; ++i)); do
  measure ours-idle-first first "$ours_idle" "$seconds"
  measure ours-idle-return returning "$ours_idle" "$seconds"
  measure peer-idle returning "$peer_idle" "$seconds"
  measure ours-play returning "$ours_play" "$seconds"
  measure peer-play returning "$peer_play" "$seconds"
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"

python3 - "$work/results" <<'EOF'
import json, statistics, sys
rows = {}
for line in open(sys.argv[1]):
    name, record = line.split(" ", 1)
    rows.setdefault(name, []).append(json.loads(record))
keys = ["first_picture_ms", "settled_ms", "peak_rss_mib", "cpu_percent", "frame_median_us", "frame_p95_us"]
print(f"{'medians of ' + str(len(next(iter(rows.values())))) + ' runs':18}" + "".join(f"{k:>18}" for k in keys))
for name, records in rows.items():
    cells = []
    for key in keys:
        values = [r[key] for r in records if r[key] is not None]
        cells.append(f"{statistics.median(values):>18.1f}" if values else f"{'-':>18}")
    print(f"{name:18}" + "".join(cells))
EOF
