"""The forest's dead tree that falls across the road behind a passing rover (level 4's extras):
its trunk and a branch, drawn apart so that the trunk can turn about its root.
Writes assets/art/scenery/forest/dead_trunk.svg and dead_branch.svg."""

import os

from shapes import Canvas, PROP, darker

BARK = "#6e5a46"


def dead_trunk(c, w, h):
    """A bare trunk, the bottom at its root: bark, a split and a broken top."""
    c.poly([(0.05, 0.0), (0.16, h * 0.55), (0.22, h - 0.05), (w - 0.22, h - 0.15), (w - 0.12, h * 0.5),
            (w - 0.05, 0.0)], BARK, PROP)
    c.line([(w * 0.45, 0.4), (w * 0.5, h * 0.35), (w * 0.42, h * 0.6)], darker(BARK, 0.25), 0.06, PROP)
    c.line([(w * 0.62, h * 0.65), (w * 0.58, h * 0.9)], darker(BARK, 0.25), 0.05, PROP)
    c.poly([(0.22, h - 0.05), (w * 0.5, h + 0.0), (w - 0.22, h - 0.15), (w * 0.5, h - 0.35)], darker(BARK, 0.15),
           PROP)


def dead_branch(c, w, h):
    """A bare branch, the trunk end at the left: it forks once."""
    c.poly([(0.0, 0.08), (w * 0.6, 0.14), (w, 0.24), (w, 0.32), (w * 0.6, 0.28), (0.0, h - 0.04)], BARK, PROP)
    c.line([(w * 0.55, 0.24), (w * 0.8, h - 0.02)], BARK, 0.07, PROP)


PARTS = {"dead_trunk": (0.9, 9.0, dead_trunk), "dead_branch": (2.2, 0.4, dead_branch)}


def build(root):
    folder = os.path.join(root, "assets/art/scenery/forest")
    os.makedirs(folder, exist_ok=True)
    for name, (w, h, draw) in PARTS.items():
        c = Canvas(w, h, "Forest: the dead tree's %s." % name.split("_")[1])
        draw(c, w, h)
        with open(os.path.join(folder, name + ".svg"), "w") as f:
            f.write(c.svg())
