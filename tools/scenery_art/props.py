"""Props placed by the track, drawn at full strength with the dark outline of the rover and HUD:
assets/art/scenery/<theme>/<prop>.svg and one template each, assets/templates/Scenery/<Theme>/<Prop>.json,
standing with the bottom middle of the drawing at the template's position."""

import json
import math
import os
import random

from shapes import (Canvas, PROP, Style, darker, round_tree, pine, house, windmill, fence, hay_bale, bush, building,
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


# --- countryside teaching signs, birds ------------------------------------------------------------

def billboard(c, w, h):
    """A roadside board on two posts; what it shows is laid over it by the level."""
    for px in (0.18 * w, 0.82 * w):
        c.rect(px - 0.12, 0, 0.24, 0.55 * h, "#8a5a34", PROP)
    c.rect(0.04 * w, 0.34 * h, 0.92 * w, 0.64 * h, "#8a5a34", PROP, r=0.2)
    c.rect(0.04 * w + 0.22, 0.34 * h + 0.22, 0.92 * w - 0.44, 0.64 * h - 0.44, "#f7efdc", PROP, r=0.12)
    for k in (0.25, 0.5, 0.75):  # planks showing through the paint
        c.line([(0.04 * w + 0.3, 0.34 * h + k * 0.64 * h), (0.96 * w - 0.3, 0.34 * h + k * 0.64 * h)],
               "#e8dcc0", 0.05, PROP, raw=True)
    for bx in (0.04 * w + 0.35, 0.96 * w - 0.35):
        for by in (0.34 * h + 0.35, 0.98 * h - 0.35):
            c.circle(bx, by, 0.07, "#6b4a32", PROP, stroke=False)


def slow_sign(c, w, h):
    """A warning sign that asks for a slow approach: a snail in a yellow diamond on a post."""
    x = w / 2
    cy, r = h - 0.68, 0.64
    c.rect(x - 0.08, 0, 0.16, cy, "#8a5a34", PROP)
    c.poly([(x, cy + r), (x + r, cy), (x, cy - r), (x - r, cy)], "#f2c94c", PROP)
    c.poly([(x, cy + r - 0.1), (x + r - 0.1, cy), (x, cy - r + 0.1), (x - r + 0.1, cy)], "#f2c94c", PROP)
    # the snail: a long body with its head raised on the right, a spiral shell on its back
    c.smooth([(x - 0.42, cy - 0.26), (x - 0.1, cy - 0.3), (x + 0.22, cy - 0.28), (x + 0.34, cy - 0.16),
              (x + 0.36, cy + 0.04)], "#3b2414", PROP, stroke=False, bottom=cy - 0.3, edges_flat=False)
    c.rect(x - 0.42, cy - 0.32, 0.8, 0.08, "#3b2414", PROP, stroke=False, r=0.04)
    for dx in (0.0, 0.1):
        c.line([(x + 0.33, cy), (x + 0.3 + dx, cy + 0.2)], "#3b2414", 0.05, PROP, raw=True)
        c.circle(x + 0.3 + dx, cy + 0.2, 0.035, "#3b2414", PROP, stroke=False)
    c.circle(x - 0.08, cy - 0.02, 0.26, "#3b2414", PROP, stroke=False)
    spiral = [(x - 0.08 + 0.2 * (1 - t) * math.cos(9 * t), cy - 0.02 + 0.2 * (1 - t) * math.sin(9 * t))
              for t in [i / 24 for i in range(22)]]
    c.line(spiral, "#f2c94c", 0.05, PROP, raw=True)


def bird(c, w, h):
    """A small dark bird gliding, seen from the side with its wings up."""
    y = 0.45 * h
    c.smooth([(0.02 * w, h * 0.95), (0.25 * w, y + 0.1 * h), (0.5 * w, y)], "#3a3a48", PROP, stroke=False)
    c.line([(0.04 * w, 0.92 * h), (0.27 * w, 0.58 * h), (0.5 * w, y), (0.73 * w, 0.58 * h), (0.96 * w, 0.92 * h)],
           "#3a3a48", 0.08, PROP, raw=True)
    c.ellipse(0.5 * w, y - 0.02, 0.13 * w, 0.07, "#3a3a48", PROP, stroke=False)


# --- fields --------------------------------------------------------------------------------------

def spoked_wheel(c, cx, cy, r, rim, spokes, spoke, width, hub, rim_width):
    """A wooden wheel: a rim, a paler disc inside it, spokes across and a hub."""
    c.circle(cx, cy, r, rim, PROP)
    c.circle(cx, cy, r - rim_width, spoke, PROP, stroke=False)
    for k in range(spokes):
        a = math.pi * k / spokes
        reach = r - rim_width / 2
        dx, dy = math.cos(a) * reach, math.sin(a) * reach
        c.line([(cx - dx, cy - dy), (cx + dx, cy + dy)], rim, width, PROP)
    c.circle(cx, cy, hub, "#6b4a32", PROP)


def hay_wagon(c, w, h):
    c.smooth([(0.16 * w, 0.42 * h), (0.2 * w, 0.85 * h), (0.5 * w, 0.99 * h), (0.8 * w, 0.86 * h),
              (0.86 * w, 0.42 * h)], "#e8c45e", PROP, bottom=0.42 * h, edges_flat=False)
    for k in (0.55, 0.7, 0.84):
        c.line([(0.22 * w, k * h), (0.8 * w, k * h + 0.04)], darker("#e8c45e", 0.15), 0.05, PROP)
    c.rect(0.1 * w, 0.3 * h, 0.8 * w, 0.14 * h, "#a9683c", PROP)
    c.line([(0.02 * w, 0.28 * h), (0.12 * w, 0.36 * h)], "#8a5a34", 0.1, PROP)
    for cx in (0.28 * w, 0.74 * w):
        spoked_wheel(c, cx, 0.28 * h, 0.28 * h, "#8a5a34", 4, "#c99a62", 0.07, 0.1, 0.12)


def silo(c, w, h):
    x0, x1 = 0.12 * w, 0.88 * w
    c.rect(x0, 0, x1 - x0, 0.8 * h, "#c9ced2", PROP)
    c.smooth([(x0, 0.8 * h), (0.3 * w, 0.92 * h), (0.5 * w, 0.96 * h), (0.7 * w, 0.92 * h), (x1, 0.8 * h)],
             "#b5503a", PROP, bottom=0.8 * h, edges_flat=False)
    for k in range(1, 6):
        c.line([(x0, k * 0.8 * h / 6), (x1, k * 0.8 * h / 6)], "#9aa3a6", 0.06, PROP)
    c.rect(0.56 * w, 0.1 * h, 0.06 * w, 0.66 * h, "#8a8f93", PROP, stroke=False)
    for k in range(1, 12):
        c.line([(0.55 * w, k * 0.06 * h + 0.1 * h), (0.63 * w, k * 0.06 * h + 0.1 * h)], "#6f7478", 0.04, PROP)
    c.line([(0.22 * w, 0.08 * h), (0.22 * w, 0.74 * h)], "#ffffff", 0.12, PROP, raw=True, opacity=0.35)


# --- river ---------------------------------------------------------------------------------------

def water_mill(c, w, h):
    """A timber mill on a stone footing, its big wheel turned by the mill race at its side."""
    c.rect(0.3 * w, 0, 0.62 * w, 0.22 * h, "#9aa3a6", PROP)
    for k in range(4):
        c.line([(0.3 * w + k * 0.155 * w + 0.07 * w, 0.04 * h), (0.3 * w + k * 0.155 * w + 0.07 * w, 0.18 * h)],
               "#7d868a", 0.05, PROP)
    house(c, 0.34 * w, 0.22 * h, 0.54 * w, 0.42 * h, PROP, wall="#e6cfa2", roof="#7d3a2c", chimney=False)
    cx, cy, r = 0.22 * w, 0.36 * h, 0.3 * h
    spoked_wheel(c, cx, cy, r, "#8a5a34", 8, "#b08050", 0.09, 0.16, 0.22)
    for k in range(12):
        a = math.radians(30 * k)
        c.rect(cx + math.cos(a) * r - 0.11, cy + math.sin(a) * r - 0.11, 0.22, 0.22, "#6b4a32", PROP, stroke=False)


def reeds(c, w, h):
    rng = random.Random(11)
    for i in range(7):
        x = 0.12 * w + i * 0.76 * w / 6 + rng.uniform(-0.05, 0.05)
        top = rng.uniform(0.6, 0.95) * h
        lean = rng.uniform(-0.12, 0.12)
        c.line([(x, 0), (x + lean, top)], "#6a9a4a", 0.07, PROP)
        if i % 2 == 0:
            c.rect(x + lean - 0.06, top - 0.32, 0.12, 0.3, "#8a5a34", PROP, r=0.06)
    for i in range(4):  # leaves
        x = 0.2 * w + i * 0.2 * w
        c.smooth([(x, 0), (x + 0.05, 0.3 * h), (x + 0.22, 0.5 * h)], "#7cad58", PROP, stroke=False, bottom=None,
                 edges_flat=False)


def boat(c, w, h):
    c.poly([(0.02 * w, 0.7 * h), (0.98 * w, 0.7 * h), (0.86 * w, 0.08 * h), (0.16 * w, 0.08 * h)], "#c8553d", PROP)
    c.rect(0.05 * w, 0.6 * h, 0.9 * w, 0.14 * h, "#f1dcb4", PROP)
    for x in (0.35 * w, 0.62 * w):
        c.rect(x - 0.05 * w, 0.6 * h, 0.1 * w, 0.14 * h, "#8a5a34", PROP, stroke=False)
    c.line([(0.3 * w, 0.75 * h), (0.08 * w, 0.98 * h)], "#8a5a34", 0.07, PROP)


def jetty(c, w, h):
    for i in range(5):
        x = 0.06 * w + i * 0.22 * w
        c.rect(x - 0.09, 0, 0.18, h * 0.82, "#6b4a32", PROP)
    c.rect(0, 0.62 * h, w, 0.22 * h, "#a9683c", PROP)
    for i in range(1, 9):
        c.line([(i * w / 9, 0.64 * h), (i * w / 9, 0.82 * h)], "#8a5a34", 0.04, PROP)


def water(c, w, h):
    """A stretch of river seen from the side: the surface with ripples along its top, deeper colour
    below. Laid over a river's bed, its top at the water line."""
    c.rect(0, 0, w, h, "#3f8fc0", Style(), stroke=False)
    c.rect(0, h * 0.35, w, h * 0.65, "#4fa3d4", Style(), stroke=False)
    c.rect(0, h - 0.32, w, 0.32, "#7cc4ea", Style(), stroke=False)
    pts = [(0, h - 0.1)]
    for i in range(1, 16):
        pts.append((i * w / 16, h - 0.1 + (0.07 if i % 2 else -0.05)))
    pts.append((w, h - 0.1))
    c.smooth(pts, "#bfe6f7", Style(), stroke=False, bottom=h)
    rng = random.Random(3)
    for i in range(10):
        x = rng.uniform(0.3, w - 1.0)
        y = rng.uniform(0.3, h - 0.6)
        c.line([(x, y), (x + rng.uniform(0.4, 0.9), y)], "#9dd6f2", 0.06, Style(), raw=True, opacity=0.8)
    c.line([(0, h - 0.02), (w, h - 0.02)], "#2d6a90", 0.06, Style(), raw=True)


# --- orchard -------------------------------------------------------------------------------------

def crates(c, w, h):
    for x, y, cw in ((0.05 * w, 0, 0.45 * w), (0.52 * w, 0, 0.43 * w), (0.28 * w, 0.5 * h, 0.45 * w)):
        ch = 0.48 * h
        c.rect(x, y, cw, ch, "#c99a62", PROP)
        c.line([(x + 0.05, y + ch * 0.5), (x + cw - 0.05, y + ch * 0.5)], "#a9783e", 0.05, PROP)
        for k in range(3):
            c.circle(x + cw * (0.25 + 0.25 * k), y + ch + 0.03, 0.1, "#e0453a", PROP)


def fruit_stand(c, w, h):
    """A farm stall under a striped awning, crates of apples on its counter."""
    for px in (0.1 * w, 0.9 * w):
        c.rect(px - 0.07, 0, 0.14, 0.8 * h, "#8a5a34", PROP)
    c.rect(0.06 * w, 0, 0.88 * w, 0.4 * h, "#c99a62", PROP)
    c.line([(0.08 * w, 0.2 * h), (0.92 * w, 0.2 * h)], "#a9783e", 0.05, PROP)
    for k in range(3):
        x = 0.14 * w + k * 0.26 * w
        c.rect(x, 0.4 * h, 0.22 * w, 0.16 * h, "#a9683c", PROP)
        for j in range(3):
            c.circle(x + 0.04 * w + j * 0.07 * w, 0.58 * h, 0.09, "#e0453a" if k != 1 else "#9ac248", PROP)
    n = 6
    for k in range(n):
        x0 = 0.02 * w + k * 0.96 * w / n
        colour = "#d9483b" if k % 2 == 0 else "#fbe3b5"
        c.poly([(x0, 0.78 * h), (x0 + 0.96 * w / n, 0.78 * h), (x0 + 0.96 * w / n, 0.98 * h), (x0, 0.98 * h)],
               colour, PROP)
        c.smooth([(x0, 0.78 * h), (x0 + 0.48 * w / n, 0.72 * h), (x0 + 0.96 * w / n, 0.78 * h)], colour, PROP,
                 bottom=0.78 * h, edges_flat=False)


def barrels(c, w, h):
    for x in (0.27 * w, 0.73 * w):
        c.rect(x - 0.22 * w, 0, 0.44 * w, 0.8 * h, "#a9683c", PROP, r=0.12)
        for k in (0.18, 0.62):
            c.rect(x - 0.22 * w, k * h, 0.44 * w, 0.08 * h, "#6f7478", PROP, stroke=False)
        c.ellipse(x, 0.8 * h, 0.2 * w, 0.07 * h, "#c99a62", PROP)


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
    "Countryside/Billboard": (5.6, 4.2, billboard),
    "Countryside/SlowSign": (1.5, 2.6, slow_sign),
    "Countryside/Bird": (1.0, 0.45, bird),
    "Fields/HayWagon": (4.6, 2.6, hay_wagon),
    "Fields/Silo": (2.4, 6.4, silo),
    "River/WaterMill": (5.6, 5.4, water_mill),
    "River/Reeds": (1.6, 1.8, reeds),
    "River/Boat": (3.0, 0.9, boat),
    "River/Jetty": (5.0, 1.3, jetty),
    "River/Water": (8.0, 4.0, water),
    "Orchard/FruitStand": (3.6, 2.8, fruit_stand),
    "Orchard/Crates": (1.6, 1.2, crates),
    "Orchard/Barrels": (1.6, 1.2, barrels),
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
HAND_MADE = {"Forest/Waterfall", "City/BannerCloth", "City/BannerPost", "River/Water"}


def art_path(name):
    theme, prop = name.split("/")
    return "scenery/%s/%s.svg" % (theme.lower(), snake(prop))


def snake(text):
    return "".join("_" + ch.lower() if ch.isupper() and i else ch.lower() for i, ch in enumerate(text))


def build(root):
    draw_props(root, PROPS, HAND_MADE)


def draw_props(root, props, hand_made=()):
    """Each prop's drawing, and a template that stands it on the ground unless it is hand made."""
    for name, (w, h, draw) in props.items():
        c = Canvas(w, h, "%s, standing on the bottom edge's middle." % name.replace("/", ": "))
        draw(c, w, h)
        path = os.path.join(root, "assets/art", art_path(name))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(c.svg())
        if name in hand_made:
            continue
        write_template(root, name, {"objects": [{"name": name.split("/")[1], "components": [{
            "type": "SpriteRenderer", "fields": {
                "sprite": art_path(name), "size": [w, h], "pivot": [0.5, 0], "sortingOrder": ORDER}}]}]})


def write_template(root, name, template):
    """The template Scenery/<name>, as the formatter takes it in."""
    out = os.path.join(root, "assets/templates/Scenery", name + ".json")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "w") as f:
        f.write(json.dumps(template) + "\n")
