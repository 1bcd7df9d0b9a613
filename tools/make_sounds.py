#!/usr/bin/python3
"""Synthesises the game's music and effects and encodes them as MP3 with lame.

    tools/make_sounds.py            writes resources/sound/*.mp3 and the themes' own sounds
    tools/make_sounds.py fixtures   writes tests/fixtures/sound/ (short tones for the tests)
    tools/make_sounds.py report     prints peak and loudness of every shipped sound

Everything is made here from sine partials, band-limited pulse waves and seeded noise.
Music is written into a circular buffer: a note that rings past the end of the loop goes on at
its start, so the loop is seamless in the samples themselves. It is encoded at 44.1 kHz, the
mixer's own rate, so no resampling shortens it, and lame's gapless header lets the decoder cut
the encoder's delay and padding exactly; `report` decodes each file again and measures the
step across the seam.

Loudness: effects are scaled to the same short-term loudness (the loudest 200 ms window),
music a few decibels under them, every peak kept below -1 dBFS. Needs Debian's python3-numpy,
lame, and mpg123 for `report`.
"""
import math
import pathlib
import shutil
import subprocess
import sys
import tempfile
import wave

import numpy as np

RATE = 44100
ROOT = pathlib.Path(__file__).resolve().parent.parent

EFFECT_LOUDNESS_DB = -14.0   # loudest 200 ms window of every effect
MUSIC_LOUDNESS_DB = -19.0    # RMS of the whole music loop
PEAK_LIMIT = 0.84            # about -1.5 dBFS before encoding; the decoded peak stays under -1 dBFS


def hz(name):
    """'A4' -> 440.0; sharps as 'C#5', flats as 'Bb4'."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = steps[name[0]]
    rest = name[1:]
    if rest[:1] == "#":
        semis, rest = semis + 1, rest[1:]
    elif rest[:1] == "b":
        semis, rest = semis - 1, rest[1:]
    return 440.0 * 2 ** ((semis + 12 * (int(rest) - 4)) / 12)


def db(x):
    return 20 * math.log10(max(x, 1e-9))


# --- instruments: each returns a mono signal for one note

def envelope(n, attack, decay, release=0.02):
    t = np.arange(n) / RATE
    env = np.minimum(1.0, t / max(attack, 1e-4)) * np.exp(-decay * t)
    r = min(n, int(release * RATE))
    if r > 0:
        env[n - r:] *= np.linspace(1, 0, r)
    return env


def partials(freq, seconds, parts, attack=0.004, decay=3.0, vibrato=0.0, glide_to=None, release=0.03):
    """Sine partials [(multiple, amplitude, extra decay)], optionally gliding or with vibrato."""
    n = int(seconds * RATE)
    t = np.arange(n) / RATE
    if glide_to is not None:
        f = freq * (glide_to / freq) ** (t / seconds)
    else:
        f = np.full(n, freq)
    if vibrato:
        f = f * (1 + vibrato * np.sin(2 * math.pi * 5.5 * t))
    phase = 2 * math.pi * np.cumsum(f) / RATE
    out = np.zeros(n)
    for mult, amp, extra in parts:
        if freq * mult < RATE * 0.45:
            out += amp * np.sin(phase * mult) * np.exp(-extra * t)
    return out * envelope(n, attack, decay, release)


def marimba(freq, seconds):
    return partials(freq, seconds, [(1, 1.0, 0), (4, 0.25, 12), (10, 0.06, 30)], attack=0.002, decay=4.5)


def bell(freq, seconds):
    return partials(freq, seconds, [(1, 1.0, 0), (2, 0.35, 2), (3, 0.12, 4), (4.2, 0.08, 8)], attack=0.003, decay=3.0)


def music_box(freq, seconds):
    return partials(freq, seconds, [(1, 1.0, 0), (3, 0.3, 5), (5.4, 0.12, 9), (8.9, 0.05, 14)], attack=0.001,
                    decay=3.2)


def pluck(freq, seconds):
    return partials(freq, seconds, [(1, 1.0, 0), (2, 0.5, 6), (3, 0.3, 10), (4, 0.15, 14), (5, 0.1, 18)],
                    attack=0.002, decay=7.0)


def keys(freq, seconds):
    """A soft electric-piano tone with a slow tremolo."""
    sig = partials(freq, seconds, [(1, 1.0, 0), (2, 0.2, 3), (3, 0.05, 6)], attack=0.005, decay=1.6)
    t = np.arange(len(sig)) / RATE
    return sig * (1 - 0.25 * (0.5 + 0.5 * np.sin(2 * math.pi * 4.0 * t)))


def bass(freq, seconds):
    return partials(freq, seconds, [(1, 1.0, 0), (2, 0.35, 4), (3, 0.1, 8)], attack=0.008, decay=2.2, release=0.05)


def pad(freq, seconds):
    """A warm chord pad: detuned saw-like partials, slow attack and release."""
    n = int(seconds * RATE)
    t = np.arange(n) / RATE
    out = np.zeros(n)
    for detune in (-0.004, 0.0, 0.004):
        for k in range(1, 7):
            out += np.sin(2 * math.pi * freq * (1 + detune) * k * t + k) / (k * 1.6)
    att, rel = min(0.35, seconds / 3), min(0.45, seconds / 3)
    env = np.minimum(1, t / att) * np.minimum(1, (seconds - t) / rel)
    return out * env / 6


def pulse(freq, seconds, duty=0.25, decay=2.0, harmonics=40):
    """A band-limited pulse wave, the chip sound."""
    n = int(seconds * RATE)
    t = np.arange(n) / RATE
    out = np.zeros(n)
    for k in range(1, harmonics + 1):
        if freq * k > RATE * 0.45:
            break
        out += (2 / (k * math.pi)) * math.sin(math.pi * k * duty) * np.cos(2 * math.pi * freq * k * t)
    return out * envelope(n, 0.002, decay, 0.01)


def triangle(freq, seconds, decay=1.5):
    n = int(seconds * RATE)
    t = np.arange(n) / RATE
    out = np.zeros(n)
    for k in range(1, 30, 2):
        if freq * k > RATE * 0.45:
            break
        out += ((-1) ** ((k - 1) // 2)) * np.sin(2 * math.pi * freq * k * t) / (k * k)
    return out * envelope(n, 0.003, decay, 0.02)


class Noise:
    def __init__(self, seed):
        self.rng = np.random.default_rng(seed)

    def white(self, n):
        return self.rng.random(n) * 2 - 1


def kick(seconds=0.28):
    return partials(110, seconds, [(1, 1.0, 0)], attack=0.001, decay=12, glide_to=42)


def hat(noise, seconds=0.05, bright=True):
    n = int(seconds * RATE)
    w = noise.white(n)
    w = np.diff(w, prepend=0) if bright else w
    return w * envelope(n, 0.0005, 70, 0.005) * 0.5


def snare(noise, seconds=0.16):
    n = int(seconds * RATE)
    body = partials(190, seconds, [(1, 1.0, 0)], attack=0.001, decay=25)
    w = lowpass(noise.white(n), 5000)
    return 0.5 * body + 0.6 * w * envelope(n, 0.001, 22, 0.01)


def lowpass(sig, cutoff, taps=101):
    """A windowed-sinc FIR low-pass filter."""
    fc = cutoff / RATE
    m = np.arange(taps) - (taps - 1) / 2
    kernel = np.sinc(2 * fc * m) * np.hamming(taps)
    kernel /= kernel.sum()
    return np.convolve(sig, kernel, mode="same")


# --- arranging

class Loop:
    """A stereo buffer. Circular for music: what runs past the end continues at the start."""

    def __init__(self, seconds, circular=True):
        self.n = int(round(seconds * RATE))
        self.buf = np.zeros((2, self.n))
        self.circular = circular

    def add(self, at, sig, gain=1.0, pan=0.0):
        start = int(round(at * RATE))
        left = gain * math.cos((pan + 1) * math.pi / 4) * math.sqrt(2)
        right = gain * math.sin((pan + 1) * math.pi / 4) * math.sqrt(2)
        for ch, g in ((0, left), (1, right)):
            if self.circular:
                pos = start % self.n
                rest = sig
                while len(rest):
                    take = min(len(rest), self.n - pos)
                    self.buf[ch, pos:pos + take] += g * rest[:take]
                    rest = rest[take:]
                    pos = 0
            else:
                end = min(self.n, start + len(sig))
                if end > start:
                    self.buf[ch, start:end] += g * sig[:end - start]

    def echo(self, delay, feedback, mix, pan_swap=True):
        """A ping-pong echo; on a circular buffer it wraps around like everything else."""
        d = int(delay * RATE)
        wet = np.zeros_like(self.buf)
        src = self.buf.copy()
        g = mix
        for i in range(1, 6):
            shifted = np.roll(src, d * i, axis=1) if self.circular else np.pad(src, ((0, 0), (d * i, 0)))[:, :self.n]
            if pan_swap and i % 2:
                shifted = shifted[::-1]
            wet += g * shifted
            g *= feedback
        self.buf += wet


def seq(text, bpm):
    """'E5/0.5 G5/0.5 r/1 ...' -> [(beat, beats, note)] with the beats counted on."""
    out = []
    beat = 0.0
    for token in text.split():
        note, length = token.split("/")
        length = float(length)
        if note != "r":
            out.append((beat, length, note))
        beat += length
    return out, beat


CHORDS = {
    "C": ["C", "E", "G"], "Dm": ["D", "F", "A"], "Em": ["E", "G", "B"], "F": ["F", "A", "C"],
    "G": ["G", "B", "D"], "Am": ["A", "C", "E"], "Bb": ["Bb", "D", "F"], "D": ["D", "F#", "A"],
    "Bm": ["B", "D", "F#"], "A": ["A", "C#", "E"], "F#m": ["F#", "A", "C#"], "Gm": ["G", "Bb", "D"],
    "E": ["E", "G#", "B"], "C7": ["C", "E", "Bb"], "Eb": ["Eb", "G", "Bb"], "Ab": ["Ab", "C", "Eb"],
    "Cm": ["C", "Eb", "G"],
}


def chord_notes(name, octave):
    """The triad of a chord from `octave` upward."""
    notes = []
    base = hz(CHORDS[name][0] + str(octave))
    for n in CHORDS[name]:
        f = hz(n + str(octave))
        while f < base - 1e-6:
            f *= 2
        notes.append(f)
    return notes


def root(name, octave):
    return hz(CHORDS[name][0] + str(octave))


# --- the music

def music_default():
    """A bouncy C major tune at 120 bpm: marimba melody, off-beat plucked chords, a walking bass
    and soft drums. 16 bars, 32 s."""
    bpm = 120
    b = 60 / bpm
    chords = ["C", "Am", "F", "G", "C", "Em", "F", "G", "F", "G", "Em", "Am", "F", "G", "C", "G"]
    melody, beats = seq(
        "E5/.5 G5/.5 C6/1 B5/.5 A5/.5 G5/1 "
        "A5/.5 G5/.5 E5/1 C5/.5 D5/.5 E5/1 "
        "F5/.5 A5/.5 C6/1 A5/.5 G5/.5 F5/1 "
        "D5/.5 E5/.5 F5/.5 G5/.5 B4/1 r/1 "
        "E5/.5 G5/.5 C6/1 B5/.5 A5/.5 G5/1 "
        "G5/.5 B5/.5 E6/1 D6/.5 B5/.5 G5/1 "
        "A5/.5 G5/.5 F5/.5 A5/.5 C6/1 A5/1 "
        "B4/.5 C5/.5 D5/.5 F5/.5 E5/.5 D5/.5 C5/.5 D5/.5 "
        "C6/1.5 A5/.5 F5/1 A5/1 "
        "B5/1.5 G5/.5 D5/1 G5/1 "
        "G5/.5 A5/.5 B5/.5 G5/.5 E5/1 G5/1 "
        "A5/1 C6/1 E6/1 r/1 "
        "A5/.5 G5/.5 F5/.5 E5/.5 F5/1 A5/1 "
        "G5/.5 F5/.5 E5/.5 D5/.5 E5/1 D5/1 "
        "C5/.5 E5/.5 G5/.5 C6/.5 E6/1 C6/1 "
        "D6/.5 B5/.5 G5/.5 B5/.5 D5/1 G4/1", bpm)
    assert beats == 64
    loop = Loop(beats * b)
    for beat, length, note in melody:
        loop.add(beat * b, marimba(hz(note), max(0.5, length * b * 1.8)), 0.42, pan=-0.15)
        loop.add((beat + 0.75) * b, marimba(hz(note) * 2, 0.4), 0.05, pan=0.5)
    noise = Noise(11)
    for bar, ch in enumerate(chords):
        t0 = bar * 4 * b
        r = root(ch, 2)
        fifth = chord_notes(ch, 2)[2]
        for beat, f, length in ((0, r, 0.9), (1.5, fifth, 0.45), (2, r, 0.9), (3, r * 2, 0.45), (3.5, fifth, 0.45)):
            loop.add(t0 + beat * b, bass(f, length * b), 0.5)
        for off in (0.5, 1.5, 2.5, 3.5):
            for i, f in enumerate(chord_notes(ch, 4)):
                loop.add(t0 + off * b + i * 0.006, pluck(f, 0.3), 0.13, pan=0.35)
        for beat in (0, 2):
            loop.add(t0 + beat * b, kick(), 0.45)
        for beat in (1, 3):
            loop.add(t0 + beat * b, snare(noise), 0.16, pan=0.1)
        for eighth in range(8):
            loop.add(t0 + eighth * 0.5 * b, hat(noise), 0.18 if eighth % 2 else 0.1, pan=-0.3)
    loop.echo(0.75 * b, 0.35, 0.12)
    return loop


def tune(rng, a_chords, b_chords, tonic, beats_per_bar, scale, rhythm_bank):
    """Chords and a melody in the form A A' B A'': A' and A'' repeat A and close on the tonic.
    Strong beats take chord tones, the others step through the scale, and each phrase ends on a
    note of its last chord, which is the first pattern of the bank."""

    def phrase(bars, start_bar, end_on_root):
        notes = []
        idx = len(scale) // 2
        for k, ch in enumerate(bars):
            last_bar = k == len(bars) - 1
            pattern = rhythm_bank[0] if last_bar else rhythm_bank[rng.integers(0, len(rhythm_bank))]
            beat = 0.0
            tones = CHORDS[ch]
            for j, length in enumerate(pattern):
                last_note = last_bar and j == len(pattern) - 1
                if beat == 0 or (beats_per_bar == 4 and beat == 2) or last_note:
                    cands = [i for i, n in enumerate(scale) if n[:-1] in tones]
                    if last_note and end_on_root:
                        cands = [i for i in cands if scale[i][:-1] == tones[0]] or cands
                    idx = min(cands, key=lambda i: abs(i - idx) + rng.random() * 1.5)
                else:
                    idx = int(np.clip(idx + rng.choice([-2, -1, -1, 1, 1, 2]), 0, len(scale) - 1))
                notes.append(((start_bar + k) * beats_per_bar + beat, length, scale[idx]))
                beat += length
        return notes

    def moved(notes, bars):
        return [(t + bars * beats_per_bar, length, n) for t, length, n in notes]

    q = len(a_chords)
    chords = a_chords + a_chords[:-1] + [tonic] + b_chords + a_chords[:-1] + [tonic]
    a = phrase(a_chords, 0, False)
    body = [n for n in a if n[0] < (q - 1) * beats_per_bar]
    melody = list(a)
    melody += moved(body, q) + phrase([tonic], 2 * q - 1, True)
    melody += phrase(b_chords, 2 * q, False)
    melody += moved(body, 3 * q) + phrase([tonic], 4 * q - 1, True)
    return chords, melody


def scale_notes(names, octave, count):
    """`count` notes of the scale rising from names[0] in `octave` (the octave number goes up at
    each C, as note names do)."""
    out = []
    prev = 0.0
    i = 0
    while len(out) < count:
        name = names[i % len(names)]
        while hz(name + str(octave)) <= prev:
            octave += 1
        prev = hz(name + str(octave))
        out.append(name + str(octave))
        i += 1
    return out


def music_maerchen():
    """A fairy-tale waltz in F major at 104 bpm: music box melody, harp arpeggios, strings pad,
    pizzicato bass. 24 bars of 3/4, about 41.5 s."""
    bpm = 104
    b = 60 / bpm
    rng = np.random.default_rng(41)
    scale = scale_notes(["F", "G", "A", "Bb", "C", "D", "E"], 4, 12)
    rhythms = [[2, 1], [1, 1, 1], [1.5, 0.5, 1], [1, 0.5, 0.5, 1], [3]]
    chords, melody = tune(rng, ["F", "Dm", "Bb", "C", "F", "C"], ["Dm", "Bb", "F", "C", "Bb", "C"], "F", 3, scale,
                          rhythms)
    loop = Loop(len(chords) * 3 * b)
    for beat, length, note in melody:
        loop.add(beat * b, music_box(hz(note), max(0.8, length * b * 2.2)), 0.4, pan=0.1)
    for bar, ch in enumerate(chords):
        t0 = bar * 3 * b
        loop.add(t0, pluck(root(ch, 2), 0.6), 0.5, pan=-0.1)
        notes = chord_notes(ch, 4)
        for beat in (1, 2):
            for i, f in enumerate(notes):
                loop.add(t0 + beat * b + i * 0.01, pluck(f, 0.35), 0.08, pan=0.3)
        for i, f in enumerate(notes + [notes[0] * 2, notes[1] * 2, notes[2] * 2]):
            loop.add(t0 + i * b / 2, bell(f, 0.9), 0.07, pan=-0.5 + i * 0.2)
        for f in chord_notes(ch, 3):
            loop.add(t0, pad(f, 3 * b + 0.3), 0.05)
    loop.echo(b, 0.4, 0.16)
    return loop


def music_unterwasser():
    """A dreamy D major swim at 90 bpm: soft keys, rippling arpeggios, a deep pad, bass and
    bubbles. 16 bars, about 42.7 s."""
    bpm = 90
    b = 60 / bpm
    rng = np.random.default_rng(77)
    scale = scale_notes(["D", "E", "F#", "G", "A", "B", "C#"], 5, 12)
    rhythms = [[2, 2], [2, 1, 1], [1, 1, 2], [1.5, 0.5, 2], [1, 1, 1, 1]]
    chords, melody = tune(rng, ["D", "Bm", "G", "A"], ["Bm", "G", "Em", "A"], "D", 4, scale, rhythms)
    loop = Loop(len(chords) * 4 * b)
    for beat, length, note in melody:
        loop.add(beat * b, keys(hz(note), max(0.8, length * b * 1.6)), 0.42, pan=-0.1)
    noise = Noise(5)
    for bar, ch in enumerate(chords):
        t0 = bar * 4 * b
        loop.add(t0, bass(root(ch, 2), 2 * b), 0.5)
        loop.add(t0 + 2.5 * b, bass(root(ch, 2), 1.4 * b), 0.38)
        notes = chord_notes(ch, 4)
        arp = [notes[0], notes[1], notes[2], notes[0] * 2, notes[2], notes[1], notes[2], notes[0] * 2]
        for i, f in enumerate(arp):
            loop.add(t0 + i * 0.5 * b, bell(f, 0.8), 0.07, pan=math.sin(i) * 0.6)
        for f in chord_notes(ch, 3):
            loop.add(t0, pad(f, 4 * b + 0.4), 0.06)
        for eighth in range(8):
            loop.add(t0 + eighth * 0.5 * b, hat(noise, 0.04, bright=False), 0.06, pan=0.4)
        for _ in range(2):
            at = t0 + rng.uniform(0, 4 * b)
            f = rng.uniform(500, 900)
            loop.add(at, partials(f, 0.09, [(1, 1.0, 0)], attack=0.002, decay=20, glide_to=f * 2.4), 0.1,
                     pan=rng.uniform(-0.8, 0.8))
    loop.echo(0.75 * b, 0.45, 0.2)
    return loop


def music_gaming():
    """A cheerful chip tune in G major at 140 bpm: pulse lead, fast arpeggios, triangle bass and
    noise drums. 20 bars, about 34.3 s."""
    bpm = 140
    b = 60 / bpm
    rng = np.random.default_rng(303)
    scale = scale_notes(["G", "A", "B", "C", "D", "E", "F#"], 4, 12)
    rhythms = [[1, 1, 2], [0.5, 0.5, 1, 1, 1], [1, 0.5, 0.5, 2], [0.5, 0.5, 0.5, 0.5, 1, 1], [1.5, 0.5, 1, 1]]
    chords, melody = tune(rng, ["G", "Em", "C", "D", "D"], ["Am", "D", "Bm", "Em", "C"], "G", 4, scale, rhythms)
    loop = Loop(len(chords) * 4 * b)
    for beat, length, note in melody:
        loop.add(beat * b, pulse(hz(note), length * b * 0.95, duty=0.25, decay=1.2), 0.22, pan=0.0)
        loop.add((beat + 0.5) * b, pulse(hz(note), min(0.2, length * b), duty=0.125, decay=6), 0.05, pan=0.6)
    noise = Noise(9)
    for bar, ch in enumerate(chords):
        t0 = bar * 4 * b
        for beat in range(4):
            loop.add(t0 + beat * b, triangle(root(ch, 2) * (2 if beat % 2 else 1), 0.9 * b, decay=1.0), 0.5)
        notes = chord_notes(ch, 4)
        for i in range(16):
            loop.add(t0 + i * 0.25 * b, pulse(notes[i % 3] * 2, 0.09, duty=0.5, decay=10), 0.05, pan=-0.4)
        for beat in (0, 2):
            loop.add(t0 + beat * b, kick(0.2), 0.45)
        for beat in (1, 3):
            loop.add(t0 + beat * b, hat(noise, 0.12, bright=False), 0.35)
        for eighth in range(8):
            loop.add(t0 + eighth * 0.5 * b, hat(noise, 0.03), 0.2, pan=0.3)
    loop.echo(0.5 * b, 0.25, 0.08)
    return loop


def woodblock(freq, seconds=0.08):
    """A short hollow knock, like a bead hitting the next one on a counting frame."""
    return partials(freq, seconds, [(1, 1.0, 0), (2.7, 0.4, 30), (5.1, 0.15, 50)], attack=0.0008, decay=45)


def music_rechnen():
    """A counting song in A major at 116 bpm: marimba melody, a woodblock that counts the beats,
    plucked off-beat chords and a bouncing bass. 20 bars, about 41.4 s."""
    bpm = 116
    b = 60 / bpm
    rng = np.random.default_rng(512)
    scale = scale_notes(["A", "B", "C#", "D", "E", "F#", "G#"], 4, 12)
    rhythms = [[1, 1, 2], [1, 1, 1, 1], [0.5, 0.5, 1, 2], [1, 0.5, 0.5, 1, 1], [2, 1, 1]]
    chords, melody = tune(rng, ["A", "D", "E", "A", "E"], ["D", "A", "Bm", "E", "E"], "A", 4, scale, rhythms)
    loop = Loop(len(chords) * 4 * b)
    for beat, length, note in melody:
        loop.add(beat * b, marimba(hz(note), max(0.5, length * b * 1.6)), 0.42, pan=-0.1)
    for bar, ch in enumerate(chords):
        t0 = bar * 4 * b
        r = root(ch, 2)
        fifth = chord_notes(ch, 2)[2]
        for beat, f in ((0, r), (1, fifth), (2, r), (3, fifth)):
            loop.add(t0 + beat * b, bass(f, 0.8 * b), 0.45)
        for off in (0.5, 1.5, 2.5, 3.5):
            for i, f in enumerate(chord_notes(ch, 4)):
                loop.add(t0 + off * b + i * 0.006, pluck(f, 0.25), 0.1, pan=0.35)
        for beat in range(4):
            loop.add(t0 + beat * b, woodblock(1500 if beat == 0 else 1150), 0.22 if beat == 0 else 0.14, pan=-0.4)
    loop.echo(0.5 * b, 0.3, 0.1)
    return loop


def music_deutsch():
    """A calm reading song in E flat major at 92 bpm: plucked melody with a music-box echo an
    octave up, soft keys chords, a warm pad and bass. 16 bars, about 41.7 s."""
    bpm = 92
    b = 60 / bpm
    rng = np.random.default_rng(1066)
    scale = scale_notes(["Eb", "F", "G", "Ab", "Bb", "C", "D"], 4, 12)
    rhythms = [[2, 2], [1, 1, 2], [1.5, 0.5, 1, 1], [1, 1, 1, 1], [2, 1, 1]]
    chords, melody = tune(rng, ["Eb", "Cm", "Ab", "Bb"], ["Cm", "Ab", "Eb", "Bb"], "Eb", 4, scale, rhythms)
    loop = Loop(len(chords) * 4 * b)
    for beat, length, note in melody:
        loop.add(beat * b, pluck(hz(note), max(0.6, length * b * 1.5)), 0.42, pan=0.1)
        loop.add((beat + 0.5) * b, music_box(hz(note) * 2, 0.5), 0.05, pan=-0.5)
    for bar, ch in enumerate(chords):
        t0 = bar * 4 * b
        loop.add(t0, bass(root(ch, 2), 1.8 * b), 0.45)
        loop.add(t0 + 2 * b, bass(root(ch, 2) * 1.5, 1.6 * b), 0.32)
        for beat in (1, 3):
            for i, f in enumerate(chord_notes(ch, 4)):
                loop.add(t0 + beat * b + i * 0.01, keys(f, 0.9 * b), 0.08, pan=-0.2)
        for f in chord_notes(ch, 3):
            loop.add(t0, pad(f, 4 * b + 0.4), 0.05)
    loop.echo(0.75 * b, 0.35, 0.14)
    return loop


# --- effects

def effect(seconds):
    return Loop(seconds, circular=False)


def select_blip():
    e = effect(0.24)
    e.add(0.0, marimba(hz("E6"), 0.12), 0.6)
    e.add(0.05, marimba(hz("A6"), 0.19), 0.6)
    return e


def right_chime():
    """A correct answer: a bright rising third and fifth, over in half a second."""
    e = effect(0.55)
    for i, n in enumerate(["C6", "E6", "G6"]):
        e.add(0.07 * i, bell(hz(n), 0.4 if i < 2 else 0.45), 0.45, pan=-0.2 + 0.2 * i)
    e.add(0.14, partials(hz("C7"), 0.3, [(1, 1.0, 0)], decay=9), 0.12)
    return e


def wrong_hum():
    """A wrong answer: two soft, low marimba notes stepping down, kind rather than harsh."""
    e = effect(0.5)
    e.add(0.0, marimba(hz("E4"), 0.22), 0.55)
    e.add(0.14, marimba(hz("C4"), 0.34), 0.55)
    return e


def start_arpeggio():
    e = effect(1.1)
    for i, n in enumerate(["C5", "E5", "G5", "C6"]):
        e.add(0.08 * i, bell(hz(n), 0.35 if i < 3 else 0.9), 0.45, pan=-0.3 + 0.2 * i)
    e.add(0.32, bell(hz("E6"), 0.75), 0.2, pan=0.3)
    e.add(0.32, bell(hz("G6"), 0.75), 0.12, pan=-0.3)
    for i in range(6):
        e.add(0.32 + 0.07 * i, partials(hz("C7") * (1 + 0.12 * i), 0.12, [(1, 1.0, 0)], decay=25), 0.08,
              pan=math.sin(i) * 0.7)
    return e


def fallen_pop():
    e = effect(0.2)
    e.add(0.0, partials(320, 0.18, [(1, 1.0, 0), (2, 0.2, 10)], attack=0.001, decay=26, glide_to=140), 0.8)
    noise = Noise(3)
    e.add(0.0, lowpass(noise.white(int(0.03 * RATE)), 2500) * envelope(int(0.03 * RATE), 0.0005, 90), 0.5)
    return e


def game_over_tune():
    e = effect(2.0)
    for i, n in enumerate(["G5", "E5", "C5", "D5"]):
        e.add(0.22 * i, bell(hz(n), 0.5), 0.4)
    for n, g in (("C5", 0.4), ("G4", 0.26), ("E5", 0.2)):
        e.add(0.88, bell(hz(n), 1.1), g)
    return e


def gaming_select():
    e = effect(0.16)
    e.add(0.0, pulse(hz("B5"), 0.06, duty=0.25, decay=4), 0.5)
    e.add(0.06, pulse(hz("E6"), 0.1, duty=0.25, decay=8), 0.5)
    return e


def gaming_fallen():
    e = effect(0.18)
    noise = Noise(8)
    n = int(0.12 * RATE)
    e.add(0.0, lowpass(noise.white(n), 3000) * envelope(n, 0.0005, 30), 0.6)
    e.add(0.0, triangle(110, 0.15, decay=18), 0.7)
    return e


def bubble_plop():
    e = effect(0.3)
    e.add(0.0, partials(260, 0.14, [(1, 1.0, 0)], attack=0.002, decay=16, glide_to=620), 0.7)
    e.add(0.09, partials(520, 0.12, [(1, 1.0, 0)], attack=0.002, decay=22, glide_to=1100), 0.35)
    return e


def rechnen_select():
    """Two beads of a counting frame clicking together."""
    e = effect(0.16)
    e.add(0.0, woodblock(1400), 0.7)
    e.add(0.06, woodblock(1750), 0.6)
    return e


def deutsch_fallen():
    """A book laid down on a desk: a soft low thump with a little paper rustle."""
    e = effect(0.22)
    e.add(0.0, partials(150, 0.18, [(1, 1.0, 0), (2, 0.3, 12)], attack=0.001, decay=22, glide_to=90), 0.8)
    noise = Noise(21)
    n = int(0.08 * RATE)
    e.add(0.0, lowpass(noise.white(n), 1800) * envelope(n, 0.001, 40), 0.35)
    return e


# --- loudness and encoding

def short_term_loudness(sig):
    """RMS of the loudest 200 ms window, in dBFS (both channels)."""
    mono = sig.mean(axis=0) if sig.ndim == 2 else sig
    w = int(0.2 * RATE)
    if len(mono) <= w:
        return db(math.sqrt(float(np.mean(mono ** 2))))
    c = np.concatenate([[0], np.cumsum(mono ** 2)])
    return db(math.sqrt(float(np.max(c[w:] - c[:-w]) / w)))


def soft_limit(x, limit):
    """Leaves samples below 70 % of the limit alone and bends louder ones smoothly under it."""
    knee = limit * 0.7
    a = np.abs(x)
    over = a > knee
    y = x.copy()
    y[over] = np.sign(x[over]) * (knee + (limit - knee) * np.tanh((a[over] - knee) / (limit - knee)))
    return y


def master(loop, target_db, measure):
    sig = loop.buf
    gain = 10 ** ((target_db - measure(sig)) / 20)
    sig = soft_limit(sig * gain, PEAK_LIMIT)
    if not loop.circular:
        # The end fades out instead of cutting off a note that still rings.
        fade = min(sig.shape[1], int(0.03 * RATE))
        sig[:, -fade:] *= np.linspace(1, 0, fade)
    return sig


def whole_rms(sig):
    return db(math.sqrt(float(np.mean(sig ** 2))))


def write_mp3(sig, path, rate=RATE, stereo=True, kbps=96):
    path.parent.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        wav = pathlib.Path(tmp) / "sound.wav"
        data = sig if stereo else sig.mean(axis=0, keepdims=True)
        pcm = np.round(np.clip(data, -1, 1) * 32767).astype("<i2").T.copy()
        with wave.open(str(wav), "wb") as out:
            out.setnchannels(data.shape[0])
            out.setsampwidth(2)
            out.setframerate(rate)
            out.writeframes(pcm.tobytes())
        mode = "j" if stereo else "m"
        subprocess.run(["lame", "--silent", "--noreplaygain", "-m", mode, "-b", str(kbps), "--resample",
                        f"{rate / 1000:g}", str(wav), str(path)], check=True)


def music_file(loop, path):
    write_mp3(master(loop, MUSIC_LOUDNESS_DB, whole_rms), path, kbps=96)


def effect_file(loop, path):
    write_mp3(master(loop, EFFECT_LOUDNESS_DB, short_term_loudness), path, kbps=96)


def make_game():
    sound = ROOT / "resources" / "sound"
    themes = ROOT / "resources" / "themes"
    effect_file(select_blip(), sound / "select.mp3")
    effect_file(start_arpeggio(), sound / "startgame.mp3")
    effect_file(fallen_pop(), sound / "fallen.mp3")
    effect_file(game_over_tune(), sound / "gameover.mp3")
    effect_file(right_chime(), sound / "richtig.mp3")
    # Softer than the other effects: a wrong answer should not sound like a telling-off.
    write_mp3(master(wrong_hum(), EFFECT_LOUDNESS_DB - 5.0, short_term_loudness), sound / "falsch.mp3")
    music_file(music_default(), sound / "music.mp3")
    music_file(music_maerchen(), themes / "maerchen" / "music.mp3")
    music_file(music_unterwasser(), themes / "unterwasser" / "music.mp3")
    music_file(music_gaming(), themes / "gaming" / "music.mp3")
    effect_file(gaming_select(), themes / "gaming" / "select.mp3")
    effect_file(gaming_fallen(), themes / "gaming" / "fallen.mp3")
    effect_file(bubble_plop(), themes / "unterwasser" / "fallen.mp3")
    music_file(music_rechnen(), themes / "rechnen" / "music.mp3")
    effect_file(rechnen_select(), themes / "rechnen" / "select.mp3")
    music_file(music_deutsch(), themes / "deutsch" / "music.mp3")
    effect_file(deutsch_fallen(), themes / "deutsch" / "fallen.mp3")


# --- test sounds: short, each file different, so a test can tell which one plays

def make_fixtures():
    base = ROOT / "tests" / "fixtures" / "sound" / "resources"
    sounds = {
        "sound/select.mp3": (880, 0.25), "sound/startgame.mp3": (660, 0.25), "sound/fallen.mp3": (220, 0.25),
        "sound/gameover.mp3": (330, 0.25), "sound/music.mp3": (440, 3.0),
        "themes/wald/music.mp3": (523, 3.0), "themes/wald/select.mp3": (988, 0.25),
    }
    for relative, (freq, seconds) in sounds.items():
        e = effect(seconds)
        e.add(0.0, partials(freq, seconds, [(1, 1.0, 0)], decay=1.0), 0.5)
        sig = e.buf * (0.8 / np.max(np.abs(e.buf)))
        write_mp3(sig, base / relative, stereo=False, kbps=64)


# --- measuring what was written

def decode(path):
    """Decodes an MP3 with mpg123, which honours the gapless header as the game's decoder
    does, into a float array (channels x samples)."""
    raw = subprocess.run(["mpg123", "-q", "-e", "s16", "-r", str(RATE), "--stereo", "-s", str(path)],
                         check=True, capture_output=True).stdout
    return (np.frombuffer(raw, dtype="<i2").astype(np.float64) / 32768).reshape(-1, 2).T


def report():
    files = sorted((ROOT / "resources").rglob("*.mp3"))
    for path in files:
        sig = decode(path)
        peak = db(float(np.max(np.abs(sig))))
        line = f"{path.relative_to(ROOT)}: {sig.shape[1] / RATE:.3f} s, peak {peak:.1f} dBFS, "
        if path.name == "music.mp3":
            d = np.abs(np.diff(sig, axis=1))
            seam = float(np.max(np.abs(sig[:, 0] - sig[:, -1])))
            line += (f"RMS {whole_rms(sig):.1f} dBFS, seam step {seam:.4f} "
                     f"(largest step inside {float(np.max(d)):.4f}, 99.9th percentile {float(np.percentile(d, 99.9)):.4f})")
        else:
            line += f"loudest 200 ms {short_term_loudness(sig):.1f} dBFS"
        print(line)


if __name__ == "__main__":
    args = sys.argv[1:]
    if args == ["report"]:
        if shutil.which("mpg123") is None:
            sys.exit("make_sounds: mpg123 is missing (Debian package mpg123)")
        report()
        sys.exit(0)
    if shutil.which("lame") is None:
        sys.exit("make_sounds: lame is missing (Debian package lame)")
    if args == ["fixtures"]:
        make_fixtures()
    elif not args:
        make_game()
    else:
        sys.exit(__doc__)
