"""The pictures of the progress view ("Mein Fortschritt"): one round badge for each part of a
theme's bar, in the bar's own colour, so a child who cannot read "kann ich" still matches the
picture to the colour. Each is BADGE x BADGE pixels on a transparent ground."""
import math

from kit import Canvas, darken, lighten, rotate_points, union

BADGE = 128

# The bar's colours (ProgressView::MASTERED_COLOR, PRACTISED_COLOR, NEW_COLOR).
MASTERED = "#43c64f"
PRACTISED = "#ffca3a"
NEW = "#dde2ea"
INK = "#023047"


def _disc(c, colour):
    """The badge's ground: a disc with a darker rim and a soft light from the top left."""
    c.fill(c.ellipse(64, 66, 60), darken(colour, 0.35), 0.35)  # shadow under the rim
    c.fill(c.ellipse(64, 63, 60), darken(colour, 0.22))
    c.fill(c.ellipse(64, 63, 54), colour)
    c.fill(c.blur(c.ellipse(48, 42, 26, 18), 8), lighten(colour, 0.6), 0.55)


def mastered():
    """"kann ich": a golden star with a smile on the green disc."""
    c = Canvas(BADGE, BADGE, ss=8)
    _disc(c, MASTERED)
    c.fill(c.star(64, 68, 44, 19), darken("#ffd23a", 0.35))
    c.fill(c.star(64, 65, 44, 19), "#ffd23a")
    c.fill(c.star(58, 58, 18, 8), "#fff3b0", 0.8)
    for x in (54, 74):
        c.fill(c.ellipse(x, 62, 4, 5), INK)
    smile = [(55 + 18 * t, 74 + 7 * math.sin(math.pi * t)) for t in (i / 12 for i in range(13))]
    c.fill(c.line(smile, 3.5), INK)
    return c.image()


def practised():
    """"geübt": a pencil writing a wavy line, on the yellow disc."""
    c = Canvas(BADGE, BADGE, ss=8)
    _disc(c, PRACTISED)
    wave = [(26 + 60 * t, 92 + 6 * math.sin(2 * math.pi * 1.5 * t)) for t in (i / 30 for i in range(31))]
    c.fill(c.line(wave, 5), INK, 0.85)
    # The pencil lies from the top right down to its tip at the line's end.
    def pencil(points):
        return c.poly(rotate_points(points, 64, 64, -45))
    body = pencil([(50, 18), (78, 18), (78, 88), (50, 88)])
    c.fill(body, "#ff7a2f")
    c.fill(pencil([(64, 18), (78, 18), (78, 88), (64, 88)]), darken("#ff7a2f", 0.15))
    c.fill(pencil([(50, 6), (78, 6), (78, 20), (50, 20)]), "#ff9ec4")  # the eraser
    c.fill(pencil([(50, 18), (78, 18), (78, 25), (50, 25)]), "#b8c2cc")  # its metal band
    c.fill(pencil([(50, 88), (78, 88), (64, 116)]), "#f6d7a7")  # the wood
    c.fill(pencil([(59.5, 107), (68.5, 107), (64, 116)]), INK)  # the lead
    return c.image()


def new():
    """"neu": a wrapped present still to open, on the grey disc."""
    c = Canvas(BADGE, BADGE, ss=8)
    _disc(c, NEW)
    box, lid, ribbon = "#6c8cff", "#4f6fe6", "#ff5d8f"
    c.fill(c.rect(34, 60, 94, 104, radius=5), box)
    c.fill(c.rect(30, 48, 98, 64, radius=5), lid)
    c.fill(union(c.rect(58, 48, 70, 104), c.rect(34, 76, 94, 86)), ribbon)
    for side in (-1, 1):
        loop = c.ellipse(64 + side * 14, 40, 14, 9)
        c.fill(loop, ribbon)
        c.fill(c.ellipse(64 + side * 14, 40, 6, 3.5), darken(ribbon, 0.3))
    c.fill(c.ellipse(64, 44, 7), darken(ribbon, 0.1))
    return c.image()


BADGES = {"kann_ich": mastered, "geuebt": practised, "neu": new}
