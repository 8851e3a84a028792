"""Writes the scenery art and templates from the drawings in this folder:
    python3 tools/scenery_art/generate.py [ROOT]
    build/release/tools/scene_format/scene-format assets/templates
into ROOT/assets (ROOT is the repository by default). Output is the same on every run (fixed seeds),
so the committed files are its result, put into the canonical layout by scene-format; CTest checks it."""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

import backdrops  # noqa: E402
import city  # noqa: E402
import elevator  # noqa: E402
import forest  # noqa: E402
import grounds  # noqa: E402
import launch_gantry  # noqa: E402
import lift  # noqa: E402
import outposts  # noqa: E402
import props  # noqa: E402
import textures  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

if __name__ == "__main__":
    root = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else ROOT
    backdrops.build(root)
    props.build(root)
    city.build(root)
    elevator.build(root)
    forest.build(root)
    grounds.build(root)
    lift.build(root)
    launch_gantry.build(root)
    textures.build(root)
    outposts.build(root)
