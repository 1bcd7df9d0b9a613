#!/usr/bin/python3
"""Draws every picture of the resource tree.

    tools/make_art.py                 writes the pictures into resources/
    tools/make_art.py --preview DIR   also writes a game-screen mock-up per theme into DIR
                                      (background, blocks and frame as the game layers them)

What it writes (sizes in pixels):
    resources/themes/<theme>/bg.png         640 x 1280   playfield background
    resources/themes/<theme>/overlay.png   1080 x 1920   frame over the game screen
    resources/themes/<theme>/Block1..7.png   64 x 64     block textures, piece types 1 I .. 7 L
    resources/bg.png, resources/blocks/Block1..7.png     the same for a theme without its own
    resources/Menu2.png                     900 x 520    dialog background
    resources/bubble.png                    720 x 420    speech bubble
    resources/frau_idle.png                1024 x 400    the teacher, 4 frames of 256 x 400 in a row
    resources/icon/blockquiz-<n>.png        n x n        app icon, n = 16 .. 512; blockquiz.svg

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
from kit import save  # noqa: E402
from PIL import Image  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parent.parent
RES = ROOT / "resources"

# Each theme's surface for its blocks and the seed of its scattered details.
THEMES = {
    "allgemein": ("classic", 101),
    "englisch": ("chalk", 102),
    "gaming": ("pixel", 103),
    "maerchen": ("gem", 104),
    "tiere": ("wood", 105),
    "unterwasser": ("bubble", 106),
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


def shared_pictures():
    save(backgrounds.default_bg(), RES / "bg.png")
    for kind in range(1, 8):
        save(blocks.block(kind, "classic", 100), RES / "blocks" / f"Block{kind}.png")
    save(misc.menu_panel(np.random.default_rng(7)), RES / "Menu2.png")
    save(misc.speech_bubble(), RES / "bubble.png")
    save(misc.teacher_sheet(), RES / "frau_idle.png")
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
    (220, 640) with its background and blocks, a falling piece, and the frame over it all."""
    screen = Image.new("RGBA", (1080, 1920), (1, 18, 47, 255))
    field = bg.copy()
    for col, row, kind in SAMPLE_STACK:
        field.alpha_composite(tiles[kind - 1], (col * 64, 1280 - 64 * (row + 1)))
    for dx, dy in ((4, 5), (5, 5), (6, 5), (5, 6)):
        field.alpha_composite(tiles[2], (dx * 64, dy * 64))
    screen.alpha_composite(field, (220, 640))
    screen.alpha_composite(overlay)
    out_dir.mkdir(parents=True, exist_ok=True)
    screen.save(out_dir / f"{name}.png")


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
    print("make_art: shared pictures", flush=True)


if __name__ == "__main__":
    main(sys.argv[1:])
