"""Props placed by the track, drawn at full strength with the dark outline of the rover and HUD:
assets/art/scenery/<theme>/<prop>.svg and one template each, assets/templates/Scenery/<Theme>/<Prop>.json,
standing with the bottom middle of the drawing at the template's position."""

import json
import os
import random

from shapes import (Canvas, PROP, Style, round_tree, pine, house, windmill, fence, hay_bale, bush, building,
                    street_lamp, rock_spire, cactus, crater, fuel_tank, gantry)

ORDER = -5  # behind the track's surface, so the grass edge covers each prop's foot


def rock(c, x, y, w, style):
    c.smooth([(x - w / 2, y), (x - w * 0.4, y + 0.45 * w), (x - w * 0.05, y + 0.62 * w), (x + w * 0.3, y + 0.5 * w),
              (x + w / 2, y)], "#9aa3a6", style, bottom=y, edges_flat=False)
    c.poly([(x - w / 2 + 0.04, y), (x - w * 0.4, y + 0.42 * w), (x - w * 0.05, y + 0.58 * w)], "#b8c0c2", style,
           stroke=False)
    c.smooth([(x - w / 2, y), (x - w * 0.4, y + 0.45 * w), (x - w * 0.05, y + 0.62 * w), (x + w * 0.3, y + 0.5 * w),
              (x + w / 2, y)], "#9aa3a6", style, bottom=None, edges_flat=False)


def waterfall(c, w, h):
    """A tile of falling water that repeats top to bottom (the Waterfall component scrolls it)."""
    c.rect(0, 0, w, h, "#6fc0e4", Style(), stroke=False)
    rng = random.Random(5)
    for i in range(9):
        x = 0.15 + i * (w - 0.3) / 8
        y0 = rng.uniform(0, h)
        for k in (0, 1):
            y = y0 - k * h
            c.line([(x, y), (x, y + h * 0.45)], "#d8f1fb", 0.09, Style(), raw=True)
    c.line([(0.04, 0), (0.04, h)], "#3b2414", 0.08, Style(), raw=True)
    c.line([(w - 0.04, 0), (w - 0.04, h)], "#3b2414", 0.08, Style(), raw=True)


def banner_cloth(c, w, h):
    c.rect(0.05, 0.05, w - 0.1, h - 0.1, "#d9483b", PROP, r=0.2)
    c.rect(0.3, 0.25, w - 0.6, h - 0.5, "#fbe3b5", PROP, r=0.12)
    for i in range(5):  # cookie badges across the cloth
        cx = 0.9 + i * (w - 1.8) / 4
        c.circle(cx, h / 2, 0.22, "#e6a85e", PROP)
        c.circle(cx - 0.06, h / 2 + 0.05, 0.04, "#5a3218", PROP, stroke=False)
        c.circle(cx + 0.07, h / 2 - 0.05, 0.04, "#5a3218", PROP, stroke=False)


def post(c, w, h):
    c.rect(w / 2 - 0.15, 0, 0.3, h - 0.2, "#7d6a5a", PROP)
    c.circle(w / 2, h - 0.2, 0.18, "#f2c94c", PROP)


def signpost(c, x, y, h):
    c.rect(x - 0.08, y, 0.16, h, "#8a5a34", PROP)
    c.poly([(x - 0.6, y + h - 0.55), (x + 0.55, y + h - 0.55), (x + 0.8, y + h - 0.3), (x + 0.55, y + h - 0.05),
            (x - 0.6, y + h - 0.05)], "#f2c94c", PROP)
    c.circle(x, y + h - 0.3, 0.12, "#e6a85e", PROP)


def barn(c, x, y, w, h):
    c.rect(x, y, w, h, "#c8553d", PROP)
    c.poly([(x - 0.25, y + h), (x + w / 2, y + h + 0.45 * w), (x + w + 0.25, y + h)], "#7d3a2c", PROP)
    c.rect(x + 0.2 * w, y, 0.6 * w, 0.7 * h, "#a9483a", PROP)
    for k in (0, 1):
        x0 = x + 0.2 * w + k * 0.3 * w
        c.line([(x0, y), (x0 + 0.3 * w, y + 0.7 * h)], "#fbe3b5", 0.12, PROP)
        c.line([(x0, y + 0.7 * h), (x0 + 0.3 * w, y)], "#fbe3b5", 0.12, PROP)
    c.rect(x + 0.42 * w, y + 0.78 * h, 0.16 * w, 0.16 * h, "#f2c94c", PROP)
    c.circle(x + w / 2, y + h + 0.2 * w, 0.08 * w, "#fbe3b5", PROP)


def launch_pad(c, w, h):
    c.rect(0, 0, w, h * 0.35, "#6f7f8c", PROP)
    c.rect(0.1, h * 0.35 - 0.18, w - 0.2, 0.18, "#f2c94c", PROP, stroke=False)
    for i in range(int(w / 0.6)):
        x = 0.2 + i * 0.6
        c.poly([(x, h * 0.35), (x + 0.25, h * 0.35), (x + 0.15, h * 0.35 - 0.18), (x - 0.1, h * 0.35 - 0.18)],
               "#3b2414", PROP, stroke=False)
    for x in (0.5, w - 0.9):
        c.rect(x, h * 0.35, 0.4, h * 0.65, "#d9483b", PROP)


# name: (theme folder, canvas w, h, pivot x (0..1), draw(c, w, h))
PROPS = {
    "Countryside/Tree": (2.6, 3.4, lambda c, w, h: round_tree(c, w / 2, 0, 3.3, PROP)),
    "Countryside/AppleTree": (2.6, 3.4, lambda c, w, h: round_tree(c, w / 2, 0, 3.3, PROP, fruit="#e0453a")),
    "Countryside/Bush": (2.0, 1.2, lambda c, w, h: bush(c, w / 2, 0, 1.6, PROP)),
    "Countryside/Fence": (4.2, 1.1, lambda c, w, h: fence(c, 0.15, w - 0.15, 0, 1.0, PROP)),
    "Countryside/HayBale": (1.5, 1.05, lambda c, w, h: hay_bale(c, w / 2 - 0.1, 0, 0.58, PROP)),
    "Countryside/Windmill": (4.4, 5.6, lambda c, w, h: windmill(c, w / 2, 0, 5.0, PROP, angle=25)),
    "Countryside/House": (4.2, 4.0, lambda c, w, h: house(c, 0.5, 0, 3.2, 2.2, PROP)),
    "Countryside/Barn": (5.6, 5.8, lambda c, w, h: barn(c, 0.3, 0, 5.0, 3.2)),
    "Countryside/Signpost": (1.8, 2.2, lambda c, w, h: signpost(c, 0.7, 0, 2.1)),
    "Forest/Pine": (2.6, 4.6, lambda c, w, h: pine(c, w / 2, 0, 4.4, PROP)),
    "Forest/Rock": (1.8, 1.2, lambda c, w, h: rock(c, w / 2, 0, 1.7, PROP)),
    "Forest/Waterfall": (2.0, 2.0, lambda c, w, h: waterfall(c, w, h)),
    "City/Building": (4.0, 7.2, lambda c, w, h: building(c, 0.2, 0, 3.6, 6.8, PROP, wall="#9a86a0", lit=0.45,
                                                          rng=random.Random(4))),
    "City/StreetLamp": (1.0, 3.4, lambda c, w, h: street_lamp(c, 0.25, 0, 3.0, PROP)),
    "City/BannerCloth": (6.6, 1.2, banner_cloth),
    "City/BannerPost": (0.6, 4.2, post),
    "Canyon/RockSpire": (2.4, 5.2, lambda c, w, h: rock_spire(c, w / 2, 0, 2.2, 5.0, PROP, rng=random.Random(9))),
    "Canyon/Cactus": (1.4, 2.2, lambda c, w, h: cactus(c, w / 2, 0, 2.0, PROP)),
    "Canyon/MeteorCrater": (4.0, 1.0, lambda c, w, h: crater(c, w / 2, 0.25, 3.8, PROP)),
    "LaunchSite/Gantry": (3.4, 9.0, lambda c, w, h: gantry(c, 1.0, 0, 1.2, 8.6, PROP)),
    "LaunchSite/FuelTank": (2.0, 3.4, lambda c, w, h: fuel_tank(c, w / 2, 0, 1.6, 3.2, PROP)),
    "LaunchSite/Fence": (4.2, 1.2, lambda c, w, h: fence(c, 0.15, w - 0.15, 0, 1.1, PROP, wood="#9aa6b0")),
    "LaunchSite/LaunchPad": (6.0, 1.6, lambda c, w, h: launch_pad(c, w, h)),
}


# Parts of templates written by hand: the scrolling waterfall and the welcome banner, a mechanism too.
HAND_MADE = {"Forest/Waterfall", "City/BannerCloth", "City/BannerPost"}


def art_path(name):
    theme, prop = name.split("/")
    return "scenery/%s/%s.svg" % (theme.lower(), snake(prop))


def snake(text):
    return "".join("_" + ch.lower() if ch.isupper() and i else ch.lower() for i, ch in enumerate(text))


def build(root):
    for name, (w, h, draw) in PROPS.items():
        c = Canvas(w, h, "%s, standing on the bottom edge's middle." % name.replace("/", ": "))
        draw(c, w, h)
        path = os.path.join(root, "assets/art", art_path(name))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(c.svg())
        if name in HAND_MADE:
            continue
        template = {"objects": [{"name": name.split("/")[1], "components": [{"type": "SpriteRenderer", "fields": {
            "sprite": art_path(name), "size": [w, h], "pivot": [0.5, 0], "sortingOrder": ORDER}}]}]}
        out = os.path.join(root, "assets/templates/Scenery", name + ".json")
        os.makedirs(os.path.dirname(out), exist_ok=True)
        with open(out, "w") as f:
            f.write(json.dumps(template) + "\n")
