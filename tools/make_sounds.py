#!/usr/bin/env python3
"""Synthesises the game's sounds and the test sounds, and encodes them as MP3 with lame.

    tools/make_sounds.py            writes resources/sound/*.mp3 (the default game sounds)
    tools/make_sounds.py fixtures   writes tests/fixtures/sound/ (short sounds for the tests)

Everything is made here from sine tones: soft bell-like notes with a quick attack and a
gentle decay. Output is mono, 22.05 kHz, 64 kbit/s. Needs python3 and lame (Debian: lame).
"""
import math
import pathlib
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050
ROOT = pathlib.Path(__file__).resolve().parent.parent


def note_hz(name):
    """'A4' -> 440.0; sharps as 'C#5'."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = steps[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    return 440.0 * 2 ** ((semis + 12 * (int(rest) - 4)) / 12)


class Track:
    def __init__(self, seconds):
        self.samples = [0.0] * int(seconds * RATE)

    def tone(self, start, length, hz, volume=0.3, partials=((1, 1.0), (2, 0.25), (3, 0.08)),
             decay=3.0, attack=0.006, glide_to=None):
        """A note: sine partials, a short attack, an exponential decay, a soft end."""
        first = int(start * RATE)
        count = int(length * RATE)
        phase = [0.0] * len(partials)
        fade = min(count, int(0.02 * RATE))
        for i in range(count):
            at = first + i
            if at >= len(self.samples):
                break
            t = i / RATE
            freq = hz if glide_to is None else hz + (glide_to - hz) * (i / count)
            env = min(1.0, t / attack) * math.exp(-decay * t)
            if i > count - fade:
                env *= (count - i) / fade
            value = 0.0
            for k, (mult, amp) in enumerate(partials):
                phase[k] += 2 * math.pi * freq * mult / RATE
                value += amp * math.sin(phase[k])
            self.samples[at] += volume * env * value

    def normalised(self, peak=0.8):
        top = max(1e-9, max(abs(s) for s in self.samples))
        out = [s * peak / top for s in self.samples]
        # Notes still ringing at the end fade out instead of clicking where the sound stops.
        fade = min(len(out), int(0.03 * RATE))
        for i in range(fade):
            out[len(out) - 1 - i] *= i / fade
        return out


def encode(track, path):
    path.parent.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        wav = pathlib.Path(tmp) / "sound.wav"
        with wave.open(str(wav), "wb") as out:
            out.setnchannels(1)
            out.setsampwidth(2)
            out.setframerate(RATE)
            out.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32767))
                                     for s in track.normalised()))
        subprocess.run(["lame", "--silent", "-m", "m", "-b", "64", "--resample", "22.05", str(wav), str(path)],
                       check=True)


# --- the game's sounds

def select_blip():
    t = Track(0.22)
    t.tone(0.00, 0.10, note_hz("E6"), volume=0.5, decay=22)
    t.tone(0.05, 0.17, note_hz("A6"), volume=0.5, decay=20)
    return t


def start_arpeggio():
    t = Track(1.0)
    for i, n in enumerate(["C5", "E5", "G5", "C6"]):
        t.tone(0.09 * i, 0.3 if i < 3 else 0.7, note_hz(n), volume=0.4, decay=7 if i < 3 else 4)
    t.tone(0.27, 0.7, note_hz("E6"), volume=0.15, decay=5)
    return t


def fallen_pop():
    t = Track(0.18)
    t.tone(0.0, 0.16, 330, volume=0.7, partials=((1, 1.0), (2, 0.15)), decay=28, glide_to=150)
    return t


def game_over_tune():
    t = Track(1.9)
    for i, n in enumerate(["G5", "E5", "C5", "D5"]):
        t.tone(0.22 * i, 0.5, note_hz(n), volume=0.4, decay=5)
    t.tone(0.88, 1.0, note_hz("C5"), volume=0.4, decay=2.5)
    t.tone(0.88, 1.0, note_hz("G4"), volume=0.25, decay=2.5)
    t.tone(0.88, 1.0, note_hz("E5"), volume=0.18, decay=2.5)
    return t


def music_loop():
    """A calm music-box tune over a soft bass: 10 bars of 4 beats at 96 bpm, 25 s, looping
    on a bar line."""
    beat = 60 / 96
    bars = 10  # 10 bars of 4 beats: 25 s, and the loop point falls on a bar line
    t = Track(bars * 4 * beat)
    chords = [["C3", "G3"], ["A2", "E3"], ["F2", "C3"], ["G2", "D3"]]
    tunes = [
        ["E5", "G5", "A5", "G5"], ["E5", "D5", "C5", "D5"], ["C5", "E5", "G5", "E5"], ["D5", "E5", "D5", "B4"],
        ["E5", "G5", "C6", "A5"], ["G5", "E5", "D5", "C5"], ["A4", "C5", "D5", "E5"], ["D5", "C5", "B4", "D5"],
        ["E5", "D5", "C5", "E5"], ["D5", "B4", "C5", "G4"],
    ]
    for bar in range(bars):
        start = bar * 4 * beat
        root, fifth = chords[bar % len(chords)]
        t.tone(start, 4 * beat, note_hz(root), volume=0.22, partials=((1, 1.0), (2, 0.3)), decay=0.9)
        t.tone(start + 2 * beat, 2 * beat, note_hz(fifth), volume=0.14, partials=((1, 1.0), (2, 0.2)), decay=1.2)
        for i, n in enumerate(tunes[bar]):
            t.tone(start + i * beat, beat * 1.6, note_hz(n), volume=0.22,
                   partials=((1, 1.0), (2, 0.35), (4, 0.06)), decay=3.2)
            # A quiet echo an octave up on the off-beat makes it sparkle.
            t.tone(start + (i + 0.5) * beat, beat, note_hz(n) * 2, volume=0.05, decay=5)
    return t


# --- test sounds: short, each file different, so a test can tell which one plays

def test_tone(hz, seconds):
    t = Track(seconds)
    t.tone(0.0, seconds, hz, volume=0.5, decay=1.0)
    return t


def make_game():
    out = ROOT / "resources" / "sound"
    encode(select_blip(), out / "select.mp3")
    encode(start_arpeggio(), out / "startgame.mp3")
    encode(fallen_pop(), out / "fallen.mp3")
    encode(game_over_tune(), out / "gameover.mp3")
    encode(music_loop(), out / "music.mp3")


def make_fixtures():
    base = ROOT / "tests" / "fixtures" / "sound" / "resources"
    sounds = {
        "sound/select.mp3": (880, 0.25), "sound/startgame.mp3": (660, 0.25), "sound/fallen.mp3": (220, 0.25),
        "sound/gameover.mp3": (330, 0.25), "sound/music.mp3": (440, 3.0),
        "themes/wald/music.mp3": (523, 3.0), "themes/wald/select.mp3": (988, 0.25),
    }
    for relative, (hz, seconds) in sounds.items():
        encode(test_tone(hz, seconds), base / relative)


if __name__ == "__main__":
    if shutil.which("lame") is None:
        sys.exit("make_sounds: lame is missing (Debian package lame)")
    if sys.argv[1:] == ["fixtures"]:
        make_fixtures()
    else:
        make_game()
