"""Chiptune voices, envelopes and a WAV writer shared by our sound and music
generators (stdlib only).

Signals are plain lists of floats at RATE samples per second, nominally in
-1 .. 1. Every source of noise is a seeded xorshift generator, so a run always
produces the same samples.
"""
import math
import struct
import wave

RATE = 22050

NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def midi(name):
    """'A4' -> 69, 'C#5' -> 73, 'Bb3' -> 58."""
    letter = name[0].upper()
    rest = name[1:]
    acc = 0
    while rest and rest[0] in "#b":
        acc += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + NOTE_INDEX[letter] + acc


def hz(note):
    n = midi(note) if isinstance(note, str) else note
    return 440.0 * 2 ** ((n - 69) / 12.0)


class Noise:
    """xorshift32 white noise; the same seed always gives the same stream."""

    def __init__(self, seed=1):
        self.s = (seed * 2654435761) & 0xFFFFFFFF or 1

    def next(self):
        s = self.s
        s ^= (s << 13) & 0xFFFFFFFF
        s ^= s >> 17
        s ^= (s << 5) & 0xFFFFFFFF
        self.s = s
        return s / 2147483648.0 - 1.0


def _blep(t, dt):
    """PolyBLEP residual: rounds off the steps of square waves so high notes
    do not alias into a hiss at our low sample rate."""
    if t < dt:
        t /= dt
        return t + t - t * t - 1.0
    if t > 1.0 - dt:
        t = (t - 1.0) / dt
        return t * t + t + t + 1.0
    return 0.0


def osc(n, freq, wave="square", duty=0.5, phase=0.0, vibrato=None):
    """n samples of one oscillator.

    freq: a number or a function of time in seconds (for sweeps).
    wave: square (pulse with duty), triangle, saw, sine.
    vibrato: (rate Hz, depth in semitones, delay s) or None.
    """
    out = [0.0] * n
    fn = freq if callable(freq) else None
    f0 = freq if not callable(freq) else 0.0
    ph = phase
    for i in range(n):
        t = i / RATE
        f = fn(t) if fn else f0
        if vibrato and t > vibrato[2]:
            f *= 2 ** (vibrato[1] * math.sin(2 * math.pi * vibrato[0] * (t - vibrato[2])) / 12.0)
        dt = f / RATE
        if wave == "square":
            v = 1.0 if ph < duty else -1.0
            v += _blep(ph, dt)
            v -= _blep((ph - duty) % 1.0, dt)
        elif wave == "triangle":
            v = 4.0 * ph - 1.0 if ph < 0.5 else 3.0 - 4.0 * ph
        elif wave == "saw":
            v = 2.0 * ph - 1.0 - _blep(ph, dt)
        else:
            v = math.sin(2 * math.pi * ph)
        out[i] = v
        ph += dt
        ph -= math.floor(ph)
    return out


def noise(n, seed=1, rate=None):
    """White noise; with rate (Hz, or a function of time) it is sampled and
    held like an old sound chip, which gives it a pitch."""
    g = Noise(seed)
    out = [0.0] * n
    if rate is None:
        for i in range(n):
            out[i] = g.next()
        return out
    fn = rate if callable(rate) else (lambda t: rate)
    acc, v = 1.0, g.next()
    for i in range(n):
        acc += fn(i / RATE) / RATE
        if acc >= 1.0:
            acc -= math.floor(acc)
            v = g.next()
        out[i] = v
    return out


def lowpass(x, cutoff, circular=False):
    """One-pole low-pass. cutoff: Hz or a function of the sample index.
    circular runs the filter round the buffer twice so the end flows into the
    start (for loops)."""
    fn = cutoff if callable(cutoff) else None
    a_const = 1.0 - math.exp(-2 * math.pi * cutoff / RATE) if not fn else 0.0
    y = 0.0
    out = [0.0] * len(x)
    passes = 2 if circular else 1
    for _ in range(passes):
        for i, v in enumerate(x):
            a = (1.0 - math.exp(-2 * math.pi * fn(i) / RATE)) if fn else a_const
            y += a * (v - y)
            out[i] = y
    return out


def highpass(x, cutoff, circular=False):
    lp = lowpass(x, cutoff, circular)
    return [a - b for a, b in zip(x, lp)]


def env_adsr(n, a=0.005, d=0.05, s=0.7, r=0.05, hold=None):
    """Attack/decay/sustain/release over n samples; the release starts at
    hold seconds (default: so that it ends with the buffer)."""
    out = [0.0] * n
    A, D, R = max(1, int(a * RATE)), max(1, int(d * RATE)), max(1, int(r * RATE))
    H = int(hold * RATE) if hold is not None else max(0, n - R)
    level = 0.0
    for i in range(n):
        if i < H:
            if i < A:
                level = i / A
            elif i < A + D:
                level = 1.0 - (1.0 - s) * (i - A) / D
            else:
                level = s
            out[i] = level
        else:
            k = i - H
            out[i] = level * max(0.0, 1.0 - k / R)
    return out


def env_exp(n, decay, attack=0.002):
    """Quick attack, then exponential decay with time constant decay seconds."""
    A = max(1, int(attack * RATE))
    return [(i / A if i < A else 1.0) * math.exp(-(i / RATE) / decay) for i in range(n)]


def mul(x, e):
    return [a * b for a, b in zip(x, e)]


def scale(x, g):
    return [a * g for a in x]


def add_into(dst, src, at=0, gain=1.0, circular=False):
    """Mix src into dst starting at sample at; grows dst unless circular, in
    which case whatever runs past the end wraps round to the start."""
    n = len(dst)
    if circular:
        for i, v in enumerate(src):
            dst[(at + i) % n] += v * gain
        return dst
    need = at + len(src)
    if need > n:
        dst.extend([0.0] * (need - n))
    for i, v in enumerate(src):
        dst[at + i] += v * gain
    return dst


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def echo(x, delay, feedback, mixgain, circular=False):
    """Feedback delay line (circular: the echoes of the loop's end fall on its start)."""
    d = max(1, int(delay * RATE))
    out = list(x)
    if circular:
        n = len(out)
        buf = [0.0] * n
        for _ in range(2):
            for i in range(n):
                buf[i] = x[i] + buf[(i - d) % n] * feedback
        for i in range(n):
            out[i] = x[i] + buf[(i - d) % n] * mixgain
        return out
    out.extend([0.0] * int(d * 4))
    buf = list(out)
    for i in range(d, len(out)):
        buf[i] = out[i] + buf[i - d] * feedback
    return [out[i] + (buf[i - d] * mixgain if i >= d else 0.0) for i in range(len(out))]


def soft_clip(x, drive=1.0):
    return [math.tanh(v * drive) for v in x]


def normalize(x, peak=0.85):
    m = max((abs(v) for v in x), default=0.0)
    return x if m == 0 else [v * peak / m for v in x]


def fade_edges(x, fade_in=0.002, fade_out=0.01):
    """Tiny fades so one-shots never start or stop on a click."""
    n = len(x)
    fi, fo = int(fade_in * RATE), int(fade_out * RATE)
    for i in range(min(fi, n)):
        x[i] *= i / fi
    for i in range(min(fo, n)):
        x[n - 1 - i] *= i / fo
    return x


def write_wav(path, x):
    frames = bytearray()
    for v in x:
        s = int(round(max(-1.0, min(1.0, v)) * 32767))
        frames += struct.pack("<h", s)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))
