#!/usr/bin/python3
"""Writes the skin descriptions of the themes (the animated decorations of the playfield).

    tools/make_skins.py     writes resources/themes/<theme>/<skin>.scene

Each skin works in the field's own units: its "Playbackground" spans 0, 0 to 640, 1280, so
fitting it onto the playfield keeps scale 1. The playfield draws its skin above the background
and below the blocks, and the sprites here keep to the field's edges and its upper part, so
they decorate and never hide a block. The pictures they name are drawn by tools/make_art.py
(resources/themes/<theme>/skin/). Keyframes are computed here, so long looping animations stay
exact; the output is plain, stable JSON.

    maerchen/premium_maerchen.scene        behaviour premium_maerchen: a flying book ("Fliegendes
                                           Buch", whose own sequence "Eichhörnchen" lets a squirrel
                                           peek out), a squirrel that runs along the top every
                                           minute, twinkling stars
    unterwasser/premium_unterwasser.scene  behaviour premium_unterwasser: fish that swim, rising
                                           bubbles, swaying plants, a turtle ("new_animation")
    tiere/tiere_skin.scene                 no behaviour: butterflies, fireflies, a ladybird
    rechnen/rechnen_skin.scene             no behaviour: balloons with digits and signs rising
                                           along both edges
    deutsch/deutsch_skin.scene             no behaviour: letter cards (with Ä and ß) drifting
                                           across the upper field
"""
import json
import math
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
FIELD_W, FIELD_H = 640, 1280


def dump(value, indent=0):
    """JSON with objects spread over lines and short lists kept on one line."""
    pad = "  " * indent
    if isinstance(value, dict):
        if not value:
            return "{}"
        items = [f'{pad}  {json.dumps(k, ensure_ascii=False)}: {dump(v, indent + 1)}' for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list):
        inline = "[" + ", ".join(dump(v, indent + 1) for v in value) + "]"
        if all(not isinstance(v, dict) for v in value) and len(inline) <= 100:
            return inline
        if all(not isinstance(v, dict) for v in value):
            rows, row = [], []
            for v in value:
                row.append(dump(v, indent + 1))
                if len(", ".join(row)) > 90:
                    rows.append(", ".join(row))
                    row = []
            if row:
                rows.append(", ".join(row))
            return "[\n" + ",\n".join(f"{pad}  {r}" for r in rows) + "\n" + pad + "]"
        return "[\n" + ",\n".join(f"{pad}  {dump(v, indent + 1)}" for v in value) + "\n" + pad + "]"
    if isinstance(value, float):
        return json.dumps(round(value, 3))
    return json.dumps(value, ensure_ascii=False)


def r3(x):
    return round(x, 3)


def node(type_, name, props=None, children=None, behaviour=None):
    n = {"type": type_, "name": name}
    if behaviour:
        n["behaviour"] = behaviour
    if props:
        n["props"] = props
    if children:
        n["children"] = children
    return n


def playbackground():
    # Marks the part of the skin that lies on the field; the playfield hides it and fits by it.
    return node("color_rect", "Playbackground",
                {"offsets": [0, 0, FIELD_W, FIELD_H], "color": "#00000000", "visible": False,
                 "mouse_filter": "ignore"})


def track(target, prop, keys, interpolation=None):
    t = {"target": target, "property": prop, "keys": keys}
    if interpolation:
        t["interpolation"] = interpolation
    return t


def anim(name, length, tracks, loop=True):
    return {"name": name, "length": r3(length), "loop": loop, "tracks": tracks}


def wander(points, period, length, start=0.0):
    """Position keys that follow the closed path `points` once every `period` seconds, from
    `start` on, until `length`."""
    keys = []
    n = len(points)
    t = start
    i = 0
    while t <= length + 1e-9:
        keys.append([r3(t), [r3(points[i % n][0]), r3(points[i % n][1])]])
        t += period / n
        i += 1
    return keys


def crossings(x0, x1, y, wobble, crossing, length, offset, fade=1.2, peak=0.85):
    """Keys for something that crosses from x0 to x1 again and again (each crossing taking
    `crossing` seconds, the first starting `offset` seconds in, wrapping round the loop), with a
    gentle up and down on the way and a fade at both ends. Returns (position, opacity) keys."""
    pos, alpha = [], []
    count = int(round(length / crossing))
    for k in range(-1, count + 1):
        t0 = offset + k * crossing
        steps = 8
        for j in range(steps + 1):
            # A new crossing starts just after the last one ends, so the jump back is a step.
            t = t0 + crossing * j / steps + (0.002 if j == 0 and k > 0 else 0.0)
            if -1e-9 <= t <= length + 1e-9:
                x = x0 + (x1 - x0) * j / steps
                pos.append([r3(t), [r3(x), r3(y + wobble * math.sin(j / steps * 2 * math.pi * 2))]])
        for t, a in ((t0, 0.0), (t0 + fade, peak), (t0 + crossing - fade, peak), (t0 + crossing - 0.001, 0.0)):
            if -1e-9 <= t <= length + 1e-9:
                alpha.append([r3(t), a])
    pos = sorted({k[0]: k for k in pos}.values(), key=lambda k: k[0])
    alpha = sorted({k[0]: k for k in alpha}.values(), key=lambda k: k[0])
    return clamp_ends(pos, length), clamp_ends(alpha, length)


def clamp_ends(keys, length):
    """Makes sure a looping track has keys at 0 and at its length, so it loops without a jump."""
    if keys[0][0] > 0:
        keys.insert(0, [0.0, keys[0][1]])
    if keys[-1][0] < length:
        keys.append([r3(length), keys[-1][1]])
    return keys


def sway(amplitude, period, length, phase=0.0):
    keys = []
    steps = int(round(length / period)) * 4
    for j in range(steps + 1):
        t = length * j / steps
        keys.append([r3(t), r3(amplitude * math.sin(2 * math.pi * (t / period) + phase))])
    return keys


def pulse(low, high, period, length, phase=0.0):
    keys = []
    steps = int(round(length / period)) * 4
    for j in range(steps + 1):
        t = length * j / steps
        keys.append([r3(t), r3(low + (high - low) * (0.5 + 0.5 * math.sin(2 * math.pi * t / period + phase)))])
    return keys


def rising(x, period, length, offset, top=-30, bottom=FIELD_H + 20, drift=10):
    """A bubble rising from the bottom to the top every `period` seconds."""
    pos = []
    k = -1
    while True:
        t0 = offset + k * period
        if t0 > length:
            break
        for j in range(7):
            t = t0 + period * j / 6 + (0.002 if j == 0 and t0 > 0 else 0.0)
            y = bottom + (top - bottom) * j / 6
            if -1e-9 <= t <= length + 1e-9:
                pos.append([r3(t), [r3(x + drift * math.sin(j * 1.6)), r3(y)]])
        k += 1
    pos = sorted({p[0]: p for p in pos}.values(), key=lambda p: p[0])
    return clamp_ends(pos, length)


# --- fairy tale

def maerchen():
    d = "resources/themes/maerchen/skin/"
    stars = []
    spots = [(40, 90), (600, 60), (120, 300), (560, 380), (30, 620), (612, 700), (90, 960), (600, 1010), (320, 40),
             (230, 180)]
    for i, (x, y) in enumerate(spots):
        stars.append(node("sprite", f"Stern{i + 1}", {"image": d + "stern.png", "position": [x, y],
                                                      "scale": 0.6 + 0.1 * (i % 4), "opacity": 0.6}))
    twinkle = anim("funkeln", 4.0, [track(f"Stern{i + 1}", "opacity", pulse(0.25, 0.85, 4.0, 4.0, i * 1.7))
                                    for i in range(len(spots))] +
                   [track(f"Stern{i + 1}", "scale", pulse(0.5, 0.9, 4.0, 4.0, i * 1.7 + 0.5)) for i in range(len(spots))])
    star_group = node("node2d", "Sterne", children=stars + [node("animation_player", "Funkeln",
                                                                  {"autoplay": "funkeln", "animations": [twinkle]})])

    book_path = [(470, 200), (530, 160), (575, 215), (520, 270), (440, 240), (420, 190)]
    book_tilt = [[0.0, -6], [3.0, 5], [6.0, -4], [9.0, 6], [12.0, -6]]
    book = node("animated_sprite", "Fliegendes Buch", {
        "image": d + "buch.png", "frames": [6, 1], "position": [470, 200], "opacity": 0.92,
        "animations": [
            {"name": "Eichhörnchen", "frames": [0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2, 1, 4, 4, 5, 5, 4, 5, 5, 4, 4, 3, 2, 1],
             "speed": 7, "loop": True},
            {"name": "flattern", "frames": [0, 1, 2, 3, 2, 1], "speed": 8, "loop": True}]})
    squirrel = node("animated_sprite", "Eichhoernchen", {
        "image": d + "eichhoernchen.png", "frames": [4, 1], "position": [-40, 44], "visible": False,
        "animations": [{"name": "laufen", "frames": [0, 1, 2, 3], "speed": 10, "loop": True}], "autoplay": "laufen"})

    def book_tracks(length):
        tilt = []
        for rep in range(int(length / 12)):
            tilt += [[r3(rep * 12 + t), v] for t, v in book_tilt[:-1]]
        tilt.append([r3(length), book_tilt[-1][1]])
        return [track("Fliegendes Buch", "position", wander(book_path, 12.0, length)),
                track("Fliegendes Buch", "rotation", tilt)]

    run = []
    for j in range(19):
        t = 0.5 * j
        run.append([r3(t), [r3(-40 + 40 * j), 44 - (10 if j % 2 else 0)]])
    squirrel_tracks = [
        track("Eichhoernchen", "visible", [[0.0, True], [9.2, False]]),
        track("Eichhoernchen", "position", run),
        track("Eichhoernchen", "opacity", [[0.0, 0.0], [0.5, 0.95], [8.4, 0.95], [9.0, 0.0]]),
    ]
    player = node("animation_player", "AnimationPlayer", {"animations": [
        anim("move", 12.0, book_tracks(12.0) + [track("Eichhoernchen", "visible", [[0.0, False]])]),
        anim("Eichhörnchen", 60.0, book_tracks(60.0) + squirrel_tracks),
    ]})
    return node("node2d", "MaerchenSkin", behaviour="premium_maerchen",
                children=[playbackground(), star_group, book, squirrel, player])


# --- under the sea

def unterwasser():
    d = "resources/themes/unterwasser/skin/"
    length = 24.0
    plants = [
        node("sprite", "Pflanze1", {"image": d + "pflanze_gruen.png", "position": [34, FIELD_H], "offset": [0, -150],
                                    "opacity": 0.8}),
        node("sprite", "Pflanze2", {"image": d + "pflanze_tuerkis.png", "position": [606, FIELD_H], "offset": [0, -120],
                                    "opacity": 0.8}),
        node("sprite", "Pflanze3", {"image": d + "pflanze_gruen.png", "position": [330, FIELD_H], "offset": [0, -150],
                                    "scale": 0.55, "opacity": 0.45}),
    ]
    fish_defs = [("Fisch1", "fisch_orange.png", [0, 1], -50, 690, 230, 12.0, 0.0, 1.0),
                 ("Fisch2", "fisch_gelb.png", [2, 3], 690, -50, 470, 8.0, 3.0, 0.85),
                 ("Fisch3", "fisch_lila.png", [0, 1], -50, 690, 760, 12.0, 6.0, 0.75)]
    fish, fish_tracks = [], []
    for name, image, frames, x0, x1, y, crossing, offset, scale in fish_defs:
        fish.append(node("animated_sprite", name, {
            "image": d + image, "frames": [4, 1], "position": [x0, y], "scale": scale, "opacity": 0.0,
            "animations": [{"name": "schwimmen", "frames": frames, "speed": 4, "loop": True}], "autoplay": "schwimmen"}))
        pos, alpha = crossings(x0, x1, y, 14, crossing, length, offset)
        fish_tracks += [track(name, "position", pos), track(name, "opacity", alpha)]
    bubbles, bubble_tracks = [], []
    for i, (x, period, offset, scale) in enumerate(((22, 6.0, 0.0, 0.8), (40, 8.0, 2.5, 0.5), (618, 6.0, 1.2, 0.7),
                                                    (600, 8.0, 4.8, 0.45), (30, 12.0, 7.0, 1.0), (610, 12.0, 9.5, 0.9),
                                                    (200, 12.0, 5.0, 0.4), (450, 8.0, 1.0, 0.4))):
        name = f"Blase{i + 1}"
        bubbles.append(node("sprite", name, {"image": d + "blase.png", "position": [x, FIELD_H + 20], "scale": scale,
                                             "opacity": 0.75}))
        bubble_tracks.append(track(name, "position", rising(x, period, length, offset)))
    plant_tracks = [track("Pflanze1", "rotation", sway(5, 6.0, length)),
                    track("Pflanze2", "rotation", sway(5, 8.0, length, 1.0)),
                    track("Pflanze3", "rotation", sway(4, 6.0, length, 2.0))]
    turtle = node("animated_sprite", "Schildkroete", {
        "image": d + "schildkroete.png", "frames": [2, 1], "position": [720, 360], "scale": 0.9,
        "opacity": 0.0, "animations": [{"name": "paddeln", "frames": [0, 1], "speed": 2, "loop": True}],
        "autoplay": "paddeln"})
    turtle_pos, turtle_alpha = crossings(-90, 730, 360, 30, length, length, 0.0, fade=2.0, peak=0.8)
    move = anim("move", length, fish_tracks + bubble_tracks + plant_tracks)
    new = anim("new_animation", length, fish_tracks + bubble_tracks + plant_tracks +
               [track("Schildkroete", "position", turtle_pos), track("Schildkroete", "opacity", turtle_alpha)])
    player = node("animation_player", "AnimationPlayer", {"autoplay": "new_animation", "animations": [move, new]})
    return node("node2d", "UnterwasserSkin", behaviour="premium_unterwasser",
                children=[playbackground(), node("node2d", "Pflanzen", children=plants), *bubbles, *fish, turtle,
                          player])


# --- meadow

def tiere():
    d = "resources/themes/tiere/skin/"
    length = 30.0
    b1 = node("animated_sprite", "Schmetterling1", {
        "image": d + "schmetterling_rosa.png", "frames": [2, 1], "position": [120, 200], "opacity": 0.85,
        "animations": [{"name": "flattern", "frames": [0, 1], "speed": 9, "loop": True}], "autoplay": "flattern"})
    b2 = node("animated_sprite", "Schmetterling2", {
        "image": d + "schmetterling_blau.png", "frames": [2, 1], "position": [520, 340], "opacity": 0.85,
        "scale": 0.8, "animations": [{"name": "flattern", "frames": [0, 1], "speed": 11, "loop": True}],
        "autoplay": "flattern"})
    path1 = [(120, 200), (220, 120), (330, 170), (420, 90), (540, 150), (580, 260), (470, 330), (330, 280),
             (210, 330), (90, 280)]
    path2 = [(520, 340), (600, 240), (560, 120), (450, 60), (340, 110), (250, 60), (120, 110), (60, 220),
             (170, 260), (360, 380)]
    ladybird = node("sprite", "Marienkaefer", {"image": d + "marienkaefer.png", "position": [20, FIELD_H - 20],
                                               "opacity": 0.9})
    flies, fly_tracks = [], []
    for i, (x, y) in enumerate(((80, 520), (560, 600), (300, 430), (610, 860), (40, 900), (480, 220))):
        name = f"Gluehwuermchen{i + 1}"
        flies.append(node("sprite", name, {"image": d + "gluehwuermchen.png", "position": [x, y], "opacity": 0.5}))
        fly_tracks.append(track(name, "opacity", pulse(0.1, 0.8, 3.0, length, i * 1.3)))
        fly_tracks.append(track(name, "position", wander([(x, y), (x + 14, y - 10), (x + 4, y - 22), (x - 10, y - 8)],
                                                         6.0, length)))
    # The ladybird climbs the left edge, turns round at the top and walks back down.
    crawl = [[0.0, [20, FIELD_H - 20]], [14.0, [20, 40]], [15.0, [20, 40]], [29.0, [20, FIELD_H - 20]],
             [30.0, [20, FIELD_H - 20]]]
    turn = [[0.0, 0.0], [14.5, 180.0], [29.5, 0.0]]
    player = node("animation_player", "AnimationPlayer", {"autoplay": "move", "animations": [anim("move", length, [
        track("Schmetterling1", "position", wander(path1, 15.0, length)),
        track("Schmetterling2", "position", wander(path2, 10.0, length)),
        track("Marienkaefer", "position", crawl),
        track("Marienkaefer", "rotation", turn, "discrete"),
    ] + fly_tracks)]})
    return node("node2d", "TiereSkin", children=[playbackground(), ladybird, *flies, b1, b2, player])


# --- school

def rechnen():
    d = "resources/themes/rechnen/skin/"
    length = 24.0
    balloons, tracks = [], []
    for i, (image, x, period, offset, scale) in enumerate((
            ("ballon_eins.png", 40, 12.0, 0.0, 1.3), ("ballon_plus.png", 600, 12.0, 3.0, 1.1),
            ("ballon_zwei.png", 46, 8.0, 5.0, 1.0), ("ballon_gleich.png", 594, 8.0, 1.5, 1.0),
            ("ballon_drei.png", 598, 24.0, 9.0, 1.4), ("ballon_zwei.png", 36, 24.0, 17.0, 1.15))):
        name = f"Ballon{i + 1}"
        balloons.append(node("sprite", name, {"image": d + image, "position": [x, FIELD_H + 50], "scale": scale,
                                              "opacity": 0.7}))
        # They rise from below the field and are gone at its top edge, never over the quiz above.
        tracks.append(track(name, "position", rising(x, period, length, offset, top=40, bottom=FIELD_H + 50,
                                                     drift=8)))
        tracks.append(track(name, "rotation", sway(6, 4.0 + i % 3, length, i * 0.9)))
    player = node("animation_player", "AnimationPlayer", {"autoplay": "move",
                                                          "animations": [anim("move", length, tracks)]})
    return node("node2d", "RechnenSkin", children=[playbackground(), *balloons, player])


def deutsch():
    d = "resources/themes/deutsch/skin/"
    length = 30.0
    cards, tracks = [], []
    for i, (image, x0, x1, y, crossing, offset, scale) in enumerate((
            ("buchstabe_a.png", 40, 600, 150, 15.0, 0.0, 1.5), ("buchstabe_b.png", 600, 40, 300, 10.0, 2.0, 1.25),
            ("buchstabe_ae.png", 40, 600, 440, 15.0, 6.0, 1.35), ("buchstabe_sz.png", 600, 40, 90, 10.0, 6.5, 1.2),
            ("buchstabe_o.png", 40, 600, 560, 30.0, 12.0, 1.1))):
        name = f"Buchstabe{i + 1}"
        cards.append(node("sprite", name, {"image": d + image, "position": [x0, y], "scale": scale, "opacity": 0.0}))
        # They appear and fade inside the field, so no card ever shows beside it.
        pos, alpha = crossings(x0, x1, y, 18, crossing, length, offset, fade=2.0, peak=0.75)
        tracks += [track(name, "position", pos), track(name, "opacity", alpha),
                   track(name, "rotation", sway(10, 5.0, length, i * 1.3))]
    player = node("animation_player", "AnimationPlayer", {"autoplay": "move",
                                                          "animations": [anim("move", length, tracks)]})
    return node("node2d", "DeutschSkin", children=[playbackground(), *cards, player])


SKINS = {
    "maerchen/premium_maerchen.scene": maerchen,
    "unterwasser/premium_unterwasser.scene": unterwasser,
    "tiere/tiere_skin.scene": tiere,
    "rechnen/rechnen_skin.scene": rechnen,
    "deutsch/deutsch_skin.scene": deutsch,
}


def main(argv):
    if argv:
        sys.exit(__doc__)
    for relative, build in SKINS.items():
        path = ROOT / "resources" / "themes" / relative
        path.write_text(dump(build()) + "\n", encoding="utf-8")
        print(f"make_skins: {relative}")


if __name__ == "__main__":
    main(sys.argv[1:])
