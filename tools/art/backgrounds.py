"""Playfield backgrounds, 640 x 1280 (10 x 20 cells of 64): dark and calm enough that the bright
blocks stand out, each theme with a motif of its own kept faint."""
import math

import numpy as np
from PIL import Image, ImageDraw, ImageFont

from kit import (Canvas, bezier, darken, heart_points, lighten, linear, mix, path, radial, rgb,
                 rotate_points, star_points, subtract, union, value_noise)

W, H = 640, 1280
CELL = 64
FONT = "/usr/share/fonts/truetype/andika/Andika-Bold.ttf"


def cell_grid(c, colour, opacity, width=1.5):
    """Faint column and row lines on the cell borders: help to see where a piece will go."""
    shapes = []
    for x in range(CELL, W, CELL):
        shapes.append([(x - width / 2, 0), (x + width / 2, 0), (x + width / 2, H), (x - width / 2, H)])
    for y in range(CELL, H, CELL):
        shapes.append([(0, y - width / 2), (W, y - width / 2), (W, y + width / 2), (0, y + width / 2)])
    c.fill(c.polys(shapes), colour, opacity)


def vignette(c, strength=0.35):
    X, Y = c.grid()
    d = np.sqrt(((X - W / 2) / (W * 0.75)) ** 2 + ((Y - H / 2) / (H * 0.75)) ** 2)
    a = np.clip((d - 0.45) / 0.55, 0, 1) ** 1.5 * strength
    c.col *= (1 - a[..., None])


def default_bg():
    """The plain background for a theme without one: deep blue with a faint cell grid."""
    c = Canvas(W, H, ss=2)
    c.fill(c.full(), linear((0, 0), (0, H), [(0, "#16306a"), (1, "#0b1a40")]))
    cell_grid(c, "#8fb4ff", 0.10)
    vignette(c, 0.3)
    return c.image()


def allgemein_bg(rng):
    """Friendly blue with soft round lights floating behind the grid."""
    c = Canvas(W, H, ss=2)
    c.fill(c.full(), linear((0, 0), (0, H), [(0, "#1d3f86"), (0.6, "#142e66"), (1, "#0e2150")]))
    colours = ["#6fd6ff", "#ffe27a", "#c79bff", "#8ef59a", "#ff9a8f", "#8fb0ff", "#ffc27a"]
    for i in range(22):
        x, y = rng.uniform(0, W), rng.uniform(0, H)
        r = rng.uniform(30, 110)
        c.fill(c.blur(c.ellipse(x, y, r), r * 0.25), colours[i % 7], rng.uniform(0.05, 0.10))
    cell_grid(c, "#a8c4ff", 0.09)
    for _ in range(60):
        x, y = rng.uniform(0, W), rng.uniform(0, H)
        c.fill(c.ellipse(x, y, rng.uniform(1.0, 2.2)), "#ffffff", rng.uniform(0.15, 0.35))
    vignette(c, 0.3)
    return c.image()


def englisch_bg(rng):
    """A school slate: dark green chalkboard, wiped chalk clouds and faint words."""
    c = Canvas(W, H, ss=2)
    c.fill(c.full(), linear((0, 0), (0, H), [(0, "#24473d"), (1, "#183329")]))
    n = value_noise(W * 2, H * 2, 120, 7, octaves=4)
    smudge = Image.fromarray(np.uint8(np.clip((n - 0.45) * 2.2, 0, 1) * 255), "L")
    c.fill(smudge, "#d9efe6", 0.07)
    font_big = ImageFont.truetype(FONT, 110 * c.ss)
    font_small = ImageFont.truetype(FONT, 56 * c.ss)
    words = [("A", font_big), ("b", font_big), ("C", font_big), ("hello", font_small), ("cat", font_small),
             ("dog", font_small), ("sun", font_small), ("book", font_small), ("Z", font_big), ("yes", font_small),
             ("tree", font_small), ("x", font_big)]
    spots = [(90, 150), (430, 260), (250, 470), (520, 560), (60, 700), (330, 820), (470, 1000), (110, 1080),
             (560, 1180), (240, 1210), (380, 640), (200, 330)]
    for (word, font), (x, y) in zip(words, spots):
        m = Image.new("L", (c.W, c.H), 0)
        d = ImageDraw.Draw(m)
        d.text((x * c.ss, y * c.ss), word, font=font, fill=255, anchor="mm")
        m = m.rotate(rng.uniform(-12, 12), center=(x * c.ss, y * c.ss), resample=Image.BICUBIC)
        c.fill(m, "#f4fbf7", 0.07)
    cell_grid(c, "#e8f5ee", 0.06)
    vignette(c, 0.35)
    return c.image()


def gaming_bg(rng):
    """Arcade night: deep purple, a neon floor grid far below and pixel stars."""
    c = Canvas(W, H, ss=2)
    c.fill(c.full(), linear((0, 0), (0, H), [(0, "#120a2c"), (0.7, "#1f0d3d"), (1, "#2b0f47")]))
    # The glow of a low sun behind the horizon.
    c.fill(c.blur(c.ellipse(W / 2, 1010, 260, 120), 60), "#ff4fa8", 0.18)
    horizon = 980
    lines = []
    for i in range(-10, 11):
        x0 = W / 2 + i * 40
        x1 = W / 2 + i * 190
        lines.append([(x0 - 0.8, horizon), (x0 + 0.8, horizon), (x1 + 2.5, H), (x1 - 2.5, H)])
    y = horizon + 6
    step = 8
    while y < H:
        lines.append([(0, y - 0.9), (W, y - 0.9), (W, y + 0.9), (0, y + 0.9)])
        step *= 1.32
        y += step
    floor = c.polys(lines)
    fade = Image.fromarray(np.uint8(np.clip((np.arange(c.H) / c.ss - horizon) / 260, 0, 1)[:, None]
                                    * np.ones((1, c.W)) * 255), "L")
    from kit import intersect
    c.fill(intersect(floor, fade), "#ff5ccf", 0.35)
    c.fill(c.rect(0, horizon - 1, W, horizon + 1), "#ff9be0", 0.35)
    for _ in range(70):
        x, y = rng.uniform(0, W), rng.uniform(0, horizon - 40)
        s = 2 if rng.random() < 0.7 else 4
        c.fill(c.rect(round(x), round(y), round(x) + s, round(y) + s), ["#7ff6ff", "#ffffff", "#ff9be0"][rng.integers(0, 3)],
               rng.uniform(0.25, 0.6))
    cell_grid(c, "#6a5cff", 0.08)
    vignette(c, 0.3)
    return c.image()


def castle(c, x, base, k, colour, opacity):
    """A small castle silhouette standing on `base`."""
    shapes = []
    with c.at(x, base, k):
        shapes.append([(-70, 0), (-70, -110), (70, -110), (70, 0)])
        for tx, h, w in ((-80, 190, 34), (80, 190, 34), (0, 250, 44)):
            shapes.append([(tx - w / 2, 0), (tx - w / 2, -h), (tx + w / 2, -h), (tx + w / 2, 0)])
            shapes.append([(tx - w / 2 - 6, -h), (tx, -h - w * 1.3), (tx + w / 2 + 6, -h)])
        for bx in range(-60, 61, 24):
            shapes.append([(bx, -110), (bx, -124), (bx + 12, -124), (bx + 12, -110)])
        m = c.polys([[(px, py) for px, py in s] for s in shapes])
        door = c.ellipse(0, -34, 18, 34)
    c.fill(subtract(m, door), colour, opacity)


def maerchen_bg(rng):
    """A fairy-tale night: violet sky, twinkling stars, the moon's glow and a far castle."""
    c = Canvas(W, H, ss=2)
    c.fill(c.full(), linear((0, 0), (0, H), [(0, "#1e1750"), (0.55, "#2c1d62"), (1, "#3b2470")]))
    c.fill(c.blur(c.ellipse(500, 170, 150), 70), "#ffe7a8", 0.16)
    c.fill(c.ellipse(500, 170, 56), "#fff4cf", 0.22)
    c.fill(c.ellipse(522, 156, 50), "#241a58", 0.22)
    for _ in range(90):
        x, y = rng.uniform(0, W), rng.uniform(0, H * 0.8)
        r = rng.uniform(1.0, 2.4)
        c.fill(c.ellipse(x, y, r), "#fff6d8", rng.uniform(0.2, 0.5))
    for _ in range(14):
        x, y = rng.uniform(20, W - 20), rng.uniform(20, H * 0.7)
        r = rng.uniform(6, 11)
        c.fill(c.poly(star_points(x, y, r, r * 0.28, points=4, turn=0)), "#fff0b8", rng.uniform(0.25, 0.4))
    hills = path(bezier((0, 1120), (160, 1060), (300, 1100), (400, 1120)),
                 bezier((400, 1120), (500, 1140), (580, 1080), (640, 1070)))
    c.fill(c.poly(hills + [(640, 1280), (0, 1280)]), "#2a1a5a", 0.9)
    castle(c, 420, 1125, 0.9, "#23164d", 0.95)
    for i in range(6):
        c.fill(c.rect(414 + (i % 2) * 12, 925 + i * 28, 420 + (i % 2) * 12, 937 + i * 28, radius=2), "#ffd98a", 0.35)
    c.fill(c.poly(path(bezier((0, 1190), (200, 1140), (420, 1210), (640, 1170))) + [(640, 1280), (0, 1280)]),
           "#1c1240", 0.95)
    cell_grid(c, "#d8c8ff", 0.07)
    vignette(c, 0.3)
    return c.image()


def leaf(c, x, y, length, angle, colour, opacity):
    pts = path(bezier((0, 0), (length * 0.3, -length * 0.32), (length * 0.75, -length * 0.25), (length, 0)),
               bezier((length, 0), (length * 0.75, length * 0.25), (length * 0.3, length * 0.32), (0, 0)))
    pts = rotate_points([(x + px, y + py) for px, py in pts], x, y, angle)
    c.fill(c.poly(pts), colour, opacity)


def paw(c, x, y, size, angle, colour, opacity):
    shapes = [c.ellipse(x, y, size * 0.42, size * 0.36)]
    for dx, dy in ((-0.45, -0.5), (-0.16, -0.75), (0.16, -0.75), (0.45, -0.5)):
        px, py = rotate_points([(x + dx * size, y + dy * size)], x, y, angle)[0]
        shapes.append(c.ellipse(px, py, size * 0.16, size * 0.19))
    c.fill(union(*shapes), colour, opacity)


def tiere_bg(rng):
    """A green meadow at dusk: big soft leaves at the sides and a trail of paw prints."""
    c = Canvas(W, H, ss=2)
    c.fill(c.full(), linear((0, 0), (0, H), [(0, "#1d4a33"), (1, "#123222")]))
    c.fill(c.blur(c.ellipse(W / 2, 300, 380, 300), 100), "#57a56a", 0.12)
    for i in range(16):
        side = i % 2
        x = -10 if side == 0 else W + 10
        y = rng.uniform(40, H - 40)
        ang = (rng.uniform(-40, 20) if side == 0 else 180 + rng.uniform(-20, 40))
        leaf(c, x, y, rng.uniform(110, 200), ang, ["#3f8f4f", "#2f7a44", "#4f9e58"][i % 3], rng.uniform(0.16, 0.26))
    t = 0.0
    for i in range(14):
        t = i / 13
        x = W * 0.5 + math.sin(t * 5.5) * 170 + (22 if i % 2 else -22)
        y = H - 70 - t * (H - 150)
        ang = math.degrees(math.atan2(-1, math.cos(t * 5.5) * 0.5)) + 90
        paw(c, x, y, 30, ang, "#bfe6b4", 0.08)
    for _ in range(40):
        x, y = rng.uniform(0, W), rng.uniform(0, H)
        c.fill(c.ellipse(x, y, rng.uniform(1.2, 2.5)), "#f6ffb0", rng.uniform(0.1, 0.3))
    c.fill(c.poly(path(bezier((0, 1200), (180, 1170), (460, 1230), (640, 1190))) + [(640, 1280), (0, 1280)]),
           "#0f2a1c", 0.7)
    cell_grid(c, "#c8f0c8", 0.07)
    vignette(c, 0.3)
    return c.image()


def unterwasser_bg(rng):
    """Under the sea: teal water growing deep blue, light rays from above, sand below."""
    c = Canvas(W, H, ss=2)
    c.fill(c.full(), linear((0, 0), (0, H), [(0, "#0f6a8c"), (0.5, "#0b4a72"), (1, "#082f55")]))
    for i in range(6):
        x = 40 + i * 115 + rng.uniform(-20, 20)
        w0, w1 = rng.uniform(16, 34), rng.uniform(70, 130)
        ray = c.poly([(x - w0, 0), (x + w0, 0), (x + 120 + w1, H * 0.85), (x + 120 - w1, H * 0.85)])
        c.fill(c.blur(ray, 18), "#bff4ff", 0.055)
    X, Y = c.grid()
    n = value_noise(W * 2, H * 2, 60, 3, octaves=3)
    caustic = np.abs(np.sin(n * 18.0)) < 0.12
    fade = np.clip(1 - Y / (H * 0.5), 0, 1)
    m = Image.fromarray(np.uint8(caustic * fade * 255), "L")
    c.fill(m, "#d9fbff", 0.06)
    dune = path(bezier((0, 1175), (160, 1140), (380, 1200), (640, 1160)))
    c.fill(c.poly(dune + [(640, 1280), (0, 1280)]), "#a8946a", 0.25)
    for _ in range(26):
        x, y = rng.uniform(0, W), rng.uniform(0, H)
        r = rng.uniform(3, 11)
        c.fill(c.ring(x, y, r, max(1.2, r * 0.18)), "#dffbff", rng.uniform(0.1, 0.22))
        c.fill(c.ellipse(x - r * 0.35, y - r * 0.35, r * 0.22), "#ffffff", 0.2)
    cell_grid(c, "#bdf3ff", 0.07)
    vignette(c, 0.3)
    return c.image()


def scattered_marks(c, rng, marks, spots, colour, opacity, font_path=FONT):
    """Big faint signs (digits, letters) at the given spots, each turned a little."""
    for (text, size), (x, y) in zip(marks, spots):
        font = ImageFont.truetype(font_path, int(size * c.ss))
        m = Image.new("L", (c.W, c.H), 0)
        d = ImageDraw.Draw(m)
        d.text((x * c.ss, y * c.ss), text, font=font, fill=255, anchor="mm")
        m = m.rotate(rng.uniform(-14, 14), center=(x * c.ss, y * c.ss), resample=Image.BICUBIC)
        c.fill(m, colour, opacity)


def rechnen_bg(rng):
    """A squared maths exercise book at night: deep blue-green paper, fine boxes of half a cell,
    the red margin line and faint digits and signs."""
    c = Canvas(W, H, ss=2)
    c.fill(c.full(), linear((0, 0), (0, H), [(0, "#14384f"), (0.6, "#10304a"), (1, "#0b2238")]))
    boxes = []
    for x in range(CELL // 2, W, CELL):
        boxes.append([(x - 0.5, 0), (x + 0.5, 0), (x + 0.5, H), (x - 0.5, H)])
    for y in range(CELL // 2, H, CELL):
        boxes.append([(0, y - 0.5), (W, y - 0.5), (W, y + 0.5), (0, y + 0.5)])
    c.fill(c.polys(boxes), "#9fd8ff", 0.06)
    c.fill(c.rect(W - 70, 0, W - 67, H), "#ff7a8a", 0.16)
    marks = [("1", 120), ("+", 110), ("7", 130), ("=", 100), ("3", 120), ("\u2212", 110), ("9", 130),
             ("5", 120), ("\u00d7", 100), ("2", 120), ("0", 110), ("8", 130), ("4", 110), ("6", 120)]
    spots = [(100, 140), (420, 230), (230, 420), (540, 520), (90, 640), (350, 700), (520, 860),
             (160, 930), (420, 1040), (90, 1180), (560, 1200), (300, 1180), (250, 90), (560, 330)]
    scattered_marks(c, rng, marks, spots, "#d8f1ff", 0.07)
    cell_grid(c, "#bfe6ff", 0.08)
    vignette(c, 0.3)
    return c.image()


def deutsch_bg(rng):
    """A writing exercise book at dusk: deep plum paper with the four-line ruling children learn
    to write in, and faint letters with umlauts and ß."""
    c = Canvas(W, H, ss=2)
    c.fill(c.full(), linear((0, 0), (0, H), [(0, "#35204f"), (0.55, "#2a1944"), (1, "#1e1236")]))
    ruling = []
    band = []
    for top in range(48, H, 160):
        for dy in (0, 40, 80, 120):
            ruling.append([(0, top + dy - 0.7), (W, top + dy - 0.7), (W, top + dy + 0.7), (0, top + dy + 0.7)])
        band.append([(0, top + 40), (W, top + 40), (W, top + 80), (0, top + 80)])
    c.fill(c.polys(band), "#7fd0ff", 0.035)
    c.fill(c.polys(ruling), "#e8d8ff", 0.08)
    c.fill(c.rect(62, 0, 64.5, H), "#ff8fb8", 0.14)
    marks = [("A", 120), ("b", 120), ("Ä", 120), ("ß", 110), ("e", 120), ("ö", 120), ("M", 120),
             ("ü", 110), ("D", 120), ("s", 110), ("Ü", 120), ("t", 120)]
    spots = [(130, 128), (450, 288), (280, 448), (540, 608), (120, 768), (400, 928), (560, 1088),
             (200, 1248), (360, 128), (560, 448), (150, 1088), (300, 768)]
    scattered_marks(c, rng, marks, spots, "#f3e8ff", 0.07)
    cell_grid(c, "#e0ccff", 0.06)
    vignette(c, 0.3)
    return c.image()


THEMES = {
    "allgemein": allgemein_bg,
    "englisch": englisch_bg,
    "gaming": gaming_bg,
    "maerchen": maerchen_bg,
    "tiere": tiere_bg,
    "unterwasser": unterwasser_bg,
    "rechnen": rechnen_bg,
    "deutsch": deutsch_bg,
}
