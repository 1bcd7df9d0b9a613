"""Sprites of the animated skins: the fairy tale's flying book, squirrel and stars, the sea's
fish, bubbles, plants and turtle, the meadow's butterflies, ladybird and fireflies.

Sheets hold equal frames in one row; each function says its frame size."""
import math

from kit import (Canvas, bezier, circle_points, darken, lighten, linear, path, radial, rotate_points,
                 star_points, subtract, union)


def sheet(frame_w, frame_h, count, draw, ss=4):
    c = Canvas(frame_w * count, frame_h, ss=ss)
    for i in range(count):
        with c.at(i * frame_w, 0):
            draw(c, i)
    return c.image()


# --- fairy tale

BOOK_FRAME = (128, 112)
SQUIRREL_FRAME = (96, 80)
FUR = "#c8682c"


def squirrel_head(c, x, y, k=1.0, wave=False):
    with c.at(x, y, k):
        c.fill(c.poly([(-12, -10), (-8, -26), (-2, -12)]), darken(FUR, 0.1))
        c.fill(c.poly([(4, -12), (10, -26), (14, -10)]), darken(FUR, 0.1))
        c.fill(c.ellipse(0, 0, 16, 14), FUR)
        c.fill(c.ellipse(3, 5, 9, 7), "#ffe2c0")
        c.fill(c.ellipse(-5, -2, 3.2, 3.8), "#2a1a10")
        c.fill(c.ellipse(6, -2, 3.2, 3.8), "#2a1a10")
        c.fill(c.ellipse(-4, -3.4, 1.2), "#ffffff")
        c.fill(c.ellipse(7, -3.4, 1.2), "#ffffff")
        c.fill(c.ellipse(1, 4, 2.6, 2), "#5a2a14")
        c.fill(c.ellipse(-10, 4, 3.5, 2.5), "#ff9a8a", 0.6)
        if wave:
            c.fill(c.ellipse(20, -8, 5), FUR)


def book_frame(c, i):
    """Frames 0-3: the book flaps its covers like wings; 4-5: it lies open and the squirrel
    peeks out of it, then waves."""
    cx, spine = 64, 84
    if i < 4:
        angle = [28, 48, 66, 48][i]
    else:
        angle = 8
    a = math.radians(angle)
    length = 50
    for side in (-1, 1):
        tip = (cx + side * length * math.cos(a), spine - length * math.sin(a))
        up = (0, -34)
        cover = [(cx, spine), tip, (tip[0], tip[1] + up[1]), (cx, spine + up[1])]
        c.fill(c.poly(cover), "#b5304a")
        c.fill(c.line([(cx, spine), tip], 2.2), "#ffd25a")
        c.fill(c.line([(tip[0], tip[1]), (tip[0], tip[1] + up[1])], 2.2), "#ffd25a")
        pa = math.radians(angle + (12 if i < 4 else 4))
        ptip = (cx + side * (length - 4) * math.cos(pa), spine - 3 - (length - 4) * math.sin(pa))
        pages = [(cx, spine - 3), ptip, (ptip[0], ptip[1] - 28), (cx, spine - 31)]
        c.fill(c.poly(pages), "#fff6dc")
        for j in range(3):
            p0 = (cx + (ptip[0] - cx) * 0.12, spine - 8 - j * 7)
            p1 = (cx + (ptip[0] - cx) * 0.85, ptip[1] + (spine - 3 - ptip[1]) * 0.12 - 8 - j * 7)
            c.fill(c.line([p0, p1], 1.2), "#c9b48a", 0.8)
    c.fill(c.rect(cx - 3, spine - 34, cx + 3, spine + 1, radius=2), "#8a1f35")
    if i < 4:
        c.fill(c.star(cx - 40, spine + 14 + (i % 2) * 3, 5, 2, points=4, turn=0), "#fff0a0", 0.9)
        c.fill(c.star(cx - 52, spine + 4 - (i % 2) * 3, 3.5, 1.4, points=4, turn=0), "#ffffff", 0.8)
    else:
        squirrel_head(c, cx + 2, spine - 44 - (8 if i == 5 else 0), 1.0, wave=(i == 5))
        c.fill(c.poly([(cx - 44, spine - 34), (cx + 44, spine - 34), (cx + 44, spine - 30), (cx - 44, spine - 30)]),
               "#fff6dc")


def book_sheet():
    return sheet(*BOOK_FRAME, 6, book_frame)


def squirrel_frame(c, i):
    """Running to the right, four steps."""
    lift = [0, -4, 0, -2][i]
    with c.at(0, lift):
        tail = path(bezier((30, 52), (6, 50), (2, 24), (18, 10)),
                    bezier((18, 10), (30, 0), (44, 12), (34, 22)),
                    bezier((34, 22), (24, 30), (30, 44), (40, 48)))
        sway = [0, 3, 0, -3][i]
        tail = rotate_points(tail, 34, 50, sway)
        c.fill(c.line(tail, 16), darken(FUR, 0.05))
        c.fill(c.line(tail[5:-6], 7), lighten(FUR, 0.25), 0.8)
        c.fill(c.ellipse(50, 52, 18, 12), FUR)
        c.fill(c.ellipse(54, 56, 10, 6), "#ffe2c0")
        legs = [((40, 62), (34, 72)), ((58, 62), (66, 72))] if i % 2 == 0 else [((42, 62), (48, 72)), ((58, 62), (54, 72))]
        for a, b in legs:
            c.fill(c.line([a, b], 6), darken(FUR, 0.15))
        squirrel_head(c, 70, 40, 0.85)
        c.fill(c.ellipse(84, 60, 4, 3), "#8a5a2a")  # an acorn held up
        c.fill(c.ellipse(84, 57, 4.5, 2), "#5a3a1a")


def squirrel_sheet():
    return sheet(*SQUIRREL_FRAME, 4, squirrel_frame)


def star_sprite():
    c = Canvas(40, 40, ss=4)
    c.fill(c.blur(c.ellipse(20, 20, 12), 4), "#fff1a0", 0.7)
    c.fill(c.star(20, 21, 14, 6), "#ffd54a")
    c.fill(c.star(19, 19, 7, 3), "#fff8d0", 0.9)
    return c.image()


# --- under the sea

FISH_FRAME = (96, 64)
TURTLE_FRAME = (160, 110)


def fish_frame(c, i, body, stripe):
    """Frames 0-1 swim to the right with the tail to one side and the other; 2-3 the same to
    the left."""
    flip = i >= 2
    wag = 6 if i % 2 == 0 else -6

    def P(x, y):
        return (96 - x, y) if flip else (x, y)
    tail = [P(22, 32), P(4, 16 + wag), P(8, 32), P(4, 48 + wag)]
    c.fill(c.poly(tail), darken(body, 0.1))
    c.fill(c.poly([P(46, 14), P(60, 4), P(66, 16)]), darken(body, 0.15))
    c.fill(c.poly([P(48, 50), P(58, 60), P(62, 48)]), darken(body, 0.15))
    cx = 96 - 52 if flip else 52
    c.fill(c.ellipse(cx, 32, 32, 20), body)
    for sx in (44, 60):
        x = 96 - sx if flip else sx
        c.fill(subtract(c.ellipse(x, 32, 4, 19), c.ellipse(x + (3 if not flip else -3), 32, 2, 12)), stripe, 0.9)
    ex = 96 - 72 if flip else 72
    c.fill(c.ellipse(ex, 27, 6.5), "#ffffff")
    c.fill(c.ellipse(ex + (-1.5 if flip else 1.5), 27, 3.6), "#1a1a2a")
    c.fill(c.ellipse(ex + (-2.5 if flip else 2.5), 25.5, 1.3), "#ffffff")
    c.fill(c.line([P(78, 40), P(82, 38)], 2), darken(body, 0.4), 0.9)
    c.fill(c.ellipse(cx, 24, 16, 6), "#ffffff", 0.25)


def fish_sheet(body, stripe):
    return sheet(*FISH_FRAME, 4, lambda c, i: fish_frame(c, i, body, stripe))


def bubble_sprite():
    c = Canvas(32, 32, ss=4)
    c.fill(c.ellipse(16, 16, 13), "#bff4ff", 0.18)
    c.fill(c.ring(16, 16, 13, 2), "#e8fdff", 0.9)
    c.fill(c.ellipse(11, 11, 3.5, 2.5), "#ffffff", 0.95)
    return c.image()


def seaweed(colour, seed_shift=0.0, height=300):
    c = Canvas(90, height, ss=3)
    for k, (x0, h, phase) in enumerate(((45, height - 10, 0.0), (28, height * 0.72, 1.3), (64, height * 0.62, 2.1))):
        pts = []
        for j in range(40):
            t = j / 39
            y = height - t * h
            x = x0 + math.sin(t * 6 + phase + seed_shift) * 9 * t
            pts.append((x, y))
        col = [colour, lighten(colour, 0.15), darken(colour, 0.15)][k]
        c.fill(c.line(pts, 10 - k * 2), col)
        for j in range(5, 38, 6):
            x, y = pts[j]
            side = 1 if (j // 6) % 2 else -1
            blade = path(bezier((x, y), (x + side * 8, y - 14), (x + side * 20, y - 18), (x + side * 26, y - 14)),
                         bezier((x + side * 26, y - 14), (x + side * 16, y - 8), (x + side * 8, y - 2), (x, y + 4)))
            c.fill(c.poly(blade), col)
    return c.image()


def turtle_frame(c, i):
    up = i == 0
    fl = -14 if up else 6
    c.fill(c.poly([(58, 54), (40, 28 + fl), (70, 46)]), "#5cae6a")
    c.fill(c.poly([(102, 54), (120, 28 + fl), (92, 46)]), "#5cae6a")
    c.fill(c.poly([(54, 70), (34, 92 - fl), (66, 76)]), "#5cae6a")
    c.fill(c.poly([(106, 70), (128, 92 - fl), (96, 76)]), "#5cae6a")
    c.fill(c.ellipse(134, 60, 16, 13), "#6cc07a")
    c.fill(c.ellipse(140, 56, 3.2), "#1a1a2a")
    c.fill(c.ellipse(141, 55, 1.1), "#ffffff")
    c.fill(c.line(circle_points(138, 64, 6, steps=10, start=20, end=120), 1.8), "#2f6a3a")
    c.fill(c.ellipse(80, 62, 44, 30), "#8a5a2a")
    c.fill(c.ellipse(80, 60, 38, 25), "#b07a3a")
    for x, y in ((80, 58), (62, 62), (98, 62), (72, 46), (90, 46)):
        c.fill(c.poly([(x + 8 * math.cos(math.radians(a)), y + 7 * math.sin(math.radians(a))) for a in range(0, 360, 60)]),
               "#d49a52")
    c.fill(c.ellipse(70, 44, 16, 5), "#ffffff", 0.2)


def turtle_sheet():
    return sheet(*TURTLE_FRAME, 2, turtle_frame)


# --- meadow

BUTTERFLY_FRAME = (64, 56)


def butterfly_frame(c, i, wing, spot):
    open_ = i == 0
    sx = 1.0 if open_ else 0.45
    for side in (-1, 1):
        upper = [(32, 26), (32 + side * 28 * sx, 4), (32 + side * 30 * sx, 22), (32 + side * 6 * sx, 30)]
        lower = [(32, 30), (32 + side * 22 * sx, 36), (32 + side * 18 * sx, 50), (32 + side * 4 * sx, 40)]
        c.fill(c.poly(upper), wing)
        c.fill(c.poly(lower), darken(wing, 0.1))
        c.fill(c.ellipse(32 + side * 18 * sx, 17, 4.5 * sx + 0.5, 4.5), spot)
        c.fill(c.ellipse(32 + side * 12 * sx, 40, 3 * sx + 0.5, 3), spot)
    c.fill(c.ellipse(32, 32, 3.2, 13), "#3a2a4a")
    c.fill(c.ellipse(32, 18, 3.8), "#3a2a4a")
    c.fill(c.line([(31, 16), (25, 5)], 1.4), "#3a2a4a")
    c.fill(c.line([(33, 16), (39, 5)], 1.4), "#3a2a4a")


def butterfly_sheet(wing, spot):
    return sheet(*BUTTERFLY_FRAME, 2, lambda c, i: butterfly_frame(c, i, wing, spot))


def ladybird():
    c = Canvas(40, 40, ss=4)
    for side in (-1, 1):
        for k in range(3):
            c.fill(c.line([(20, 22 + k * 5), (20 + side * 16, 18 + k * 8)], 1.5), "#2a2a2a")
    c.fill(c.ellipse(20, 10, 8, 6), "#2a2a2a")
    c.fill(c.ellipse(20, 24, 13, 14), "#ef3f3a")
    c.fill(c.line([(20, 11), (20, 38)], 1.6), "#2a2a2a")
    for x, y in ((14, 20), (26, 20), (13, 29), (27, 29), (20, 34)):
        c.fill(c.ellipse(x, y, 2.8), "#2a2a2a")
    c.fill(c.ellipse(15, 16, 4, 2.5), "#ffffff", 0.5)
    c.fill(c.ellipse(17, 8, 1.4), "#ffffff")
    c.fill(c.ellipse(23, 8, 1.4), "#ffffff")
    return c.image()


def firefly():
    c = Canvas(32, 32, ss=4)
    c.fill(c.blur(c.ellipse(16, 16, 8), 4), "#f6ff8a", 0.9)
    c.fill(c.ellipse(16, 16, 3.5), "#fdffd8")
    return c.image()


# --- school: the counting theme's balloons, the reading theme's letter cards

SCHOOL_FONT = "/usr/share/fonts/truetype/andika/Andika-Bold.ttf"


def text_mask(c, text, cx, cy, size):
    """The coverage of `text` in the school font, centred on (cx, cy), size in output pixels."""
    from PIL import Image, ImageDraw, ImageFont
    font = ImageFont.truetype(SCHOOL_FONT, int(size * c.ss))
    m = Image.new("L", (c.W, c.H), 0)
    x, y = c.p(cx, cy)
    ImageDraw.Draw(m).text((x, y), text, font=font, fill=255, anchor="mm")
    return m


def number_balloon(colour, text):
    """A balloon with a digit or a sign on it, its string hanging below: 56 x 96."""
    c = Canvas(56, 96, ss=4)
    c.fill(c.line(path(bezier((28, 60), (22, 70), (34, 80), (27, 95))), 1.2), "#e8f4ff", 0.8)
    c.fill(c.poly([(24, 62), (32, 62), (28, 56)]), darken(colour, 0.25))
    body = c.ellipse(28, 31, 24, 28)
    c.fill(body, radial((20, 20), 40, [(0, lighten(colour, 0.35)), (0.7, colour), (1, darken(colour, 0.2))]))
    c.fill(c.blur(text_mask(c, text, 29, 33, 34), 0.8), darken(colour, 0.5), 0.6)
    c.fill(text_mask(c, text, 28, 31, 34), "#ffffff")
    c.fill(c.ellipse(17, 17, 5, 7), "#ffffff", 0.45)
    return c.image()


def letter_card(colour, text):
    """A little card from a letter box, a letter written on its ruled lines: 56 x 64."""
    c = Canvas(56, 64, ss=4)
    c.fill(c.blur(c.rect(5, 6, 54, 62, radius=7), 1.5), "#000000", 0.35)
    card = c.rect(2, 2, 52, 58, radius=7)
    c.fill(card, linear((0, 0), (0, 60), [(0, "#fffaf0"), (1, "#f1e6d2")]))
    for y in (16, 30, 44):
        c.fill(c.rect(6, y - 0.5, 48, y + 0.5), "#9ab8e6", 0.6)
    c.fill(subtract(card, c.rect(2, 6, 52, 58, radius=7)), colour)
    c.fill(text_mask(c, text, 27, 32, 40), colour)
    return c.image()
