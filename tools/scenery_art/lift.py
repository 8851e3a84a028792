"""The kerbs on the deck of a lift at the edge of a drop (Mechanisms/LiftEdge): a striped steel
block at each end that holds a rover that stopped on the deck. Writes assets/art/mechanisms/lift_kerb.svg."""

import os

from shapes import Canvas, PROP


def wedge(c, w, h):
    """Rising to the right: the deck's right end (the left one is drawn mirrored)."""
    c.poly([(0.0, 0.0), (w, 0.0), (w, h)], "#f2c94c", PROP)
    for k in range(1, 4):
        x = k * w / 4
        c.line([(x, 0.01), (x + 0.08, h * (x + 0.08) / w - 0.01)], "#3b2414", 0.05, PROP, raw=True)


def build(root):
    folder = os.path.join(root, "assets/art/mechanisms")
    os.makedirs(folder, exist_ok=True)
    c = Canvas(1.2, 0.15, "Lift deck end: a striped steel wedge rising to the deck's edge.")
    wedge(c, 1.2, 0.15)
    with open(os.path.join(folder, "lift_wedge.svg"), "w") as f:
        f.write(c.svg())
