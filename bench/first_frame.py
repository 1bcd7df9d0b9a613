#!/usr/bin/env python3
"""Cold start of the real program to its first frame on the screen, timed from outside.

Starts Xvfb, then starts the program again and again in a real window with a fresh user folder
each time (a child's very first start: no settings, no players, no high scores). The clock runs
from just before the program is started until a row of the window's pixels, read from the X
server every fraction of a millisecond, shows something drawn: neither what the screen showed
before the start nor a window cleared to black. Each run is then ended.

  bench/first_frame.py --program build-release/blockquiz [--runs 10] [--size 1080x1920]
                       [--renderers default,software] [--data DIR]

Prints each renderer's median, fastest and slowest start in milliseconds. Exits 77 when Xvfb
or the X11 library is missing.
"""
import argparse
import ctypes
import ctypes.util
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
from virtual_display import VirtualDisplay, VirtualDisplayError  # noqa: E402

ALL_PLANES = ctypes.c_ulong(0xFFFFFFFF)
Z_PIXMAP = 2
# The first frame must appear within this; a program that shows nothing is a failed run.
PATIENCE_SECONDS = 20.0


class XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage, up to the pixel data and its row length.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_char)), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class ScreenRow:
    """Reads one row of the screen's pixels straight from the X server."""

    def __init__(self, display_name, y, width):
        path = ctypes.util.find_library("X11")
        if not path:
            print("SKIPPED: libX11 is not installed")
            sys.exit(77)
        self.x11 = ctypes.CDLL(path)
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XGetImage.restype = ctypes.POINTER(XImage)
        self.x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                       ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x11.XFree.argtypes = [ctypes.c_void_p]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.display = self.x11.XOpenDisplay(display_name.encode())
        if not self.display:
            sys.exit(f"cannot open the display {display_name}")
        self.root = self.x11.XDefaultRootWindow(self.display)
        self.y, self.width = y, width

    def read(self):
        image = self.x11.XGetImage(self.display, self.root, 0, self.y, self.width, 1, ALL_PLANES, Z_PIXMAP)
        if not image:
            return b""
        row = ctypes.string_at(image.contents.data, image.contents.bytes_per_line)
        self.x11.XFree(image.contents.data)
        self.x11.XFree(image)
        return row

    def close(self):
        self.x11.XCloseDisplay(self.display)


def is_black(row):
    # Pixels are 32 bits with an unused top byte.
    return all(row[i] == 0 and row[i + 1] == 0 and row[i + 2] == 0 for i in range(0, len(row) - 3, 4))


def start_once(args, display, row, renderer, size):
    home = tempfile.mkdtemp(prefix="blockquiz-start-")
    env = dict(os.environ, DISPLAY=display.name, HOME=home, XDG_DATA_HOME=os.path.join(home, "share"),
               XDG_CONFIG_HOME=os.path.join(home, "config"), SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy")
    for name in ("SDL_RENDER_DRIVER", "SDL_FRAMEBUFFER_ACCELERATION", "BLOCKQUIZ_RENDERER"):
        env.pop(name, None)
    if renderer == "software":
        env["SDL_RENDER_DRIVER"] = "software"
    command = [args.program, "--windowed", "--size", f"{size[0]}x{size[1]}"]
    if args.data:
        command += ["--data", args.data]
    before = row.read()
    started = time.monotonic()
    program = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    shown = None
    try:
        while time.monotonic() - started < PATIENCE_SECONDS and program.poll() is None:
            now = row.read()
            if now != before and not is_black(now):
                shown = time.monotonic() - started
                break
    finally:
        program.terminate()
        try:
            program.wait(10)
        except subprocess.TimeoutExpired:
            program.kill()
            program.wait()
        shutil.rmtree(home, ignore_errors=True)
    # The next start must find the screen as it was before this one.
    deadline = time.monotonic() + 5.0
    while row.read() != before and time.monotonic() < deadline:
        time.sleep(0.01)
    if shown is None:
        sys.exit(f"no frame appeared within {PATIENCE_SECONDS:.0f} s ({renderer})")
    return 1000.0 * shown


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--data")
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--size", default="1080x1920")
    parser.add_argument("--renderers", default="default,software")
    args = parser.parse_args()
    if not shutil.which("Xvfb"):
        print("SKIPPED: Xvfb is not installed")
        sys.exit(77)
    size = tuple(int(v) for v in args.size.split("x"))
    try:
        display = VirtualDisplay(size)
    except VirtualDisplayError as e:
        sys.exit(str(e))
    # A row in the upper part of the window, where every screen draws something.
    row = ScreenRow(display.name, size[1] // 10, size[0])
    results = []
    try:
        renderers = args.renderers.split(",")
        # One start of each that is not counted: the program's files come into the file cache.
        for renderer in renderers:
            start_once(args, display, row, renderer, size)
        times = {renderer: [] for renderer in renderers}
        # Renderers take turns, so a change in the machine's load touches them alike.
        for _ in range(args.runs):
            for renderer in renderers:
                times[renderer].append(start_once(args, display, row, renderer, size))
        for renderer in renderers:
            t = times[renderer]
            results.append((renderer, statistics.median(t), min(t), max(t)))
            print(f"{renderer:8} first frame after {statistics.median(t):6.1f} ms median "
                  f"({min(t):.1f}-{max(t):.1f} ms over {len(t)} starts)", flush=True)
    finally:
        row.close()
        display.close()
    print("\n| renderer | first frame, median (ms) | fastest (ms) | slowest (ms) |")
    print("|---|---|---|---|")
    for renderer, median, fastest, slowest in results:
        print(f"| {renderer} | {median:.0f} | {fastest:.0f} | {slowest:.0f} |")


if __name__ == "__main__":
    main()
