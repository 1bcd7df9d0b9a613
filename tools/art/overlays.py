"""Frame overlays: the frame the game screen lays over the playfield. The picture is 688 x 1328,
shown 1:1 from 24 units above and left of the field's corner, so it covers the 640 x 1280 field
with a band of BORDER units on every side. Only the band is painted; the field inside is
exactly transparent, so no block is ever hidden."""
import math

import numpy as np
from PIL import Image

from kit import (Canvas, bezier, darken, intersect, lighten, linear, path, rotate_points, star_points,
                 subtract, union, value_noise)

BORDER = 24                      # the band around the field
W, H = 640 + 2 * BORDER, 1280 + 2 * BORDER
SS = 3


def band(c, t=BORDER, radius=0):
    """The frame's band: the picture less the rectangle it leaves clear inside."""
    return subtract(c.full(), c.rect(t, t, W - t, H - t, radius=radius))


def inner_line(c, width, t=BORDER):
    """A line of `width` along the band's inner edge."""
    return subtract(c.rect(t - width, t - width, W - t + width, H - t + width), c.rect(t, t, W - t, H - t))


def outer_line(c, inset, width):
    return subtract(c.rect(inset, inset, W - inset, H - inset), c.rect(inset + width, inset + width, W - inset - width,
                                                                        H - inset - width))


def along(counts, offset=BORDER / 2):
    """Points spread evenly along the middle of the band, corners excluded."""
    pts = []
    for i in range(1, counts[0]):
        x = W * i / counts[0]
        pts += [(x, offset), (x, H - offset)]
    for i in range(1, counts[1]):
        y = H * i / counts[1]
        pts += [(offset, y), (W - offset, y)]
    return pts


def corners(inset=BORDER / 2):
    return [(inset, inset), (W - inset, inset), (inset, H - inset), (W - inset, H - inset)]


def finish(c):
    img = c.image()
    a = np.asarray(img).copy()
    # Whatever an effect spilled inward is cut off: the field is exactly transparent.
    a[BORDER:H - BORDER, BORDER:W - BORDER] = 0
    return Image.fromarray(a, "RGBA")


# --- themes

HUES = ["#1fc3e6", "#ffcc12", "#a04fe3", "#3cc043", "#ef3f3a", "#3466ec", "#ff8c1a"]


def allgemein_overlay():
    """A bright blue frame with a white inner rim, a string of coloured candy lights and a star
    in each corner."""
    c = Canvas(W, H, ss=SS)
    b = band(c)
    c.fill(b, linear((0, 0), (W, H), [(0, "#5cb6ff"), (0.5, "#3d86ea"), (1, "#2e64c9")]))
    c.fill(inner_line(c, 3), "#ffffff", 0.95)
    c.fill(outer_line(c, 0, 2), "#1d4ea8", 0.9)
    for i, (x, y) in enumerate(along((9, 18))):
        col = HUES[i % 7]
        c.fill(c.ellipse(x, y, 5.5), darken(col, 0.35))
        c.fill(c.ellipse(x, y, 4.4), col)
        c.fill(c.ellipse(x - 1.4, y - 1.4, 1.5), "#ffffff", 0.8)
    for x, y in corners():
        c.fill(c.blur(c.star(x + 0.5, y + 1, 11.5, 5), 1), "#0d2a66", 0.4)
        c.fill(c.star(x, y, 11.5, 5), "#ffd23a")
        c.fill(c.star(x - 0.7, y - 0.7, 6, 2.6), "#fff7c8", 0.85)
    return finish(c)


def englisch_overlay():
    """The wooden frame of a chalkboard, with sticks of chalk lying on it."""
    c = Canvas(W, H, ss=SS)
    b = band(c)
    c.fill(b, linear((0, 0), (W, H), [(0, "#a86e38"), (1, "#8a5428")]))
    X, Y = c.grid()
    n = value_noise(c.W, c.H, 120, 11, octaves=3)
    sides = (X < BORDER) | (X > W - BORDER)
    coord = np.where(sides, X * 1.8, Y * 1.8)
    grain = 0.5 + 0.5 * np.sin(coord + n * 16.0)
    c.fill(intersect(Image.fromarray(np.uint8(grain * 255), "L"), b), "#5e3616", 0.32)
    for (x0, y0), (x1, y1) in (((0, 0), (BORDER, BORDER)), ((W, 0), (W - BORDER, BORDER)),
                               ((0, H), (BORDER, H - BORDER)), ((W, H), (W - BORDER, H - BORDER))):
        c.fill(c.line([(x0, y0), (x1, y1)], 1.5), "#4a2a10", 0.6)
    c.fill(inner_line(c, 3.5), "#3d220c", 0.9)
    c.fill(outer_line(c, 0, 2), "#d8a066", 0.8)
    for x, y in corners(7):
        c.fill(c.ellipse(x, y, 3.2), "#cfcfcf")
        c.fill(c.ellipse(x - 0.8, y - 0.8, 1.3), "#ffffff", 0.9)
    # On the top edge, which every window shows, and on the bottom one.
    for x, y, col, ang in ((90, 12, "#ffffff", -2), (140, 12, "#ffe27a", 3), (W - 110, 12, "#ffb3c8", -3),
                           (120, H - 11, "#bde6ff", 2)):
        pts = rotate_points([(x - 18, y - 4.5), (x + 18, y - 4.5), (x + 18, y + 4.5), (x - 18, y + 4.5)], x, y, ang)
        c.fill(c.blur(c.poly([(px + 1.5, py + 2) for px, py in pts]), 1), "#2a1505", 0.4)
        c.fill(c.poly(pts), col)
        c.fill(c.poly(rotate_points([(x - 18, y - 4.5), (x + 18, y - 4.5), (x + 18, y - 1.5), (x - 18, y - 1.5)],
                                    x, y, ang)), "#ffffff", 0.55)
    return finish(c)


def gaming_overlay():
    """A neon arcade frame: a dark band between a magenta and a cyan glowing line, yellow corner
    brackets and blinking pixels."""
    c = Canvas(W, H, ss=SS)
    b = band(c)
    c.fill(b, "#120a2c", 0.92)
    outer = outer_line(c, 3, 2.5)
    inner = inner_line(c, 2.5, BORDER - 2)
    c.fill(intersect(c.blur(outer, 3), b), "#ff3fc8", 0.9)
    c.fill(outer, "#ff9be8")
    c.fill(intersect(c.blur(inner, 3), b), "#2ff3ff", 0.9)
    c.fill(inner, "#b8fcff")
    for sx, sy in ((0, 0), (1, 0), (0, 1), (1, 1)):
        dx, dy = (1 if sx == 0 else -1), (1 if sy == 0 else -1)
        x0, y0 = (1 if sx == 0 else W - 1), (1 if sy == 0 else H - 1)
        arm, k = 70, 6
        br = c.poly([(x0, y0), (x0 + dx * arm, y0), (x0 + dx * arm, y0 + dy * k), (x0 + dx * k, y0 + dy * k),
                     (x0 + dx * k, y0 + dy * arm), (x0, y0 + dy * arm)])
        c.fill(intersect(c.blur(br, 3), b), "#ffe14f", 0.9)
        c.fill(br, "#fff6bf")
        for i, col in enumerate(("#ff3fc8", "#2ff3ff", "#7dff6a")):
            px, py = x0 + dx * (11 + i * 7), y0 + dy * 11
            c.fill(c.rect(min(px, px + dx * 5), min(py, py + dy * 5), max(px, px + dx * 5), max(py, py + dy * 5)), col)
    for i, (x, y) in enumerate(along((8, 16))):
        c.fill(c.rect(x - 2.5, y - 2.5, x + 2.5, y + 2.5), ["#ff3fc8", "#2ff3ff", "#ffe14f", "#7dff6a"][i % 4], 0.95)
    return finish(c)


def curl(c, x, y, k, flip_x=1, flip_y=1):
    pts = []
    for i in range(40):
        a = i / 39 * math.pi * 1.6
        r = 14 * (1 - i / 52)
        pts.append((x + flip_x * k * r * math.cos(a), y + flip_y * k * r * math.sin(a)))
    return c.line(pts, 3.2 * k)


def maerchen_overlay():
    """A golden storybook frame with little stars and a jewelled medallion in each corner."""
    c = Canvas(W, H, ss=SS)
    b = band(c)
    c.fill(b, linear((0, 0), (0, 40), [(0, "#ffe58a"), (1, "#d49a2a")]))
    X, Y = c.grid()
    shine = 0.5 + 0.5 * np.sin((X + Y) / 30.0)
    c.fill(intersect(Image.fromarray(np.uint8(shine * 255), "L"), b), "#fff3c0", 0.25)
    for m in (inner_line(c, 2.5), outer_line(c, 5, 1.6), outer_line(c, 0, 1.6)):
        c.fill(m, "#8a5a12", 0.9)
    for x, y in along((8, 15)):
        c.fill(c.star(x, y, 6.5, 2.6, points=4, turn=0), "#fffbe8", 0.95)
        c.fill(c.ellipse(x, y, 1.4), "#ffffff")
    for (x, y), (fx, fy) in zip(corners(), ((1, 1), (-1, 1), (1, -1), (-1, -1))):
        c.fill(c.blur(c.ellipse(x + 0.5, y + 1, 11.5), 1.2), "#3a1d05", 0.4)
        c.fill(c.ellipse(x, y, 11.5), "#e0a838")
        c.fill(c.ring(x, y, 11.5, 1.8), "#8a5a12")
        c.fill(c.star(x, y, 8.5, 3.6, points=5), "#fff3b0")
        c.fill(c.ellipse(x, y, 2.4), "#e04a7a")
        c.fill(curl(c, x + fx * 24, y + fy * 2, 0.5, fx, fy), "#8a5a12", 0.9)
        c.fill(curl(c, x + fx * 2, y + fy * 24, 0.5, fx, fy), "#8a5a12", 0.9)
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
    """A wooden branch frame with leaves growing along it and a flower in each corner."""
    c = Canvas(W, H, ss=SS)
    b = band(c)
    c.fill(b, linear((0, 0), (W, 0), [(0, "#7b5230"), (0.5, "#8f6238"), (1, "#7b5230")]))
    c.fill(inner_line(c, 2.5), "#4f3019", 0.85)
    c.fill(outer_line(c, 0, 2), "#b58450", 0.8)
    rng = np.random.default_rng(21)
    greens = ["#4caf50", "#66c25a", "#3d9a46", "#7bd36a"]
    i = 0
    for x, y in along((18, 34)):
        horizontal = BORDER < x < W - BORDER
        for side in (-1, 1):
            base = 0 if horizontal else 90
            ang = base + side * 30 + rng.uniform(-6, 6) + (180 if side < 0 else 0)
            vine_leaf(c, x, y, rng.uniform(11, 14), ang, greens[i % 4])
            i += 1
    for (x, y), col in zip(corners(), ("#ff8fb8", "#ffd84a", "#8fd3ff", "#ff9f5a")):
        flower(c, x, y, 12, col, centre="#ffd84a" if col != "#ffd84a" else "#ff8c1a")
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
    """A frame of rolling water with a foamy inner edge, bubbles, starfish and shells."""
    c = Canvas(W, H, ss=SS)
    X, Y = c.grid()
    dist = np.minimum(np.minimum(X, W - X), np.minimum(Y, H - Y))
    pos = np.where(np.minimum(X, W - X) < np.minimum(Y, H - Y), Y, X)
    # The inner edge is a gentle wave that never reaches past the band.
    edge = BORDER - 3.5 + 3.5 * np.sin(pos / 22.0)
    cover = lambda e: Image.fromarray(np.uint8(np.clip((e - dist) * SS + 0.5, 0, 1) * 255), "L")
    c.fill(cover(edge), linear((0, 0), (W, H), [(0, "#1fb5d6"), (1, "#1582b8")]))
    c.fill(subtract(cover(edge), cover(edge - 3)), "#e8fdff", 0.9)
    c.fill(outer_line(c, 0, 2), "#0d5f8f", 0.9)
    rng = np.random.default_rng(5)
    for x, y in along((12, 24), offset=9):
        r = rng.uniform(2.5, 4.5)
        c.fill(c.ring(x, y, r, 1.1), "#e8fdff", 0.85)
        c.fill(c.ellipse(x - r * 0.35, y - r * 0.35, r * 0.25), "#ffffff", 0.9)
    starfish(c, 12, H - 12, 11.5, 10, "#ff8a5c")
    starfish(c, W - 12, H - 12, 11.5, -12, "#ffcf4a")
    shell(c, 12, 13, 10, "#ffb6c8")
    shell(c, W - 12, 13, 10, "#ffe0b0")
    return finish(c)


def rechnen_overlay():
    """A yellow ruler all round, with centimetre and millimetre ticks, and a bead of a counting
    frame in each corner."""
    c = Canvas(W, H, ss=SS)
    b = band(c)
    c.fill(b, linear((0, 0), (0, BORDER), [(0, "#ffe266"), (1, "#f5c52c")]))
    ticks = []
    for i in range(1, int(W / 6)):
        x = i * 6
        long_tick = i % 5 == 0
        h = 10 if long_tick else 5
        w = 0.9 if long_tick else 0.6
        ticks.append([(x - w, 0), (x + w, 0), (x + w, h), (x - w, h)])
        ticks.append([(x - w, H), (x + w, H), (x + w, H - h), (x - w, H - h)])
    for i in range(1, int(H / 6)):
        y = i * 6
        long_tick = i % 5 == 0
        h = 10 if long_tick else 5
        w = 0.9 if long_tick else 0.6
        ticks.append([(0, y - w), (0, y + w), (h, y + w), (h, y - w)])
        ticks.append([(W, y - w), (W, y + w), (W - h, y + w), (W - h, y - w)])
    c.fill(intersect(c.polys(ticks), b), "#5a4210", 0.75)
    c.fill(inner_line(c, 3), "#1d4a6e", 0.95)
    c.fill(outer_line(c, 0, 1.6), "#b8860b", 0.9)
    for (x, y), col in zip(corners(), ("#ef3f3a", "#3466ec", "#3466ec", "#ef3f3a")):
        c.fill(c.blur(c.ellipse(x + 0.6, y + 1.2, 11.5, 10), 1.2), "#3a2a05", 0.4)
        c.fill(c.ellipse(x, y, 11.5, 10), col)
        c.fill(c.rect(x - 11.5, y - 1.3, x + 11.5, y + 1.3), darken(col, 0.45), 0.8)
        c.fill(c.ellipse(x - 4, y - 4, 4, 2.6), "#ffffff", 0.55)
    return finish(c)


def pencil(c, x0, y0, x1, y1, body):
    """A coloured pencil lying along the band, sharpened at (x0, y0) and with its eraser at
    (x1, y1); one of the two coordinates stays the same."""
    length = math.hypot(x1 - x0, y1 - y0)
    ux, uy = (x1 - x0) / length, (y1 - y0) / length
    half = (BORDER - 6) / 2

    def at(u, v):
        # u along the pencil from its point, v across it
        return (x0 + ux * u - uy * v, y0 + uy * u + ux * v)

    def strip(u0, u1, v0, v1):
        return c.poly([at(u0, v0), at(u1, v0), at(u1, v1), at(u0, v1)])
    tip, ferrule, eraser = 30, length - 14, length - 8
    c.fill(strip(tip, ferrule, -half, half), body)
    c.fill(strip(tip, ferrule, -half, -half / 3), lighten(body, 0.35))
    c.fill(strip(tip, ferrule, half / 3, half), darken(body, 0.25))
    c.fill(c.poly([at(tip, -half), at(tip, half), at(8, 2.6), at(8, -2.6)]), "#f1cf9a")
    c.fill(c.poly([at(8, -2.6), at(8, 2.6), at(1, 0)]), darken(body, 0.2))
    c.fill(strip(ferrule, eraser, -half, half), "#c9ccd4")
    c.fill(strip(eraser, length, -half, half), "#ff9fb4")


def deutsch_overlay():
    """Four coloured pencils lying round the field, one along each side."""
    c = Canvas(W, H, ss=SS)
    b = band(c)
    c.fill(b, "#3b2a1c")
    mid = BORDER / 2
    # Each pencil points at the eraser end of the next, so every corner holds one eraser.
    pencil(c, BORDER, mid, W, mid, "#ef3f3a")
    pencil(c, W - mid, BORDER, W - mid, H, "#3466ec")
    pencil(c, W - BORDER, H - mid, 0, H - mid, "#3cc043")
    pencil(c, mid, H - BORDER, mid, 0, "#ffcc12")
    c.fill(inner_line(c, 2.5), "#1e1236", 0.9)
    c.fill(outer_line(c, 0, 1.5), "#24180e", 0.9)
    return finish(c)


THEMES = {
    "allgemein": allgemein_overlay,
    "englisch": englisch_overlay,
    "gaming": gaming_overlay,
    "maerchen": maerchen_overlay,
    "tiere": tiere_overlay,
    "unterwasser": unterwasser_overlay,
    "rechnen": rechnen_overlay,
    "deutsch": deutsch_overlay,
}
