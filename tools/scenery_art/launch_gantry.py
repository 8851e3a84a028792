"""The launch site's service gantry, dressed over the three-floor elevator's parts in the outlined style:
assets/art/mechanisms/gantry_*.svg (level 11 sets them on its elevator through overrides)."""

import os

from shapes import Canvas, PROP, darker

STEEL = "#d9483b"
GREY = "#6f7f8c"


def truss(c, x0, x1, y0, y1, bay, steel, chord=0.22, brace=0.09):
    """Two chords with a cross-braced lattice between them, bay high panels."""
    w = x1 - x0
    y = y0
    while y < y1 - 0.01:
        top = min(y + bay, y1)
        c.line([(x0 + chord, y), (x1 - chord, top)], steel, brace, PROP)
        c.line([(x1 - chord, y), (x0 + chord, top)], darker(steel, 0.15), brace, PROP)
        c.rect(x0, top - 0.07, w, 0.14, steel, PROP)
        y = top
    for x in (x0, x1 - chord):
        c.rect(x, y0, chord, y1 - y0, steel, PROP)


def tower(c, w, h):
    truss(c, 0.25, w - 0.25, 0, h, w - 0.5, STEEL)
    # A ladder and cable runs on the inner face.
    for k in range(int(h / 0.6)):
        c.line([(w - 0.75, 0.3 + k * 0.6), (w - 0.45, 0.3 + k * 0.6)], GREY, 0.05, PROP, raw=True)
    c.line([(w - 0.75, 0), (w - 0.75, h)], GREY, 0.06, PROP, raw=True)
    c.line([(w - 0.45, 0), (w - 0.45, h)], GREY, 0.06, PROP, raw=True)


def shaft(c, w, h):
    c.rect(0, 0, w, h, "#3d4652", PROP, stroke=False)
    truss(c, 0.3, w - 0.3, 0, h, w - 0.6, "#56606c", chord=0.16, brace=0.07)


def beam(c, w, h):
    c.rect(0.04, 0.04, w - 0.08, h - 0.08, GREY, PROP, r=0.04)
    n = max(2, int(w / (h * 1.6)))
    for i in range(n):
        x = (i + 0.5) * w / n
        c.circle(x, h / 2, h * 0.12, darker(GREY, 0.2), PROP, stroke=False)
    c.rect(0.04, h * 0.62, w - 0.08, h * 0.12, "#f4c542", PROP, stroke=False)


def panel(c, w, h):
    c.rect(0.08, 0.08, w - 0.16, h - 0.16, "#b9c3cc", PROP, r=0.08)
    stripes = 5
    for i in range(stripes):
        x = 0.2 + i * (w - 0.4) / stripes
        c.poly([(x, 0.2), (x + 0.22, 0.2), (x + 0.42, 0.55), (x + 0.2, 0.55)], "#f4c542" if i % 2 else "#3b2414",
               PROP, stroke=False)
    c.rect(0.35, h * 0.45, w - 0.7, h * 0.35, "#8fc3e0", PROP, r=0.06)


def cage(c, w, h):
    c.rect(0.05, 0.05, w - 0.1, h - 0.1, "#dfe4e8", PROP)
    for i in range(1, 9):
        x = i * w / 9
        c.line([(x, 0.5), (x, h - 0.5)], "#b4bec7", 0.06, PROP, raw=True)
    for j in range(1, 9):
        y = j * h / 9
        c.line([(0.4, y), (w - 0.4, y)], "#b4bec7", 0.06, PROP, raw=True)
    c.rect(0.05, 0.05, w - 0.1, 0.8, GREY, PROP)
    c.rect(0.05, h - 0.6, w - 0.1, 0.55, STEEL, PROP)


def gate(c, w, h):
    c.rect(0.05, 0.05, w - 0.1, h - 0.1, "#f4c542", PROP, r=0.06)
    c.rect(0.35, 0.35, w - 0.7, h - 0.7, "#3d4652", PROP, r=0.04)
    bars = 6
    for i in range(1, bars):
        x = 0.35 + i * (w - 0.7) / bars
        c.line([(x, 0.4), (x, h - 0.4)], "#f4c542", 0.07, PROP, raw=True)
    c.line([(0.45, 0.45), (w - 0.45, h - 0.45)], "#f4c542", 0.12, PROP, raw=True)
    c.rect(0.35, h * 0.48, w - 0.7, 0.14, "#f4c542", PROP, stroke=False)


PARTS = {
    "gantry_tower": (5.2, 41.0, tower),
    "gantry_shaft": (9.6, 41.0, shaft),
    "gantry_beam": (10.4, 0.5, beam),
    "gantry_panel": (2.0, 2.8, panel),
    "gantry_cage": (9.0, 9.0, cage),
    "gantry_gate": (4.5, 9.0, gate),
}


def build(root):
    folder = os.path.join(root, "assets/art/mechanisms")
    os.makedirs(folder, exist_ok=True)
    for name, (w, h, draw) in PARTS.items():
        c = Canvas(w, h, "Launch gantry: %s." % name.split("_", 1)[1])
        draw(c, w, h)
        with open(os.path.join(folder, name + ".svg"), "w") as f:
            f.write(c.svg())
