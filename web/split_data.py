#!/usr/bin/env python3
"""Splits the game's data tree for the browser into the part the first frame needs and
packages that come later, so a first visit downloads little before the game shows:

- the first part: everything but what follows, with the index of the packages
  (packages.json, read by the game);
- one package per theme other than the first theme: its pictures, skin and effects (its
  question file stays in the first part, so every theme can be listed and chosen);
- one package per theme's music, fetched when a game of that theme plays;
- "music": the music of the first theme and the common music, fetched after the first frame;
- "effects": the common effects of a game (its start, right, wrong, landed, game over),
  fetched after the first frame too; the click of the buttons stays in the first part.

Each package is one file of the site holding its files' bytes one after the other; the index
gives each file's place, and the package's size and SHA-256 for the browser to check.
Left out altogether: the window icons (the page has its own) and the notes for authors (*.md).

    split_data.py --data DIR --first-theme allgemein --first-part OUT --site SITE
"""
import argparse
import base64
import hashlib
import json
import pathlib
import shutil
import sys

MUSIC = "music.mp3"
SOUNDS = ("resources", "sound")
# The effect the first moments play: a button's click.
FIRST_EFFECTS = {"select.mp3"}
THEMES = ("resources", "themes")
LEFT_OUT = (("resources", "icon"),)
PACKAGE_FOLDER = "packages"


def package_of(parts, first_theme):
    """(name, what it is for, fetched after the start) of a data file's package, or None for the
    first part; `parts` is the file's path as a tuple of names."""
    in_theme = len(parts) >= 4 and parts[:2] == THEMES
    theme = parts[2] if in_theme else None
    if parts[-1] == MUSIC:
        if theme is None or theme == first_theme:
            return ("music", "/".join(parts), True)
        return (f"music-{theme}", "/".join(parts), False)
    if len(parts) == 3 and parts[:2] == SOUNDS and parts[-1] not in FIRST_EFFECTS:
        return ("effects", "/".join(SOUNDS) + "/", True)
    if in_theme and theme != first_theme:
        # The question file directly in the theme's folder stays in the first part.
        if len(parts) == 4 and parts[-1].endswith(".json"):
            return None
        return (f"theme-{theme}", "/".join(THEMES + (theme,)) + "/", False)
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--data", required=True, type=pathlib.Path, help="the data tree (resources/, scenes/)")
    parser.add_argument("--first-theme", required=True, help="the folder of the theme the game starts with")
    parser.add_argument("--first-part", required=True, type=pathlib.Path, help="where the first part is laid out")
    parser.add_argument("--site", required=True, type=pathlib.Path, help="the site folder; packages go below it")
    args = parser.parse_args()

    data = args.data.resolve()
    if not (data / "resources").is_dir() or not (data / "scenes").is_dir():
        sys.exit(f"split_data: {data} holds no resources/ and scenes/")
    if not (data / "resources" / "themes" / args.first_theme).is_dir():
        sys.exit(f"split_data: no theme folder {args.first_theme}")

    first = args.first_part
    if first.exists():
        shutil.rmtree(first)
    first.mkdir(parents=True)
    packages = {}
    for path in sorted(p for p in data.rglob("*") if p.is_file()):
        parts = path.relative_to(data).parts
        if parts[0] not in ("resources", "scenes") or any(part.startswith(".") for part in parts):
            continue
        if any(parts[: len(prefix)] == prefix for prefix in LEFT_OUT) or path.suffix == ".md":
            continue
        where = package_of(parts, args.first_theme)
        if where is None:
            target = first.joinpath(*parts)
            target.parent.mkdir(parents=True, exist_ok=True)
            shutil.copyfile(path, target)
            continue
        name, for_path, after_start = where
        package = packages.setdefault(name, {"for": for_path, "after_start": after_start, "files": []})
        package["files"].append(("/".join(parts), path.read_bytes()))

    out = args.site / PACKAGE_FOLDER
    if out.exists():
        shutil.rmtree(out)
    out.mkdir(parents=True)
    index = []
    for name, package in sorted(packages.items()):
        blob = bytearray()
        files = []
        for relative, content in package["files"]:
            files.append({"path": relative, "offset": len(blob), "bytes": len(content)})
            blob += content
        (out / f"{name}.data").write_bytes(blob)
        digest = base64.b64encode(hashlib.sha256(blob).digest()).decode("ascii")
        index.append({"name": name, "file": f"{PACKAGE_FOLDER}/{name}.data", "bytes": len(blob),
                      "integrity": f"sha256-{digest}", "for": package["for"],
                      "after_start": package["after_start"], "files": files})
    (first / "packages.json").write_text(json.dumps({"packages": index}, indent=1) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
