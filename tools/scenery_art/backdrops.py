"""The eleven backdrops: for each theme a sky gradient, a sun or moon, and three parallax layers
(far, mid, near) of 8 m tiles that repeat every 48 m. Writes assets/art/backdrops/<theme>/*.svg
and assets/templates/Backdrops/<Theme>.json."""

import json
import os
import random
import zlib

from shapes import (Canvas, Style, mix, darker, round_tree, pine, house, windmill, fence, hay_bale, bush,
                    building, street_lamp, rock_spire, cactus, fuel_tank, gantry, mesa, hangar, radar_dish, ridge)

TILE = 8.0          # metres per tile
ORDER = [0, 1, 2, 0, 2, 1]  # tile variants around one period
PERIOD = TILE * len(ORDER)

# Layer placement relative to the backdrop's position (the camera's starting point, the track about
# 3 m below it): bottom of the tiles, tile height, ground line inside the tile, camera share, haze.
LAYERS = {
    "far": dict(bottom=-1.6, height=5.0, ground=0.6, factor=[0.9, 0.85], order=-100, amount=0.55, width=0.05),
    "mid": dict(bottom=-2.6, height=4.6, ground=0.6, factor=[0.7, 0.6], order=-90, amount=0.35, width=0.055),
    "near": dict(bottom=-3.3, height=3.6, ground=0.6, factor=[0.45, 0.4], order=-80, amount=0.2, width=0.06),
}


class Theme:
    def __init__(self, name, sky, haze, grounds, sun="sun"):
        self.name, self.sky, self.haze, self.grounds, self.sun = name, sky, haze, grounds, sun


def ground_band(c, style, colour, y, rng, bumps=(0.0, 0.15)):
    pts = [(0, y)] + [(x, y + rng.uniform(*bumps)) for x in (2, 4, 6)] + [(TILE, y)]
    c.smooth(pts, colour, style, bottom=0)


# --- theme drawings: each returns the tile for (layer, variant) ------------------------------------

def hills(c, style, rng, colour, top, ground, n=4):
    c.smooth(ridge(rng, 0, TILE, ground + top * 0.55, -top * 0.35, top * 0.45, n), colour, style, bottom=0)


def countryside(layer, v, c, style, rng, th):
    g = th.grounds[layer]
    if layer == "far":
        hills(c, style, rng, "#9cc98a", 3.2, 0.6)
        hills(c, style, rng, "#86bb78", 1.8, 0.6, 3)
    elif layer == "mid":
        ground_band(c, style, g, 0.6, rng, (0.1, 0.5))
        if v == 0:
            house(c, 1.2, 0.7, 1.6, 1.1, style)
            round_tree(c, 4.2, 0.7, 2.6, style, rng=rng)
            round_tree(c, 6.4, 0.7, 2.1, style, leaf="#7ab653", rng=rng)
        elif v == 1:
            round_tree(c, 1.5, 0.7, 2.3, style, rng=rng)
            house(c, 3.4, 0.7, 1.9, 1.2, style, roof="#a9483a")
            house(c, 5.9, 0.7, 1.4, 1.0, style, wall="#e8cfa4", chimney=False)
        else:
            round_tree(c, 1.2, 0.7, 2.0, style, rng=rng)
            round_tree(c, 2.8, 0.7, 2.7, style, leaf="#64a646", rng=rng)
            windmill(c, 5.8, 0.7, 3.3, style, angle=15 + 20 * v)
    else:
        ground_band(c, style, g, 0.6, rng)
        if v == 0:
            fence(c, 0.4, 4.2, 0.6, 0.9, style)
            bush(c, 6.0, 0.6, 1.8, style)
        elif v == 1:
            bush(c, 1.5, 0.6, 1.5, style, leaf="#6aa84c")
            hay_bale(c, 4.4, 0.6, 0.55, style)
            hay_bale(c, 5.8, 0.6, 0.5, style)
        else:
            fence(c, 2.0, 7.6, 0.6, 0.9, style)
            bush(c, 0.9, 0.6, 1.2, style)


def fields(layer, v, c, style, rng, th):
    g = th.grounds[layer]
    if layer == "far":
        hills(c, style, rng, "#a9cf8c", 2.4, 0.6)
        for x in (1.5, 5.5) if v != 1 else (3.2,):
            windmill(c, x, 1.4 + rng.uniform(0, 0.4), 1.6, style, angle=rng.uniform(0, 90))
        hills(c, style, rng, "#c9d48a", 1.1, 0.6, 3)
    elif layer == "mid":
        ground_band(c, style, g, 0.6, rng, (0.2, 0.5))
        for i in range(4):
            c.line([(i * 2.0 + 0.2, 0.75), (i * 2.0 + 1.8, 0.9)], darker(g, 0.12), 0.08, style)
        if v == 0:
            windmill(c, 4.0, 0.8, 3.8, style, angle=35)
        elif v == 1:
            house(c, 1.0, 0.8, 1.8, 1.2, style, wall="#f4e2bf", roof="#b5503a")
            round_tree(c, 5.5, 0.8, 2.4, style, rng=rng)
        else:
            round_tree(c, 2.0, 0.8, 2.0, style, rng=rng)
            hay_bale(c, 5.5, 0.8, 0.5, style)
    else:
        ground_band(c, style, g, 0.6, rng)
        for i in range(16):
            x = 0.25 + i * 0.5
            c.line([(x, 0.6), (x + 0.08, 1.2 + rng.uniform(0, 0.3))], "#d8b552", 0.08, style)
        if v == 1:
            hay_bale(c, 4.0, 0.6, 0.6, style)
        elif v == 2:
            fence(c, 1.0, 6.0, 0.6, 0.9, style)


def river(layer, v, c, style, rng, th):
    g = th.grounds[layer]
    if layer == "far":
        hills(c, style, rng, "#92bfa2", 3.4, 0.6)
        hills(c, style, rng, "#7fb58f", 2.0, 0.6, 3)
    elif layer == "mid":
        ground_band(c, style, g, 1.0, rng, (0.0, 0.3))
        c.rect(0, 0.35, TILE, 0.45, "#7fc1dc", style, stroke=False)
        c.line([(0.5 + v, 0.6), (2.0 + v, 0.6)], "#ffffff", 0.05, style, opacity=0.6)
        c.line([(4.5, 0.5), (5.6, 0.5)], "#ffffff", 0.05, style, opacity=0.6)
        for x in ((1.5, 4.8) if v != 2 else (2.4, 3.8, 6.5)):
            round_tree(c, x, 1.0, rng.uniform(2.0, 2.7), style, leaf=rng.choice(["#6fae4a", "#5f9e45"]), rng=rng)
    else:
        ground_band(c, style, g, 0.6, rng)
        for i in range(10 if v != 1 else 5):
            x = rng.uniform(0.3, 7.7)
            c.line([(x, 0.6), (x + rng.uniform(-0.1, 0.1), 1.2 + rng.uniform(0, 0.5))], "#6b9e4a", 0.07, style)
            c.ellipse(x, 1.35, 0.06, 0.16, "#8a5a34", style, stroke=False)
        if v == 1:
            bush(c, 5.0, 0.6, 1.6, style)


def orchard(layer, v, c, style, rng, th):
    g = th.grounds[layer]
    if layer == "far":
        hills(c, style, rng, "#a6cf86", 2.8, 0.6)
        for i in range(6):
            round_tree(c, 0.7 + i * 1.3, 1.3 + rng.uniform(0, 0.3), 0.8, style, leaf="#8cbf6c", rng=rng)
        hills(c, style, rng, "#97c57a", 1.2, 0.6, 3)
    elif layer == "mid":
        ground_band(c, style, g, 0.6, rng, (0.1, 0.4))
        for i in range(3):
            round_tree(c, 1.3 + i * 2.7, 0.7, rng.uniform(2.1, 2.6), style, leaf="#6fae4a",
                       fruit=["#e0453a", "#f2c94c", "#e0453a"][(i + v) % 3], rng=rng)
    else:
        ground_band(c, style, g, 0.6, rng)
        if v == 0:
            fence(c, 0.3, 7.7, 0.6, 0.8, style)
        elif v == 1:
            for x in (2.0, 2.9):
                c.rect(x, 0.6, 0.8, 0.55, "#c99a62", style)
            bush(c, 5.5, 0.6, 1.5, style)
        else:
            bush(c, 1.2, 0.6, 1.3, style)
            bush(c, 6.2, 0.6, 1.1, style, leaf="#6aa84c")


def forest(layer, v, c, style, rng, th):
    g = th.grounds[layer]
    if layer == "far":
        c.poly([(0, 0.6), (1.5, 3.0 + v * 0.3), (3.2, 1.8), (5.0, 4.2 - v * 0.4), (6.6, 2.2), (8, 0.6)],
               "#8fa8b8", style)
        c.poly([(4.3, 3.5 - v * 0.4), (5.0, 4.2 - v * 0.4), (5.6, 3.6 - v * 0.4)], "#f2f4f2", style, stroke=False)
        for i in range(9):
            pine(c, 0.4 + i * 0.9, 0.6, rng.uniform(1.0, 1.5), style, leaf="#5f8f78")
    elif layer == "mid":
        ground_band(c, style, g, 0.6, rng, (0.1, 0.4))
        for i in range(5):
            pine(c, 0.8 + i * 1.6 + rng.uniform(-0.3, 0.3), 0.7, rng.uniform(2.2, 3.4), style, leaf="#3f8a5a")
    else:
        ground_band(c, style, g, 0.6, rng)
        if v != 2:
            pine(c, 2.0, 0.6, 2.8, style, leaf="#357a4e")
        for x in (4.5, 6.3) if v != 1 else (5.4,):
            c.smooth([(x - 0.6, 0.6), (x - 0.3, 1.1), (x + 0.3, 1.2), (x + 0.6, 0.6)], "#9aa3a6", style, bottom=0.6,
                     edges_flat=False)
        bush(c, 0.8, 0.6, 1.0, style, leaf="#4f8f4a")


def town(layer, v, c, style, rng, th):
    g = th.grounds[layer]
    if layer == "far":
        hills(c, style, rng, "#a3c58e", 2.0, 0.6)
        x = 0.3
        while x < 7.5:
            w = rng.uniform(0.6, 1.1)
            h = rng.uniform(0.7, 1.6)
            c.rect(x, 0.8, w, h, "#c9c4b8", style)
            c.poly([(x - 0.1, 0.8 + h), (x + w / 2, 1.2 + h), (x + w + 0.1, 0.8 + h)], "#b58a7a", style)
            x += w + rng.uniform(0.2, 0.6)
    elif layer == "mid":
        ground_band(c, style, g, 0.6, rng, (0.0, 0.1))
        x = 0.3
        while x < 7.0:
            w = rng.uniform(1.3, 1.9)
            house(c, x, 0.65, w, rng.uniform(1.2, 1.8), style, wall=rng.choice(["#f1dcb4", "#e6c9a8", "#d9d2c0"]),
                  roof=rng.choice(["#c8553d", "#a9483a", "#7d6a5a"]), chimney=rng.random() < 0.5)
            x += w + rng.uniform(0.4, 0.9)
    else:
        ground_band(c, style, g, 0.6, rng, (0.0, 0.05))
        street_lamp(c, 1.0 + v, 0.6, 2.2, style)
        fence(c, 3.0, 7.5, 0.6, 0.7, style, wood="#e8e2d0")


def city(layer, v, c, style, rng, th, night=False):
    g = th.grounds[layer]
    lit = 0.7 if night else 0.35
    window = "#ffd86b" if night else "#f4c98a"
    if layer == "far":
        x = 0.0
        while x < TILE - 0.2:
            w = min(rng.uniform(0.8, 1.6), TILE - x)
            h = rng.uniform(1.8, 4.2)
            walls = ["#2f3560", "#363b66", "#2b3058"] if night else ["#6e6a8e", "#7a7496", "#615d80"]
            building(c, x, 0.6, w, h, style, wall=rng.choice(walls), window=window, lit=lit,
                     rng=rng, roof=False)
            x += w
    elif layer == "mid":
        ground_band(c, style, g, 0.6, rng, (0.0, 0.0))
        x = 0.2
        while x < 7.0:
            w = rng.uniform(1.4, 2.2)
            walls = ["#4a4f7a", "#55577f", "#474a70"] if night else ["#8b7fa8", "#9a86a0", "#7f8aa8"]
            building(c, x, 0.6, w, rng.uniform(2.0, 3.6), style, wall=rng.choice(walls),
                     window=window, lit=lit, rng=rng)
            x += w + rng.uniform(0.2, 0.6)
    else:
        ground_band(c, style, g, 0.6, rng, (0.0, 0.0))
        street_lamp(c, 1.5, 0.6, 2.3, style)
        if v != 1:
            street_lamp(c, 5.5, 0.6, 2.3, style)
        c.rect(2.5, 0.6, 2.0, 0.5, "#4a4866" if night else "#8d7f9a", style)


def canyon(layer, v, c, style, rng, th, desert=False):
    g = th.grounds[layer]
    rock = "#e0b07a" if desert else "#d98a5e"
    if layer == "far":
        if desert:
            hills(c, style, rng, "#e8c896", 1.6, 0.6)
            mesa(c, 1.0 + v, 4.0 + v, 0.8, 1.6, style, rock="#d9a77a")
        else:
            mesa(c, 0.0, 3.6, 0.6, 3.4 - v * 0.5, style, rock=rock)
            mesa(c, 4.0, 8.0, 0.6, 2.2 + v * 0.4, style, rock=mix(rock, "#a0522d", 0.2))
    elif layer == "mid":
        ground_band(c, style, g, 0.6, rng, (0.0, 0.35))
        if desert:
            c.smooth([(0, 0.6), (2.0, 1.3 + 0.2 * v), (4.5, 0.9), (6.5, 1.4), (8, 0.6)], "#e8c48a", style, bottom=0.6)
            cactus(c, 2.2 + v, 1.0, 1.7, style)
        else:
            rock_spire(c, 1.6 + v * 0.5, 0.7, 1.2, 3.2, style, rock=rock, rng=rng)
            rock_spire(c, 5.6, 0.7, 1.6, 2.4 - 0.3 * v, style, rock=mix(rock, "#a0522d", 0.25), rng=rng)
    else:
        ground_band(c, style, g, 0.6, rng)
        if v != 1:
            cactus(c, 1.5, 0.6, 1.8, style)
        for x in (4.5, 6.8) if v != 2 else (3.5,):
            c.smooth([(x - 0.5, 0.6), (x - 0.2, 1.0), (x + 0.3, 1.05), (x + 0.55, 0.6)], "#b9865e", style,
                     bottom=0.6, edges_flat=False)


def launch_site(layer, v, c, style, rng, th):
    g = th.grounds[layer]
    if layer == "far":
        c.poly([(0, 0.6), (1.8, 2.4), (3.0, 1.8), (4.6, 3.4 - 0.4 * v), (6.4, 1.9), (8, 0.6)], "#b6a4a6", style)
        if v == 1:
            gantry(c, 3.0, 0.6, 0.35, 2.6, style)
    elif layer == "mid":
        ground_band(c, style, g, 0.6, rng, (0.0, 0.0))
        if v == 0:
            hangar(c, 0.6, 0.6, 3.6, 2.2, style)
            radar_dish(c, 6.0, 0.6, 2.0, style)
        elif v == 1:
            gantry(c, 2.0, 0.6, 0.6, 3.8, style)
            fuel_tank(c, 5.6, 0.6, 1.2, 2.2, style)
        else:
            c.rect(0.8, 0.6, 2.6, 1.6, "#c9d3db", style)
            for i in range(3):
                c.rect(1.0 + i * 0.8, 1.4, 0.5, 0.4, "#7ec6e8", style, stroke=False)
            radar_dish(c, 5.5, 0.6, 1.6, style)
    else:
        ground_band(c, style, g, 0.6, rng, (0.0, 0.0))
        fence(c, 0.2, 7.8, 0.6, 0.9, style, wood="#9aa6b0")
        if v == 2:
            fuel_tank(c, 4.0, 0.6, 1.0, 1.6, style)


THEMES = [
    (Theme("Countryside", ["#5fb0e4", "#a9dbf2", "#e6efe2", "#fde2bc"], "#dcebe6",
           {"far": "#86bb78", "mid": "#7fbf5a", "near": "#6fae4a"}), countryside),
    (Theme("Fields", ["#68b6e6", "#b3def0", "#f1eedb", "#fbe0b0"], "#e6ecd8",
           {"far": "#c9d48a", "mid": "#d8c46a", "near": "#c9b04e"}), fields),
    (Theme("River", ["#5aaee6", "#a2d6f0", "#dcefee", "#eef3dc"], "#d6e9ea",
           {"far": "#7fb58f", "mid": "#74b06a", "near": "#5f9e45"}), river),
    (Theme("Orchard", ["#6ab3e2", "#b0dcf0", "#f2ecd6", "#fcd9ae"], "#e7e8d6",
           {"far": "#97c57a", "mid": "#86bb5e", "near": "#74ab4e"}), orchard),
    (Theme("Forest", ["#7fb4d8", "#b6d6e6", "#dfe9e6", "#e9efe0"], "#cfdedb",
           {"far": "#5f8f78", "mid": "#4f8a5a", "near": "#4a7f48"}), forest),
    (Theme("Town", ["#6ab3e2", "#a9d8ef", "#ecefe2", "#fbe5c4"], "#e2e8e0",
           {"far": "#a3c58e", "mid": "#a09a8e", "near": "#8d8a84"}), town),
    (Theme("CityDusk", ["#46437a", "#9a5f8e", "#e98a6a", "#fbc886"], "#d99a86",
           {"far": "#615d80", "mid": "#6c6484", "near": "#5f5874"}, sun="dusk"), lambda *a: city(*a)),
    (Theme("CityNight", ["#0d1433", "#1d2a5a", "#33407a", "#4f4f86"], "#3a4274",
           {"far": "#2a2f55", "mid": "#33385e", "near": "#2c3052"}, sun="moon"), lambda *a: city(*a, night=True)),
    (Theme("Canyon", ["#4f9fd8", "#93c9e8", "#f0dcc0", "#f6c89a"], "#f0d2b4",
           {"far": "#c98a62", "mid": "#c8865a", "near": "#b9784e"}), canyon),
    (Theme("Desert", ["#58a8de", "#a6d2ea", "#f6e6c6", "#fbd8a0"], "#f3dfc0",
           {"far": "#e8c896", "mid": "#e2bc82", "near": "#d8ac6e"}), lambda *a: canyon(*a, desert=True)),
    (Theme("LaunchSite", ["#3f8fd2", "#8cc2e6", "#e6e8e2", "#f5dcc0"], "#dfe3e2",
           {"far": "#b6a4a6", "mid": "#b4a89a", "near": "#a89a8a"}), launch_site),
]


def sun_svg(kind):
    c = Canvas(2, 2, "A soft %s, kept far off: it barely moves with the camera." % kind)
    plain = Style()
    if kind == "moon":
        c.circle(1, 1, 0.7, "#f4f1dc", Style(outline="#c9c6b0", width=0.06))
        c.circle(0.8, 1.2, 0.14, "#dedac0", plain, stroke=False)
        c.circle(1.25, 0.8, 0.1, "#dedac0", plain, stroke=False)
    else:
        glow, disc = ("#fbd7a0", "#f8b26a") if kind == "dusk" else ("#fff4c8", "#ffe38a")
        c.circle(1, 1, 0.95, glow, plain, stroke=False)
        c.circle(1, 1, 0.62, disc, Style(outline=darker(disc, 0.12), width=0.05))
    return c.svg()


def stars_svg(rng):
    c = Canvas(8, 4, "Stars over the night city.")
    for _ in range(26):
        c.circle(rng.uniform(0.1, 7.9), rng.uniform(0.1, 3.9), rng.uniform(0.025, 0.06), "#fff6d8", Style(),
                 stroke=False)
    return c.svg()


def build(root):
    for theme, draw in THEMES:
        folder = theme.name.lower()
        art = os.path.join(root, "assets/art/backdrops", folder)
        os.makedirs(art, exist_ok=True)
        children = []
        sky_children = [sprite("Sun" if theme.sun != "moon" else "Moon", [7.5, 4.2, 30],
                               "backdrops/%s/sun.svg" % folder, [2.4, 2.4], -110)]
        with open(os.path.join(art, "sun.svg"), "w") as f:
            f.write(sun_svg(theme.sun))
        if theme.sun == "moon":
            with open(os.path.join(art, "stars.svg"), "w") as f:
                f.write(stars_svg(random.Random(7)))
            for i, (x, y) in enumerate([(-8, 3.5), (0, 4.5), (8, 3.0)]):
                sky_children.append(sprite("Stars%d" % i, [x, y, 30], "backdrops/%s/stars.svg" % folder, [8, 4], -111))
        children.append({"name": "Sky", "position": [0, 0, 30],
                         "components": [{"type": "ParallaxLayer", "fields": {"factor": [0.98, 0.98]}}],
                         "children": sky_children})
        for depth, (name, layout) in enumerate(LAYERS.items()):
            style = Style(haze=theme.haze, amount=layout["amount"], width=layout["width"])
            tiles = []
            for v in range(3):
                c = Canvas(TILE, layout["height"], "%s %s layer, tile %d: its ground line is level with its neighbours' "
                           "at both edges, so the tiles repeat side by side." % (theme.name, name, v))
                c.rect(0, 0, TILE, layout["ground"], theme.grounds[name], style, stroke=False)
                draw(name, v, c, style, random.Random(zlib.crc32(("%s/%s/%d" % (theme.name, name, v)).encode())), theme)
                with open(os.path.join(art, "%s_%d.svg" % (name, v)), "w") as f:
                    f.write(c.svg())
            z = 28 - 6 * depth
            centre = layout["bottom"] + layout["height"] / 2
            for i, v in enumerate(ORDER):
                tiles.append(sprite("Tile%d" % i, [TILE / 2 + TILE * i, centre, 0],
                                    "backdrops/%s/%s_%d.svg" % (folder, name, v), [TILE + 0.02, layout["height"]],
                                    layout["order"]))
            ground = {"name": "Ground", "position": [PERIOD / 2, layout["bottom"] + 0.05, 0],
                      "components": [{"type": "SpriteRenderer", "fields": {
                          "size": [2 * PERIOD, 40], "pivot": [0.5, 1],
                          "color": Style(haze=theme.haze, amount=layout["amount"]).fill(theme.grounds[name]),
                          "sortingOrder": layout["order"] - 1}}]}
            children.append({"name": name.capitalize(), "position": [0, 0, z],
                             "components": [{"type": "ParallaxLayer",
                                             "fields": {"factor": layout["factor"], "repeatWidth": PERIOD}}],
                             "children": tiles + [ground]})
        template = {"objects": [{"name": "Backdrop", "components": [
            {"type": "SkyGradient", "fields": {"colors": theme.sky}}], "children": children}]}
        out = os.path.join(root, "assets/templates/Backdrops")
        os.makedirs(out, exist_ok=True)
        with open(os.path.join(out, theme.name + ".json"), "w") as f:
            f.write(dump(template))


def sprite(name, position, path, size, order):
    return {"name": name, "position": position,
            "components": [{"type": "SpriteRenderer", "fields": {"sprite": path, "size": size, "sortingOrder": order}}]}


def dump(template):
    return json.dumps(template, indent=1) + "\n"
