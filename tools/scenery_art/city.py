"""The city's props of levels 5-7, drawn like the others (outlined, flat-shaded): the garage the
rover starts from, the town gate, a billboard, a shop sign, a bench and the fountain of the square
where the city levels end. Writes assets/art/scenery/city/*.svg and a template each under
assets/templates/Scenery/City/, standing on the middle of the drawing's bottom edge."""

from props import draw_props
from shapes import PROP, darker, mix

STONE = "#c9b79c"
BRICK = "#b5654a"


def bricks(c, x, y, w, h, colour):
    """A brick wall: the colour, then mortar lines in running bond."""
    c.rect(x, y, w, h, colour, PROP)
    mortar = mix(colour, "#f3e7cf", 0.45)
    rows = int(h / 0.3)
    for j in range(1, rows):
        yy = y + j * h / rows
        c.line([(x + 0.06, yy), (x + w - 0.06, yy)], mortar, 0.035, PROP, raw=True)
        off = 0.3 if j % 2 else 0.0
        k = 0
        while x + off + k * 0.6 < x + w - 0.1:
            xx = x + off + k * 0.6
            if xx > x + 0.1:
                c.line([(xx, yy), (xx, yy + h / rows)], mortar, 0.035, PROP, raw=True)
            k += 1


def garage(c, w, h):
    bricks(c, 0.3, 0, w - 0.6, h - 1.1, BRICK)
    c.poly([(0.1, h - 1.1), (w / 2, h - 0.05), (w - 0.1, h - 1.1)], "#7d3a2c", PROP)
    c.rect(1.0, 0, w - 2.0, h - 2.0, "#3a3140", PROP)                       # the open door's dark inside
    c.rect(1.0, h - 2.55, w - 2.0, 0.55, "#8e98a6", PROP)                     # the rolled-up door
    for k in range(1, 3):
        c.line([(1.05, h - 2.55 + k * 0.18), (w - 1.05, h - 2.55 + k * 0.18)], darker("#8e98a6", 0.25), 0.04, PROP,
               raw=True)
    c.circle(w / 2, h - 1.45, 0.32, "#e6a85e", PROP)                          # the cookie emblem
    for dx, dy in ((-0.1, 0.08), (0.12, -0.06), (0.02, -0.14)):
        c.circle(w / 2 + dx, h - 1.45 + dy, 0.05, "#5a3218", PROP, stroke=False)
    c.rect(w - 0.95, h - 1.85, 0.5, 0.12, "#4d5a66", PROP)
    c.poly([(w - 0.6, h - 1.85), (w - 0.35, h - 1.85), (w - 0.42, h - 2.05), (w - 0.53, h - 2.05)], "#ffe9a0", PROP)


def town_gate(c, w, h):
    tower = 2.4
    for x in (0.2, w - 0.2 - tower):
        c.rect(x, 0, tower, h - 1.0, STONE, PROP)
        for k in range(4):  # battlements
            c.rect(x + k * tower / 4 + 0.08, h - 1.0, tower / 4 - 0.16, 0.55, STONE, PROP)
        c.rect(x + 0.8, h - 3.2, 0.8, 1.1, "#3a3140", PROP, r=0.35)
        for j in range(1, 6):
            c.line([(x + 0.1, j * (h - 1.0) / 6), (x + tower - 0.1, j * (h - 1.0) / 6)], darker(STONE, 0.12), 0.04,
                   PROP, raw=True)
    # the arch over the road
    span0, span1 = 0.2 + tower, w - 0.2 - tower
    c.rect(span0, h - 3.4, span1 - span0, 1.6, darker(STONE, 0.06), PROP)
    c.smooth([(span0, h - 3.4), (span0 + 0.6, h - 4.3), ((span0 + span1) / 2, h - 4.8), (span1 - 0.6, h - 4.3),
              (span1, h - 3.4)], darker(STONE, 0.06), PROP, bottom=h - 3.4, edges_flat=False)
    c.rect((span0 + span1) / 2 - 1.1, h - 2.9, 2.2, 0.8, "#d9483b", PROP, r=0.1)   # the town's red shield
    c.circle((span0 + span1) / 2, h - 2.5, 0.28, "#e6a85e", PROP)


def billboard(c, w, h):
    for x in (w * 0.25, w * 0.75):
        c.rect(x - 0.1, 0, 0.2, h - 3.0, "#6f7f8c", PROP)
    c.line([(w * 0.25, 0.4), (w * 0.75, h - 3.3)], "#6f7f8c", 0.08, PROP)
    c.rect(0.1, h - 3.2, w - 0.2, 3.1, "#f3e7cf", PROP, r=0.1)
    c.rect(0.3, h - 3.0, w - 0.6, 2.7, "#7fd1ff", PROP, r=0.06)
    c.smooth([(0.3, h - 3.0), (1.5, h - 2.5), (3.0, h - 2.75), (w - 0.3, h - 2.3)], "#9be37f", PROP, bottom=h - 3.0,
             edges_flat=False)
    cx, cy = w * 0.68, h - 1.65   # a cookie as big as the sun over a hill
    c.circle(cx, cy, 0.85, "#e6a85e", PROP)
    for dx, dy in ((-0.35, 0.25), (0.3, 0.35), (0.05, -0.3), (-0.3, -0.35), (0.4, -0.15)):
        c.circle(cx + dx, cy + dy, 0.1, "#5a3218", PROP, stroke=False)
    for k in range(3):  # speed lines of the rover racing for it
        c.line([(0.6, h - 1.1 - k * 0.35), (1.8 - k * 0.25, h - 1.1 - k * 0.35)], "#ffffff", 0.12, PROP, raw=True)


def shop_sign(c, w, h):
    c.line([(0.05, h - 0.15), (0.5, h - 0.15)], "#4d5a66", 0.1, PROP)
    c.line([(0.3, h - 0.15), (0.3, h - 0.35)], "#4d5a66", 0.06, PROP)
    c.rect(0.15, 0.05, w - 0.3, h - 0.45, "#d9483b", PROP, r=0.12)
    c.rect(0.3, 0.18, w - 0.6, h - 0.71, "#fbe3b5", PROP, r=0.08)
    c.circle(w / 2, (h - 0.4) / 2 + 0.05, 0.22, "#e6a85e", PROP)
    c.circle(w / 2 - 0.07, (h - 0.4) / 2 + 0.1, 0.04, "#5a3218", PROP, stroke=False)
    c.circle(w / 2 + 0.08, (h - 0.4) / 2, 0.04, "#5a3218", PROP, stroke=False)


def bench(c, w, h):
    for x in (0.3, w - 0.45):
        c.rect(x, 0, 0.15, 0.5, "#4d5a66", PROP)
    c.rect(0.15, 0.45, w - 0.3, 0.14, "#c99a62", PROP)
    c.rect(0.15, 0.75, w - 0.3, 0.12, "#c99a62", PROP)
    c.rect(0.15, 0.98, w - 0.3, 0.12, "#c99a62", PROP)


def fountain(c, w, h):
    c.rect(0.1, 0, w - 0.2, 0.75, STONE, PROP, r=0.12)
    c.rect(0.25, 0.6, w - 0.5, 0.18, "#7fc6e8", PROP, stroke=False)
    c.rect(w / 2 - 0.2, 0.75, 0.4, 1.1, darker(STONE, 0.08), PROP)
    c.ellipse(w / 2, 1.9, 0.8, 0.16, STONE, PROP)
    for dx in (-1, 1):  # the water falling from the bowl
        c.line([(w / 2 + dx * 0.55, 1.9), (w / 2 + dx * 1.0, 1.3), (w / 2 + dx * 1.15, 0.8)], "#bfe6f7", 0.1, PROP,
               raw=True)
    c.line([(w / 2, 1.95), (w / 2, h - 0.15)], "#bfe6f7", 0.14, PROP, raw=True)
    c.circle(w / 2, h - 0.18, 0.14, "#e6f6fb", PROP, stroke=False)


# name: (canvas w, h, draw)
PROPS = {
    "City/Garage": (6.4, 5.2, garage),
    "City/TownGate": (10.0, 9.0, town_gate),
    "City/Billboard": (6.0, 6.0, billboard),
    "City/ShopSign": (2.4, 1.5, shop_sign),
    "City/Bench": (2.2, 1.2, bench),
    "City/Fountain": (4.0, 3.2, fountain),
}


def build(root):
    draw_props(root, PROPS)
