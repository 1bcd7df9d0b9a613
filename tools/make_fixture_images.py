#!/usr/bin/env python3
"""Writes the small PNG pictures that the tests load (theme overlays, backgrounds, blocks).

Each picture has a known size and known pixels, so a decoder test can check them exactly.
Run from anywhere; it writes below tests/fixtures/ of this repository.
"""
import pathlib
import struct
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
THEMES = ROOT / "tests" / "fixtures" / "themes" / "resources" / "themes"


def png(width, height, pixel):
    """An RGBA PNG whose pixel (x, y) is pixel(x, y) = (r, g, b, a)."""
    rows = b""
    for y in range(height):
        rows += b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9))
            + chunk(b"IEND", b""))


def write(relative, data):
    path = THEMES / relative
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)


# Top row opaque red, bottom row half-transparent blue: checks channel order and alpha.
write("maerchen/overlay.png", png(4, 2, lambda x, y: (255, 0, 0, 255) if y == 0 else (0, 0, 255, 128)))
write("maerchen/bg.png", png(2, 2, lambda x, y: (1, 18, 47, 255)))
for n in range(1, 8):
    write(f"maerchen/Block{n}.png", png(n, 1, lambda x, y: (30 * n, 200, 30, 255)))
write("blocks_third/Block3.png", png(3, 3, lambda x, y: (0, 200, 0, 255)))
write("no_overlay/bg.png", png(5, 1, lambda x, y: (9, 9, 9, 255)))


def blank_png(width, height):
    """A fully transparent RGBA PNG, built row by row so that large ones stay cheap to write."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    packer = zlib.compressobj(9)
    row = b"\x00" * (1 + 4 * width)
    data = b"".join(packer.compress(row) for _ in range(height)) + packer.flush()
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", data) + chunk(b"IEND", b"")


# Small files that claim large pictures: the decoder must judge them by their headers.
IMAGES = ROOT / "tests" / "fixtures" / "images"
IMAGES.mkdir(parents=True, exist_ok=True)
(IMAGES / "too_wide.png").write_bytes(blank_png(8193, 1))
(IMAGES / "too_many_pixels.png").write_bytes(blank_png(4097, 4097))
(IMAGES / "widest.png").write_bytes(blank_png(8192, 2))
