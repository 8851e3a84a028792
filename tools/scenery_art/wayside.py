"""Things by the wayside that several themes share: the sign that says to slow down before a lift
or an elevator, a bird for the sky, and the forest's dead tree that falls across the road.
Writes assets/art/scenery/wayside/*.svg and the sign's template, assets/templates/Scenery/SlowSign.json."""

import json
import os

from shapes import Canvas, PROP, darker

DARK = "#3b2414"

# Capital letters as strokes in a box 1 wide and 1.4 high (y up), for a sign's words.
GLYPHS = {
    "S": [[(0.9, 1.18), (0.72, 1.37), (0.32, 1.37), (0.1, 1.15), (0.14, 0.88), (0.5, 0.72), (0.86, 0.54),
           (0.9, 0.24), (0.68, 0.03), (0.28, 0.03), (0.08, 0.22)]],
    "L": [[(0.15, 1.4), (0.15, 0.0), (0.88, 0.0)]],
    "O": [[(0.5, 1.4), (0.1, 1.1), (0.05, 0.7), (0.1, 0.3), (0.5, 0.0), (0.9, 0.3), (0.95, 0.7), (0.9, 1.1),
           (0.5, 1.4)]],
    "W": [[(0.0, 1.4), (0.24, 0.0), (0.5, 0.9), (0.76, 0.0), (1.0, 1.4)]],
    "D": [[(0.14, 0.0), (0.14, 1.4), (0.5, 1.4), (0.88, 1.1), (0.92, 0.7), (0.88, 0.3), (0.5, 0.0), (0.14, 0.0)]],
    "N": [[(0.12, 0.0), (0.12, 1.4), (0.88, 0.0), (0.88, 1.4)]],
}
CURVED = {"S", "O", "D"}


def curve(c, pts, colour, width):
    """A round-capped stroke through pts, smooth (Catmull-Rom) between them."""
    d = "M" + c.p(*pts[0])
    for i in range(len(pts) - 1):
        p0, p1, p2 = pts[max(i - 1, 0)], pts[i], pts[i + 1]
        p3 = pts[min(i + 2, len(pts) - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += " C%s %s %s" % (c.p(*c1), c.p(*c2), c.p(*p2))
    c.add('<path d="%s" fill="none" stroke="%s" stroke-width="%.1f" stroke-linecap="round" '
          'stroke-linejoin="round"/>' % (d, colour, width * 64))


def word(c, text, x, y, size, colour):
    """Writes text with its bottom-left at (x, y); size is the letters' height."""
    k = size / 1.4
    for ch in text:
        if ch != " ":
            for stroke in GLYPHS[ch]:
                pts = [(x + px * k * 0.8, y + py * k) for px, py in stroke]
                if ch in CURVED:
                    curve(c, pts, colour, 0.16 * size)
                else:
                    c.line(pts, colour, 0.16 * size, PROP, raw=True)
        x += k * (0.8 if ch != "W" else 0.95) + 0.1 * size


def slow_sign(c, w, h):
    """A yellow board on a post: the brake pedal's arrow and the words SLOW DOWN."""
    post = "#6f7f8c"
    c.rect(w / 2 - 0.07, 0, 0.14, h - 1.0, post, PROP)
    c.rect(0.05, h - 1.25, w - 0.1, 1.2, "#f2c94c", PROP, r=0.12)
    c.rect(0.14, h - 1.16, w - 0.28, 1.02, "#f2c94c", PROP, r=0.08, base=DARK)
    # The pedal from the screen's corner: red, with its arrow pointing back.
    px, py = 0.24, h - 1.02
    c.rect(px, py, 0.5, 0.74, "#e85c3f", PROP, r=0.1)
    c.poly([(px + 0.4, py + 0.26), (px + 0.28, py + 0.26), (px + 0.28, py + 0.16), (px + 0.1, py + 0.37),
            (px + 0.28, py + 0.58), (px + 0.28, py + 0.48), (px + 0.4, py + 0.48)], "#fbe3b5", PROP)
    word(c, "SLOW", 0.92, h - 0.62, 0.36, DARK)
    word(c, "DOWN", 0.92, h - 1.08, 0.36, DARK)


def bird(c, w, h):
    """A gull seen from the side as it glides: two bent wings and a small body."""
    grey = "#3a3a48"
    c.poly([(0.05, 0.42), (0.3, 0.52), (0.5, 0.3), (0.7, 0.52), (0.95, 0.42), (0.72, 0.62), (0.5, 0.4),
            (0.28, 0.62)], grey, PROP, stroke=False)
    c.ellipse(0.5, 0.37, 0.07, 0.05, grey, PROP, stroke=False)


def dead_trunk(c, w, h):
    """A bare trunk, the bottom at its root: bark, a split and the stubs of two branches."""
    bark = "#6e5a46"
    c.poly([(0.05, 0.0), (0.16, h * 0.55), (0.22, h - 0.05), (w - 0.22, h - 0.15), (w - 0.12, h * 0.5),
            (w - 0.05, 0.0)], bark, PROP)
    c.line([(w * 0.45, 0.4), (w * 0.5, h * 0.35), (w * 0.42, h * 0.6)], darker(bark, 0.25), 0.06, PROP)
    c.line([(w * 0.62, h * 0.65), (w * 0.58, h * 0.9)], darker(bark, 0.25), 0.05, PROP)
    c.poly([(0.22, h - 0.05), (w * 0.5, h + 0.0), (w - 0.22, h - 0.15), (w * 0.5, h - 0.35)], darker(bark, 0.15),
           PROP)


def dead_branch(c, w, h):
    """A bare branch, the trunk end at the left: it forks once."""
    bark = "#6e5a46"
    c.poly([(0.0, 0.08), (w * 0.6, 0.14), (w, 0.24), (w, 0.32), (w * 0.6, 0.28), (0.0, h - 0.04)], bark, PROP)
    c.line([(w * 0.55, 0.24), (w * 0.8, h - 0.02)], bark, 0.07, PROP)


# name: (canvas w, h, draw, template or None)
PARTS = {
    "slow_sign": (2.4, 2.6, slow_sign, "SlowSign"),
    "bird": (1.0, 0.8, bird, None),
    "dead_trunk": (0.9, 9.0, dead_trunk, None),
    "dead_branch": (2.2, 0.4, dead_branch, None),
}


def build(root):
    folder = os.path.join(root, "assets/art/scenery/wayside")
    os.makedirs(folder, exist_ok=True)
    for name, (w, h, draw, template) in PARTS.items():
        c = Canvas(w, h, "Wayside: %s." % name.replace("_", " "))
        draw(c, w, h)
        with open(os.path.join(folder, name + ".svg"), "w") as f:
            f.write(c.svg())
        if template:
            doc = {"comment": "Stands with the middle of its post's foot at the position; put it some 30 m before "
                              "a lift or an elevator, where a driver still has room to brake.",
                   "objects": [{"name": template, "components": [{"type": "SpriteRenderer", "fields": {
                       "sprite": "scenery/wayside/%s.svg" % name, "size": [w, h], "pivot": [0.5, 0],
                       "sortingOrder": -4}}]}]}
            with open(os.path.join(root, "assets/templates/Scenery", template + ".json"), "w") as f:
                f.write(json.dumps(doc) + "\n")
