"""The dialog panel, the speech bubble, the teacher figure, the app icon and the speaker."""
import math

import numpy as np
from PIL import Image

from kit import (Canvas, bezier, darken, intersect, lighten, linear, mix, path, radial, rgb,
                 rotate_points, star_points, subtract, union, circle_points)
from blocks import HUES, mark_mask


# --- dialog panel

MENU_SIZE = (900, 520)


def menu_panel(rng):
    """The dialogs' background: a rounded violet-blue panel with a soft rim and confetti.
    It fills its picture edge to edge (only the rounded corners are clear), so a dialog that
    covers its window with it, cutting a little off two edges, still shows a whole panel."""
    w, h = MENU_SIZE
    c = Canvas(w, h, ss=3)
    outer = c.rect(0, 0, w, h, radius=56)
    c.fill(outer, linear((0, 0), (0, h), [(0, "#3a2f8f"), (1, "#241d63")]))
    inner = c.rect(34, 34, w - 34, h - 34, radius=30)
    c.fill(inner, linear((0, 34), (0, h - 34), [(0, "#6c5ad6"), (0.55, "#5346bd"), (1, "#433aa6")]))
    c.fill(c.blur(c.ellipse(w * 0.3, h * 0.18, w * 0.45, h * 0.28), 40), "#9d8cff", 0.25)
    colours = ["#6fd6ff", "#ffe27a", "#ff9ad0", "#8ef59a", "#ffb36b"]
    confetti = []
    for i in range(46):
        x, y = rng.uniform(50, w - 50), rng.uniform(50, h - 50)
        kind = i % 3
        col = colours[i % len(colours)]
        if kind == 0:
            m = c.ellipse(x, y, rng.uniform(3, 6))
        elif kind == 1:
            m = c.star(x, y, rng.uniform(6, 10), 3, points=4, turn=rng.uniform(0, 90))
        else:
            a = rng.uniform(0, 180)
            m = c.poly(rotate_points([(x - 7, y - 2.5), (x + 7, y - 2.5), (x + 7, y + 2.5), (x - 7, y + 2.5)], x, y, a))
        confetti.append((m, col))
    for m, col in confetti:
        c.fill(m, col, 0.22)
    line = subtract(c.rect(28, 28, w - 28, h - 28, radius=34), c.rect(34, 34, w - 34, h - 34, radius=30))
    c.fill(line, "#bfe8ff", 0.95)
    for x in np.linspace(80, w - 80, 9):
        for y in (14, h - 14):
            c.fill(c.ellipse(x, y, 4.5), "#ffe27a", 0.9)
    for y in np.linspace(80, h - 80, 5):
        for x in (14, w - 14):
            c.fill(c.ellipse(x, y, 4.5), "#ffe27a", 0.9)
    rim = subtract(outer, c.rect(3, 3, w - 3, h - 3, radius=53))
    c.fill(rim, "#17124a", 0.9)
    return c.image()


# --- speech bubble

BUBBLE_SIZE = (720, 420)
BUBBLE_BODY = (16, 14, 704, 330)  # the rounded body; the tail hangs below it on the left


def speech_bubble():
    w, h = BUBBLE_SIZE
    x0, y0, x1, y1 = BUBBLE_BODY
    c = Canvas(w, h, ss=3)
    tail = c.poly(path(bezier((110, y1 - 30), (124, y1 + 30), (104, y1 + 56), (62, h - 16)),
                       bezier((62, h - 16), (160, y1 + 66), (214, y1 + 24), (240, y1 - 30))))
    body = union(c.rect(x0, y0, x1, y1, radius=120), tail)
    c.fill(c.blur(body, 7), "#0a1a40", 0.35)
    edge = union(c.rect(x0 - 6, y0 - 6, x1 + 6, y1 + 6, radius=126), tail)
    c.fill(edge, "#3c7be0")
    c.fill(body, linear((0, y0), (0, y1), [(0, "#ffffff"), (1, "#eaf4ff")]))
    shine = subtract(c.rect(x0 + 60, y0 + 14, x0 + 330, y0 + 50, radius=18), c.rect(x0 + 60, y0 + 26, x0 + 330, y0 + 62, radius=18))
    c.fill(intersect(shine, c.rect(x0 + 10, y0 + 10, x1 - 10, y1 - 10, radius=112)), "#cfe3ff", 0.9)
    c.fill(c.ellipse(x1 - 60, y0 + 44, 10), "#cfe3ff", 0.8)
    c.fill(c.ellipse(x1 - 36, y0 + 64, 6), "#cfe3ff", 0.8)
    return c.image()


# --- the teacher

FRAU_FRAME = (256, 400)
FRAU_FRAMES = 4
SKIN = "#ffd2ad"
HAIR = "#7a4424"
DRESS = "#ff6f7d"
CARDIGAN = "#3bb5a8"


def teacher(c, bob, blink, big_smile, wave):
    """One pose of the teacher, drawn in a 256 x 400 frame."""
    # Legs and shoes stand still; everything above breathes with `bob`.
    for x in (106, 150):
        c.fill(c.rect(x - 9, 318, x + 9, 376, radius=8), SKIN)
        c.fill(c.ellipse(x + 4, 380, 20, 11), "#5a3a8a")
        c.fill(c.ellipse(x, 376, 7, 3), "#8f6fc4", 0.8)
    with c.at(0, bob):
        # Hair behind the head.
        c.fill(c.ellipse(128, 118, 80, 84), HAIR)
        c.fill(c.ellipse(128, 42, 32, 26), HAIR)  # the bun
        c.fill(c.ellipse(120, 34, 12, 7), lighten(HAIR, 0.3), 0.6)
        # Dress and cardigan.
        dress = c.poly(path(bezier((92, 192), (70, 250), (62, 300), (56, 332)),
                            [(56, 332), (200, 332)],
                            bezier((200, 332), (194, 300), (186, 250), (164, 192))))
        c.fill(dress, DRESS)
        c.fill(c.poly([(58, 320), (198, 320), (200, 332), (56, 332)]), darken(DRESS, 0.15))
        for i, x in enumerate(range(70, 190, 26)):
            c.fill(c.ellipse(x + (i % 2) * 6, 290 + (i % 2) * 12, 6), "#ffffff", 0.8)
        cardigan_l = c.poly(path(bezier((128, 196), (96, 190), (82, 196), (76, 214)), [(76, 214), (70, 300), (112, 300)],
                                 bezier((112, 300), (118, 260), (124, 230), (128, 214))))
        cardigan_r = c.poly([(256 - x, y) for x, y in path(
            bezier((128, 196), (96, 190), (82, 196), (76, 214)), [(76, 214), (70, 300), (112, 300)],
            bezier((112, 300), (118, 260), (124, 230), (128, 214)))])
        c.fill(union(cardigan_l, cardigan_r), CARDIGAN)
        c.fill(c.ellipse(110, 250, 3.5), "#ffffff")
        c.fill(c.ellipse(114, 276, 3.5), "#ffffff")
        # The neck and a white collar.
        c.fill(c.rect(116, 168, 140, 200, radius=8), darken(SKIN, 0.08))
        c.fill(c.poly([(108, 194), (128, 212), (120, 222)]), "#ffffff")
        c.fill(c.poly([(148, 194), (128, 212), (136, 222)]), "#ffffff")
        # Left arm holds a book against the body.
        c.fill(c.line([(80, 210), (70, 256), (100, 276)], 20), CARDIGAN)
        c.fill(c.ellipse(104, 276, 11), SKIN)
        book = c.poly(rotate_points([(82, 244), (134, 244), (134, 312), (82, 312)], 108, 278, -12))
        c.fill(book, "#3466ec")
        c.fill(c.poly(rotate_points([(86, 244), (90, 244), (90, 312), (86, 312)], 108, 278, -12)), "#ffcc12")
        c.fill(c.star(*rotate_points([(112, 270)], 108, 278, -12)[0], 9, 4), "#ffcc12")
        c.fill(c.ellipse(*rotate_points([(136, 292)], 108, 278, -12)[0], 10), SKIN)
        # Right arm: at rest, or raised in a small wave.
        if wave:
            c.fill(c.line([(176, 210), (206, 180), (214, 140)], 20), CARDIGAN)
            hand = (216, 128)
        else:
            c.fill(c.line([(176, 210), (190, 256), (184, 292)], 20), CARDIGAN)
            hand = (183, 300)
        c.fill(c.ellipse(hand[0], hand[1], 12), SKIN)
        # Head.
        c.fill(c.ellipse(128, 118, 62, 64), SKIN)
        c.fill(c.ellipse(64, 124, 10, 14), SKIN)
        c.fill(c.ellipse(192, 124, 10, 14), SKIN)
        c.fill(c.ellipse(192, 140, 4), "#ffcc12")  # earring
        c.fill(c.ellipse(64, 140, 4), "#ffcc12")
        # Fringe.
        fringe = c.poly(path(bezier((64, 112), (66, 50), (120, 38), (150, 50)),
                             bezier((150, 50), (176, 60), (196, 84), (192, 116)),
                             bezier((192, 116), (170, 92), (150, 84), (128, 78)),
                             bezier((128, 78), (110, 96), (88, 100), (64, 112))))
        c.fill(fringe, HAIR)
        c.fill(c.line([(100, 62), (130, 54)], 5), lighten(HAIR, 0.3), 0.6)
        # Cheeks.
        c.fill(c.blur(c.ellipse(92, 146, 14, 9), 3), "#ff8a9a", 0.55)
        c.fill(c.blur(c.ellipse(164, 146, 14, 9), 3), "#ff8a9a", 0.55)
        # Eyes behind round glasses.
        for ex in (104, 152):
            if blink:
                c.fill(c.line(circle_points(ex, 118, 9, steps=12, start=200, end=340), 3.5), "#3a2416")
            else:
                c.fill(c.ellipse(ex, 122, 8, 10), "#3a2416")
                c.fill(c.ellipse(ex + 3, 117, 3.2), "#ffffff")
                c.fill(c.ellipse(ex - 2.5, 126, 1.6), "#ffffff", 0.8)
            c.fill(c.ring(ex, 122, 21, 3.5), "#8f3fc4")
            c.fill(c.ellipse(ex - 9, 112, 4, 2.5), "#ffffff", 0.5)
        c.fill(c.line([(125, 120), (131, 120)], 3.5), "#8f3fc4")
        for ex, tilt in ((104, -1), (152, 1)):
            c.fill(c.line([(ex - 12, 92 + tilt * 2), (ex + 10, 90 - tilt * 2)], 4), darken(HAIR, 0.2))
        # Nose and smile.
        c.fill(c.ellipse(128, 138, 5, 4), darken(SKIN, 0.15))
        if big_smile:
            mouth = c.poly(circle_points(128, 150, 20, steps=24, start=10, end=170))
            c.fill(mouth, "#b8323f")
            c.fill(intersect(mouth, c.ellipse(128, 172, 12, 7)), "#ff7b8a")
        else:
            c.fill(c.line(circle_points(128, 146, 17, steps=20, start=25, end=155), 4.5), "#b8323f")


def teacher_sheet():
    """Four idle frames in one row: 0 rest, 1 breathing in, 2 blink, 3 wave with a big smile."""
    fw, fh = FRAU_FRAME
    c = Canvas(fw * FRAU_FRAMES, fh, ss=3)
    poses = [dict(bob=0, blink=False, big_smile=False, wave=False),
             dict(bob=-3, blink=False, big_smile=False, wave=False),
             dict(bob=0, blink=True, big_smile=False, wave=False),
             dict(bob=-3, blink=False, big_smile=True, wave=True)]
    for i, pose in enumerate(poses):
        with c.at(i * fw, 0):
            # A soft ground shadow.
            c.fill(c.blur(c.ellipse(128, 386, 70, 9), 3), "#000000", 0.25)
            teacher(c, **pose)
    return c.image()


# --- app icon

ICON_SIZES = (16, 32, 48, 64, 128, 256, 512)


def icon(size):
    """A blue rounded tile with a stack of coloured blocks and a yellow question bubble."""
    ss = 16 if size <= 64 else 4
    c = Canvas(size, size, ss=ss)
    k = size / 512
    with c.at(0, 0, k):
        c.fill(c.rect(16, 16, 496, 496, radius=104), linear((0, 16), (0, 496), [(0, "#4aa3ff"), (1, "#2a4fc7")]))
        if size >= 48:
            c.fill(subtract(c.rect(16, 16, 496, 496, radius=104), c.rect(16, 30, 496, 496, radius=104)), "#ffffff", 0.35)
        cell = 84
        ox, oy = 88, 100
        for x, y, kind in [(0, 3, 6), (1, 3, 6), (2, 3, 6), (3, 3, 7), (3, 2, 7), (3, 1, 7), (2, 2, 4), (1, 2, 4),
                           (0, 2, 5)]:
            px, py = ox + x * cell, oy + y * cell
            col = HUES[kind]
            c.fill(c.rect(px, py, px + cell, py + cell, radius=14), darken(col, 0.3))
            c.fill(c.rect(px + 5, py + 5, px + cell - 5, py + cell - 5, radius=11),
                   linear((0, py), (0, py + cell), [(0, lighten(col, 0.25)), (1, col)]))
            if size >= 64:
                c.fill(c.rect(px + 12, py + 10, px + cell - 12, py + 30, radius=8), "#ffffff", 0.3)
        # Question bubble at the top left.
        bx, by, br = 176, 160, 110
        c.fill(c.blur(c.ellipse(bx + 6, by + 10, br), 10) if size >= 48 else c.ellipse(bx + 4, by + 8, br), "#0a1a50", 0.35)
        bubble = union(c.ellipse(bx, by, br), c.poly([(bx + 40, by + 90), (bx + 120, by + 150), (bx + 90, by + 60)]))
        c.fill(bubble, "#ffd23a")
        c.fill(c.ring(bx, by, br, 10), "#e6a800")
        q_top = circle_points(bx, by - 24, 44, steps=30, start=180, end=405)
        c.fill(c.line(q_top + [(bx + 8, by + 28), (bx + 2, by + 48)], 30), "#3a2f8f")
        c.fill(c.ellipse(bx + 1, by + 84, 18), "#3a2f8f")
    return c.image()


def maskable_icon(size):
    """The icon for shapes the device cuts (circle, squircle): the tile's gradient to the edges
    and the icon at 72 %, its picture inside the circle of 40 % radius that every cut keeps."""
    c = Canvas(size, size, ss=4)
    k = size / 512
    with c.at(0, 0, k):
        c.fill(c.rect(0, 0, 512, 512), linear((0, 0), (0, 512), [(0, "#4aa3ff"), (1, "#2a4fc7")]))
    back = c.image()
    inner = round(size * 0.72)
    picture = icon(inner)
    offset = (size - inner) // 2
    back.alpha_composite(picture, (offset, offset))
    return back


def icon_svg():
    """The same icon as a scalable drawing for desktops that prefer one."""
    hues = HUES
    cells = [(0, 3, 6), (1, 3, 6), (2, 3, 6), (3, 3, 7), (3, 2, 7), (3, 1, 7), (2, 2, 4), (1, 2, 4), (0, 2, 5)]
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">',
             '<defs><linearGradient id="bg" x1="0" y1="0" x2="0" y2="1">'
             '<stop offset="0" stop-color="#4aa3ff"/><stop offset="1" stop-color="#2a4fc7"/></linearGradient></defs>',
             '<rect x="16" y="16" width="480" height="480" rx="104" fill="url(#bg)"/>']
    for x, y, kind in cells:
        px, py = 88 + x * 84, 100 + y * 84
        col = hues[kind]
        parts.append(f'<rect x="{px}" y="{py}" width="84" height="84" rx="14" fill="{_hex(darken(col, 0.3))}"/>')
        parts.append(f'<rect x="{px + 5}" y="{py + 5}" width="74" height="74" rx="11" fill="{col}"/>')
        parts.append(f'<rect x="{px + 12}" y="{py + 10}" width="60" height="20" rx="8" fill="#ffffff" fill-opacity="0.3"/>')
    parts.append('<path d="M 216 250 L 296 310 L 266 220 Z" fill="#ffd23a"/>')
    parts.append('<circle cx="176" cy="160" r="105" fill="#ffd23a" stroke="#e6a800" stroke-width="10"/>')
    parts.append('<path d="M 132 136 A 44 44 0 1 1 200 173 L 184 188 L 178 208" fill="none" stroke="#3a2f8f" '
                 'stroke-width="30" stroke-linecap="round" stroke-linejoin="round"/>')
    parts.append('<circle cx="177" cy="244" r="18" fill="#3a2f8f"/>')
    parts.append('</svg>')
    return "\n".join(parts) + "\n"


# --- the speaker of the read-aloud button

SPEAKER_SIZE = 128
SPEAKER_INK = "#1b2a5e"  # the answer buttons' text colour


def speaker():
    """A loudspeaker with two sound waves, dark on transparent, for a round yellow button."""
    c = Canvas(SPEAKER_SIZE, SPEAKER_SIZE, ss=8)
    k = SPEAKER_SIZE / 128
    with c.at(0, 0, k):
        body = c.rect(14, 46, 40, 82, radius=6)
        cone = c.poly([(34, 48), (66, 20), (70, 20), (72, 26), (72, 102), (70, 108), (66, 108), (34, 80)])
        c.fill(union(body, cone), SPEAKER_INK)
        # The waves are rings cut to the wedge right of the cone.
        wedge = c.poly([(64, 64), (128, 6), (128, 122)])
        for radius, width in ((22, 9), (42, 9)):
            wave = intersect(c.ring(70, 64, radius + 10, width), wedge)
            c.fill(wave, SPEAKER_INK)
            for cap_y in (-1, 1):
                angle = math.radians(42)
                r = radius + 10 - width / 2
                c.fill(c.ellipse(70 + r * math.cos(angle), 64 + cap_y * r * math.sin(angle), width / 2), SPEAKER_INK)
    return c.image()


def _hex(c):
    return "#%02x%02x%02x" % c
