#!/usr/bin/python3
"""Cuts the display font down for the browser build.

Keeps the Latin letters, digits and punctuation a player may type or a theme may use
(Basic Latin, Latin-1, Latin Extended-A, the common typographic marks) plus every character
found in the given text files (themes, scene descriptions, the game's sources), so every text
the game ships still draws. Characters the font itself lacks are listed as warnings: they
show as the font's empty box on the desktop as well.

    subset_font.py --font Andika-Regular.ttf --output out.ttf --texts resources scenes src
"""

import argparse
import io
import logging
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# Always kept: what a player may type as a name and what theme authors commonly write.
BASE_RANGES = [
    (0x0020, 0x007E),  # Basic Latin
    (0x00A0, 0x017F),  # Latin-1 Supplement, Latin Extended-A
    (0x0218, 0x021B),  # Romanian comma-below letters
    (0x2010, 0x2027),  # dashes, quotation marks, bullets, ellipsis
    (0x2030, 0x203A),  # per mille, primes, single guillemets
    (0x20AC, 0x20AC),  # euro sign
    (0x2122, 0x2122),  # trade mark
    (0x2190, 0x2193),  # arrows
    (0x2212, 0x2212),  # minus sign
    (0x2260, 0x2265),  # not equal, less or greater or equal
    (0xFFFD, 0xFFFD),  # replacement character, drawn for invalid UTF-8
]

TEXT_SUFFIXES = {".json", ".scene", ".cpp", ".h", ".md", ".txt"}


def used_characters(roots):
    """Every character of the text files below `roots`, with one file that holds it."""
    found = {}
    for root in roots:
        root = pathlib.Path(root)
        files = [root] if root.is_file() else sorted(p for p in root.rglob("*") if p.is_file())
        for path in files:
            if path.suffix not in TEXT_SUFFIXES:
                continue
            text = path.read_bytes().decode("utf-8", errors="replace")
            for ch in text:
                if ord(ch) >= 0x20 and ch not in found:
                    found[ch] = path
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--font", required=True)
    parser.add_argument("--output", required=True)
    parser.add_argument("--texts", nargs="+", default=[])
    args = parser.parse_args()

    # fontTools names each table it drops; the font's private tables are of no use here.
    logging.getLogger("fontTools.subset").setLevel(logging.ERROR)
    font = TTFont(args.font)
    available = set(font.getBestCmap())
    wanted = {cp for low, high in BASE_RANGES for cp in range(low, high + 1)}
    used = used_characters(args.texts)
    for ch, path in sorted(used.items()):
        if ord(ch) not in available and not ch.isspace():
            print(f"{path}: warning: the font has no glyph for U+{ord(ch):04X} {ch!r}", file=sys.stderr)
    wanted |= {ord(ch) for ch in used}
    wanted &= available

    options = subset.Options()
    # SDL_ttf draws without a shaping engine, so the layout tables are never read; the
    # hinting stays, so text looks as it does on the desktop.
    options.layout_features = []
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.recalc_bounds = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(wanted))
    subsetter.subset(font)

    # Every character a shipped text uses must come out in the cut-down font.
    kept = set(font.getBestCmap())
    lost = sorted(ch for ch in used if ord(ch) in available and ord(ch) not in kept)
    if lost:
        for ch in lost:
            print(f"{used[ch]}: error: U+{ord(ch):04X} {ch!r} was cut from the font", file=sys.stderr)
        return 1

    out = pathlib.Path(args.output)
    out.parent.mkdir(parents=True, exist_ok=True)
    buffer = io.BytesIO()
    font.save(buffer)
    out.write_bytes(buffer.getvalue())
    print(f"subset_font: {len(kept)} characters, {out.stat().st_size // 1024} KB", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
