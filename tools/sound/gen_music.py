#!/usr/bin/env python3
"""Varnox 2D background music.

    python3 tools/sound/gen_music.py

Composes and renders our four music loops (two for the levels, two for the
menus) from four chiptune voices: a pulse lead, a bass, a broken-chord
arpeggio and noise drums. Output: assets/music/<name>.wav (22050 Hz, mono,
16-bit) and assets/music/music.json.

Every loop is rendered into a ring buffer exactly as long as its bars, so
note tails and echoes that run past the end land on the start: the files loop
without a seam. Deterministic: the same bytes on every run.

The order of music.json is the order of the players' clip list. The clip
cycle starts at entry 2 for the first scene that has music (the main menu),
then 3 (the first level), then 0, 1, ... so entries 2 and 1 are menu tunes and
3 and 0 level tunes.
"""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # keep the tools folder free of caches
sys.path.insert(0, HERE)
from synth import (RATE, add_into, echo, env_adsr, env_exp, highpass, hz, lowpass, midi,  # noqa: E402
                   mul, noise, normalize, osc, soft_clip, write_wav)

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "assets", "music")

STEPS_PER_BAR = 16

# --- chords ------------------------------------------------------------------

QUALITIES = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10),
             "sus4": (0, 5, 7), "maj7": (0, 4, 7, 11)}


def chord(name):
    """'Am' -> (root pitch class, intervals)."""
    root = name[0]
    rest = name[1:]
    if rest[:1] in ("#", "b"):
        root += rest[0]
        rest = rest[1:]
    return midi(root + "0") % 12, QUALITIES[rest]


def in_range(pc, lo):
    """The midi note of pitch class pc at or just above lo."""
    n = lo + ((pc - lo) % 12)
    return n


# --- songs -------------------------------------------------------------------
# Melody bars are "note:steps" tokens, 16 steps (sixteenth notes) to a bar,
# "-" is a rest. Bass patterns: R root, 5 fifth, o octave, . hold.
# Arp patterns: digits index the chord tones (3 = octave), . rest.
# Drum bars: kick x, snare x (o = soft), hat x closed / O open.

SONGS = [
    {
        "name": "level_siege",
        "title": "Siege Line",
        "kind": "level",
        "bpm": 132,
        "chords": ["Dm7", "G", "Dm7", "G", "F", "C", "G", "A",
                   "Dm", "Bb", "C", "A"],
        "melody": [
            "D5:3 D5:3 F5:2 A5:4 G5:2 F5:2",
            "G5:3 B4:3 D5:2 G5:6 -:2",
            "A5:3 G5:3 F5:2 E5:2 F5:2 D5:4",
            "B4:4 D5:2 E5:2 D5:8",
            "C5:3 F5:3 A5:2 C6:4 A5:4",
            "G5:3 E5:3 C5:2 E5:2 G5:2 E5:4",
            "D5:3 G5:3 B5:2 A5:2 G5:2 F5:2 E5:2",
            "E5:4 C#5:4 A4:4 -:4",
            "F5:2 E5:2 D5:2 E5:2 F5:4 A5:4",
            "D6:4 Bb5:4 F5:4 D5:4",
            "E5:2 F5:2 G5:4 C6:4 G5:4",
            "A5:3 G5:1 E5:4 C#5:4 E5:4",
        ],
        "lead": {"wave": "square", "duty": 0.25, "gain": 0.30, "gap": 0.9},
        "bass": {"pattern": "R..R..R.o..R.5..", "wave": "square", "gain": 0.42, "cut": 900},
        "arp": {"patterns": {"A": "0.12.0.21.0.12.3", "B": "3210321032103210"}, "bars": "AAAAAAAABBBB",
                "gain": 0.10, "octave": 60},
        "drums": {
            "N": {"kick": "x..x..x...x..x..", "snare": "....x.......x...", "hat": "..x...x...x...x."},
            "F": {"kick": "x..x..x...x.....", "snare": "....x.......xoxx", "hat": "..x...x...x....."},
            "bars": "NNNNNNNFNNNF", "crash": [0, 8],
        },
    },
    {
        "name": "menu_muster",
        "title": "Muster",
        "kind": "menu",
        "bpm": 96,
        "chords": ["F", "Dm", "Bb", "C", "F", "Dm", "Gm", "C", "Bb", "C"],
        "melody": [
            "C5:4 F5:4 A5:6 G5:2",
            "F5:4 D5:4 A4:8",
            "Bb4:4 D5:4 F5:4 D5:2 Bb4:2",
            "C5:6 E5:2 G5:8",
            "A5:4 C6:4 A5:4 F5:4",
            "A5:6 F5:2 D5:8",
            "Bb5:4 A5:4 G5:4 D5:4",
            "E5:4 G5:4 C6:8",
            "D6:4 C6:4 Bb5:4 F5:4",
            "G5:4 E5:4 C5:4 E5:2 G5:2",
        ],
        "lead": {"wave": "square", "duty": 0.5, "gain": 0.24, "gap": 0.95, "double": ("triangle", -12, 0.5)},
        "bass": {"pattern": "R.......5...R...", "wave": "triangle", "gain": 0.55, "cut": 0},
        "arp": {"patterns": {"A": "0.1.2.1.0.1.2.3."}, "bars": "AAAAAAAAAA", "gain": 0.09, "octave": 60},
        "drums": {
            "N": {"kick": "x.......x.......", "snare": "....o.......o...", "hat": "x.x.x.x.x.x.x.x."},
            "bars": "NNNNNNNNNN", "crash": [],
        },
    },
    {
        "name": "menu_hangar",
        "title": "Hangar Lights",
        "kind": "menu",
        "bpm": 112,
        "chords": ["C", "Am", "F", "G", "C", "Am", "F", "G", "Am", "F", "G", "G"],
        "melody": [
            "E5:2 G5:2 C6:4 B5:2 G5:2 E5:4",
            "A5:4 G5:2 E5:2 C5:4 E5:4",
            "F5:2 A5:2 C6:2 A5:2 G5:4 F5:4",
            "D5:2 G5:2 B5:4 A5:4 G5:4",
            "E5:2 G5:2 C6:4 D6:2 C6:2 G5:4",
            "A5:2 C6:2 E6:4 D6:4 C6:4",
            "A5:4 F5:2 A5:2 G5:4 E5:2 F5:2",
            "G5:8 D5:4 -:4",
            "C5:3 E5:3 A5:2 G5:2 E5:2 C5:4",
            "D5:3 F5:3 A5:2 C6:4 A5:4",
            "B5:2 A5:2 G5:2 F5:2 E5:2 D5:2 B4:4",
            "D5:4 F5:4 G5:4 B5:4",
        ],
        "lead": {"wave": "square", "duty": 0.5, "gain": 0.24, "gap": 0.9, "double": ("triangle", -12, 0.45)},
        "bass": {"pattern": "R.....R.5.....R.", "wave": "triangle", "gain": 0.55, "cut": 0},
        "arp": {"patterns": {"A": "0121012101210121", "B": "0.2.1.3.0.2.1.3."}, "bars": "AAAAAAAABBBB",
                "gain": 0.08, "octave": 60},
        "drums": {
            "N": {"kick": "x.......x..x....", "snare": "....x.......x...", "hat": "x.x.x.x.x.x.x.O."},
            "F": {"kick": "x.......x..x....", "snare": "....x.......x.oo", "hat": "x.x.x.x.x.x....."},
            "bars": "NNNNNNNFNNNF", "crash": [0],
        },
    },
    {
        "name": "level_advance",
        "title": "Advance",
        "kind": "level",
        "bpm": 144,
        "chords": ["Am", "F", "G", "Em", "Am", "F", "G", "E",
                   "Dm", "Am", "Dm", "Am", "F", "G", "E", "E"],
        "melody": [
            "A4:2 -:1 A4:1 C5:2 E5:2 D5:2 C5:2 B4:2 C5:2",
            "A4:4 -:2 F4:2 A4:2 C5:2 F5:4",
            "G5:3 F5:1 E5:2 D5:2 B4:4 G4:4",
            "E5:6 -:2 B4:2 D5:2 E5:4",
            "A4:2 -:1 A4:1 C5:2 E5:2 A5:4 G5:2 E5:2",
            "F5:4 E5:2 C5:2 A4:4 C5:4",
            "D5:2 E5:2 F5:2 G5:2 F5:2 E5:2 D5:2 B4:2",
            "G#4:4 B4:4 E5:8",
            "F5:2 -:1 F5:1 E5:2 D5:2 A4:4 D5:4",
            "C5:2 -:1 C5:1 B4:2 A4:2 E4:4 A4:4",
            "F5:2 E5:2 F5:2 A5:2 G5:4 F5:4",
            "E5:8 C5:4 A4:4",
            "A5:3 G5:1 F5:2 E5:2 F5:4 C5:4",
            "G5:3 F5:1 E5:2 D5:2 E5:2 F5:2 G5:4",
            "B5:4 G#5:4 E5:4 D5:4",
            "E5:4 D5:2 C5:2 B4:4 G#4:4",
        ],
        "lead": {"wave": "square", "duty": 0.25, "gain": 0.30, "gap": 0.88},
        "bass": {"pattern": "R.R.o.R.R.R.o.5.", "wave": "square", "gain": 0.42, "cut": 1000},
        "arp": {"patterns": {"A": "0120012001200120", "B": "3.2.1.0.3.2.1.0."}, "bars": "AAAAAAAABBBBAAAA",
                "gain": 0.09, "octave": 64},
        "drums": {
            "N": {"kick": "x.....x.x.......", "snare": "....x.......x...", "hat": "x.x.x.x.x.x.x.x."},
            "F": {"kick": "x.....x.x.......", "snare": "....x...x.x.xxxx", "hat": "x.x.x.x........."},
            "bars": "NNNNNNNFNNNNNNNF", "crash": [0, 8],
        },
    },
]


# --- voices -------------------------------------------------------------------

def parse_bar(bar):
    out = []
    for tok in bar.split():
        note, steps = tok.split(":")
        out.append((None if note == "-" else note, int(steps)))
    if sum(s for _, s in out) != STEPS_PER_BAR:
        raise ValueError("bar does not fill 16 steps: " + bar)
    return out


class Song:
    def __init__(self, tune):
        self.tune = tune
        self.bars = len(tune["chords"])
        self.step = 60.0 / tune["bpm"] / 4.0
        self.n = int(round(self.bars * STEPS_PER_BAR * self.step * RATE))
        if len(tune["melody"]) != self.bars:
            raise ValueError(tune["name"] + ": melody and chords differ in bars")

    def at(self, step):
        return int(round(step * self.step * RATE)) % self.n

    def samples(self, steps):
        return int(round(steps * self.step * RATE))

    def track(self):
        return [0.0] * self.n

    # lead melody, optionally doubled by a second wave
    def lead(self):
        L = self.tune["lead"]
        out = self.track()
        k = 0
        for b, bar in enumerate(self.tune["melody"]):
            for note, steps in parse_bar(bar):
                if note is not None:
                    n = self.samples(steps * L["gap"])
                    f = hz(note)
                    e = env_adsr(n, 0.006, 0.09, 0.65, min(0.06, n / RATE * 0.3))
                    sig = mul(osc(n, f, L["wave"], L["duty"], vibrato=(5.5, 0.12, 0.14)), e)
                    add_into(out, sig, self.at(k), 1.0, circular=True)
                    if "double" in L:
                        wave, shift, g = L["double"]
                        sig2 = mul(osc(n, f * 2 ** (shift / 12.0), wave), e)
                        add_into(out, sig2, self.at(k), g, circular=True)
                k += steps
        out = echo(out, 3 * self.step, 0.3, 0.28, circular=True)
        return [v * L["gain"] for v in out]

    def bass(self):
        B = self.tune["bass"]
        pat = B["pattern"]
        out = self.track()
        for b, name in enumerate(self.tune["chords"]):
            pc, iv = chord(name)
            root = in_range(pc, 38)     # D2 .. C#3
            hits = [i for i, c in enumerate(pat) if c != "."]
            for j, i in enumerate(hits):
                end = hits[j + 1] if j + 1 < len(hits) else STEPS_PER_BAR
                c = pat[i]
                note = root + (7 if c == "5" else 12 if c == "o" else 0)
                n = self.samples((end - i) * 0.85)
                sig = osc(n, hz(note), B["wave"], 0.5)
                sig = mul(sig, env_adsr(n, 0.004, 0.12, 0.55, 0.03))
                add_into(out, sig, self.at(b * STEPS_PER_BAR + i), 1.0, circular=True)
        if B["cut"]:
            out = lowpass(out, B["cut"], circular=True)
        return [v * B["gain"] for v in out]

    def arp(self):
        A = self.tune["arp"]
        out = self.track()
        for b, name in enumerate(self.tune["chords"]):
            pc, iv = chord(name)
            base = in_range(pc, A["octave"])
            tones = [base + iv[0], base + iv[1], base + iv[2], base + 12]
            pat = A["patterns"][A["bars"][b]]
            for i, c in enumerate(pat):
                if c == ".":
                    continue
                n = self.samples(0.7)
                sig = mul(osc(n, hz(tones[int(c)]), "square", 0.125), env_exp(n, 0.05, 0.003))
                add_into(out, sig, self.at(b * STEPS_PER_BAR + i), 1.0, circular=True)
        return [v * A["gain"] for v in out]

    def drums(self):
        D = self.tune["drums"]
        out = self.track()
        seed = 1000
        for b in range(self.bars):
            pat = D[D["bars"][b]]
            for i in range(STEPS_PER_BAR):
                at = self.at(b * STEPS_PER_BAR + i)
                seed += 1
                if pat["kick"][i] == "x":
                    add_into(out, kick(), at, 0.9, circular=True)
                s = pat["snare"][i]
                if s != ".":
                    add_into(out, snare(seed), at, 0.55 if s == "x" else 0.3, circular=True)
                h = pat["hat"][i]
                if h != ".":
                    add_into(out, hat(seed, h == "O"), at, 0.22 if h == "x" else 0.2, circular=True)
            if b in D["crash"]:
                add_into(out, crash(seed), self.at(b * STEPS_PER_BAR), 0.22, circular=True)
        return out

    def render(self):
        mixdown = self.track()
        for part in (self.lead(), self.bass(), self.arp(), self.drums()):
            for i, v in enumerate(part):
                mixdown[i] += v
        # gentle bus saturation only: keep the drums' punch
        return normalize(soft_clip(normalize(mixdown, 1.0), 0.9), 0.82)


def kick():
    n = int(0.18 * RATE)
    return mul(osc(n, lambda t: 140 * math.exp(-t * 24) + 44, "triangle"), env_exp(n, 0.07))


def snare(seed):
    n = int(0.16 * RATE)
    nz = mul(highpass(noise(n, seed), 1200), env_exp(n, 0.045))
    body = mul(osc(n, lambda t: 200 * math.exp(-t * 7), "triangle"), env_exp(n, 0.03))
    return [a * 0.8 + b * 0.5 for a, b in zip(nz, body)]


def hat(seed, open_hat=False):
    n = int((0.14 if open_hat else 0.04) * RATE)
    return mul(highpass(noise(n, seed + 7), 6000), env_exp(n, 0.05 if open_hat else 0.012))


def crash(seed):
    n = int(1.2 * RATE)
    return mul(highpass(noise(n, seed + 13, 14000), 3000), env_exp(n, 0.35))


def main():
    os.makedirs(OUT, exist_ok=True)
    listing = []
    for index, tune in enumerate(SONGS):
        song = Song(tune)
        x = song.render()
        write_wav(os.path.join(OUT, tune["name"] + ".wav"), x)
        listing.append({"index": index, "name": tune["name"], "title": tune["title"], "kind": tune["kind"],
                        "file": tune["name"] + ".wav", "loop": True, "bpm": tune["bpm"], "bars": song.bars,
                        "seconds": round(len(x) / RATE, 3)})
        print("%-14s %5.2f s" % (tune["name"], len(x) / RATE))
    with open(os.path.join(OUT, "music.json"), "w") as f:
        json.dump({"sampleRate": RATE, "channels": 1, "bits": 16, "clips": listing}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
