"""Ground textures a level's TerrainRenderer repeats over its fill, 256 px to a repeat: the forest's
loam with roots and stones, the city's paving stones, and the house fronts of the city's buildings
(closed shapes standing on the street). Each tiles seamlessly: a shape crossing an edge comes back
on the opposite side. Writes assets/art/scenery/<theme>/ground_texture.svg and
assets/art/scenery/city/facade_texture.svg (facade_lit_texture.svg with its windows lit)."""

import os
import random

SIZE = 256
DARK = "#3b2414"


def wrapped(shape, x, y, w, h):
    """The shape at (x, y) and its copies across whichever edges a w x h box around it crosses."""
    out = []
    for dx in (-SIZE, 0, SIZE):
        for dy in (-SIZE, 0, SIZE):
            if -w < x + dx < SIZE + w and -h < y + dy < SIZE + h:
                out.append(shape(x + dx, y + dy))
    return out


def svg(note, parts):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '  <!-- %s -->\n  ' % (SIZE, SIZE, SIZE, SIZE, note) + "\n  ".join(parts) + "\n</svg>\n")


def forest():
    rng = random.Random(41)
    parts = ['<rect width="%d" height="%d" fill="#7a5233"/>' % (SIZE, SIZE)]
    for _ in range(12):  # darker patches of loam
        x, y, rx, ry = rng.uniform(0, SIZE), rng.uniform(0, SIZE), rng.uniform(18, 36), rng.uniform(10, 18)
        parts += wrapped(lambda a, b: '<ellipse cx="%.0f" cy="%.0f" rx="%.0f" ry="%.0f" fill="#694428" '
                         'fill-opacity="0.7"/>' % (a, b, rx, ry), x, y, rx, ry)
    for _ in range(5):  # roots: thin wavy strokes
        x, y = rng.uniform(0, SIZE), rng.uniform(0, SIZE)
        d = [(x, y)]
        for _ in range(4):
            x, y = x + rng.uniform(14, 24), y + rng.uniform(-10, 10)
            d.append((x, y))
        parts += wrapped(lambda a, b, d=d: '<path d="M%s" fill="none" stroke="#4e321d" stroke-width="4" '
                         'stroke-linecap="round" stroke-linejoin="round"/>'
                         % " L".join("%.0f %.0f" % (px - d[0][0] + a, py - d[0][1] + b) for px, py in d), d[0][0], d[0][1],
                         100, 40)
    for _ in range(30):  # needles and grit
        x, y, r = rng.uniform(0, SIZE), rng.uniform(0, SIZE), rng.uniform(1.6, 2.8)
        c = rng.choice(["#a07448", "#5c3b22", "#8f6a3c"])
        parts += wrapped(lambda a, b: '<circle cx="%.0f" cy="%.0f" r="%.1f" fill="%s"/>' % (a, b, r, c), x, y, 4, 4)
    for _ in range(5):  # grey stones with a light top
        x, y, r = rng.uniform(0, SIZE), rng.uniform(0, SIZE), rng.uniform(7, 12)
        parts += wrapped(lambda a, b, r=r: '<ellipse cx="%.0f" cy="%.0f" rx="%.0f" ry="%.0f" fill="#9aa3a6" '
                         'stroke="%s" stroke-width="3"/><ellipse cx="%.0f" cy="%.0f" rx="%.0f" ry="%.0f" fill="#c3cacc"/>'
                         % (a, b, r, r * 0.7, DARK, a - r * 0.25, b - r * 0.25, r * 0.4, r * 0.2), x, y, r + 3, r + 3)
    return svg("Forest loam with roots, needles and stones; tiles seamlessly.", parts)


def city():
    """Paving stones in running bond, light grey so that a level's fillColor tints it (warm for the
    town, violet at dusk, blue at night)."""
    rng = random.Random(43)
    parts = ['<rect width="%d" height="%d" fill="#8e8e8e"/>' % (SIZE, SIZE)]
    rows, cols = 8, 4
    bh, bw = SIZE / rows, SIZE / cols
    for j in range(rows):
        shift = (bw / 2) * (j % 2)
        for i in range(cols):
            x = i * bw - shift
            tone = rng.choice(["#c9c9c9", "#bdbdbd", "#d3d3d3", "#c2c2c2"])
            crack = None
            if rng.random() < 0.35:  # a worn corner or a crack
                crack = (rng.uniform(12, bw - 12), rng.uniform(8, bh - 8), rng.uniform(-8, 8), rng.uniform(3, 7),
                         rng.uniform(-8, 8), rng.uniform(3, 7))
            for dx in ((0, SIZE) if x < 0 else (0,)):
                parts.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="4" fill="%s"/>'
                             % (x + dx + 2.5, j * bh + 2.5, bw - 5, bh - 5, tone))
                if crack:
                    parts.append('<path d="M%.0f %.0f l%.0f %.0f l%.0f %.0f" fill="none" stroke="#9e9e9e" '
                                 'stroke-width="2" stroke-linecap="round"/>'
                                 % ((x + dx + crack[0], j * bh + crack[1]) + crack[2:]))
    return svg("Paving stones in running bond, grey to be tinted; tiles seamlessly.", parts)


def facade(glass="#4a5566", shine="#9fb4c8"):
    """A house front, one window to a 4 m repeat: plaster courses, the window with its frame, sill
    and lintel, light grey so that a building's fillColor tints it; the glass dark, or lit at night."""
    k = SIZE / 4.0  # pixels per metre
    parts = ['<rect width="%d" height="%d" fill="#d6d6d6"/>' % (SIZE, SIZE)]
    for j in range(3):  # faint plaster courses
        y = (0.6 + j * 1.3) * k
        parts.append('<path d="M0 %.0f L%d %.0f" stroke="#c4c4c4" stroke-width="3"/>' % (y, SIZE, y))
    x0, y0, w, h = 1.3 * k, 0.9 * k, 1.4 * k, 1.8 * k
    parts += ['<rect x="%.0f" y="%.0f" width="%.0f" height="%.0f" fill="#9a9a9a"/>' % (x0 - 8, y0 - 14, w + 16, 14),
              '<rect x="%.0f" y="%.0f" width="%.0f" height="%.0f" fill="%s" stroke="%s" stroke-width="5"/>'
              % (x0, y0, w, h, glass, DARK),
              '<path d="M%.0f %.0f L%.0f %.0f M%.0f %.0f L%.0f %.0f" stroke="#e8e8e8" stroke-width="6"/>'
              % (x0 + w / 2, y0, x0 + w / 2, y0 + h, x0, y0 + h * 0.45, x0 + w, y0 + h * 0.45),
              '<path d="M%.0f %.0f L%.0f %.0f" stroke="%s" stroke-width="6" stroke-linecap="round"/>'
              % (x0 + 10, y0 + 14, x0 + 26, y0 + 40, shine),
              '<rect x="%.0f" y="%.0f" width="%.0f" height="%.0f" fill="#a8a8a8" stroke="%s" stroke-width="3"/>'
              % (x0 - 10, y0 + h, w + 20, 12, DARK)]
    return svg("A house front, one window to a repeat, grey to be tinted; tiles seamlessly.", parts)


TEXTURES = {"forest": forest, "city": city}


def build(root):
    for theme, draw in TEXTURES.items():
        folder = os.path.join(root, "assets/art/scenery", theme)
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "ground_texture.svg"), "w") as f:
            f.write(draw())
    with open(os.path.join(root, "assets/art/scenery/city/facade_texture.svg"), "w") as f:
        f.write(facade())
    with open(os.path.join(root, "assets/art/scenery/city/facade_lit_texture.svg"), "w") as f:
        f.write(facade("#ffd77a", "#fff3c4"))
