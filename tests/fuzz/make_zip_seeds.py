#!/usr/bin/env python3
"""Writes the zip fuzz target's first inputs into a folder: small theme archives as ordinary
zip tools make them (stored and deflated, with folders, umlauts, a comment), and raw DEFLATE
streams of each block kind, so the fuzzer starts from well-formed archives and streams.

Usage: make_zip_seeds.py FOLDER"""
import io
import os
import sys
import zipfile
import zlib

QUESTIONS = ('{"questions": [{"id": 1, "difficulty": 1, "question": "Wie heißt das Junge der Kuh?", '
             '"answers": [{"text": "Kalb", "correct": true}, {"text": "Fohlen", "correct": false}, '
             '{"text": "Ferkel", "correct": false}]}]}')


def archive(entries, comment=b""):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w") as z:
        for name, data, method in entries:
            z.writestr(zipfile.ZipInfo(name), data, compress_type=method)
        z.comment = comment
    return out.getvalue()


def raw_deflate(data, level=9, strategy=zlib.Z_DEFAULT_STRATEGY):
    c = zlib.compressobj(level, zlib.DEFLATED, -15, 9, strategy)
    return c.compress(data) + c.flush()


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    text = QUESTIONS.encode()
    seeds = {
        "theme-folder.zip": archive([("tiere/", b"", zipfile.ZIP_STORED),
                                     ("tiere/tiere.json", text, zipfile.ZIP_DEFLATED),
                                     ("tiere/Bär.png", b"\x89PNG\r\n\x1a\n" + bytes(40), zipfile.ZIP_STORED)]),
        "files-at-the-top.zip": archive([("fragen.json", text, zipfile.ZIP_DEFLATED),
                                         ("music.mp3", bytes(100), zipfile.ZIP_DEFLATED)], comment=b"Klasse 3b"),
        "empty.zip": archive([]),
        "dynamic.deflate": raw_deflate(text * 20),
        "fixed.deflate": raw_deflate(text, strategy=zlib.Z_FIXED),
        "stored.deflate": raw_deflate(text, level=0),
    }
    for name, data in seeds.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
