"""Drawing helpers for the scenery art: shapes in metres (y up), written as SVG in our outlined,
flat-shaded style. A Style decides the colours: full strength with a dark outline for props placed
by the track, or washed towards the sky's haze with a soft outline for the parallax layers."""

import math
import random

PX = 64  # SVG pixels per metre


def mix(a, b, t):
    """Blends hex colour a towards b by t (0..1)."""
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02x%02x%02x" % tuple(round(x + (y - x) * t) for x, y in zip(ca, cb))


def darker(c, t=0.35):
    return mix(c, "#000000", t)


class Style:
    def __init__(self, haze=None, amount=0.0, outline="#3b2414", width=0.07):
        self.haze, self.amount, self.outline_colour, self.width = haze, amount, outline, width

    def fill(self, c):
        return mix(c, self.haze, self.amount) if self.haze else c

    def outline(self, c=None):
        if self.haze is None:
            return self.outline_colour
        return darker(self.fill(c or "#808080"), 0.28)


PROP = Style()


class Canvas:
    def __init__(self, width, height, note):
        self.w, self.h, self.note, self.parts = width, height, note, []

    def p(self, x, y):
        return "%.1f %.1f" % (x * PX, (self.h - y) * PX)

    def add(self, text):
        self.parts.append(text)

    def poly(self, pts, fill, style, stroke=True, closed=True, base=None):
        d = "M" + " L".join(self.p(x, y) for x, y in pts) + (" Z" if closed else "")
        self.add(self._shape(d, fill, style, stroke, base))

    def smooth(self, pts, fill, style, stroke=True, bottom=None, base=None, edges_flat=True):
        """A smooth curve through pts (left to right); with bottom, closed down to that height."""
        d = "M" + self.p(*pts[0])
        last = len(pts) - 2
        for i in range(last + 1):
            p0, p1, p2 = pts[max(i - 1, 0)], pts[i], pts[i + 1]
            p3 = pts[min(i + 2, len(pts) - 1)]
            c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
            c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
            # Flat ends let tiles with different middles join without a kink.
            if edges_flat and i == 0:
                c1 = (p1[0] + (p2[0] - p1[0]) / 3, p1[1])
            if edges_flat and i == last:
                c2 = (p2[0] - (p2[0] - p1[0]) / 3, p2[1])
            d += " C%s %s %s" % (self.p(*c1), self.p(*c2), self.p(*p2))
        ridge = d
        if bottom is not None:
            d += " L%s L%s Z" % (self.p(pts[-1][0], bottom), self.p(pts[0][0], bottom))
            self.add('<path d="%s" fill="%s"/>' % (d, style.fill(fill)))
            if stroke:
                self.add('<path d="%s" fill="none" stroke="%s" stroke-width="%.1f" stroke-linecap="round"/>'
                         % (ridge, style.outline(base or fill), style.width * PX))
        else:
            self.add(self._shape(d, fill, style, stroke, base))

    def circle(self, x, y, r, fill, style, stroke=True, base=None):
        s = ' stroke="%s" stroke-width="%.1f"' % (style.outline(base or fill), style.width * PX) if stroke else ""
        self.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"%s/>' % (x * PX, (self.h - y) * PX, r * PX,
                                                                          style.fill(fill), s))

    def ellipse(self, x, y, rx, ry, fill, style, stroke=True, opacity=None):
        s = ' stroke="%s" stroke-width="%.1f"' % (style.outline(fill), style.width * PX) if stroke else ""
        o = ' fill-opacity="%.2f"' % opacity if opacity is not None else ""
        self.add('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s"%s%s/>'
                 % (x * PX, (self.h - y) * PX, rx * PX, ry * PX, style.fill(fill), o, s))

    def rect(self, x, y, w, h, fill, style, stroke=True, r=0.0, base=None):
        s = ' stroke="%s" stroke-width="%.1f"' % (style.outline(base or fill), style.width * PX) if stroke else ""
        self.add('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="%s"%s/>'
                 % (x * PX, (self.h - y - h) * PX, w * PX, h * PX, r * PX, style.fill(fill), s))

    def line(self, pts, colour, width, style, raw=False, opacity=None):
        d = "M" + " L".join(self.p(x, y) for x, y in pts)
        c = colour if raw else style.fill(colour)
        o = ' stroke-opacity="%.2f"' % opacity if opacity is not None else ""
        self.add('<path d="%s" fill="none" stroke="%s" stroke-width="%.1f" stroke-linecap="round" '
                 'stroke-linejoin="round"%s/>' % (d, c, width * PX, o))

    def _shape(self, d, fill, style, stroke, base):
        s = ' stroke="%s" stroke-width="%.1f" stroke-linejoin="round"' % (style.outline(base or fill),
                                                                          style.width * PX) if stroke else ""
        return '<path d="%s" fill="%s"%s/>' % (d, style.fill(fill), s)

    def svg(self):
        w, h = round(self.w * PX), round(self.h * PX)
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
                '  <!-- %s -->\n  ' % (w, h, w, h, self.note) + "\n  ".join(self.parts) + "\n</svg>\n")


# --- things ----------------------------------------------------------------------------------------

def round_tree(c, x, y, h, style, leaf="#6fae4a", fruit=None, rng=None):
    rng = rng or random.Random(1)
    trunk = "#8a5a34"
    c.poly([(x - 0.07 * h, y), (x - 0.045 * h, y + 0.5 * h), (x + 0.045 * h, y + 0.5 * h), (x + 0.07 * h, y)],
           trunk, style)
    r = 0.3 * h
    for dx, dy, k in ((-0.17, 0.62, 0.75), (0.17, 0.6, 0.8), (0.0, 0.72, 1.0)):
        c.circle(x + dx * h, y + dy * h, r * k, leaf, style)
    c.ellipse(x - 0.08 * h, y + 0.8 * h, 0.1 * h, 0.06 * h, "#ffffff", style, stroke=False, opacity=0.25)
    if fruit:
        for _ in range(5):
            c.circle(x + rng.uniform(-0.28, 0.28) * h, y + rng.uniform(0.55, 0.85) * h, 0.035 * h, fruit, style,
                     stroke=False)


def pine(c, x, y, h, style, leaf="#3f8a5a"):
    c.rect(x - 0.05 * h, y, 0.1 * h, 0.25 * h, "#7a4a2a", style)
    for i, (w, top) in enumerate(((0.42, 0.55), (0.34, 0.78), (0.24, 1.0))):
        b = 0.15 + i * 0.22
        c.poly([(x - w * h, y + b * h), (x, y + top * h), (x + w * h, y + b * h)], leaf, style)
    c.line([(x - 0.02 * h, y + 0.95 * h), (x - 0.16 * h, y + 0.7 * h)], "#ffffff", 0.03 * h, style, raw=True,
           opacity=0.25)


def house(c, x, y, w, h, style, wall="#f1dcb4", roof="#c8553d", door="#8a5a34", chimney=True):
    c.rect(x, y, w, h, wall, style)
    if chimney:
        c.rect(x + 0.68 * w, y + h + 0.1 * h, 0.14 * w, 0.45 * h, "#9c6b4e", style)
    c.poly([(x - 0.12 * w, y + h), (x + 0.5 * w, y + h + 0.75 * h), (x + 1.12 * w, y + h)], roof, style)
    c.rect(x + 0.38 * w, y, 0.24 * w, 0.55 * h, door, style)
    for wx in (x + 0.1 * w, x + 0.72 * w):
        c.rect(wx, y + 0.45 * h, 0.18 * w, 0.25 * h, "#9fd3ea", style)


def windmill(c, x, y, h, style, angle=20):
    body = "#f1e4c8"
    c.poly([(x - 0.16 * h, y), (x - 0.09 * h, y + 0.75 * h), (x + 0.09 * h, y + 0.75 * h), (x + 0.16 * h, y)],
           body, style)
    c.poly([(x - 0.12 * h, y + 0.75 * h), (x, y + 0.9 * h), (x + 0.12 * h, y + 0.75 * h)], "#b5503a", style)
    c.rect(x - 0.04 * h, y, 0.08 * h, 0.18 * h, "#8a5a34", style)
    hx, hy = x, y + 0.78 * h
    for k in range(4):
        a = math.radians(angle + 90 * k)
        ux, uy = math.cos(a), math.sin(a)
        vx, vy = -uy, ux
        L, W = 0.5 * h, 0.07 * h
        c.poly([(hx + ux * 0.05 * h, hy + uy * 0.05 * h), (hx + ux * L, hy + uy * L),
                (hx + ux * L + vx * W, hy + uy * L + vy * W), (hx + ux * 0.12 * h + vx * W, hy + uy * 0.12 * h + vy * W)],
               "#e8e2d0", style)
    c.circle(hx, hy, 0.05 * h, "#6b4a32", style)


def fence(c, x0, x1, y, h, style, wood="#c99a62"):
    n = max(2, int((x1 - x0) / (0.9 * h)) + 1)
    step = (x1 - x0) / (n - 1)
    for k in (0.35, 0.72):
        c.rect(x0, y + k * h - 0.05 * h, x1 - x0, 0.12 * h, wood, style)
    for i in range(n):
        px = x0 + i * step
        c.poly([(px - 0.07 * h, y), (px - 0.07 * h, y + 0.9 * h), (px, y + h), (px + 0.07 * h, y + 0.9 * h),
                (px + 0.07 * h, y)], wood, style)


def hay_bale(c, x, y, r, style):
    c.rect(x - 1.1 * r, y, 2.2 * r, 1.7 * r, "#e2bb5a", style, r=0.3 * r)
    c.ellipse(x + 1.1 * r - 0.35 * r, y + 0.85 * r, 0.35 * r, 0.85 * r, "#f2d27a", style)
    c.line([(x - 0.8 * r, y + 0.5 * r), (x + 0.5 * r, y + 0.5 * r)], darker("#e2bb5a", 0.15), 0.08 * r, style)
    c.line([(x - 0.8 * r, y + 1.15 * r), (x + 0.5 * r, y + 1.15 * r)], darker("#e2bb5a", 0.15), 0.08 * r, style)


def bush(c, x, y, w, style, leaf="#5f9e45"):
    for dx, k in ((-0.3, 0.32), (0.25, 0.3), (0.0, 0.42)):
        c.circle(x + dx * w, y + k * w * 0.7, k * w * 0.75, leaf, style)


def building(c, x, y, w, h, style, wall="#8b94a8", window="#f4d98a", lit=0.5, rng=None, roof=True):
    rng = rng or random.Random(2)
    c.rect(x, y, w, h, wall, style)
    if roof:
        c.rect(x - 0.05 * w, y + h - 0.08, w * 1.1, 0.25, darker(wall, 0.15), style)
    cols = max(1, int(w / 0.9))
    rows = max(1, int((h - 0.6) / 1.1))
    gx = w / cols
    for i in range(cols):
        for j in range(rows):
            on = rng.random() < lit
            c.rect(x + i * gx + gx * 0.25, y + 0.5 + j * 1.1, gx * 0.5, 0.6, window if on else darker(wall, 0.3),
                   style, stroke=False)


def street_lamp(c, x, y, h, style, glow="#ffe9a0"):
    c.rect(x - 0.06, y, 0.12, h, "#4d5a66", style)
    c.line([(x, y + h), (x + 0.35, y + h + 0.2), (x + 0.55, y + h)], "#4d5a66", 0.1, style)
    c.poly([(x + 0.38, y + h), (x + 0.72, y + h), (x + 0.62, y + h - 0.22), (x + 0.48, y + h - 0.22)], glow, style)
    c.rect(x - 0.16, y, 0.32, 0.25, "#4d5a66", style)


def rock_spire(c, x, y, w, h, style, rock="#c8764a", rng=None):
    rng = rng or random.Random(3)
    pts = [(x - w / 2, y)]
    n = 5
    for i in range(1, n):
        t = i / n
        pts.append((x - w / 2 + w * 0.18 * t + rng.uniform(-0.05, 0.05) * w, y + h * t))
    pts += [(x - w * 0.18, y + h), (x + w * 0.16, y + h * 1.02)]
    for i in range(n - 1, 0, -1):
        t = i / n
        pts.append((x + w / 2 - w * 0.18 * t + rng.uniform(-0.05, 0.05) * w, y + h * t))
    pts.append((x + w / 2, y))
    c.poly(pts, rock, style)
    for k in (0.3, 0.55, 0.8):
        c.line([(x - w * (0.42 - 0.15 * k), y + h * k), (x + w * (0.1), y + h * k + 0.05 * h)],
               darker(rock, 0.18), 0.05 * w, style)
    c.poly([(x + w * 0.05, y + h * 0.05), (x + w * 0.12, y + h * 0.95), (x + w * 0.36, y + h * 0.2),
            (x + w * 0.42, y)], darker(rock, 0.12), style, stroke=False)


def cactus(c, x, y, h, style, green="#5e9e52"):
    w = 0.22 * h
    c.rect(x - w / 2, y, w, h, green, style, r=w / 2)
    c.rect(x - 0.45 * h, y + 0.45 * h, 0.18 * h, 0.35 * h, green, style, r=0.09 * h)
    c.rect(x - 0.45 * h, y + 0.4 * h, 0.35 * h, 0.14 * h, green, style, r=0.07 * h)
    c.rect(x + 0.27 * h, y + 0.35 * h, 0.18 * h, 0.4 * h, green, style, r=0.09 * h)
    c.rect(x + 0.1 * h, y + 0.3 * h, 0.35 * h, 0.14 * h, green, style, r=0.07 * h)
    c.line([(x - 0.02 * h, y + 0.15 * h), (x - 0.02 * h, y + 0.9 * h)], darker(green, 0.2), 0.03 * h, style)


def crater(c, x, y, w, style, soil="#b0713f"):
    c.smooth([(x - w / 2, y), (x - w * 0.38, y + 0.12 * w), (x - w * 0.2, y + 0.02 * w), (x + w * 0.2, y + 0.02 * w),
              (x + w * 0.38, y + 0.12 * w), (x + w / 2, y)], darker(soil, 0.1), style, bottom=y - 0.05)
    c.ellipse(x, y + 0.03 * w, w * 0.26, w * 0.05, darker(soil, 0.35), style)
    for dx in (-0.3, 0.18, 0.33):
        c.circle(x + dx * w, y + 0.16 * w, 0.03 * w, "#6e5a4a", style)


def fuel_tank(c, x, y, w, h, style, paint="#e8e2d0", band="#d9483b"):
    c.rect(x - w / 2 - 0.1, y, 0.2, 0.4 * h, "#6f7f8c", style)
    c.rect(x + w / 2 - 0.1, y, 0.2, 0.4 * h, "#6f7f8c", style)
    c.rect(x - w / 2, y + 0.15 * h, w, 0.85 * h, paint, style, r=w / 2)
    c.rect(x - w / 2, y + 0.5 * h, w, 0.12 * h, band, style)
    c.line([(x - w * 0.28, y + 0.75 * h), (x - w * 0.28, y + 0.9 * h)], "#ffffff", 0.08 * w, style, raw=True,
           opacity=0.5)


def gantry(c, x, y, w, h, style, steel="#d9483b"):
    for side in (x - w / 2, x + w / 2 - 0.18):
        c.rect(side, y, 0.18, h, steel, style)
    k = 0
    while k * w < h - 0.1:
        y0, y1 = y + k * w, min(y + (k + 1) * w, y + h)
        c.line([(x - w / 2 + 0.09, y0), (x + w / 2 - 0.09, y1)], steel, 0.08, style)
        c.line([(x - w / 2, y1), (x + w / 2, y1)], steel, 0.1, style)
        k += 1
    for level in (0.45, 0.8):
        c.rect(x + w / 2, y + level * h, 1.1, 0.14, "#6f7f8c", style)
    c.rect(x - w / 2 - 0.2, y + h, w + 0.4, 0.2, "#6f7f8c", style)


def mesa(c, x0, x1, y, h, style, rock="#d98a5e"):
    w = x1 - x0
    c.poly([(x0, y), (x0 + 0.12 * w, y + 0.7 * h), (x0 + 0.2 * w, y + h), (x1 - 0.25 * w, y + h),
            (x1 - 0.12 * w, y + 0.65 * h), (x1, y)], rock, style)
    c.line([(x0 + 0.1 * w, y + 0.55 * h), (x1 - 0.1 * w, y + 0.5 * h)], darker(rock, 0.12), 0.08, style)


def hangar(c, x, y, w, h, style, wall="#b9c3cc"):
    c.smooth([(x, y), (x + 0.1 * w, y + 0.75 * h), (x + 0.5 * w, y + h), (x + 0.9 * w, y + 0.75 * h), (x + w, y)],
             wall, style, bottom=y, edges_flat=False)
    c.rect(x + 0.3 * w, y, 0.4 * w, 0.6 * h, darker(wall, 0.2), style)
    for i in range(1, 4):
        c.line([(x + 0.3 * w + i * 0.1 * w, y), (x + 0.3 * w + i * 0.1 * w, y + 0.6 * h)], darker(wall, 0.3),
               0.04, style)


def radar_dish(c, x, y, h, style):
    c.rect(x - 0.08, y, 0.16, 0.6 * h, "#6f7f8c", style)
    c.smooth([(x - 0.5 * h, y + 0.95 * h), (x - 0.2 * h, y + 0.55 * h), (x + 0.3 * h, y + 0.5 * h),
              (x + 0.45 * h, y + 0.75 * h)], "#e8e2d0", style, bottom=None, edges_flat=False)
    c.line([(x - 0.05 * h, y + 0.68 * h), (x - 0.25 * h, y + 1.0 * h)], "#6f7f8c", 0.05, style)


def ridge(rng, x0, x1, y, lo, hi, n):
    """Points of a hilly line from x0 to x1, both ends at height y."""
    pts = [(x0, y)]
    for i in range(1, n):
        pts.append((x0 + (x1 - x0) * i / n + rng.uniform(-0.3, 0.3), y + rng.uniform(lo, hi)))
    pts.append((x1, y))
    return pts
