"""The ends of the canyon, desert and launch-site levels: the props of a start camp and a finish for
each theme (assets/art/scenery/<theme>/<prop>.svg, one template each) and the groups that stand them
together, assets/templates/Scenery/<Theme>/StartGate.json and FinishArea.json, placed on the ground at
the start area's left end and just beyond the end station."""

import math

from props import draw_props, write_template
from shapes import PROP, darker

STEEL = "#6f7f8c"
WOOD = "#8a5a34"


# --- canyon --------------------------------------------------------------------------------------

def tent(c, w, h):
    """A ridge tent of orange canvas with its flap tied open."""
    x0, x1, top = 0.2, w - 0.2, h - 0.25
    mid = w / 2
    c.poly([(x0, 0.05), (mid, top), (x1, 0.05)], "#e0783a", PROP)
    c.poly([(mid - 0.02, top - 0.1), (mid + 0.55, 0.05), (mid - 0.5, 0.05)], "#7a3a1e", PROP)
    c.poly([(mid, top - 0.12), (mid + 0.55, 0.05), (mid + 0.95, 0.05)], "#f2a35e", PROP)
    c.line([(mid, top), (mid, h)], WOOD, 0.08, PROP)
    for x in (x0 - 0.1, x1 + 0.1):
        c.line([(x, 0.02), (x, 0.18)], WOOD, 0.06, PROP)


def crates(c, w, h):
    for x, y, s in ((0.1, 0, 0.9), (1.05, 0, 0.8), (0.5, 0.9, 0.75)):
        c.rect(x, y, s, s * 0.95, "#c48a4e", PROP)
        c.line([(x + 0.08, y + 0.08), (x + s - 0.08, y + s * 0.95 - 0.08)], darker("#c48a4e", 0.25), 0.06, PROP)
        c.line([(x + 0.08, y + s * 0.95 - 0.08), (x + s - 0.08, y + 0.08)], darker("#c48a4e", 0.25), 0.06, PROP)


def barrel(c, w, h):
    c.rect(0.1, 0, w - 0.2, h - 0.05, "#3f7f8f", PROP, r=0.18)
    for y in (0.22 * h, 0.78 * h):
        c.line([(0.12, y), (w - 0.12, y)], darker("#3f7f8f", 0.3), 0.08, PROP)
    c.line([(0.3, 0.3 * h), (0.3, 0.7 * h)], "#ffffff", 0.07, PROP, raw=True, opacity=0.35)


def trail_sign(c, w, h):
    """A wooden post with an arrow board pointing into the level."""
    c.rect(0.35, 0, 0.16, h - 0.3, WOOD, PROP)
    c.poly([(0.1, h - 1.1), (w - 0.5, h - 1.1), (w - 0.1, h - 0.8), (w - 0.5, h - 0.5), (0.1, h - 0.5)],
           "#d8a45e", PROP)
    c.line([(0.3, h - 0.8), (w - 0.7, h - 0.8)], "#7a3a1e", 0.1, PROP, raw=True)
    c.poly([(w - 0.85, h - 0.95), (w - 0.55, h - 0.8), (w - 0.85, h - 0.65)], "#7a3a1e", PROP, stroke=False)


def lookout(c, w, h):
    """A ranger's lookout on stilts: a hut with a lean-to roof, a ladder and a pennant."""
    x0, x1, deck = 0.4, w - 0.4, h * 0.45
    for x in (x0 + 0.1, x1 - 0.25):
        c.rect(x, 0, 0.15, deck, WOOD, PROP)
    c.line([(x0 + 0.2, 0.2), (x1 - 0.2, deck - 0.2)], WOOD, 0.08, PROP)
    c.line([(x0 + 0.2, deck - 0.2), (x1 - 0.2, 0.2)], WOOD, 0.08, PROP)
    c.rect(x0 - 0.1, deck, x1 - x0 + 0.2, 0.16, "#a9713e", PROP)
    c.rect(x0 + 0.1, deck + 0.16, x1 - x0 - 0.2, h * 0.28, "#d8a45e", PROP)
    c.rect(x0 + 0.35, deck + 0.5, 0.7, 0.5, "#9fd3ea", PROP)
    c.poly([(x0 - 0.3, deck + 0.16 + h * 0.28), (x1 + 0.3, deck + 0.3 + h * 0.28), (x1 + 0.3, deck + 0.5 + h * 0.28),
            (x0 - 0.3, deck + 0.36 + h * 0.28)], "#7a3a1e", PROP)
    top = deck + 0.5 + h * 0.28
    c.line([(x1 + 0.1, top), (x1 + 0.1, h - 0.05)], WOOD, 0.06, PROP)
    c.poly([(x1 + 0.12, h - 0.1), (x1 + 0.12, h - 0.55), (x1 + 0.75, h - 0.32)], "#5e9e52", PROP)
    for k in range(5):  # ladder rungs
        y = 0.3 + k * (deck - 0.4) / 4
        c.line([(x0 - 0.25, y), (x0 + 0.15, y)], WOOD, 0.05, PROP)
    c.line([(x0 - 0.25, 0), (x0 - 0.25, deck)], WOOD, 0.06, PROP)


def bench(c, w, h):
    c.rect(0.1, h * 0.45, w - 0.2, 0.14, "#a9713e", PROP)
    c.rect(0.1, h * 0.8, w - 0.2, 0.12, "#a9713e", PROP)
    for x in (0.25, w - 0.4):
        c.rect(x, 0, 0.12, h * 0.92, WOOD, PROP)


# --- desert --------------------------------------------------------------------------------------

def fuel_stop(c, w, h):
    """A roadside shack with a sloping tin roof and one fuel pump under its awning."""
    c.rect(0.3, 0, 2.6, 2.0, "#e6cfa2", PROP)
    c.rect(0.6, 0, 0.7, 1.4, "#8a5a34", PROP)
    c.rect(1.6, 0.8, 0.9, 0.6, "#9fd3ea", PROP)
    c.poly([(0.05, 2.0), (3.3, 2.45), (3.3, 2.7), (0.05, 2.25)], "#9aa6b0", PROP)
    c.poly([(2.9, 1.7), (w - 0.1, 1.85), (w - 0.1, 2.0), (2.9, 1.85)], "#d9483b", PROP)
    c.rect(w - 0.25, 0, 0.1, 1.85, STEEL, PROP)
    px = 3.6
    c.rect(px, 0, 0.55, 1.3, "#d9483b", PROP, r=0.08)
    c.rect(px + 0.1, 0.75, 0.35, 0.3, "#fbe3b5", PROP)
    c.line([(px + 0.55, 0.9), (px + 0.75, 0.7), (px + 0.75, 0.3)], "#3b2414", 0.06, PROP, raw=True)


def tyre(c, w, h):
    c.ellipse(w / 2, h / 2, w / 2 - 0.05, h / 2 - 0.05, "#3a3a3a", PROP)
    c.ellipse(w / 2, h / 2, w / 4, h / 4, "#c99a62", PROP)


def site_sign(c, w, h):
    """A road sign for the launch site: a rocket over an arrow, on two steel posts."""
    for x in (0.45, w - 0.55):
        c.rect(x, 0, 0.1, h - 0.6, STEEL, PROP)
    c.rect(0.1, h - 1.7, w - 0.2, 1.6, "#2f7fb8", PROP, r=0.12)
    c.rect(0.22, h - 1.58, w - 0.44, 1.36, "#2f7fb8", PROP, r=0.08)
    cx, cy = w / 2 - 0.35, h - 0.95
    c.poly([(cx, cy + 0.5), (cx + 0.16, cy + 0.2), (cx + 0.16, cy - 0.35), (cx - 0.16, cy - 0.35),
            (cx - 0.16, cy + 0.2)], "#f2f2f2", PROP)
    c.poly([(cx - 0.16, cy - 0.2), (cx - 0.32, cy - 0.45), (cx - 0.16, cy - 0.38)], "#d9483b", PROP)
    c.poly([(cx + 0.16, cy - 0.2), (cx + 0.32, cy - 0.45), (cx + 0.16, cy - 0.38)], "#d9483b", PROP)
    c.circle(cx, cy + 0.05, 0.07, "#7ec6e8", PROP)
    ax = w / 2 + 0.25
    c.poly([(ax, cy + 0.12), (ax + 0.45, cy + 0.12), (ax + 0.45, cy + 0.28), (ax + 0.75, cy),
            (ax + 0.45, cy - 0.28), (ax + 0.45, cy - 0.12), (ax, cy - 0.12)], "#f2f2f2", PROP)


def water_tower(c, w, h):
    legs = h * 0.6
    for x0, x1 in ((0.5, 0.8), (w - 0.5, w - 0.8)):
        c.line([(x0, 0), (x1, legs)], STEEL, 0.12, PROP)
    c.line([(0.6, legs * 0.35), (w - 0.6, legs * 0.7)], STEEL, 0.07, PROP)
    c.line([(0.6, legs * 0.7), (w - 0.6, legs * 0.35)], STEEL, 0.07, PROP)
    c.rect(0.4, legs, w - 0.8, h * 0.3, "#c9d3db", PROP, r=0.2)
    c.poly([(0.3, legs + h * 0.3), (w / 2, h - 0.05), (w - 0.3, legs + h * 0.3)], "#9aa6b0", PROP)
    c.line([(0.7, legs + 0.2), (0.7, legs + h * 0.26)], "#ffffff", 0.08, PROP, raw=True, opacity=0.45)


# --- launch site ---------------------------------------------------------------------------------

def guard_booth(c, w, h):
    """The checkpoint booth with its striped barrier arm raised."""
    c.rect(0.2, 0, 1.6, 2.3, "#e8e2d0", PROP)
    c.rect(0.4, 1.2, 1.2, 0.75, "#7ec6e8", PROP)
    c.rect(0.05, 2.3, 1.9, 0.3, "#d9483b", PROP)
    c.rect(2.1, 0, 0.3, 1.0, "#f2c94c", PROP)
    pivot = (2.25, 0.9)
    a = math.radians(70)
    length = h - 1.2
    ux, uy = math.cos(a), math.sin(a)
    vx, vy = -uy * 0.09, ux * 0.09
    pts = [(pivot[0] + vx, pivot[1] + vy), (pivot[0] + ux * length + vx, pivot[1] + uy * length + vy),
           (pivot[0] + ux * length - vx, pivot[1] + uy * length - vy), (pivot[0] - vx, pivot[1] - vy)]
    c.poly(pts, "#f2f2f2", PROP)
    for k in range(1, 6, 2):
        t0, t1 = k / 6, (k + 1) / 6
        c.poly([(pivot[0] + ux * length * t0 + vx, pivot[1] + uy * length * t0 + vy),
                (pivot[0] + ux * length * t1 + vx, pivot[1] + uy * length * t1 + vy),
                (pivot[0] + ux * length * t1 - vx, pivot[1] + uy * length * t1 - vy),
                (pivot[0] + ux * length * t0 - vx, pivot[1] + uy * length * t0 - vy)], "#d9483b", PROP,
               stroke=False)
    c.circle(pivot[0], pivot[1], 0.1, STEEL, PROP)


def bunker(c, w, h):
    """The control bunker past the pad: a low concrete dome with a slit window and a mast."""
    c.smooth([(0.1, 0), (0.5, 1.6), (w / 2, 2.1), (w - 0.5, 1.6), (w - 0.1, 0)], "#b9b2a8", PROP, bottom=0,
             edges_flat=False)
    c.rect(1.0, 0.9, w - 2.0, 0.32, "#2a3a4a", PROP, r=0.1)
    c.rect(1.1, 1.0, w - 2.2, 0.08, "#7ec6e8", PROP, stroke=False)
    c.rect(w / 2 - 0.35, 0, 0.7, 0.75, "#6f7f8c", PROP)
    c.line([(w - 1.2, 1.85), (w - 1.2, h - 0.1)], STEEL, 0.07, PROP)
    c.circle(w - 1.2, h - 0.12, 0.09, "#d9483b", PROP)


def windsock(c, w, h):
    c.line([(0.2, 0), (0.2, h - 0.1)], STEEL, 0.08, PROP)
    c.poly([(0.2, h - 0.1), (w - 0.1, h - 0.3), (w - 0.15, h - 0.55), (0.2, h - 0.6)], "#f08a3a", PROP)
    for t in (0.33, 0.66):
        x = 0.2 + t * (w - 0.3)
        c.line([(x, h - 0.12 - 0.2 * t), (x, h - 0.6 + 0.05 * t)], "#f2f2f2", 0.1, PROP, raw=True)


# name: (canvas w, h, draw(c, w, h))
PROPS = {
    "Canyon/Tent": (3.0, 2.2, tent),
    "Canyon/Crates": (2.0, 1.7, crates),
    "Canyon/Barrel": (0.8, 1.1, barrel),
    "Canyon/TrailSign": (1.8, 2.2, trail_sign),
    "Canyon/Lookout": (3.6, 5.4, lookout),
    "Canyon/Bench": (1.6, 0.9, bench),
    "Desert/FuelStop": (4.6, 2.8, fuel_stop),
    "Desert/Tyre": (0.9, 0.9, tyre),
    "Desert/SiteSign": (2.6, 3.0, site_sign),
    "Desert/WaterTower": (2.6, 5.6, water_tower),
    "LaunchSite/GuardBooth": (3.0, 4.8, guard_booth),
    "LaunchSite/Bunker": (5.0, 3.6, bunker),
    "LaunchSite/Windsock": (1.4, 3.0, windsock),
}

# The groups: (template, [(prop template, x)]) on the ground at their position; props that other
# drawings already provide are used as they are.
GROUPS = {
    "Canyon/StartGate": [("Canyon/Tent", -4.0), ("Canyon/Crates", -7.2), ("Canyon/Barrel", -1.6),
                         ("Canyon/RockSpire", -11.5), ("Canyon/TrailSign", 1.2)],
    "Canyon/FinishArea": [("Canyon/Lookout", 4.0), ("Canyon/Bench", 7.5), ("Canyon/Cactus", 10.0),
                          ("Canyon/RockSpire", 14.0)],
    "Desert/StartGate": [("Desert/FuelStop", -4.5), ("Desert/Tyre", -0.9), ("Canyon/Cactus", -9.0),
                         ("Desert/WaterTower", -12.5)],
    "Desert/FinishArea": [("Desert/SiteSign", 3.0), ("LaunchSite/Fence", 7.0), ("Canyon/Cactus", 10.5),
                          ("LaunchSite/FuelTank", 13.0)],
    "LaunchSite/StartGate": [("LaunchSite/GuardBooth", -3.0), ("LaunchSite/Fence", -7.6),
                             ("LaunchSite/FuelTank", -11.0), ("LaunchSite/Windsock", 1.0)],
    "LaunchSite/FinishArea": [("LaunchSite/Bunker", 4.5), ("LaunchSite/Windsock", 8.5), ("LaunchSite/Fence", 11.5)],
}


def build(root):
    draw_props(root, PROPS)
    for name, props in GROUPS.items():
        children, used = [], {}
        for prop, x in props:
            base = prop.split("/")[1]
            used[base] = used.get(base, 0) + 1
            child = base if used[base] == 1 else "%s%d" % (base, used[base])
            children.append({"template": "Scenery/" + prop, "name": child, "position": [x, 0]})
        write_template(root, name, {"comment": "The %s of a %s level: place it on the ground %s." % (
            "start" if name.endswith("StartGate") else "finish", name.split("/")[0].lower(),
            "at the start area's left end" if name.endswith("StartGate") else "just beyond the end station"),
            "objects": [{"name": name.split("/")[1], "children": children}]})
