"""Block textures: 64 x 64, one hue per piece type in every theme, each theme with its own
surface, and a small shape mark per type so pieces are told apart without colour too."""
import math

import numpy as np
from PIL import Image

from kit import (Canvas, darken, intersect, lighten, linear, mix, radial, rgb, subtract, union,
                 value_noise, star_points, heart_points, rotate_points)

SIZE = 64

# Piece types 1 I, 2 O, 3 T, 4 S, 5 Z, 6 J, 7 L: the same hue order in every theme.
HUES = {
    1: "#1fc3e6",  # I cyan
    2: "#ffcc12",  # O yellow
    3: "#a04fe3",  # T purple
    4: "#3cc043",  # S green
    5: "#ef3f3a",  # Z red
    6: "#3466ec",  # J blue
    7: "#ff8c1a",  # L orange
}

# Shape marks: 1 bar, 2 ring, 3 triangle, 4 star, 5 zigzag, 6 heart, 7 diamond.
MARK_NAMES = {1: "bar", 2: "ring", 3: "triangle", 4: "star", 5: "zigzag", 6: "heart", 7: "diamond"}


def mark_mask(c, kind, cx, cy, s):
    """The mark of piece type `kind` centred at (cx, cy), about s across."""
    h = s / 2
    if kind == 1:
        return c.rect(cx - s * 0.15, cy - h, cx + s * 0.15, cy + h, radius=s * 0.15)
    if kind == 2:
        return c.ring(cx, cy, h, s * 0.24)
    if kind == 3:
        return c.poly([(cx, cy - h * 1.02), (cx + h * 1.08, cy + h * 0.85), (cx - h * 1.08, cy + h * 0.85)])
    if kind == 4:
        return c.star(cx, cy + s * 0.03, h * 1.12, h * 0.48)
    if kind == 5:
        return zigzag(c, cx, cy, s)
    if kind == 6:
        return c.heart(cx, cy + s * 0.02, s * 1.08)
    if kind == 7:
        return c.poly([(cx, cy - h * 1.1), (cx + h * 0.85, cy), (cx, cy + h * 1.1), (cx - h * 0.85, cy)])
    raise ValueError(kind)


def zigzag(c, cx, cy, s):
    """A lightning bolt."""
    h = s / 2
    pts = [(cx + h * 0.25, cy - h * 1.05), (cx - h * 0.7, cy + h * 0.15), (cx - h * 0.02, cy + h * 0.15),
           (cx - h * 0.3, cy + h * 1.05), (cx + h * 0.72, cy - h * 0.2), (cx + h * 0.02, cy - h * 0.2),
           (cx + h * 0.45, cy - h * 1.05)]
    return c.poly(pts)


def draw_mark(c, kind, colour, cx=32, cy=32, s=22, light="#ffffff", opacity=0.9, shadow=0.45):
    """An embossed mark: a dark soft edge below-right, the light face on top."""
    m = mark_mask(c, kind, cx, cy, s)
    sh = mark_mask(c, kind, cx + 1.2, cy + 1.6, s)
    c.fill(c.blur(sh, 0.8), darken(colour, 0.55), shadow)
    c.fill(m, light, opacity)


# --- theme surfaces

def classic(c, col):
    """Bevelled square with a glossy top: the plain look."""
    c.fill(c.full(), darken(col, 0.35))
    b = 6
    top = c.poly([(0, 0), (64, 0), (64 - b, b), (b, b)])
    left = c.poly([(0, 0), (b, b), (b, 64 - b), (0, 64)])
    right = c.poly([(64, 0), (64, 64), (64 - b, 64 - b), (64 - b, b)])
    bottom = c.poly([(0, 64), (b, 64 - b), (64 - b, 64 - b), (64, 64)])
    c.fill(top, lighten(col, 0.55))
    c.fill(left, lighten(col, 0.3))
    c.fill(right, darken(col, 0.22))
    c.fill(bottom, darken(col, 0.38))
    c.fill(c.rect(b, b, 64 - b, 64 - b), linear((0, b), (0, 64 - b), [(0, lighten(col, 0.18)), (1, darken(col, 0.08))]))
    gloss = c.rect(b + 2, b + 2, 64 - b - 2, 30, radius=6)
    c.fill(gloss, "#ffffff", 0.18)
    c.fill(c.rect(0, 0, 64, 1), darken(col, 0.2), 0.5)


def chalk(c, col, seed):
    """Matte card with chalky grain and a drawn border: school slate look."""
    c.fill(c.full(), darken(col, 0.3))
    body = c.rect(1.5, 1.5, 62.5, 62.5, radius=9)
    c.fill(body, linear((0, 0), (64, 64), [(0, lighten(col, 0.12)), (1, darken(col, 0.06))]))
    grain = value_noise(64 * c.ss, 64 * c.ss, 3 * c.ss, seed, octaves=2)
    speck = Image.fromarray(np.uint8(np.clip((grain - 0.6) * 2.5, 0, 1) * 255), "L")
    c.fill(intersect(speck, body), "#ffffff", 0.12)
    border = subtract(c.rect(5, 5, 59, 59, radius=6), c.rect(8, 8, 56, 56, radius=4))
    c.fill(border, lighten(col, 0.6), 0.75)
    shade = subtract(body, c.rect(1.5, 1.5, 62.5, 60, radius=9))
    c.fill(shade, darken(col, 0.4), 0.6)


PIXEL_MARKS = {
    1: ["...##...", "...##...", "...##...", "...##...", "...##...", "...##...", "...##...", "...##..."],
    2: ["..####..", ".######.", "###..###", "##....##", "##....##", "###..###", ".######.", "..####.."],
    3: ["...##...", "...##...", "..####..", "..####..", ".######.", ".######.", "########", "########"],
    4: ["...##...", "...##...", "########", ".######.", "..####..", "..####..", ".##..##.", ".#....#."],
    5: [".....##.", "....##..", "...##...", "..######", "######..", "...##...", "..##....", ".##....."],
    6: ["........", ".##..##.", "########", "########", "########", ".######.", "..####..", "...##..."],
    7: ["...##...", "..####..", ".######.", "########", "########", ".######.", "..####..", "...##..."],
}


def pixel(kind, col):
    """16 x 16 pixel-art block with a stepped bevel, scaled up 4 times without smoothing."""
    a = np.zeros((16, 16, 3), dtype=np.float32)
    base = rgb(col)
    a[:] = base
    hi, hi2 = rgb(lighten(col, 0.6)), rgb(lighten(col, 0.3))
    lo, lo2 = rgb(darken(col, 0.45)), rgb(darken(col, 0.22))
    a[0, :], a[:, 0] = hi, hi
    a[1, 1:15], a[1:15, 1] = hi2, hi2
    a[15, :], a[:, 15] = lo, lo
    a[14, 1:15], a[1:15, 14] = lo2, lo2
    a[0, 15], a[15, 0] = base, base
    a[3, 3], a[3, 4], a[4, 3] = rgb("#ffffff"), rgb(lighten(col, 0.7)), rgb(lighten(col, 0.7))
    ink = rgb(lighten(col, 0.85))
    shadow = rgb(darken(col, 0.4))
    bitmap = PIXEL_MARKS[kind]
    on = lambda x, y: 0 <= x < 8 and 0 <= y < 8 and bitmap[y][x] == "#"
    for y in range(8):
        for x in range(8):
            if on(x, y) and not on(x + 1, y + 1):
                a[5 + y, 5 + x] = shadow
    for y in range(8):
        for x in range(8):
            if on(x, y):
                a[4 + y, 4 + x] = ink
    img = Image.fromarray(np.uint8(np.round(a * 255)), "RGB").convert("RGBA")
    return img.resize((64, 64), Image.NEAREST)


def gem(c, col):
    """A cut jewel: five facets in different shades and a sparkle."""
    c.fill(c.full(), darken(col, 0.5))
    i0, i1 = 15, 49
    o0, o1 = 2, 62
    c.fill(c.poly([(o0, o0), (o1, o0), (i1, i0), (i0, i0)]), lighten(col, 0.5))
    c.fill(c.poly([(o0, o0), (i0, i0), (i0, i1), (o0, o1)]), lighten(col, 0.2))
    c.fill(c.poly([(o1, o0), (o1, o1), (i1, i1), (i1, i0)]), darken(col, 0.18))
    c.fill(c.poly([(o0, o1), (i0, i1), (i1, i1), (o1, o1)]), darken(col, 0.34))
    c.fill(c.rect(i0, i0, i1, i1), radial((24, 22), 40, [(0, lighten(col, 0.35)), (1, col)]))
    edge = subtract(c.rect(0, 0, 64, 64), c.rect(2, 2, 62, 62))
    c.fill(edge, mix(col, "#fff2b0", 0.55), 0.9)
    spark = c.poly(star_points(52, 11, 6, 1.3, points=4, turn=0))
    c.fill(spark, "#ffffff", 0.9)


def wood(c, col, seed):
    """A painted wooden toy block: rounded, soft bevel, grain showing through the paint."""
    c.fill(c.full(), darken(col, 0.45))
    body = c.rect(1, 1, 63, 63, radius=10)
    c.fill(body, col)
    X, Y = c.grid()
    n = value_noise(64 * c.ss, 64 * c.ss, 10 * c.ss, seed, octaves=3)
    rings = 0.5 + 0.5 * np.sin((Y * 0.55 + n * 9.0 + X * 0.08))
    grain = Image.fromarray(np.uint8(rings * 255), "L")
    c.fill(intersect(grain, body), darken(col, 0.25), 0.35)
    top = subtract(body, c.rect(1, 4, 63, 63, radius=10))
    c.fill(top, lighten(col, 0.5), 0.8)
    bottom = subtract(body, c.rect(1, 1, 63, 59, radius=10))
    c.fill(bottom, darken(col, 0.35), 0.9)
    c.fill(c.blur(c.rect(8, 6, 40, 14, radius=4), 2.5), "#ffffff", 0.35)


def bubble(c, col):
    """A glossy jelly tile with a round shine, like a bubble under water."""
    c.fill(c.full(), darken(col, 0.42))
    body = c.rect(1, 1, 63, 63, radius=15)
    c.fill(body, radial((30, 26), 46, [(0, lighten(col, 0.32)), (0.6, col), (1, darken(col, 0.25))]))
    rim = subtract(body, c.rect(4, 4, 60, 60, radius=12))
    c.fill(rim, darken(col, 0.2), 0.7)
    shine = subtract(c.ellipse(24, 18, 18, 10), c.ellipse(28, 24, 20, 10))
    c.fill(shine, "#ffffff", 0.55)
    c.fill(c.ellipse(50, 49, 3.2), "#ffffff", 0.7)
    c.fill(c.ellipse(44, 54, 1.8), "#ffffff", 0.5)


def grid(c, col):
    """A square from a maths exercise book: flat colour, four by four little boxes drawn in a
    lighter line, a pencil outline and a soft shade below."""
    c.fill(c.full(), darken(col, 0.4))
    body = c.rect(2, 2, 62, 62, radius=4)
    c.fill(body, linear((0, 0), (0, 64), [(0, lighten(col, 0.1)), (1, darken(col, 0.05))]))
    lines = []
    for k in (17, 32, 47):
        lines.append([(k - 0.6, 3), (k + 0.6, 3), (k + 0.6, 61), (k - 0.6, 61)])
        lines.append([(3, k - 0.6), (61, k - 0.6), (61, k + 0.6), (3, k + 0.6)])
    c.fill(intersect(c.polys(lines), body), lighten(col, 0.55), 0.45)
    c.fill(subtract(body, c.rect(2, 2, 62, 59, radius=4)), darken(col, 0.35), 0.8)
    c.fill(subtract(c.rect(2, 2, 62, 62, radius=4), c.rect(4, 4, 60, 60, radius=3)), darken(col, 0.5), 0.7)


def paper(c, col):
    """A coloured paper card from a writing book: two ruled lines and a dog-eared corner."""
    c.fill(c.full(), darken(col, 0.45))
    body = c.poly([(2, 2), (48, 2), (62, 16), (62, 62), (2, 62)])
    c.fill(body, linear((0, 0), (64, 64), [(0, lighten(col, 0.16)), (1, darken(col, 0.04))]))
    for y in (22, 44):
        c.fill(intersect(c.rect(5, y - 0.7, 59, y + 0.7), body), lighten(col, 0.6), 0.5)
    c.fill(c.rect(11, 4, 12.4, 60), darken(col, 0.3), 0.35)
    c.fill(c.blur(c.poly([(48, 2), (48, 17), (62, 16)]), 1.2), darken(col, 0.55), 0.5)
    c.fill(c.poly([(48, 2), (48, 16), (62, 16)]), lighten(col, 0.45))
    c.fill(subtract(body, c.poly([(2, 2), (48, 2), (62, 16), (62, 60), (2, 60)])), darken(col, 0.35), 0.8)


STYLES = ("classic", "chalk", "pixel", "gem", "wood", "bubble", "grid", "paper")


def block(kind, style, seed=0):
    col = HUES[kind]
    if style == "pixel":
        return pixel(kind, col)
    c = Canvas(SIZE, SIZE, ss=4)
    if style == "classic":
        classic(c, col)
        draw_mark(c, kind, col, s=24)
    elif style == "chalk":
        chalk(c, col, seed + kind)
        draw_mark(c, kind, col, s=24, light=lighten(col, 0.85), opacity=0.95, shadow=0.55)
    elif style == "gem":
        gem(c, col)
        draw_mark(c, kind, col, s=19, opacity=0.85)
    elif style == "wood":
        wood(c, col, seed + kind)
        draw_mark(c, kind, col, s=24, light=lighten(col, 0.88), opacity=0.95)
    elif style == "bubble":
        bubble(c, col)
        draw_mark(c, kind, col, s=22, opacity=0.85)
    elif style == "grid":
        grid(c, col)
        draw_mark(c, kind, col, s=24, opacity=0.92)
    elif style == "paper":
        paper(c, col)
        draw_mark(c, kind, col, s=22, cy=34, light=lighten(col, 0.9), opacity=0.95)
    else:
        raise ValueError(style)
    img = c.image()
    # Blocks are tiles: every pixel is opaque so the field never shows through a seam.
    a = np.asarray(img).copy()
    a[..., 3] = 255
    return Image.fromarray(a, "RGBA")
