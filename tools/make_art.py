#!/usr/bin/python3
"""Draws every picture of the resource tree.

    tools/make_art.py                 writes the pictures into resources/
    tools/make_art.py --preview DIR   also writes a game-screen mock-up per theme into DIR
                                      (background, blocks and frame as the game layers them)

What it writes (sizes in pixels):
    resources/themes/<theme>/bg.png         640 x 1280   playfield background
    resources/themes/<theme>/overlay.png    688 x 1328   frame around the playfield (a band of 24
                                                         around the 640 x 1280 field, clear inside)
    resources/themes/<theme>/Block1..7.png   64 x 64     block textures, piece types 1 I .. 7 L
    resources/bg.png, resources/blocks/Block1..7.png     the same for a theme without its own
    resources/Menu2.png                     900 x 520    dialog background
    resources/bubble.png                    720 x 420    speech bubble
    resources/frau_idle.png                1024 x 400    the teacher, 4 frames of 256 x 400 in a row
    resources/icon/blockquiz-<n>.png        n x n        app icon, n = 16 .. 512; blockquiz.svg
    resources/themes/<theme>/skin/*.png                  the sprites of the skins (tools/make_skins.py)
    resources/speaker.png                   128 x 128    the game screen's read-aloud button
    resources/progress/<part>.png           128 x 128    the progress view's badges: kann_ich (star),
                                                         geuebt (pencil), neu (present)
    web/icons/blockquiz-192.png, -512.png                the browser app's icon (web app manifest)
    web/icons/blockquiz-maskable-512.png    512 x 512    the same to be cut to any shape: the tile's
                                                         blue fills the square, the picture sits
                                                         inside the middle circle every shape keeps

Every run draws the same pixels and writes the same bytes: random numbers come from fixed
seeds and the PNGs carry no metadata. Needs Debian's python3-pil and python3-numpy, and the
font package fonts-sil-andika (the chalkboard's words).
"""
import pathlib
import sys

import numpy as np

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "art"))

import backgrounds  # noqa: E402
import blocks  # noqa: E402
import misc  # noqa: E402
import overlays  # noqa: E402
import progress  # noqa: E402
import sprites  # noqa: E402
from kit import save  # noqa: E402
from PIL import Image  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parent.parent
RES = ROOT / "resources"
WEB_ICONS = ROOT / "web" / "icons"

# Each theme's surface for its blocks and the seed of its scattered details.
THEMES = {
    "allgemein": ("classic", 101),
    "englisch": ("chalk", 102),
    "gaming": ("pixel", 103),
    "maerchen": ("gem", 104),
    "tiere": ("wood", 105),
    "unterwasser": ("bubble", 106),
    "rechnen": ("grid", 107),
    "deutsch": ("paper", 108),
}


def theme_pictures(name):
    style, seed = THEMES[name]
    folder = RES / "themes" / name
    bg = backgrounds.THEMES[name](np.random.default_rng(seed))
    overlay = overlays.THEMES[name]()
    tiles = [blocks.block(kind, style, seed) for kind in range(1, 8)]
    save(bg, folder / "bg.png")
    save(overlay, folder / "overlay.png")
    for kind, tile in enumerate(tiles, start=1):
        save(tile, folder / f"Block{kind}.png")
    return bg, overlay, tiles


def skin_pictures():
    """The sprites the skin descriptions name; sheets hold their frames in one row."""
    m = RES / "themes" / "maerchen" / "skin"
    save(sprites.book_sheet(), m / "buch.png")                      # 6 frames of 128 x 112
    save(sprites.squirrel_sheet(), m / "eichhoernchen.png")         # 4 frames of 96 x 80
    save(sprites.star_sprite(), m / "stern.png")
    u = RES / "themes" / "unterwasser" / "skin"
    save(sprites.fish_sheet("#ff8a3c", "#ffffff"), u / "fisch_orange.png")   # 4 frames of 96 x 64:
    save(sprites.fish_sheet("#ffd23a", "#3466ec"), u / "fisch_gelb.png")     # 0-1 to the right,
    save(sprites.fish_sheet("#c77dff", "#ffe27a"), u / "fisch_lila.png")     # 2-3 to the left
    save(sprites.bubble_sprite(), u / "blase.png")
    save(sprites.seaweed("#3cb35a"), u / "pflanze_gruen.png")
    save(sprites.seaweed("#2aa38a", 1.0, 240), u / "pflanze_tuerkis.png")
    save(sprites.turtle_sheet(), u / "schildkroete.png")            # 2 frames of 160 x 110
    t = RES / "themes" / "tiere" / "skin"
    save(sprites.butterfly_sheet("#ff8fc8", "#ffe27a"), t / "schmetterling_rosa.png")  # 2 frames of 64 x 56
    save(sprites.butterfly_sheet("#6fc8ff", "#ffffff"), t / "schmetterling_blau.png")
    save(sprites.ladybird(), t / "marienkaefer.png")
    save(sprites.firefly(), t / "gluehwuermchen.png")
    r = RES / "themes" / "rechnen" / "skin"
    for name, colour, sign in (("eins", "#ef3f3a", "1"), ("zwei", "#3466ec", "2"), ("drei", "#3cc043", "3"),
                               ("plus", "#ff8c1a", "+"), ("gleich", "#a04fe3", "=")):
        save(sprites.number_balloon(colour, sign), r / f"ballon_{name}.png")        # 56 x 96
    g = RES / "themes" / "deutsch" / "skin"
    for name, colour, letter in (("a", "#ef3f3a", "A"), ("b", "#3466ec", "b"), ("ae", "#3cc043", "Ä"),
                                 ("sz", "#a04fe3", "ß"), ("o", "#ff8c1a", "o")):
        save(sprites.letter_card(colour, letter), g / f"buchstabe_{name}.png")      # 56 x 64


def shared_pictures():
    save(backgrounds.default_bg(), RES / "bg.png")
    for kind in range(1, 8):
        save(blocks.block(kind, "classic", 100), RES / "blocks" / f"Block{kind}.png")
    save(misc.menu_panel(np.random.default_rng(7)), RES / "Menu2.png")
    save(misc.speech_bubble(), RES / "bubble.png")
    save(misc.teacher_sheet(), RES / "frau_idle.png")
    save(misc.speaker(), RES / "speaker.png")
    for name, draw in progress.BADGES.items():
        save(draw(), RES / "progress" / f"{name}.png")
    for size in misc.ICON_SIZES:
        save(misc.icon(size), RES / "icon" / f"blockquiz-{size}.png")
    (RES / "icon" / "blockquiz.svg").write_text(misc.icon_svg(), encoding="utf-8")


# A stack of pieces as it might stand after a while: (column, row from the bottom, type).
SAMPLE_STACK = [
    (0, 0, 1), (0, 1, 1), (0, 2, 1), (0, 3, 1), (1, 0, 6), (2, 0, 6), (3, 0, 6), (1, 1, 6),
    (4, 0, 2), (5, 0, 2), (4, 1, 2), (5, 1, 2), (6, 0, 5), (7, 0, 5), (7, 1, 5), (8, 1, 5),
    (8, 0, 7), (9, 0, 7), (9, 1, 7), (9, 2, 7), (2, 1, 4), (3, 1, 4), (3, 2, 4), (4, 2, 4),
    (6, 1, 3), (6, 2, 3), (5, 2, 3), (6, 3, 3), (1, 2, 1), (2, 2, 1),
]


def preview(name, bg, overlay, tiles, out_dir):
    """The game screen as the game lays it out at 1080 x 1920: quiz area on top, the field at
    (220, 640) with its background and blocks, a falling piece, and the frame around the field,
    24 units out from its corner."""
    screen = Image.new("RGBA", (1080, 1920), (1, 18, 47, 255))
    field = bg.copy()
    for col, row, kind in SAMPLE_STACK:
        field.alpha_composite(tiles[kind - 1], (col * 64, 1280 - 64 * (row + 1)))
    for dx, dy in ((4, 5), (5, 5), (6, 5), (5, 6)):
        field.alpha_composite(tiles[2], (dx * 64, dy * 64))
    screen.alpha_composite(field, (220, 640))
    screen.alpha_composite(overlay, (220 - overlays.BORDER, 640 - overlays.BORDER))
    out_dir.mkdir(parents=True, exist_ok=True)
    screen.save(out_dir / f"{name}.png")


def web_icons():
    for size in (192, 512):
        save(misc.icon(size), WEB_ICONS / f"blockquiz-{size}.png")
    save(misc.maskable_icon(512), WEB_ICONS / "blockquiz-maskable-512.png")


def main(argv):
    preview_dir = None
    if argv[:1] == ["--preview"] and len(argv) == 2:
        preview_dir = pathlib.Path(argv[1])
    elif argv:
        sys.exit(__doc__)
    for name in THEMES:
        bg, overlay, tiles = theme_pictures(name)
        if preview_dir:
            preview(name, bg, overlay, tiles, preview_dir)
        print(f"make_art: {name}", flush=True)
    shared_pictures()
    web_icons()
    skin_pictures()
    print("make_art: shared pictures and skin sprites", flush=True)


if __name__ == "__main__":
    main(sys.argv[1:])
