#!/usr/bin/env python3
"""Varnox 2D battle sound effects.

    python3 tools/sound/gen_sounds.py

Synthesizes the fourteen effects the battle's sound player knows (one clip per
SoundManager slot) into assets/sounds/<name>.wav (22050 Hz, mono, 16-bit) and
lists them in assets/sounds/sounds.json. Deterministic: the same bytes on
every run.
"""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # keep the tools folder free of caches
sys.path.insert(0, HERE)
from synth import (RATE, add_into, echo, env_adsr, env_exp, fade_edges, highpass, hz,  # noqa: E402
                   lowpass, mul, noise, normalize, osc, scale, soft_clip, write_wav)

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "assets", "sounds")


def n_of(seconds):
    return int(round(seconds * RATE))


def tone(note, dur, wave="square", duty=0.5, a=0.004, d=0.05, s=0.75, r=0.04, vibrato=None):
    n = n_of(dur)
    f = hz(note) if isinstance(note, (str, int)) and not isinstance(note, float) else note
    return mul(osc(n, f, wave, duty, vibrato=vibrato), env_adsr(n, a, d, s, r))


def sequence(notes, step, wave="square", duty=0.5, gap=0.9, **kw):
    """notes: list of (note or None, steps). Returns one signal."""
    out = []
    t = 0
    for note, steps in notes:
        if note is not None:
            add_into(out, tone(note, steps * step * gap, wave, duty, **kw), n_of(t * step))
        t += steps
    if len(out) < n_of(t * step):
        out.extend([0.0] * (n_of(t * step) - len(out)))
    return out


def mix(*parts):
    """parts: (signal, start seconds, gain)."""
    out = []
    for sig, at, gain in parts:
        add_into(out, sig, n_of(at), gain)
    return out


# --- effects -----------------------------------------------------------------

def shoot():
    n = n_of(0.2)
    body = mul(osc(n, lambda t: 1100 * math.exp(-t * 18) + 160, "square", 0.25), env_exp(n, 0.06))
    crack = mul(highpass(noise(n_of(0.05), 11), 2000), env_exp(n_of(0.05), 0.012))
    return mix((body, 0, 0.7), (crack, 0, 0.6))


def explosion(seconds, seed, rate0, rate1, cut0, cut1, decay, thump0, thump1, thump_decay):
    n = n_of(seconds)
    k = math.log(rate1 / rate0) / seconds
    raw = noise(n, seed, lambda t: rate0 * math.exp(k * t))
    kc = math.log(cut1 / cut0) / n
    body = mul(lowpass(raw, lambda i: cut0 * math.exp(kc * i)), env_exp(n, decay, 0.002))
    kt = math.log(thump1 / thump0) / seconds
    m = n_of(min(seconds, thump_decay * 5))
    boom = mul(osc(m, lambda t: thump0 * math.exp(kt * t), "triangle"), env_exp(m, thump_decay))
    return mix((body, 0, 1.0), (boom, 0, 0.9))


def dead():
    return soft_clip(explosion(0.9, 21, 7000, 500, 5000, 300, 0.22, 150, 35, 0.12), 1.6)


def main_house():
    first = explosion(2.2, 31, 5000, 160, 4000, 150, 0.55, 95, 24, 0.3)
    second = explosion(1.6, 37, 3000, 200, 2500, 120, 0.4, 70, 22, 0.25)
    n = n_of(1.6)
    fall = mul(osc(n, lambda t: 380 * math.exp(-t * 1.6) + 40, "square", 0.5), env_exp(n, 0.6, 0.05))
    return soft_clip(mix((first, 0, 1.0), (second, 0.28, 0.7), (fall, 0.05, 0.18)), 1.4)


def get_shooted():
    """Armour clang: two inharmonic squares over a ringing sine, and a tick."""
    n = n_of(0.32)
    a = mul(osc(n, lambda t: 1318 * (1 - 0.05 * t), "square", 0.5), env_exp(n, 0.05))
    b = mul(osc(n, lambda t: 1864 * (1 - 0.05 * t), "square", 0.3), env_exp(n, 0.035))
    ring = mul(osc(n, 622, "sine"), env_exp(n, 0.11))
    tick = mul(highpass(noise(n_of(0.02), 5), 3000), env_exp(n_of(0.02), 0.005))
    return mix((a, 0, 0.35), (b, 0, 0.3), (ring, 0, 0.6), (tick, 0, 0.7))


def object_shooted():
    """Brick or steel knocked out: a short crunchy burst with a low knock."""
    n = n_of(0.2)
    grit = noise(n, 17, lambda t: 3200 - 9000 * t)
    grit = highpass(lowpass(grit, 2600), 300)
    grit = mul(grit, env_exp(n, 0.045))
    knock = mul(osc(n_of(0.1), lambda t: 230 * math.exp(-t * 9), "square", 0.5), env_exp(n_of(0.1), 0.025))
    return soft_clip(mix((grit, 0, 1.2), (knock, 0, 0.45)), 1.3)


def counting():
    n = n_of(0.07)
    return mul(osc(n, lambda t: 1568 + 2000 * t, "square", 0.25), env_exp(n, 0.022))


def moving():
    """Engine loop, exactly 0.5 s: every periodic part fits a whole number of
    cycles and the noise is filtered round the loop, so it repeats seamlessly."""
    n = n_of(0.5)
    drone = osc(n, 56.0, "square", 0.35)          # 28 cycles
    sub = osc(n, 28.0, "triangle")                 # 14 cycles
    rumble = lowpass(noise(n, 41), 380, circular=True)
    rumble = highpass(rumble, 40, circular=True)
    chug = [0.55 + 0.45 * max(0.0, math.sin(2 * math.pi * 12.0 * i / RATE)) for i in range(n)]  # 6 cycles
    clatter_src = highpass(noise(n, 43), 2500, circular=True)
    tick = n // 8                                   # 8 track clanks per loop
    clatter = [clatter_src[i] * min(1.0, (i % tick) / 22.0) * math.exp(-((i % tick) / RATE) / 0.008)
               for i in range(n)]
    drone = lowpass(drone, 700, circular=True)
    out = [0.0] * n
    for i in range(n):
        out[i] = (drone[i] * 0.45 + sub[i] * 0.35) * chug[i] + rumble[i] * 2.2 * chug[i] + clatter[i] * 0.12
    return out


def itiem_show():
    step = 0.045
    notes = [("E5", 1), ("G#5", 1), ("B5", 1), ("E6", 1), ("G#6", 1), ("B6", 3)]
    lead = sequence(notes, step, "square", 0.25, gap=1.0, a=0.002, d=0.03, s=0.6, r=0.03)
    shimmer = sequence([(n, s) for n, s in notes], step, "triangle", gap=1.0, a=0.002, d=0.03, s=0.6, r=0.03)
    return echo(mix((lead, 0, 0.55), (shimmer, 0.0, 0.5)), 0.09, 0.35, 0.5)


def get_itiem():
    n = n_of(0.13)
    sweep = mul(osc(n, lambda t: 600 * math.exp(t * 8.4), "square", 0.25), env_adsr(n, 0.003, 0.02, 0.8, 0.02))
    c1 = tone("C6", 0.12, "square", 0.5, d=0.04, s=0.5)
    c2 = tone("G6", 0.28, "square", 0.5, d=0.06, s=0.5, r=0.15)
    t1 = tone("C6", 0.12, "triangle")
    t2 = tone("G6", 0.28, "triangle", r=0.15)
    return echo(mix((sweep, 0, 0.45), (c1, 0.13, 0.4), (t1, 0.13, 0.4), (c2, 0.25, 0.4), (t2, 0.25, 0.45)),
                0.08, 0.3, 0.35)


def game_begin():
    """Level start: a bright little call to arms in D."""
    step = 0.09
    lead = sequence([("D5", 2), ("A4", 1), ("D5", 1), ("F#5", 2), ("E5", 1), ("F#5", 1), ("A5", 4),
                     ("G5", 2), ("B5", 2), ("A5", 6), (None, 2)], step, "square", 0.5, gap=0.92,
                    d=0.06, s=0.7, r=0.05, vibrato=(6.0, 0.15, 0.12))
    harm = sequence([(None, 8), ("F#5", 4), ("D5", 2), ("G5", 2), ("F#5", 6), (None, 2)], step, "square", 0.25,
                    gap=0.92, d=0.06, s=0.6, r=0.05)
    bass = sequence([("D3", 2), ("D3", 2), ("A2", 2), ("D3", 2), ("F#3", 4), ("G3", 4), ("D3", 6), (None, 2)],
                    step, "triangle", gap=0.85)
    drum = []
    for k in (0, 4, 8, 12, 16):
        add_into(drum, kick(), n_of(k * step))
    add_into(drum, snare(0.5), n_of(14 * step))
    add_into(drum, snare(0.5), n_of(15 * step))
    return mix((lead, 0, 0.5), (harm, 0, 0.25), (bass, 0, 0.6), (drum, 0, 0.5))


def kick():
    n = n_of(0.16)
    return mul(osc(n, lambda t: 150 * math.exp(-t * 22) + 42, "triangle"), env_exp(n, 0.06))


def snare(gain=1.0):
    n = n_of(0.14)
    nz = mul(highpass(noise(n, 71), 900), env_exp(n, 0.04))
    body = mul(osc(n, lambda t: 210 * math.exp(-t * 6), "triangle"), env_exp(n, 0.03))
    return scale(mix((nz, 0, 0.8), (body, 0, 0.5)), gain)


def game_complete():
    """Level won: a rising fanfare that lands on a held C major chord."""
    step = 0.1
    lead = sequence([("C5", 2), ("G4", 1), ("C5", 1), ("E5", 2), ("D5", 1), ("E5", 1),
                     ("G5", 2), ("F5", 1), ("E5", 1), ("D5", 2), ("B4", 2),
                     ("C5", 2), ("E5", 2), ("G5", 2), ("C6", 8)], step, "square", 0.5, gap=0.93,
                    d=0.05, s=0.75, r=0.08, vibrato=(5.5, 0.18, 0.15))
    harm = sequence([(None, 16), ("E4", 2), ("G4", 2), ("C5", 2), ("G5", 8)], step, "square", 0.25, gap=0.93,
                    d=0.05, s=0.6, r=0.08)
    bass = sequence([("C3", 2), ("C3", 2), ("G2", 2), ("C3", 2), ("G2", 2), ("G2", 2), ("B2", 2), ("G2", 2),
                     ("C3", 2), ("E3", 2), ("G3", 2), ("C3", 8)], step, "triangle", gap=0.88)
    drum = []
    for k in range(0, 24, 4):
        add_into(drum, kick(), n_of(k * step))
    for k in (14, 15, 22, 23):
        add_into(drum, snare(0.45), n_of(k * step))
    return mix((lead, 0, 0.5), (harm, 0, 0.25), (bass, 0, 0.6), (drum, 0, 0.45))


def game_over():
    """Lost: a slow falling line in A minor whose last note sags."""
    step = 0.13
    lead = sequence([("A4", 2), ("G4", 2), ("F4", 2), ("E4", 2), ("D4", 2), ("F4", 2), ("E4", 4)],
                    step, "square", 0.5, gap=0.92, d=0.08, s=0.65, r=0.06, vibrato=(5.0, 0.2, 0.15))
    n = n_of(1.2)
    sag = mul(osc(n, lambda t: hz("A3") * 2 ** (-1.5 * max(0.0, t - 0.5) / 12.0), "square", 0.5,
                  vibrato=(4.5, 0.25, 0.2)),
              env_adsr(n, 0.005, 0.1, 0.7, 0.5))
    bass = sequence([("A2", 4), ("F2", 4), ("D2", 2), ("E2", 2), ("E2", 4), ("A1", 8)], step, "triangle", gap=0.9)
    return mix((lead, 0, 0.5), (sag, 16 * step, 0.5), (bass, 0, 0.7))


def high_score():
    """New high score: sparkling arpeggios, then a proud phrase in G."""
    arp_step = 0.055
    arp = sequence([(n, 1) for n in ("G5", "B5", "D6", "G6", "D6", "B5", "G5", "B5", "D6", "G6", "B6", "D7")],
                   arp_step, "square", 0.25, gap=0.95, a=0.002, d=0.02, s=0.6, r=0.02)
    step = 0.085
    lead = sequence([("D6", 2), ("B5", 1), ("D6", 1), ("E6", 2), ("D6", 2), ("C6", 2), ("E6", 2), ("G6", 8)],
                    step, "square", 0.5, gap=0.93, d=0.05, s=0.7, r=0.08, vibrato=(6.0, 0.2, 0.12))
    bass = sequence([("G2", 4), ("C3", 4), ("D3", 4), ("G3", 8)], step, "triangle", gap=0.9)
    t0 = len(arp) / RATE
    return echo(mix((arp, 0, 0.4), (lead, t0, 0.5), (bass, t0, 0.6)), 0.11, 0.25, 0.3)


def level_done():
    """A short two-step sting that resolves up."""
    parts = []
    for i, (chord, dur) in enumerate([(("F5", "A5"), 0.14), (("G5", "B5"), 0.14), (("C6", "E6"), 0.7)]):
        at = sum(d for _, d in [(None, 0.14), (None, 0.14)][:i])
        for k, note in enumerate(chord):
            parts.append((tone(note, dur, "square", 0.5 if k == 0 else 0.25, d=0.05, s=0.7,
                               r=0.3 if i == 2 else 0.03, vibrato=(6.0, 0.15, 0.15)), at, 0.35))
        parts.append((tone(note[:-1] + str(int(note[-1]) - 2), dur, "triangle", r=0.3 if i == 2 else 0.03), at, 0.5))
    return echo(mix(*parts), 0.1, 0.25, 0.3)


# name, SoundManager slot, description, loops, builder, peak
SOUNDS = [
    ("shoot", "shootSound", "a player tank fires: a short falling zap with a crack", False, shoot, 0.8),
    ("dead", "deadSound", "a tank (player or enemy) is destroyed: noisy blast with a low thump", False, dead, 0.9),
    ("get_shooted", "getShootedSound", "an enemy tank takes a hit: metallic armour clang", False, get_shooted, 0.8),
    ("game_begin", "gameBeginSound", "level start jingle (about 2.3 s)", False, game_begin, 0.85),
    ("moving", "movingSound", "tank engine rumble, a seamless 0.5 s loop", True, moving, 0.5),
    ("counting", "countingSound", "one tick of the game-over score tally", False, counting, 0.6),
    ("main_house", "mainHouseSound", "the base is destroyed: long, deep double blast", False, main_house, 0.95),
    ("itiem_show", "itiemShowSound", "a power-up item appears: quick rising sparkle", False, itiem_show, 0.75),
    ("object_shooted", "objectShootedSound", "a brick or steel tile is knocked out: short crunch", False,
     object_shooted, 0.8),
    ("get_itiem", "getItiemSound", "a power-up item is taken: upward sweep and a two-note chime", False,
     get_itiem, 0.75),
    ("game_complete", "GameCompleteSound", "level won jingle: rising fanfare onto a held chord (about 3 s)", False,
     game_complete, 0.85),
    ("game_over", "GameOverSound", "game over jingle: slow falling minor line (about 3.4 s)", False, game_over, 0.85),
    ("high_score", "HighScoreSound", "new high score jingle: sparkling arpeggios and a proud phrase", False,
     high_score, 0.85),
    ("level_done", "LevelDoneSound", "end of the score tally: short sting that resolves upward", False,
     level_done, 0.8),
]


def main():
    os.makedirs(OUT, exist_ok=True)
    listing = []
    for name, field, desc, loop, fn, peak in SOUNDS:
        x = fn()
        x = normalize(x, peak)
        if not loop:
            x = fade_edges(x)
        path = os.path.join(OUT, name + ".wav")
        write_wav(path, x)
        listing.append({"name": name, "file": name + ".wav", "slot": field, "loop": loop,
                        "seconds": round(len(x) / RATE, 3), "description": desc})
    with open(os.path.join(OUT, "sounds.json"), "w") as f:
        json.dump({"sampleRate": RATE, "channels": 1, "bits": 16, "sounds": listing}, f, indent=1)
        f.write("\n")
    print("wrote %d sounds to %s" % (len(listing), OUT))


if __name__ == "__main__":
    main()
