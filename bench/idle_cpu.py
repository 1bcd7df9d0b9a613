#!/usr/bin/env python3
"""Idle cost of the real program in a virtual display: CPU share of one core and resident memory
while nothing happens on the screen.

Starts Xvfb, opens the program in a real window, waits for it to settle, then reads the
process's CPU time and resident memory from /proc over the measuring span. Each case runs the
landing page and a game waiting for the first answer, with the default renderer and with SDL's
software renderer (SDL_RENDER_DRIVER=software).

  bench/idle_cpu.py --program build-release/blockquiz [--seconds 15] [--size 1080x1920]
                    [--cases landing,game] [--renderers default,software]
                    [--click 540,873]

The game case starts with `--screen game`; a program without that option (an older build) is
driven by clicking "Neues Spiel" at --click (window pixels; 540,873 at 1080x1920). Prints one line per case and
a Markdown table at the end. Exits 77 when Xvfb is missing.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
from virtual_display import VirtualDisplay, VirtualDisplayError  # noqa: E402

TICKS = os.sysconf("SC_CLK_TCK")
PAGE_KB = os.sysconf("SC_PAGE_SIZE") // 1024


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # utime and stime are fields 14 and 15 of the line; fields[0] here is field 3.
    return (int(fields[11]) + int(fields[12])) / TICKS


def memory_mb(pid):
    values = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            key, _, rest = line.partition(":")
            if key in ("VmRSS", "VmHWM"):
                values[key] = int(rest.split()[0]) / 1024
    return values.get("VmRSS", 0.0), values.get("VmHWM", 0.0)


def supports_screen_option(program):
    # Older builds refuse --screen without --screenshot.
    return subprocess.run([program, "--screen", "game", "--version"], capture_output=True).returncode == 0


def measure(args, display, size, case, renderer, home):
    env = dict(os.environ, DISPLAY=display.name, HOME=home, XDG_DATA_HOME=os.path.join(home, "share"),
               XDG_CONFIG_HOME=os.path.join(home, "config"), SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy")
    env.pop("SDL_RENDER_DRIVER", None)
    env.pop("SDL_FRAMEBUFFER_ACCELERATION", None)
    env.pop("BLOCKQUIZ_RENDERER", None)
    if renderer == "software":
        env["SDL_RENDER_DRIVER"] = "software"
    command = [args.program, "--windowed", "--size", f"{size[0]}x{size[1]}"]
    if args.data:
        command += ["--data", args.data]
    click = None
    if case == "game":
        if supports_screen_option(args.program):
            command += ["--screen", "game"]
        else:
            if not args.click:
                sys.exit("this program has no --screen option: give --click X,Y")
            click = args.click.split(",")
    started = time.monotonic()
    program = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        if shutil.which("xdotool"):
            subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "Blockquiz"], env=env,
                           capture_output=True, timeout=30)
        shown = time.monotonic() - started
        if click:
            time.sleep(1.0)
            subprocess.run(["xdotool", "mousemove", str(click[0]), str(click[1]), "click", "1"], env=env, check=True)
        # Fades, the first question and the start-up work are over by then.
        time.sleep(args.settle)
        cpu_before = cpu_seconds(program.pid)
        wall_before = time.monotonic()
        time.sleep(args.seconds)
        cpu_after = cpu_seconds(program.pid)
        wall_after = time.monotonic()
        rss, peak = memory_mb(program.pid)
        if program.poll() is not None:
            sys.exit(f"the program ended early ({program.returncode})")
    finally:
        program.terminate()
        try:
            program.wait(10)
        except subprocess.TimeoutExpired:
            program.kill()
    share = 100.0 * (cpu_after - cpu_before) / (wall_after - wall_before)
    return {"case": case, "renderer": renderer, "cpu": share, "rss": rss, "peak": peak, "shown": shown}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--data")
    parser.add_argument("--click")
    parser.add_argument("--seconds", type=float, default=15.0)
    parser.add_argument("--settle", type=float, default=4.0)
    parser.add_argument("--size", default="1080x1920")
    parser.add_argument("--cases", default="landing,game")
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
    home = tempfile.mkdtemp(prefix="blockquiz-idle-")
    results = []
    try:
        for case in args.cases.split(","):
            for renderer in args.renderers.split(","):
                r = measure(args, display, size, case, renderer, home)
                print(f"{case:8} {renderer:8} cpu {r['cpu']:6.1f} %  rss {r['rss']:6.1f} MB  "
                      f"peak {r['peak']:6.1f} MB  window after {r['shown']:.2f} s", flush=True)
                results.append(r)
    finally:
        display.close()
        shutil.rmtree(home, ignore_errors=True)
    print("\n| screen | renderer | CPU (% of a core) | resident (MB) | peak (MB) |")
    print("|---|---|---|---|---|")
    for r in results:
        print(f"| {r['case']} | {r['renderer']} | {r['cpu']:.1f} | {r['rss']:.0f} | {r['peak']:.0f} |")


if __name__ == "__main__":
    main()
