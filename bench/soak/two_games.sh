#!/usr/bin/env bash
# Two games on one data folder: each round plays two random levels at once from their recorded
# driver runs (tests/replays, each a win with three cookies) and launches the game twice more to
# its start scene, all four at once on the same preferences, at staggered moments. After every
# round the store must hold every win so far (three cookies, the next level unlocked), no level or
# flag lower than before, and one launch counted for every start.
#   bench/soak/two_games.sh BUILD_DIR [ROUNDS] [SEED]      e.g. bench/soak/two_games.sh build/release 200
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$1 rounds=${2:-200} seed=${3:-1}
app=$build/app/cookie-rover
work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
data=$work/data
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
RANDOM=$seed

play() {  # LEVEL OUT: one level's driver run on the shared folder
  "$app" --headless --level "$1" --data-dir "$data" --replay "tests/replays/level$1_driver.replay" >"$2" 2>&1
}
launch() {  # OUT: a start of the game, which counts a launch
  "$app" --headless --frames 5 --data-dir "$data" >"$1" 2>&1
}
pause() { sleep "0.$(printf '%03d' $((RANDOM % 300)))"; }

# Two first launches together make the record.
launch "$work/first_a" & launch "$work/first_b" & wait
launches=2 wins=0 games=0
won=()
start=$(date +%s.%N)
for ((round = 1; round <= rounds; ++round)); do
  a=$((RANDOM % 12)) b=$((RANDOM % 12))
  (pause; play "$a" "$work/a") & (pause; play "$b" "$work/b") &
  (pause; launch "$work/c") & (pause; launch "$work/d") &
  wait
  games=$((games + 4)) launches=$((launches + 2))
  for side in a:$a b:$b; do
    level=${side#*:}
    if grep -q "level $level result: gameOver, time [0-9.]* s, cookies 3" "$work/${side%%:*}"; then
      wins=$((wins + 1)) won[level]=1
    else
      echo "round $round: level $level did not end in a win:" >&2
      tail -5 "$work/${side%%:*}" >&2
      exit 1
    fi
  done
  python3 - "$data/preferences.db" "$work/last" "$launches" "${!won[*]}" <<'EOF' || { echo "round $round: progress lost" >&2; exit 1; }
import json, os, sqlite3, sys
store, last_file, launches, won = sys.argv[1], sys.argv[2], int(sys.argv[3]), [int(w) for w in sys.argv[4].split()]
values = dict(sqlite3.connect(store).execute("SELECT k, v FROM prefs"))
faults = []
for level in won:
    if values.get(f"lvl{level}") != 3:
        faults.append(f"lvl{level} = {values.get(f'lvl{level}')} after a win with 3 cookies")
    if level < 11 and values.get(f"lvl{level + 1}", -1) < 0:
        faults.append(f"lvl{level + 1} locked again after level {level} was won")
if values.get("launch_count") != launches:
    faults.append(f"launch_count = {values.get('launch_count')}, {launches} launches made")
last = json.load(open(last_file)) if os.path.exists(last_file) else {}
for key, was in last.items():
    if key != "launch_count" and isinstance(was, int) and values.get(key, -2) < was:
        faults.append(f"{key} fell from {was} to {values.get(key)}")
json.dump({k: v for k, v in values.items() if isinstance(v, int)}, open(last_file, "w"))
for fault in faults:
    print(fault, file=sys.stderr)
sys.exit(1 if faults else 0)
EOF
done
end=$(date +%s.%N)
awk -v r="$rounds" -v g="$games" -v w="$wins" -v l="$launches" -v n="${#won[@]}" -v t0="$start" -v t1="$end" 'BEGIN {
  printf "two games: %d rounds, %d game runs in %.1f s; %d wins on %d different levels, every one kept; %d launches, every one counted\n",
         r, g, t1 - t0, w, n, l }'
ls "$data" | grep -q damaged && { echo "a store was set aside:" >&2; ls "$data" >&2; exit 1; }
echo "store files: $(ls "$data" | tr '\n' ' ')"
