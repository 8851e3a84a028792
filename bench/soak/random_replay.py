#!/usr/bin/env python3
"""Writes a replay of random player input for a soak run: gas and brake held and released at
random, touches held on the on-screen pedals or anywhere on a 1280x720 screen (the results
screen's buttons), and the occasional focus loss. Usage: random_replay.py SCENE FRAMES SEED OUT. The file has no checksums:
the game reports that nothing was compared, which a soak ignores."""
import json
import random
import sys

GAS, BRAKE = 47, 46  # KeyCode::RightArrow, LeftArrow


def main(scene, frames, seed, out):
    rng = random.Random(seed)
    runs, held, left = [], [], frames

    def add(count, frame):
        nonlocal left
        count = min(count, left)
        if count > 0:
            runs.append([count, frame])
            left -= count

    while left > 0:
        roll = rng.random()
        if roll < 0.02:  # a tap on the on-screen gas or brake button, or anywhere on a results screen
            x = rng.choice((rng.uniform(0, 200), rng.uniform(1080, 1280), rng.uniform(0, 1280)))
            y = rng.uniform(0, 200) if x < 200 or x > 1080 else rng.uniform(0, 720)
            add(1, {"touches": [[0, x, y, 0, 0, 0]], "keys": held})
            add(rng.randint(1, 60), {"touches": [[0, x, y, 0, 0, 2]], "keys": held})
            add(1, {"touches": [[0, x, y, 0, 0, 3]], "keys": held})
            continue
        if roll < 0.025:
            add(1, {"keys": held, "focus": 2})
            add(rng.randint(1, 30), {"keys": held})
            add(1, {"keys": held, "focus": 1})
            continue
        new = sorted(k for k in (GAS, BRAKE) if rng.random() < (0.7 if k == GAS else 0.3))
        first = {"keys": new}
        if sorted(set(new) - set(held)):
            first["keysDown"] = sorted(set(new) - set(held))
        if sorted(set(held) - set(new)):
            first["keysUp"] = sorted(set(held) - set(new))
        add(1, first)
        add(rng.randint(1, 240), {"keys": new} if new else {})
        held = new
    for run in runs:
        if not run[1].get("keys"):
            run[1].pop("keys", None)
    replay = {"format": "cookie-rover-replay", "version": 1, "scene": scene, "seed": seed,
              "frameCount": frames, "checksumEvery": frames + 1, "frames": runs, "checksums": []}
    with open(out, "w") as f:
        json.dump(replay, f, separators=(",", ":"))


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4])
