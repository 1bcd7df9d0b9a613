"""Frame overlays over the whole game screen: 1080 x 1920 (the design area), transparent inside.
Only a band at the edges is painted, never deeper than EDGE units, and the bottom edge stays
open across the playfield's columns (x 200 to 880), where the lowest row of blocks sits on the
screen's bottom edge."""
import math

import numpy as np
from PIL import Image

from kit import (Canvas, bezier, darken, heart_points, intersect, lighten, linear, mix, path, radial,
                 rotate_points, star_points, subtract, union, value_noise)

W, H = 1080, 1920
EDGE = 40                       # nothing is painted deeper than this from an edge
GAP = (200, 880)                # bottom edge left open over the playfield
SS = 2


def band(c, t, radius):
    """The frame's band: the screen less a rounded inner rectangle inset by t."""
    return subtract(c.full(), c.rect(t, t, W - t, H - t, radius=radius))


def open_bottom(c, t, cap=None):
    """Clears the bottom edge over the playfield; `cap(x, y)` decorates each open end."""
    c.erase(c.rect(GAP[0], H - EDGE - 2, GAP[1], H))
    if cap:
        cap(GAP[0], H - t / 2)
        cap(GAP[1], H - t / 2)


def along(points_per_side, t, inset_frac=0.5, skip_gap=True):
    """Evenly spread points on the middle line of the band, corners excluded."""
    pts = []
    m = t * inset_frac
    for i in range(1, points_per_side[0]):
        x = W * i / points_per_side[0]
        pts.append((x, m))
        if not (skip_gap and GAP[0] - 30 < x < GAP[1] + 30):
            pts.append((x, H - m))
    for i in range(1, points_per_side[1]):
        y = H * i / points_per_side[1]
        pts.append((m, y))
        pts.append((W - m, y))
    return pts


def corners(inset=22):
    """Centres for corner motifs, far enough in that a motif of radius 18 stays whole."""
    return [(inset, inset), (W - inset, inset), (inset, H - inset), (W - inset, H - inset)]


def finish(c):
    img = c.image()
    a = np.asarray(img).copy()
    # Whatever an effect spilled inward is cut off: the interior is exactly transparent.
    a[EDGE:H - EDGE, EDGE:W - EDGE] = 0
    a[H - EDGE:, GAP[0]:GAP[1]] = 0
    return Image.fromarray(a, "RGBA")


# --- themes

HUES = ["#1fc3e6", "#ffcc12", "#a04fe3", "#3cc043", "#ef3f3a", "#3466ec", "#ff8c1a"]


def allgemein_overlay():
    """A bright blue rounded frame with a white rim and a string of coloured candy lights."""
    c = Canvas(W, H, ss=SS)
    t = 26
    b = band(c, t, 44)
    c.fill(c.blur(subtract(c.full(), c.rect(t - 2, t - 2, W - t + 2, H - t + 2, radius=46)), 4), "#000000", 0.35)
    c.fill(b, linear((0, 0), (W, H), [(0, "#5cb6ff"), (0.5, "#3d86ea"), (1, "#2e64c9")]))
    rim = subtract(c.rect(t - 4, t - 4, W - t + 4, H - t + 4, radius=48), c.rect(t, t, W - t, H - t, radius=44))
    c.fill(rim, "#ffffff", 0.9)
    c.fill(subtract(c.full(), c.rect(3, 3, W - 3, H - 3)), "#1d4ea8", 0.9)

    def cap(x, y):
        c.fill(c.ellipse(x, y + 4, 14), "#2e64c9")
        c.fill(c.ring(x, y + 4, 14, 3), "#ffffff", 0.9)
    open_bottom(c, t, cap)
    for i, (x, y) in enumerate(along((12, 20), t)):
        col = HUES[i % 7]
        c.fill(c.ellipse(x, y, 7.5), darken(col, 0.35))
        c.fill(c.ellipse(x, y, 6), col)
        c.fill(c.ellipse(x - 2, y - 2, 2.2), "#ffffff", 0.8)
    for x, y in corners():
        c.fill(c.blur(c.star(x + 1, y + 2, 17, 7.5), 1.5), "#000000", 0.3)
        c.fill(c.star(x, y, 17, 7.5), "#ffd23a")
        c.fill(c.star(x - 1, y - 1, 9, 4), "#fff7c8", 0.8)
    return finish(c)


def englisch_overlay():
    """A wooden chalkboard frame with a chalk tray along the bottom and sticks of chalk."""
    c = Canvas(W, H, ss=SS)
    t = 34
    b = band(c, t, 10)
    c.fill(c.blur(subtract(c.full(), c.rect(t - 3, t - 3, W - t + 3, H - t + 3, radius=12)), 5), "#000000", 0.4)
    c.fill(b, linear((0, 0), (W, H), [(0, "#a86e38"), (1, "#8a5428")]))
    X, Y = c.grid()
    n = value_noise(c.W, c.H, 160, 11, octaves=3)
    sides = (X < t) | (X > W - t)
    coord = np.where(sides, X * 1.6, Y * 1.6)
    grain = 0.5 + 0.5 * np.sin(coord + n * 16.0)
    gm = Image.fromarray(np.uint8(grain * 255), "L")
    c.fill(intersect(gm, b), "#5e3616", 0.35)
    # Mitred corners: thin dark lines from the screen corners to the inner ones.
    for (x0, y0), (x1, y1) in (((0, 0), (t, t)), ((W, 0), (W - t, t)), ((0, H), (t, H - t)), ((W, H), (W - t, H - t))):
        c.fill(c.line([(x0, y0), (x1, y1)], 2), "#4a2a10", 0.6)
    groove = subtract(c.rect(t - 5, t - 5, W - t + 5, H - t + 5, radius=12), c.rect(t, t, W - t, H - t, radius=10))
    c.fill(groove, "#3d220c", 0.85)
    hi = subtract(c.full(), c.rect(2, 2, W - 2, H - 2))
    c.fill(hi, "#d8a066", 0.8)

    def cap(x, y):
        c.fill(c.rect(x - 16, H - t, x + 16, H, radius=6), "#8a5428")
        c.fill(c.rect(x - 16, H - t, x + 16, H - t + 4, radius=2), "#d8a066", 0.8)
    open_bottom(c, t, cap)
    # Sticks of chalk resting on the frame.
    for x, y, col, ang in ((90, H - 17, "#ffffff", -3), (150, H - 17, "#ffe27a", 4), (W - 120, H - 17, "#ffb3c8", -5),
                           (W - 17, 260, "#ffffff", 88), (17, 1400, "#bde6ff", 92)):
        pts = rotate_points([(x - 26, y - 6), (x + 26, y - 6), (x + 26, y + 6), (x - 26, y + 6)], x, y, ang)
        c.fill(c.blur(c.poly([(px + 2, py + 3) for px, py in pts]), 1.5), "#000000", 0.35)
        c.fill(c.poly(pts), col)
        c.fill(c.poly(rotate_points([(x - 26, y - 6), (x + 26, y - 6), (x + 26, y - 2), (x - 26, y - 2)], x, y, ang)),
               "#ffffff", 0.5)
    for x, y in corners(17):
        c.fill(c.ellipse(x, y, 6), "#c9c9c9")
        c.fill(c.ellipse(x - 1.5, y - 1.5, 2.5), "#ffffff", 0.9)
    return finish(c)


def gaming_overlay():
    """Neon arcade frame: a dark band between a magenta and a cyan glowing line, corner brackets."""
    c = Canvas(W, H, ss=SS)
    t = 30
    b = band(c, t, 6)
    c.fill(b, "#120a2c", 0.82)
    outer = subtract(c.rect(6, 6, W - 6, H - 6, radius=4), c.rect(10, 10, W - 10, H - 10, radius=4))
    inner = subtract(c.rect(t - 6, t - 6, W - t + 6, H - t + 6, radius=6), c.rect(t - 3, t - 3, W - t + 3, H - t + 3, radius=6))
    c.fill(c.blur(outer, 4), "#ff3fc8", 0.9)
    c.fill(outer, "#ff9be8")
    c.fill(c.blur(inner, 4), "#2ff3ff", 0.9)
    c.fill(inner, "#b8fcff")

    def cap(x, y):
        c.fill(c.rect(x - 8, H - t - 4, x + 8, H), "#120a2c")
        c.fill(c.rect(x - 3, H - t - 4, x + 3, H), "#2ff3ff")
    open_bottom(c, t, cap)
    for sx, sy in ((0, 0), (1, 0), (0, 1), (1, 1)):
        dx = 1 if sx == 0 else -1
        dy = 1 if sy == 0 else -1
        x0 = 3 if sx == 0 else W - 3
        y0 = 3 if sy == 0 else H - 3
        arm, k = 96, 7
        br = c.poly([(x0, y0), (x0 + dx * arm, y0), (x0 + dx * arm, y0 + dy * k), (x0 + dx * k, y0 + dy * k),
                     (x0 + dx * k, y0 + dy * arm), (x0, y0 + dy * arm)])
        c.fill(c.blur(br, 4), "#ffe14f", 0.9)
        c.fill(br, "#fff6bf")
        for i, col in enumerate(("#ff3fc8", "#2ff3ff", "#7dff6a")):
            px, py = x0 + dx * (14 + i * 9), y0 + dy * 14
            c.fill(c.rect(min(px, px + dx * 6), min(py, py + dy * 6), max(px, px + dx * 6), max(py, py + dy * 6)), col)
    for i, (x, y) in enumerate(along((9, 14), t)):
        c.fill(c.rect(x - 3, y - 3, x + 3, y + 3), ["#ff3fc8", "#2ff3ff", "#ffe14f", "#7dff6a"][i % 4], 0.9)
    return finish(c)


def curl(c, x, y, k, flip_x=1, flip_y=1):
    pts = []
    for i in range(40):
        a = i / 39 * math.pi * 1.6
        r = 14 * (1 - i / 52)
        pts.append((x + flip_x * k * r * math.cos(a), y + flip_y * k * r * math.sin(a)))
    return c.line(pts, 3.2 * k)


def maerchen_overlay():
    """A golden storybook frame with curled corners and little stars."""
    c = Canvas(W, H, ss=SS)
    t = 28
    b = band(c, t, 30)
    c.fill(c.blur(subtract(c.full(), c.rect(t - 2, t - 2, W - t + 2, H - t + 2, radius=32)), 5), "#1a0d30", 0.5)
    c.fill(b, linear((0, 0), (0, 40), [(0, "#ffe58a"), (1, "#d49a2a")]))
    X, Y = c.grid()
    shine = 0.5 + 0.5 * np.sin((X + Y) / 38.0)
    c.fill(intersect(Image.fromarray(np.uint8(shine * 255), "L"), b), "#fff3c0", 0.25)
    lines = [subtract(c.rect(t - 4, t - 4, W - t + 4, H - t + 4, radius=34), c.rect(t, t, W - t, H - t, radius=30)),
             subtract(c.rect(8, 8, W - 8, H - 8, radius=14), c.rect(11, 11, W - 11, H - 11, radius=12)),
             subtract(c.full(), c.rect(2, 2, W - 2, H - 2))]
    for m in lines:
        c.fill(m, "#8a5a12", 0.9)

    def cap(x, y):
        c.fill(c.ellipse(x, y, 15), "#d49a2a")
        c.fill(c.ring(x, y, 15, 3), "#8a5a12")
        c.fill(c.star(x, y, 10, 4.2), "#fff6d0")
    open_bottom(c, t, cap)
    for i, (x, y) in enumerate(along((10, 16), t)):
        c.fill(c.star(x, y, 9, 3.8, points=4, turn=0), "#fffbe8", 0.95)
        c.fill(c.ellipse(x, y, 2), "#ffffff")
    for (x, y), (fx, fy) in zip(corners(), ((1, 1), (-1, 1), (1, -1), (-1, -1))):
        c.fill(c.blur(c.ellipse(x + 1, y + 2, 18), 2), "#1a0d30", 0.45)
        c.fill(c.ellipse(x, y, 18), "#e0a838")
        c.fill(c.ring(x, y, 18, 2.5), "#8a5a12")
        c.fill(c.star(x, y, 13, 5.5, points=5), "#fff3b0")
        c.fill(c.ellipse(x, y, 3.5), "#e04a7a")
        c.fill(curl(c, x + fx * 34, y + fy * 4, 0.75, fx, fy), "#8a5a12", 0.9)
        c.fill(curl(c, x + fx * 4, y + fy * 34, 0.75, fx, fy), "#8a5a12", 0.9)
    return finish(c)


def vine_leaf(c, x, y, length, angle, colour):
    pts = path(bezier((0, 0), (length * 0.3, -length * 0.38), (length * 0.75, -length * 0.3), (length, 0)),
               bezier((length, 0), (length * 0.75, length * 0.3), (length * 0.3, length * 0.38), (0, 0)))
    pts = rotate_points([(x + px, y + py) for px, py in pts], x, y, angle)
    c.fill(c.poly(pts), colour)
    vein = rotate_points([(x + length * 0.1, y), (x + length * 0.8, y)], x, y, angle)
    c.fill(c.line(vein, 1.4), darken(colour, 0.3), 0.7)


def flower(c, x, y, r, petal, centre="#ffd84a"):
    for i in range(5):
        a = math.radians(i * 72 - 90)
        c.fill(c.ellipse(x + math.cos(a) * r * 0.55, y + math.sin(a) * r * 0.55, r * 0.48), petal)
    c.fill(c.ellipse(x, y, r * 0.38), centre)
    c.fill(c.ellipse(x - r * 0.1, y - r * 0.1, r * 0.14), "#ffffff", 0.7)


def tiere_overlay():
    """A leafy vine frame: a wooden branch with leaves, flowers at the corners."""
    c = Canvas(W, H, ss=SS)
    t = 20
    b = band(c, t, 26)
    c.fill(c.blur(subtract(c.full(), c.rect(t - 2, t - 2, W - t + 2, H - t + 2, radius=28)), 5), "#000000", 0.35)
    c.fill(b, linear((0, 0), (W, 0), [(0, "#7b5230"), (0.5, "#8f6238"), (1, "#7b5230")]))
    c.fill(subtract(c.rect(t - 3, t - 3, W - t + 3, H - t + 3, radius=28), c.rect(t, t, W - t, H - t, radius=26)),
           "#4f3019", 0.8)
    c.fill(subtract(c.full(), c.rect(3, 3, W - 3, H - 3)), "#b58450", 0.8)
    open_bottom(c, t, lambda x, y: flower(c, x, y, 16, "#ff8fb8"))
    rng = np.random.default_rng(21)
    greens = ["#4caf50", "#66c25a", "#3d9a46", "#7bd36a"]
    i = 0
    for (x, y) in along((14, 24), t, inset_frac=0.5):
        on_left, on_right = x < t + 1, x > W - t - 1
        on_top = y < t + 1
        if on_left:
            base = 0
        elif on_right:
            base = 180
        elif on_top:
            base = 90
        else:
            base = -90
        for side in (-1, 1):
            ang = base + side * 38 + rng.uniform(-8, 8)
            vine_leaf(c, x, y, rng.uniform(24, 30), ang, greens[i % 4])
            i += 1
    for (x, y), col in zip(corners(), ("#ff8fb8", "#ffd84a", "#8fd3ff", "#ff9f5a")):
        flower(c, x, y, 19, col,
               centre="#ffd84a" if col != "#ffd84a" else "#ff8c1a")
    return finish(c)


def starfish(c, x, y, r, angle, colour):
    pts = star_points(x, y, r, r * 0.45, points=5, turn=-90 + angle)
    c.fill(c.poly(pts), colour)
    for i in range(5):
        a = math.radians(-90 + angle + i * 72)
        for j in (0.35, 0.6):
            c.fill(c.ellipse(x + math.cos(a) * r * j, y + math.sin(a) * r * j, r * 0.07), lighten(colour, 0.55))


def shell(c, x, y, r, colour):
    pts = path(bezier((x - r, y + r * 0.5), (x - r * 1.1, y - r * 0.6), (x - r * 0.3, y - r), (x, y - r)),
               bezier((x, y - r), (x + r * 0.3, y - r), (x + r * 1.1, y - r * 0.6), (x + r, y + r * 0.5)))
    pts += [(x + r * 0.3, y + r * 0.7), (x - r * 0.3, y + r * 0.7)]
    c.fill(c.poly(pts), colour)
    for k in (-0.55, -0.2, 0.2, 0.55):
        c.fill(c.line([(x, y + r * 0.6), (x + k * r * 1.2, y - r * 0.55)], 1.6), darken(colour, 0.3), 0.7)


def unterwasser_overlay():
    """A frame of rolling waves with foam, bubbles, starfish and shells."""
    c = Canvas(W, H, ss=SS)
    t = 24
    # The band's inner edge is a gentle wave instead of a straight line.
    X, Y = c.grid()
    dist = np.minimum(np.minimum(X, W - X), np.minimum(Y, H - Y))
    pos = np.where(np.minimum(X, W - X) < np.minimum(Y, H - Y), Y, X)
    edge = t + 5 * np.sin(pos / 34.0)
    cov = np.clip((edge - dist) * SS + 0.5, 0, 1)
    b = Image.fromarray(np.uint8(cov * 255), "L")
    c.fill(c.blur(b, 5), "#02213a", 0.45)
    c.fill(b, linear((0, 0), (W, H), [(0, "#1fb5d6"), (1, "#1582b8")]))
    foam_cov = np.clip((edge - dist) * SS + 0.5, 0, 1) - np.clip((edge - 4 - dist) * SS + 0.5, 0, 1)
    c.fill(Image.fromarray(np.uint8(np.clip(foam_cov, 0, 1) * 255), "L"), "#e8fdff", 0.9)
    c.fill(subtract(c.full(), c.rect(3, 3, W - 3, H - 3)), "#0d5f8f", 0.9)
    open_bottom(c, t, lambda x, y: c.fill(c.ring(x, y - 4, 11, 3), "#e8fdff", 0.95))
    rng = np.random.default_rng(5)
    for (x, y) in along((16, 26), t, inset_frac=0.45):
        r = rng.uniform(3.5, 7)
        c.fill(c.ring(x, y, r, 1.6), "#e8fdff", 0.85)
        c.fill(c.ellipse(x - r * 0.35, y - r * 0.35, r * 0.25), "#ffffff", 0.9)
    starfish(c, 21, H - 21, 18, 10, "#ff8a5c")
    starfish(c, W - 21, H - 21, 18, -12, "#ffcf4a")
    shell(c, 21, 22, 15, "#ffb6c8")
    shell(c, W - 21, 22, 15, "#ffe0b0")
    return finish(c)


THEMES = {
    "allgemein": allgemein_overlay,
    "englisch": englisch_overlay,
    "gaming": gaming_overlay,
    "maerchen": maerchen_overlay,
    "tiere": tiere_overlay,
    "unterwasser": unterwasser_overlay,
}
