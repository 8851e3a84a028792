"""The city elevator's parts in the outlined style: assets/art/mechanisms/elevator_*.svg."""

import os

from shapes import Canvas, PROP, darker

DARK = "#3b2414"


def window(c, w, h):
    c.rect(0.05, 0.05, w - 0.1, h - 0.1, "#8fc3e0", PROP, r=0.08)
    c.rect(0.05, 0.05, w - 0.1, 0.3, "#d8c3a0", PROP)
    c.line([(w / 2, 0.35), (w / 2, h - 0.1)], DARK, 0.08, PROP, raw=True)
    c.line([(0.1, h * 0.6), (w - 0.1, h * 0.6)], DARK, 0.08, PROP, raw=True)
    c.line([(0.35, h - 0.4), (0.7, h - 0.9)], "#ffffff", 0.1, PROP, raw=True, opacity=0.6)


def lintel(c, w, h):
    c.rect(0.04, 0.04, w - 0.08, h - 0.08, "#6b5744", PROP, r=0.06)
    c.line([(0.2, h * 0.68), (w - 0.2, h * 0.68)], "#8a7460", 0.08, PROP, raw=True)


def sign(c, w, h):
    # Light grey so the template's colour tints it (red, green, yellow per floor); the outline stays dark.
    c.circle(w / 2, h / 2, w / 2 - 0.05, "#f2f2f2", PROP)
    c.circle(w / 2, h / 2, w / 4, "#ffffff", PROP, stroke=False)


def cabin(c, w, h):
    c.rect(0.05, 0.05, w - 0.1, h - 0.1, "#f3e7cf", PROP)
    for i in range(1, 6):
        x = i * w / 6
        c.line([(x, 0.6), (x, h - 0.6)], "#e3d3b4", 0.08, PROP, raw=True)
    c.rect(0.05, 0.05, w - 0.1, 1.0, "#c9b08a", PROP)
    c.rect(0.4, h * 0.45, w - 0.8, 0.16, "#b89a6e", PROP)


def door(c, w, h):
    c.rect(0.05, 0.05, w - 0.1, h - 0.1, "#2f9e94", PROP, r=0.08)
    c.rect(0.5, h * 0.55, w - 1.0, h * 0.3, "#8fc3e0", PROP, r=0.1)
    c.line([(0.8, h * 0.78), (1.3, h * 0.62)], "#ffffff", 0.12, PROP, raw=True, opacity=0.6)
    c.rect(0.5, 0.7, w - 1.0, h * 0.35, darker("#2f9e94", 0.12), PROP, r=0.1)
    c.line([(0.25, 0.4), (0.25, h - 0.4)], "#ffffff", 0.1, PROP, raw=True, opacity=0.25)


def roof(c, w, h):
    c.rect(0.04, 0.04, w - 0.08, h - 0.08, "#56616b", PROP, r=0.08)
    c.line([(0.3, h * 0.65), (w - 0.3, h * 0.65)], "#7a8690", 0.08, PROP, raw=True)


def lamp(c, w, h):
    c.ellipse(w / 2, h / 2, w / 2 - 0.04, h / 2 - 0.04, "#fff3b0", PROP)
    c.ellipse(w / 2 - 0.12, h / 2 + 0.04, 0.12, 0.05, "#ffffff", PROP, stroke=False)


PARTS = {
    "elevator_window": (2.0, 2.8, window),
    "elevator_lintel": (10.4, 0.5, lintel),
    "elevator_sign": (0.8, 0.8, sign),
    "elevator_cabin": (9.0, 9.0, cabin),
    "elevator_door": (4.5, 9.0, door),
    "elevator_roof": (9.4, 0.5, roof),
    "elevator_lamp": (0.9, 0.4, lamp),
}


def build(root):
    folder = os.path.join(root, "assets/art/mechanisms")
    os.makedirs(folder, exist_ok=True)
    for name, (w, h, draw) in PARTS.items():
        c = Canvas(w, h, "City elevator: %s." % name.split("_", 1)[1])
        draw(c, w, h)
        with open(os.path.join(folder, name + ".svg"), "w") as f:
            f.write(c.svg())
