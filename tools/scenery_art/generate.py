"""Writes the scenery art and templates from the drawings in this folder:
    python3 tools/scenery_art/generate.py
Output is the same on every run (fixed seeds), so the committed files are its result."""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

import backdrops  # noqa: E402
import elevator  # noqa: E402
import props  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

if __name__ == "__main__":
    backdrops.build(ROOT)
    props.build(ROOT)
    elevator.build(ROOT)
