#!/usr/bin/env bash
# A window asked for larger than the screen is cut to it: on a 1280x720 virtual screen (Xvfb), a
# --window-size of 4000x3000 draws a picture of at most 1280x720.
set -euo pipefail
app=$1 data=$2
command -v Xvfb >/dev/null || { echo "no Xvfb: skipped"; exit 77; }
mkdir -p "$data"
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1280x720x24 -nolisten tcp > "$data/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
read -r -t 10 -u "$fd" display || { echo "Xvfb did not start"; cat "$data/xvfb.log"; exit 1; }
DISPLAY=":$display" SDL_VIDEODRIVER=x11 "$app" --scene MainMenu --frames 20 --window-size 4000x3000 \
  --data-dir "$data" --screenshot "$data/window.png" > "$data/run.log" 2>&1
# A PNG's IHDR holds the width and height as big-endian 32-bit numbers at bytes 16 and 20.
read -r width height < <(od -An -tu1 -j16 -N8 "$data/window.png" |
  awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
echo "picture ${width}x${height}"
[ "$width" -le 1280 ] && [ "$height" -le 720 ] || { echo "the window hangs off a 1280x720 screen"; exit 1; }
