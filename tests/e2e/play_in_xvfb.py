#!/usr/bin/env python3
"""Plays the built program in a virtual display with real pointer events, then starts it again
and checks that the player's files kept what was set.

Landing page -> new game -> answers until the first row is cleared -> menu button -> leave
dialog "Ja" -> landing page -> high scores -> options (a level off, the show-answer option on, the
music slider moved) -> theme selector (a second theme chosen) -> exit; then a restart on the same
files. Every screen is saved as a PNG. The program runs on a copy of the data tree whose two
themes have only correct answers, so the first answer button always scores.

Exits 77 (skipped) when Xvfb, xdotool or Pillow is missing.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from virtual_display import VirtualDisplay, VirtualDisplayError  # noqa: E402

SIZE = (540, 960)
THEMES = ("sterne", "wolken")


def skip(why):
    print(f"SKIPPED: {why}")
    sys.exit(77)


def fail(why):
    print(f"FAILED: {why}")
    sys.exit(1)


def make_tree(data, root):
    """The shipped data with two themes of which every answer is correct."""
    tree = os.path.join(root, "data")
    os.makedirs(os.path.join(tree, "resources", "themes"))
    os.symlink(os.path.join(data, "scenes"), os.path.join(tree, "scenes"))
    for entry in os.listdir(os.path.join(data, "resources")):
        if entry != "themes":
            os.symlink(os.path.join(data, "resources", entry), os.path.join(tree, "resources", entry))
    for theme in THEMES:
        folder = os.path.join(tree, "resources", "themes", theme)
        os.makedirs(folder)
        questions = [{"id": i, "question": f"Frage {i + 1}: Magst du {theme.capitalize()}?",
                      "difficulty": 1 + i % 3,
                      "answers": [{"text": t, "correct": True} for t in ("Ja", "Klar", "Genau")]}
                     for i in range(40)]
        with open(os.path.join(folder, theme + ".json"), "w", encoding="utf-8") as f:
            json.dump({"questions": questions}, f, ensure_ascii=False)
    return tree


class Player:
    def __init__(self, args, display, tree, home, shots):
        from PIL import ImageGrab
        self.grab = ImageGrab.grab
        self.args, self.display, self.tree, self.shots = args, display, tree, shots
        self.env = dict(os.environ, DISPLAY=display.name, HOME=home, XDG_DATA_HOME=os.path.join(home, ".local/share"),
                        XDG_CONFIG_HOME=os.path.join(home, ".config"), SDL_VIDEODRIVER="x11",
                        SDL_AUDIODRIVER="dummy")
        self.env.pop("SDL_RENDER_DRIVER", None)
        # In a sanitizer build: the X11 and D-Bus libraries that SDL loads for a real display
        # keep allocations to the end, which the leak checker would report; every other check
        # stays on, and the unit tests check for leaks.
        if "ASAN_OPTIONS" in self.env:
            self.env["ASAN_OPTIONS"] += ":detect_leaks=0"
        self.program = None
        self.origin = (0, 0)

    def start(self, first=False):
        self.log = open(os.path.join(self.shots, "program.log"), "w" if first else "a")
        # A window as large as the screen: without a window manager it opens at the top left.
        self.program = subprocess.Popen(
            [self.args.program, "--windowed", "--size", f"{SIZE[0]}x{SIZE[1]}", "--data", self.tree], env=self.env,
            stdout=self.log, stderr=subprocess.STDOUT)
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "Blockquiz"],
                               env=self.env, capture_output=True, text=True, timeout=20)
        if found.returncode != 0:
            fail("the program's window did not appear")
        geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", found.stdout.split()[0]],
                                  env=self.env, capture_output=True, text=True, check=True).stdout
        values = dict(line.split("=", 1) for line in geometry.split())
        self.origin = (int(values["X"]), int(values["Y"]))
        if (int(values["WIDTH"]), int(values["HEIGHT"])) != SIZE:
            fail(f"the window is {values['WIDTH']}x{values['HEIGHT']}, not {SIZE[0]}x{SIZE[1]}")
        time.sleep(1.0)

    def click(self, at, wait=0.5):
        x, y = at[0] + self.origin[0], at[1] + self.origin[1]
        subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], env=self.env, check=True)
        time.sleep(wait)

    def shot(self, name):
        image = self.grab(xdisplay=self.display.name)
        image.save(os.path.join(self.shots, name + ".png"))
        return image

    def region(self, box):
        x, y, w, h = box
        x, y = x + self.origin[0], y + self.origin[1]
        return self.grab(xdisplay=self.display.name).crop((x, y, x + w, y + h)).tobytes()

    def finish(self):
        try:
            code = self.program.wait(10)
        except subprocess.TimeoutExpired:
            self.program.kill()
            fail("the program did not end after Beenden")
        self.log.close()
        if code != 0:
            fail(f"the program ended with {code}")


def user_file(home, name):
    path = os.path.join(home, ".local", "share", "blockquiz", name)
    if not os.path.exists(path):
        fail(f"{name} was not written")
    with open(path, encoding="utf-8") as f:
        return f.read()


def settings_value(text, section, key):
    current = None
    for line in text.splitlines():
        line = line.strip()
        if line.startswith("[") and line.endswith("]"):
            current = line[1:-1]
        elif "=" in line and current == section:
            k, v = line.split("=", 1)
            if k.strip() == key:
                return json.loads(v)
    fail(f"no {section}/{key} in a settings file")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--probe", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("--screenshots", required=True)
    args = parser.parse_args()
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            skip(f"{tool} is not installed")
    try:
        import PIL.ImageGrab  # noqa: F401
    except ImportError:
        skip("Pillow is not installed")

    os.makedirs(args.screenshots, exist_ok=True)
    work = tempfile.mkdtemp(prefix="blockquiz-e2e-")
    display = None
    try:
        tree = make_tree(args.data, work)
        home = os.path.join(work, "home")
        os.makedirs(home)
        probe = subprocess.run([args.probe, tree, f"{SIZE[0]}x{SIZE[1]}"], capture_output=True, text=True, timeout=60)
        if probe.returncode != 0:
            fail(f"the probe failed: {probe.stderr}")
        at = json.loads(probe.stdout)
        try:
            display = VirtualDisplay(SIZE)
        except VirtualDisplayError as e:
            fail(str(e))
        p = Player(args, display, tree, home, args.screenshots)

        p.start(first=True)
        p.shot("01_landing")
        p.click(at["landing"]["ButtonNewGame"], 1.2)
        p.shot("02_game")
        score_before = p.region(at["game"]["ScoreLabel"])
        answers = 0
        while p.region(at["game"]["ScoreLabel"]) == score_before:
            if answers == 25:
                fail("25 correct answers cleared no row")
            p.click(at["game"]["ButtonAnswer1"], 1.3)
            answers += 1
        print(f"first points after {answers} answers")
        p.shot("03_points")
        p.click(at["game"]["MenuButton"], 0.8)
        p.shot("04_leave_dialog")
        p.click(at["leave_dialog"]["Ja"], 1.0)
        landing = p.shot("05_landing_again")
        p.click(at["landing"]["ButtonHighscore"], 0.6)
        if p.shot("06_highscores").tobytes() == landing.tobytes():
            fail("the high score window did not open")
        p.click(at["highscores"]["BackButton"], 0.5)
        p.click(at["landing"]["ButtonOptions"], 0.6)
        p.click(at["options"]["ButtonMittel"], 0.3)
        p.click(at["options"]["ButtonShowAnswer"], 0.3)
        p.click(at["options"]["MusicSlider25"], 0.3)
        p.shot("07_options")
        p.click(at["options"]["BackButton"], 0.5)
        p.click(at["landing"]["ButtonTheme"], 0.6)
        # One theme is selected at start; choose the other one as well.
        before = p.shot("08_themes_one")
        others = [name for name in at["themes"]["cards"] if name not in at["themes"]["selected"]]
        if len(others) != 1:
            fail(f"expected one theme left to choose, not {others}")
        p.click(at["themes"]["cards"][others[0]], 0.5)
        if p.shot("08_themes_two").tobytes() == before.tobytes():
            fail("pressing a theme card changed nothing")
        p.click(at["themes"]["BackButton"], 0.5)
        p.click(at["landing"]["ButtonExit"], 0.5)
        p.finish()

        # What the player set is in the files.
        quiz = user_file(home, "quiz_settings.cfg")
        themes = settings_value(quiz, "Settings", "active_themes")
        if sorted(themes) != sorted(THEMES):
            fail(f"active themes {themes}, expected both")
        if 2 in settings_value(quiz, "Settings", "active_difficulties"):
            fail("level 2 is still active")
        if settings_value(quiz, "Settings", "show_correct_answer") is not True:
            fail("the show-answer option was not saved")
        volumes = json.loads(user_file(home, "settings.json"))
        if not 0.1 <= volumes["music_volume"] <= 0.4 or volumes["sfx_volume"] != 0.8:
            fail(f"volumes {volumes}")
        scores = json.loads(user_file(home, "highscores.json"))
        if len(scores) != 20 or any(entry["score"] for entry in scores):
            fail(f"high scores {scores}: a left game must not enter the list")
        theme = settings_value(user_file(home, "settings.cfg"), "settings", "theme")
        if theme.lower() not in THEMES:
            fail(f"saved theme {theme}")

        # A restart reads them back: the same files, rewritten with the same content.
        p.start()
        p.shot("09_restart")
        p.click(at["landing"]["ButtonOptions"], 0.6)
        p.shot("10_options_after_restart")
        p.click(at["options"]["BackButton"], 0.5)
        p.click(at["landing"]["ButtonExit"], 0.5)
        p.finish()
        if user_file(home, "quiz_settings.cfg") != quiz:
            fail("the restart changed the quiz settings")
        if json.loads(user_file(home, "settings.json")) != volumes:
            fail("the restart changed the volumes")
        print("passed: the game was played and its settings survived a restart")
    finally:
        if display:
            display.close()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
