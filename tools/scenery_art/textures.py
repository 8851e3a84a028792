"""Ground and wall textures that tile seamlessly (a 4 m square, 256 px; shapes that cross an edge come
back on the other side), for TerrainRenderer fills: assets/art/scenery/<theme>/<name>.svg. The
canyon's layered rock and the deep chasm walls, the desert's rippled sand and its dry ditch beds, the
launch site's concrete slabs, trench walls and the service building's metal cladding."""

import math
import os
import random

from shapes import Canvas, Style, mix, darker

SIZE = 4.0  # metres per repeat (the fills' textureScale)
PLAIN = Style()
# Ground colours reach a little past the square: rasterised at a size that is not a multiple of the
# drawing's, an edge that stops at the square would leave its last row of pixels part transparent,
# a hairline between the repeats.
BLEED = 0.05


def ground(c, colour):
    c.rect(-BLEED, -BLEED, SIZE + 2 * BLEED, SIZE + 2 * BLEED, colour, PLAIN, stroke=False)


def wrapped(c, draw, x, y, reach):
    """Draws a shape at (x, y) and again one repeat away wherever it reaches over an edge."""
    for dx in (-SIZE, 0, SIZE):
        for dy in (-SIZE, 0, SIZE):
            if -reach <= x + dx <= SIZE + reach and -reach <= y + dy <= SIZE + reach:
                draw(x + dx, y + dy)


def wave(y0, amp, k, phase, x):
    """A boundary that repeats every SIZE across (k whole waves)."""
    return y0 + amp * math.sin(2 * math.pi * k * x / SIZE + phase)


def bands(c, colours, tops, rng, amp=0.06, line=None):
    """Layers of rock from the bottom up: colours[i] fills up to the wavy line at tops[i]; above the
    last line the first colour again, so that the repeat above carries it on without a seam."""
    ground(c, colours[0])
    xs = [i * SIZE / 32 for i in range(33)]
    for colour, top in reversed(list(zip(colours, tops))):
        k, phase = rng.choice((1, 2, 3)), rng.uniform(0, 2 * math.pi)
        edge = [(x, wave(top, amp, k, phase, x)) for x in xs]
        c.poly([(-BLEED, -BLEED)] + [(-BLEED, edge[0][1])] + edge + [(SIZE + BLEED, edge[-1][1]), (SIZE + BLEED, -BLEED)],
               colour, PLAIN, stroke=False)
        if line:
            c.line(edge, line, 0.035, PLAIN, raw=True, opacity=0.55)


def pebbles(c, rng, count, colours, size=(0.03, 0.06)):
    for _ in range(count):
        x, y, r = rng.uniform(0, SIZE), rng.uniform(0, SIZE), rng.uniform(*size)
        colour = rng.choice(colours)
        wrapped(c, lambda a, b: c.circle(a, b, r, colour, PLAIN, stroke=False), x, y, r)


def cracks(c, rng, count, colour, length=(0.25, 0.6), upright=False, width=0.04):
    """Hairline fissures: a few short zigzag pieces along one direction (across the layers when
    upright, along them otherwise)."""
    for _ in range(count):
        x, y = rng.uniform(0, SIZE), rng.uniform(0, SIZE)
        pts = [(0.0, 0.0)]
        heading = (math.pi / 2 if upright else 0.0) + rng.uniform(-0.25, 0.25)
        for _ in range(rng.choice((3, 4))):
            a = heading + rng.uniform(-0.45, 0.45)
            d = rng.uniform(*length) / 3
            pts.append((pts[-1][0] + d * math.cos(a), pts[-1][1] + d * math.sin(a)))
        reach = sum(length)
        wrapped(c, lambda a, b: c.line([(a + px, b + py) for px, py in pts], colour, width, PLAIN, raw=True,
                                       opacity=0.7), x, y, reach)


# --- the canyon ------------------------------------------------------------------------------------

CANYON = ["#c97a48", "#b8653d", "#d8955c", "#c06d40", "#a95a36", "#cf8650", "#b96a3f", "#d39057"]


def canyon_strata(c):
    rng = random.Random(21)
    tops = [0.45, 0.9, 1.5, 1.85, 2.4, 2.95, 3.4, 3.75]
    bands(c, CANYON, tops, rng, line=darker(CANYON[1], 0.25))
    pebbles(c, rng, 26, ["#e3a872", "#8e4a2c", "#a45a37"])
    cracks(c, rng, 7, darker(CANYON[4], 0.35))


def chasm_wall(c):
    rng = random.Random(22)
    deep = [mix(x, "#4a2418", 0.45) for x in CANYON]
    tops = [0.6, 1.1, 1.6, 2.1, 2.6, 3.05, 3.45, 3.8]
    bands(c, deep, tops, rng, amp=0.09, line=darker(deep[1], 0.3))
    cracks(c, rng, 9, darker(deep[4], 0.4), length=(0.4, 0.9), upright=True, width=0.05)
    pebbles(c, rng, 12, [mix("#8e4a2c", "#4a2418", 0.4)])


# --- the desert ------------------------------------------------------------------------------------

def desert_sand(c):
    rng = random.Random(31)
    ground(c, "#e9c68e")
    xs = [i * SIZE / 32 for i in range(33)]
    for i in range(7):  # ripples blown by the wind
        y0, k, phase = 0.3 + i * 0.56 + rng.uniform(-0.08, 0.08), rng.choice((2, 3)), rng.uniform(0, 6.3)
        c.line([(x, wave(y0, 0.07, k, phase, x)) for x in xs], "#d9ad72", 0.06, PLAIN, raw=True, opacity=0.8)
        c.line([(x, wave(y0 + 0.07, 0.07, k, phase, x)) for x in xs], "#f6dcaa", 0.04, PLAIN, raw=True,
               opacity=0.8)
    pebbles(c, rng, 30, ["#c99a62", "#b3834f", "#f3d9a8"], size=(0.025, 0.05))


def ditch_bed(c):
    """Dried mud in the ditches and the riverbed, cracked into plates."""
    rng = random.Random(32)
    base = "#c99a62"
    ground(c, base)
    n = 4
    cell = SIZE / n
    # a jittered grid that repeats: the jitter of a point is fixed by its grid index modulo n
    jitter = {(i, j): (rng.uniform(-0.22, 0.22), rng.uniform(-0.22, 0.22)) for i in range(n) for j in range(n)}

    def point(i, j):
        jx, jy = jitter[(i % n, j % n)]
        return (i * cell + jx, j * cell + jy)

    for i in range(-1, n + 1):
        for j in range(-1, n + 1):
            a, b, d = point(i, j), point(i + 1, j), point(i, j + 1)
            c.line([a, b], darker(base, 0.32), 0.05, PLAIN, raw=True)
            c.line([a, d], darker(base, 0.32), 0.05, PLAIN, raw=True)
            centre = ((a[0] + b[0]) / 2 + cell * 0.05, (a[1] + d[1]) / 2 + cell * 0.05)
            c.ellipse(centre[0], centre[1], cell * 0.2, cell * 0.12, mix(base, "#e8c48a", 0.35), PLAIN,
                      stroke=False, opacity=0.6)


# --- the launch site -------------------------------------------------------------------------------

def slabs(c, base, joint, rng, rows=2, cols=2, stains=6):
    ground(c, base)
    for k in range(stains):
        x, y = rng.uniform(0, SIZE), rng.uniform(0, SIZE)
        rx, ry = rng.uniform(0.15, 0.45), rng.uniform(0.1, 0.3)
        wrapped(c, lambda a, b: c.ellipse(a, b, rx, ry, darker(base, 0.08), PLAIN, stroke=False, opacity=0.6),
                x, y, rx)
    for i in range(rows + 1):
        y = i * SIZE / rows
        c.line([(0, y), (SIZE, y)], joint, 0.06, PLAIN, raw=True)
    for j in range(cols):
        for i in range(rows):
            x = (j + (0.5 if i % 2 else 0)) * SIZE / cols
            x = x % SIZE
            y0, y1 = i * SIZE / rows, (i + 1) * SIZE / rows
            for dx in ((0, SIZE) if x == 0 else (0,)):
                c.line([(x + dx, y0), (x + dx, y1)], joint, 0.06, PLAIN, raw=True)


def site_concrete(c):
    rng = random.Random(41)
    slabs(c, "#c9c4b8", "#8f8a80", rng)
    pebbles(c, rng, 40, ["#b1aca0", "#dcd8ce"], size=(0.02, 0.04))


def trench_wall(c):
    rng = random.Random(42)
    slabs(c, "#8d8a84", "#5c5a56", rng, rows=4, cols=2, stains=9)
    for i in range(4):  # form-tie holes
        for j in range(2):
            c.circle(0.5 + j * 2.0 + (1.0 if i % 2 else 0), 0.5 + i * 1.0, 0.05, "#4a4844", PLAIN, stroke=False)
    cracks(c, rng, 4, "#5c5a56", upright=True)


def cladding(c):
    """The service building's wall: upright corrugated panels, a rivet line at each panel's edge."""
    base = "#c3ccd2"
    ground(c, base)
    for i in range(16):
        x = (i + 0.5) * SIZE / 16
        c.line([(x, 0), (x, SIZE)], darker(base, 0.12), 0.08, PLAIN, raw=True)
        c.line([(x + 0.06, 0), (x + 0.06, SIZE)], mix(base, "#ffffff", 0.4), 0.03, PLAIN, raw=True)
    for x in (0.0, SIZE / 2):
        c.line([(x, 0), (x, SIZE)], "#7d878e", 0.07, PLAIN, raw=True)
        for k in range(8):
            c.circle(x + 0.12, 0.25 + k * 0.5, 0.035, "#6f7a82", PLAIN, stroke=False)
    c.rect(0, 1.9, SIZE, 0.2, "#9aa6b0", PLAIN, stroke=False)


TEXTURES = {
    "canyon/strata": (canyon_strata, "Layered canyon rock"),
    "canyon/chasm_wall": (chasm_wall, "The far wall of a chasm, deep in shade"),
    "desert/sand": (desert_sand, "Rippled desert sand"),
    "desert/ditch_bed": (ditch_bed, "Dried mud cracked into plates, for ditches and the riverbed"),
    "launchsite/concrete": (site_concrete, "Concrete slabs of the launch site"),
    "launchsite/trench_wall": (trench_wall, "A concrete trench wall"),
    "launchsite/cladding": (cladding, "The service building's metal cladding"),
}


def build(root):
    for name, (draw, note) in TEXTURES.items():
        c = Canvas(SIZE, SIZE, "%s; tiles seamlessly (shapes crossing an edge come back on the other side)." % note)
        draw(c)
        path = os.path.join(root, "assets/art/scenery", name + ".svg")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(c.svg())
