#!/usr/bin/env bash
# A headless soak: FRAMES frames of random input (random_replay.py) on a scene through the real
# executable, sampling its resident memory four times a second. Prints the RSS a tenth of the way
# through the run, halfway and at the end, the growth from the first to the last, and the scenes the
# input reached.
#   bench/soak/soak.sh BUILD_DIR SCENE [FRAMES] [SEED]     e.g. bench/soak/soak.sh build/asan 0
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$1 scene=$2 frames=${3:-100000} seed=${4:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 bench/soak/random_replay.py "$scene" "$frames" "$seed" "$work/soak.replay"
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
args=(--headless --data-dir "$work/data" --replay "$work/soak.replay")
if [[ $scene =~ ^[0-9]+$ ]]; then args+=(--level "$scene"); else args+=(--scene "$scene"); fi
start=$(date +%s.%N)
"$build/app/cookie-rover" "${args[@]}" >"$work/out" 2>"$work/err" &
pid=$!
: >"$work/rss"
while kill -0 "$pid" 2>/dev/null; do
  awk '/VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null >>"$work/rss" || true
  sleep 0.25
done
status=0
wait "$pid" || status=$?
end=$(date +%s.%N)
grep -E "ERROR: (Address|Leak)Sanitizer|runtime error|Segmentation" "$work/err" && { echo "soak: sanitizer report" >&2; exit 1; }
ran=$(sed -n "s/^frames: //p" "$work/out")
[ "${ran:-0}" -ge "$frames" ] || { echo "soak: the run ended after ${ran:-0} frames (exit $status)" >&2; tail -5 "$work/err" >&2; exit 1; }
samples=$(wc -l <"$work/rss")
at() { sed -n "$(( samples * $1 / 10 > 0 ? samples * $1 / 10 : 1 ))p" "$work/rss"; }
early=$(at 1) middle=$(at 5) last=$(tail -1 "$work/rss")
awk -v f="$frames" -v s="$scene" -v t0="$start" -v t1="$end" -v a="$early" -v m="$middle" -v b="$last" -v n="$samples" 'BEGIN {
  printf "soak scene %s: %d frames in %.1f s (%.0f frames/s); RSS %d KiB at a tenth of the run, %d KiB halfway, %d KiB at the end: %+.2f %% (%d samples)\n",
         s, f, t1 - t0, f / (t1 - t0), a, m, b, (b - a) * 100 / a, n }'
echo "scenes reached: $(sed -n 's/^scene loaded: //p' "$work/out" | sort | uniq -c | awk '{printf "%s%s x%d", sep, $2, $1; sep=", "}')"
