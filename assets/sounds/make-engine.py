#!/usr/bin/env python3
"""Synthesises the engine loops from firing pulses: every cylinder firing sends a pulse of
exhaust gas down the pipe, heard as a short burst ringing at the exhaust's resonances. A train
of those pulses at the firing rate, each cylinder a little different, over combustion noise
that swells with every firing, is what makes an engine sound like an engine.

Writes ENGINE.wav (mono, 22.05 kHz, 2 s, a seamless loop) for each character into the
directory given as the first argument; make-sounds.sh encodes them. Standard library only.
"""
import math
import random
import struct
import sys
import wave

RATE = 22050
SECONDS = 2.0
N = int(RATE * SECONDS)

# rpm: engine speed the loop is recorded at (the game pitches it from there)
# firing: crank angles (degrees in the 720 degree cycle) at which each cylinder fires
# bank: which exhaust each cylinder feeds (a V engine has two with different ringing)
# resonances: per bank, (Hz, decay ms, level) of the exhaust's ringing
CHARACTERS = {
    # a small four-cylinder: even firing, bright and buzzy
    "engine-light": dict(
        rpm=3000,
        firing=[0, 180, 360, 540],
        bank=[0, 0, 0, 0],
        resonances=[[(190, 7.0, 1.0), (560, 3.0, 0.55), (1500, 1.4, 0.3), (2600, 0.8, 0.12)]],
        spread=0.16, noise=0.22, seed=4,
    ),
    # a big cross-plane V8: the banks fire unevenly, which gives the lumpy burble
    "engine-heavy": dict(
        rpm=2400,
        firing=[0, 90, 180, 270, 360, 450, 540, 630],
        bank=[0, 1, 0, 0, 1, 0, 1, 1],
        resonances=[
            [(105, 10.0, 1.0), (300, 5.0, 0.6), (780, 2.2, 0.3), (1700, 1.0, 0.1)],
            [(120, 9.0, 0.9), (340, 4.5, 0.55), (900, 2.0, 0.25), (1900, 0.9, 0.1)],
        ],
        spread=0.22, noise=0.18, seed=8,
    ),
}


def pulse(resonances):
    """One exhaust pulse: damped sines at the resonances, long enough to ring out."""
    length = int(RATE * 0.05)
    out = [0.0] * length
    for hz, decay_ms, level in resonances:
        tau = decay_ms / 1000.0
        for i in range(length):
            t = i / RATE
            out[i] += level * math.exp(-t / tau) * math.sin(2 * math.pi * hz * t)
    # a soft onset so each pulse starts without a click
    for i in range(min(length, 22)):
        out[i] *= i / 22
    return out


def synthesise(rpm, firing, bank, resonances, spread, noise, seed):
    rng = random.Random(seed)
    cycle = 2 * 60.0 / rpm  # a four-stroke cycle is two crank turns
    cycles = round(SECONDS / cycle)
    cycle = SECONDS / cycles  # a whole number of cycles in the loop, so it is seamless
    pulses = [pulse(r) for r in resonances]
    # each cylinder is a little stronger or weaker than the others, always the same way
    strength = [1.0 + rng.uniform(-spread, spread) for _ in firing]
    signal = [0.0] * N
    swell = [0.0] * N  # how loud the combustion noise is: rises at each firing, then fades
    for c in range(cycles):
        for cyl, angle in enumerate(firing):
            t = c * cycle + angle / 720.0 * cycle + rng.gauss(0.0, 0.00015)
            start = t * RATE
            a = strength[cyl] * (1.0 + rng.gauss(0.0, 0.05))
            p = pulses[bank[cyl]]
            base = int(start)
            frac = start - base
            for i, v in enumerate(p):
                # wrap around the end so the loop carries pulses across its seam
                signal[(base + i) % N] += a * (v * (1.0 - frac))
                signal[(base + i + 1) % N] += a * (v * frac)
            for i in range(int(RATE * 0.012)):
                swell[(base + i) % N] += a * math.exp(-i / (RATE * 0.004))
    # combustion noise: low-passed white noise shaped by the swell
    lp = 0.0
    k = 1.0 - math.exp(-2 * math.pi * 2200 / RATE)
    noisy = [0.0] * N
    for i in range(N):
        lp += k * (rng.uniform(-1, 1) - lp)
        noisy[i] = lp * swell[i]
    # the crank's own hum an octave under the firing rate, for weight
    crank = rpm / 60.0
    hum_hz = round(crank * SECONDS) / SECONDS  # whole cycles in the loop
    peak_sig = max(abs(v) for v in signal) or 1.0
    peak_noise = max(abs(v) for v in noisy) or 1.0
    out = []
    for i in range(N):
        v = signal[i] / peak_sig + noise * noisy[i] / peak_noise
        v += 0.12 * math.sin(2 * math.pi * hum_hz * i / RATE)
        out.append(math.tanh(1.6 * v))  # the pipe's gentle saturation
    # one pass of a gentle low-pass; wrapped so the seam stays smooth
    k = 1.0 - math.exp(-2 * math.pi * 5000 / RATE)
    lp = out[-1]
    for _ in range(2):
        for i in range(N):
            lp += k * (out[i] - lp)
            out[i] = lp
    mean = sum(out) / N  # no offset: the loops are mixed with everything else
    out = [v - mean for v in out]
    peak = max(abs(v) for v in out) or 1.0
    gain = 10 ** (-3 / 20) / peak  # -3 dBFS
    return [v * gain for v in out]


def write(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(round(v * 32767))) for v in samples))


if __name__ == "__main__":
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    for name, character in CHARACTERS.items():
        write(f"{folder}/{name}.wav", synthesise(**character))
