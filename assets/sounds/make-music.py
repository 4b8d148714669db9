#!/usr/bin/env python3
"""Composes and synthesises the game's music: one piece for the menus, one for driving in each
of the four locations and two for the results screen (a level completed, a run failed).

Each piece is written here as a score: a tempo, chord progressions, a form of sections, and
patterns for its instruments (drums, bass, chord pad, arpeggio, lead). The melodies are drawn
from a seeded random walk over the key's scale that leans on the chord's notes, so every run
writes the same music. Instruments sit at their own places left and right, the pads are
detuned apart between the two sides, and the lead echoes from one side to the other.

Every piece is a seamless loop: notes that ring past the end are wrapped onto its start.
Writes NAME.wav (stereo, 22.05 kHz, 16-bit, dry) into the folder given as the first argument;
make-music.sh adds the room and encodes them. Standard library only.
"""
import math
import random
import struct
import sys
import wave
from multiprocessing import Pool

RATE = 22050
TABLE = 2048

# ---- pitches and chords -------------------------------------------------------------------

NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
QUALITY = {
    "": [0, 4, 7], "m": [0, 3, 7], "7": [0, 4, 7, 10], "m7": [0, 3, 7, 10],
    "maj7": [0, 4, 7, 11], "sus2": [0, 2, 7], "sus4": [0, 5, 7], "5": [0, 7, 12],
    "dim": [0, 3, 6], "add9": [0, 4, 7, 14], "m9": [0, 3, 7, 10, 14], "6": [0, 4, 7, 9],
}
SCALES = {
    "major": [0, 2, 4, 5, 7, 9, 11],
    "minor": [0, 2, 3, 5, 7, 8, 10],
    "dorian": [0, 2, 3, 5, 7, 9, 10],
    "mixolydian": [0, 2, 4, 5, 7, 9, 10],
    "pentatonic": [0, 2, 4, 7, 9],
    "minor-pentatonic": [0, 3, 5, 7, 10],
    "hijaz": [0, 1, 4, 5, 7, 8, 10],  # the augmented second gives the desert colour
}


def chord(name):
    """'F#m7' -> (root pitch class, intervals)."""
    root = NOTE[name[0]]
    rest = name[1:]
    if rest[:1] in ("#", "b"):
        root += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return root % 12, QUALITY[rest]


def hz(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


def near(pitch_class, centre):
    """The MIDI note of that pitch class closest to `centre`."""
    return centre + ((pitch_class - centre + 6) % 12) - 6


# ---- oscillators --------------------------------------------------------------------------

_tables = {}


def wavetable(shape, harmonics):
    """One cycle of a band-limited wave with at most `harmonics` partials."""
    key = (shape, harmonics)
    if key not in _tables:
        partials = []
        for n in range(1, harmonics + 1):
            if shape == "saw":
                partials.append((n, 1.0 / n))
            elif shape == "square" and n % 2:
                partials.append((n, 1.0 / n))
            elif shape == "triangle" and n % 2:
                partials.append((n, (1.0 if n % 4 == 1 else -1.0) / (n * n)))
            elif shape == "sine" and n == 1:
                partials.append((1, 1.0))
            elif shape == "organ" and n in (1, 2, 3, 4, 6, 8):
                partials.append((n, {1: 1.0, 2: 0.6, 3: 0.35, 4: 0.3, 6: 0.15, 8: 0.1}[n]))
        t = [sum(a * math.sin(2 * math.pi * n * i / TABLE) for n, a in partials) for i in range(TABLE)]
        peak = max(abs(v) for v in t) or 1.0
        _tables[key] = [v / peak for v in t]
    return _tables[key]


def table_for(shape, freq):
    """The richest table whose partials all stay under the Nyquist frequency."""
    most = max(1, int(RATE * 0.45 / freq))
    for n in (48, 32, 24, 16, 12, 8, 6, 4, 3, 2, 1):
        if n <= most:
            return wavetable(shape, n)
    return wavetable(shape, 1)


def envelope(n, attack, decay, sustain, release):
    """Attack, decay to the sustain level, hold, then release: n samples in all."""
    a = max(1, int(attack * RATE))
    d = max(1, int(decay * RATE))
    r = max(1, int(release * RATE))
    out = []
    for i in range(n):
        if i < a:
            v = i / a
        elif i < a + d:
            v = 1.0 - (1.0 - sustain) * (i - a) / d
        else:
            v = sustain
        if i > n - r:
            v *= max(0.0, (n - i) / r)
        out.append(v)
    return out


def synth(freq, seconds, shape="saw", attack=0.01, decay=0.2, sustain=0.6, release=0.1, cutoff=3000.0,
          detune=0.0, vibrato=0.0):
    """A wavetable voice through a one-pole low-pass."""
    n = int(seconds * RATE)
    t = table_for(shape, freq * (1 + detune))
    env = envelope(n, attack, decay, sustain, release)
    k = 1.0 - math.exp(-2 * math.pi * min(cutoff, RATE * 0.45) / RATE)
    step = freq * (1 + detune) * TABLE / RATE
    phase = 0.0
    lp = 0.0
    out = [0.0] * n
    mask = TABLE - 1
    for i in range(n):
        if vibrato:
            phase += step * (1 + vibrato * math.sin(2 * math.pi * 5.5 * i / RATE) * min(1.0, i / RATE * 2))
        else:
            phase += step
        lp += k * (t[int(phase) & mask] - lp)
        out[i] = lp * env[i]
    return out


def pluck(freq, seconds, seed, brightness=0.5, damping=0.996):
    """A plucked string (Karplus-Strong): a burst of noise round a delay line of one period."""
    rng = random.Random(seed)
    period = max(2, int(RATE / freq))
    line = [rng.uniform(-1, 1) for _ in range(period)]
    lp = 0.0  # soften the pick so dull strings start dull
    for i in range(period):
        lp += brightness * (line[i] - lp)
        line[i] = lp
    n = int(seconds * RATE)
    out = [0.0] * n
    j = 0
    prev = line[-1]
    for i in range(n):
        v = line[j]
        line[j] = damping * 0.5 * (v + prev)
        prev = v
        out[i] = v
        j += 1
        if j == period:
            j = 0
    fade = min(n, int(0.02 * RATE))
    for i in range(fade):
        out[n - 1 - i] *= i / fade
    return out


def mallet(freq, seconds, hardness=0.3):
    """A marimba-like bar: a sine with a quickly dying fourth partial."""
    n = int(seconds * RATE)
    out = [0.0] * n
    w1 = 2 * math.pi * freq / RATE
    w4 = w1 * 3.93
    for i in range(n):
        t = i / RATE
        out[i] = math.exp(-t * 5.0) * math.sin(w1 * i) + hardness * math.exp(-t * 30.0) * math.sin(w4 * i)
    for i in range(min(n, 30)):
        out[i] *= i / 30
    return out


# ---- drums ---------------------------------------------------------------------------------


def kick(seed, punch=1.0):
    n = int(0.35 * RATE)
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = 45 + 110 * math.exp(-t * 30)
        phase += 2 * math.pi * f / RATE
        out[i] = math.sin(phase) * math.exp(-t * 9) * punch
    return out


def noise_hit(seed, seconds, decay, cutoff, highpass=0.0, tone=0.0, tone_hz=180.0):
    rng = random.Random(seed)
    n = int(seconds * RATE)
    k = 1.0 - math.exp(-2 * math.pi * cutoff / RATE)
    kh = 1.0 - math.exp(-2 * math.pi * highpass / RATE) if highpass else 0.0
    lp = hp = 0.0
    out = [0.0] * n
    for i in range(n):
        t = i / RATE
        lp += k * (rng.uniform(-1, 1) - lp)
        hp += kh * (lp - hp)
        v = lp - hp if highpass else lp
        v += tone * math.sin(2 * math.pi * tone_hz * t) * math.exp(-t * 25)
        out[i] = v * math.exp(-t * decay)
    return out


def snare(seed):
    return noise_hit(seed, 0.25, 18, 7000, 400, tone=0.5, tone_hz=190)


def hat(seed, open_=False):
    return noise_hit(seed, 0.3 if open_ else 0.06, 9 if open_ else 60, 10000, 6000)


def clap(seed):
    rng = random.Random(seed)
    out = [0.0] * int(0.22 * RATE)
    for burst in range(3):
        hit = noise_hit(rng.randrange(10**6), 0.2, 22, 5000, 900)
        at = int(burst * 0.011 * RATE)
        for i, v in enumerate(hit[: len(out) - at]):
            out[at + i] += v * (0.6 if burst < 2 else 1.0)
    return out


def tom(freq):
    n = int(0.4 * RATE)
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = i / RATE
        phase += 2 * math.pi * freq * (1 + 0.5 * math.exp(-t * 20)) / RATE
        out[i] = math.sin(phase) * math.exp(-t * 8)
    return out


def shaker(seed):
    n = int(0.09 * RATE)
    hit = noise_hit(seed, 0.09, 0, 9000, 4000)
    for i in range(n):  # a swell, not a click: grains rattle in and out
        hit[i] *= math.sin(math.pi * i / n) ** 2
    return hit


def drum_sounds(seed):
    return {
        "k": kick(seed), "s": snare(seed + 1), "h": hat(seed + 2), "o": hat(seed + 3, True),
        "c": clap(seed + 4), "t": tom(110), "T": tom(165), "m": tom(220), "x": shaker(seed + 5),
        # the darbuka's deep "dum" and sharp "tek"
        "d": tom(90), "e": noise_hit(seed + 6, 0.12, 40, 6000, 1500, tone=0.7, tone_hz=420),
    }


# places of each drum, left (-1) to right (+1), and their levels
DRUM_PLACE = {"k": (0.0, 1.0), "s": (0.05, 0.55), "h": (0.35, 0.18), "o": (0.35, 0.2), "c": (-0.1, 0.45),
              "t": (-0.45, 0.5), "T": (0.2, 0.45), "m": (0.5, 0.4), "x": (-0.55, 0.22),
              "d": (-0.25, 0.6), "e": (0.3, 0.35)}


# ---- the piece -----------------------------------------------------------------------------


class Piece:
    """A stereo loop of whole bars; anything added past the end wraps to the start."""

    def __init__(self, bpm, bars, beats=4):
        self.step = 60.0 / bpm / 4  # a sixteenth note, in seconds
        self.bar = 16 * self.step * beats / 4
        self.n = int(round(bars * self.bar * RATE))
        self.left = [0.0] * self.n
        self.right = [0.0] * self.n

    def add(self, at, samples, pan=0.0, gain=1.0, right=None):
        """Mixes `samples` in from `at` seconds, placed by `pan` (equal power), or as a left and
        right pair."""
        start = int(round(at * RATE))
        if right is None:
            angle = (max(-1.0, min(1.0, pan)) + 1) * math.pi / 4
            gl, gr = math.cos(angle) * gain * 1.4142, math.sin(angle) * gain * 1.4142
            right = samples
        else:
            gl = gr = gain
        L, R, n = self.left, self.right, self.n
        for i in range(len(samples)):
            j = (start + i) % n
            L[j] += gl * samples[i]
            R[j] += gr * right[i]

    def echo(self, at, samples, pan, gain, delay, feedback=0.35, repeats=2):
        """The sound, then echoes of it bouncing between the sides."""
        self.add(at, samples, pan, gain)
        g = gain
        for r in range(1, repeats + 1):
            g *= feedback
            self.add(at + r * delay, samples, pan if r % 2 == 0 else -pan, g)


def melody_line(rng, scale, tonic, chords, bars, rhythm_bank, low, high):
    """A line over `bars` bars: (start step, length in steps, MIDI note) each. It moves in arcs:
    a direction is kept for a while and turned at the ends of the range or now and then; notes
    on the beat take a note of the bar's chord, the ones between step along the scale."""
    notes = []
    pitch = near(tonic, (low + high) // 2)
    direction = rng.choice([-1, 1])
    degrees = sorted({near((tonic + s) % 12, c) for s in scale for c in range(low - 12, high + 13, 12)})
    for b in range(bars):
        root, ivs = chords[b % len(chords)]
        tones = {(root + i) % 12 for i in ivs}
        rhythm = rhythm_bank[rng.randrange(len(rhythm_bank))]
        pos = 0
        for length in rhythm:
            if length < 0:  # a rest
                pos += -length
                continue
            if rng.random() < 0.25:
                direction = -direction
            if pitch + 3 * direction > high or pitch + 3 * direction < low:
                direction = -direction
            if pos % 4 == 0:
                # the nearest chord note a little way along, now and then a leap further
                reach = 7 if rng.random() < 0.2 else 4
                ahead = [n for n in range(pitch + direction, pitch + direction * (reach + 1), direction)
                         if n % 12 in tones and low <= n <= high]
                pitch = ahead[0] if ahead and rng.random() < 0.7 else (ahead[-1] if ahead else pitch)
            else:
                here = min(range(len(degrees)), key=lambda k: abs(degrees[k] - pitch))
                step = direction * (2 if rng.random() < 0.2 else 1)
                pitch = degrees[max(0, min(len(degrees) - 1, here + step))]
                pitch = max(low, min(high, pitch))
            notes.append((b * 16 + pos, length, pitch))
            pos += length
    return notes


RHYTHMS = {
    # lengths in sixteenths per bar, negative for rests
    "song": [[4, 4, 2, 2, 4], [6, 2, 4, 4], [4, 2, 2, 8], [2, 2, 4, 4, -4], [8, 4, 4], [4, 4, 4, -4]],
    "busy": [[2, 2, 2, 2, 4, 2, 2], [3, 3, 2, 4, 4], [2, 4, 2, 2, 2, 4], [4, 2, 2, 2, 2, -4], [3, 3, 4, 2, 2, 2]],
    "calm": [[8, 8], [4, 4, 8], [12, 4], [6, 2, 8], [16]],
}


def render(score):
    bpm, form = score["bpm"], score["form"]
    bars = sum(length for _, length, _ in form)
    piece = Piece(bpm, bars)
    st, seed = piece.step, score["seed"]
    tonic = NOTE[score["key"][0]] + (1 if score["key"][1:] == "#" else 0)
    scale = SCALES[score["scale"]]
    drums = drum_sounds(seed)
    rng = random.Random(seed)
    lines = {}  # one melody per progression, made once so a repeated section repeats its tune
    bar0 = 0
    for section, length, prog in form:
        chords = [chord(c) for c in score["progressions"][prog]]
        parts = score["sections"][section]
        for b in range(length):
            at = (bar0 + b) * piece.bar
            root, ivs = chords[b % len(chords)]
            # drums: one pattern string per drum, sixteen steps a bar
            pattern = score["drums"].get(parts.get("drums", ""), {})
            for sym, steps in pattern.items():
                place, level = DRUM_PLACE[sym]
                for s, ch in enumerate(steps):
                    if ch in "xX":
                        accent = 1.0 if ch == "X" else 0.75
                        piece.add(at + s * st, drums[sym], place, level * accent)
            # a fill in the last bar of a section
            if parts.get("fill") and b == length - 1:
                for s, sym in enumerate("....t.t.T.T.m.mm"):
                    if sym != ".":
                        place, level = DRUM_PLACE[sym]
                        piece.add(at + s * st, drums[sym], place, level)
            # bass: 'x' root, 'o' octave up, 'f' fifth, '-' holds the previous note
            if "bass" in parts:
                style = score["bass"]
                steps = style["patterns"][parts["bass"]]
                base = near(root, style["centre"])
                s = 0
                while s < 16:
                    ch = steps[s]
                    if ch in "xof":
                        hold = 1
                        while s + hold < 16 and steps[s + hold] == "-":
                            hold += 1
                        note = base + {"x": 0, "o": 12, "f": 7}[ch]
                        secs = hold * st
                        if style["sound"] == "pluck":
                            tone = pluck(hz(note), secs + 0.05, seed + s, brightness=0.35, damping=0.995)
                        else:
                            tone = synth(hz(note), secs, style["sound"], 0.005, 0.15, 0.7, 0.04,
                                         cutoff=style.get("cutoff", 900))
                        piece.add(at + s * st, tone, 0.0, style["level"])
                        s += hold
                    else:
                        s += 1
            # pad: the chord held for the bar, each side slightly detuned the other way
            if parts.get("pad"):
                style = score["pad"]
                secs = piece.bar + 0.3
                left = [0.0] * int(secs * RATE)
                right = [0.0] * len(left)
                for iv in ivs:
                    note = near((root + iv) % 12, style["centre"])
                    for side, cents in ((left, -style["detune"]), (right, style["detune"])):
                        v = synth(hz(note), secs, style["shape"], style["attack"], 0.3, 0.8, 0.4,
                                  cutoff=style["cutoff"], detune=cents / 1731.0)
                        for i in range(len(v)):
                            side[i] += v[i]
                gain = style["level"] * parts["pad"] / len(ivs)
                piece.add(at, left, gain=gain, right=right)
            # arpeggio: chord notes by index, sixteen steps a bar
            if "arp" in parts:
                style = score["arp"]
                steps = style["patterns"][parts["arp"]]
                tones = sorted(near((root + iv) % 12, style["centre"]) for iv in ivs)
                tones += [t + 12 for t in tones]
                for s, ch in enumerate(steps):
                    if ch.isdigit():
                        note = tones[int(ch) % len(tones)]
                        piece.echo(at + s * st, instrument(style, note, st * 2, seed + s), style["pan"],
                                   style["level"], delay=st * 3, feedback=0.3, repeats=1)
        # the lead's tune over the whole section, drawn once per progression and section kind
        if "lead" in score["sections"][section] and score["sections"][section]["lead"]:
            style = score["lead"]
            key = (prog, score["sections"][section]["lead"])
            if key not in lines:
                lines[key] = melody_line(rng, scale, tonic, chords, min(length, 8),
                                         RHYTHMS[score["sections"][section]["lead"]], style["low"], style["high"])
            for start, steps, note in lines[key]:
                for repeat in range(0, length, 8):
                    if start // 16 + repeat >= length:
                        continue
                    at = (bar0 + repeat) * piece.bar + start * st
                    tone = instrument(style, note, steps * st, seed + start)
                    piece.echo(at, tone, style["pan"], style["level"], delay=st * 3, feedback=0.35)
        bar0 += length
    return piece


def instrument(style, note, secs, seed):
    sound = style["sound"]
    if sound == "pluck":
        return pluck(hz(note), secs + 0.25, seed, brightness=style.get("bright", 0.6), damping=0.997)
    if sound == "mallet":
        return mallet(hz(note), secs + 0.4)
    return synth(hz(note), secs, sound, style.get("attack", 0.01), 0.15, style.get("sustain", 0.6), 0.08,
                 cutoff=style.get("cutoff", 3000), vibrato=style.get("vibrato", 0.0))


def write(path, piece):
    peak = max(max(abs(v) for v in piece.left), max(abs(v) for v in piece.right)) or 1.0
    gain = 0.7 / peak  # the room and the final normalising come after
    frames = bytearray()
    for l, r in zip(piece.left, piece.right):
        frames += struct.pack("<hh", int(round(l * gain * 32767)), int(round(r * gain * 32767)))
    with wave.open(path, "wb") as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))


# ---- the scores ----------------------------------------------------------------------------

FOUR_ON_FLOOR = {"k": "X...X...X...X...", "h": "..x...x...x...x."}
BACKBEAT = {"k": "X......xX.x.....", "s": "....X.......X...", "h": "x.x.x.x.x.x.x.x."}

PIECES = {
    # The menus: unhurried, warm, a soft beat only in the middle.
    "music-menu": dict(
        bpm=92, key="F", scale="major", seed=11,
        progressions={"a": ["Fmaj7", "C", "Dm7", "Bb"], "b": ["Gm7", "C", "Am7", "Dm7"]},
        form=[("intro", 4, "a"), ("verse", 8, "a"), ("chorus", 8, "b"), ("verse", 8, "a"), ("outro", 8, "b")],
        sections={
            "intro": {"pad": 1.0, "arp": "slow"},
            "verse": {"pad": 1.0, "arp": "run", "bass": "long", "lead": "calm"},
            "chorus": {"pad": 0.9, "arp": "run", "bass": "walk", "drums": "soft", "lead": "song"},
            "outro": {"pad": 1.0, "arp": "slow", "bass": "long"},
        },
        drums={"soft": {"k": "X.......x.x.....", "c": "....x.......x...", "x": "x.xxx.xxx.xxx.xx"}},
        bass=dict(sound="triangle", centre=41, level=0.5, cutoff=700,
                  patterns={"long": "x-------f-------", "walk": "x-----x-f---o---"}),
        pad=dict(shape="triangle", centre=62, detune=9, attack=0.6, cutoff=1800, level=0.5),
        arp=dict(sound="mallet", centre=72, pan=0.45, level=0.28,
                 patterns={"slow": "0...1...2...1...", "run": "0.1.2.3.1.2.0.2."}),
        lead=dict(sound="pluck", low=67, high=84, pan=-0.35, level=0.45, bright=0.5),
    ),
    # New York: a tight funky groove in E dorian.
    "music-drive-newyork": dict(
        bpm=112, key="E", scale="dorian", seed=23,
        progressions={"a": ["Em7", "Em7", "A7", "A7"], "b": ["Gmaj7", "A7", "F#m7", "Bm7"]},
        form=[("intro", 4, "a"), ("verse", 8, "a"), ("chorus", 8, "b"), ("break", 4, "a"),
              ("verse", 8, "a"), ("chorus", 8, "b")],
        sections={
            "intro": {"drums": "hats", "bass": "funk", "fill": True},
            "verse": {"drums": "groove", "bass": "funk", "arp": "stab", "pad": 0.5},
            "chorus": {"drums": "groove", "bass": "drive", "pad": 0.8, "lead": "busy", "fill": True},
            "break": {"bass": "funk", "pad": 0.9, "arp": "stab"},
        },
        drums={"hats": {"h": "x.xxx.x.x.xxx.x.", "k": "X.........X....."},
               "groove": {"k": "X..x..X...X..x..", "s": "....X.......X..x", "h": "x.xxx.x.x.xxx.xo"}},
        bass=dict(sound="saw", centre=40, level=0.55, cutoff=800,
                  patterns={"funk": "x..x.ox.x..x.o.x", "drive": "x.x.o.x.x.x.o.xf"}),
        pad=dict(shape="organ", centre=60, detune=6, attack=0.05, cutoff=2200, level=0.4),
        arp=dict(sound="square", centre=67, pan=0.5, level=0.16, cutoff=2500, sustain=0.2,
                 patterns={"stab": "..0...1...0..2.."}),
        lead=dict(sound="saw", low=64, high=83, pan=-0.3, level=0.26, cutoff=3200, attack=0.01, sustain=0.7),
    ),
    # The Amazon: toms, a shaker and marimba over a pentatonic tune.
    "music-drive-amazon": dict(
        bpm=104, key="G", scale="pentatonic", seed=37,
        progressions={"a": ["G", "Em", "C", "D"], "b": ["Em", "C", "G", "D"]},
        form=[("intro", 4, "a"), ("verse", 8, "a"), ("chorus", 8, "b"), ("break", 4, "b"),
              ("verse", 8, "a"), ("chorus", 8, "b")],
        sections={
            "intro": {"drums": "forest", "arp": "marimba"},
            "verse": {"drums": "tribal", "arp": "marimba", "bass": "roll", "pad": 0.4},
            "chorus": {"drums": "tribal", "arp": "marimba", "bass": "roll", "pad": 0.6, "lead": "song",
                       "fill": True},
            "break": {"drums": "forest", "pad": 0.8, "lead": "calm"},
        },
        drums={"forest": {"x": "x.xxx.xxx.xxx.xx", "t": "X.....x.........", "m": "........x..x...."},
               "tribal": {"k": "X.....x...X.....", "t": "...x.....x..x...", "T": "......X.......x.",
                          "x": "x.xxx.xxx.xxx.xx", "c": "....x.......x..."}},
        bass=dict(sound="triangle", centre=43, level=0.6, cutoff=600,
                  patterns={"roll": "x..x..f...x..o.."}),
        pad=dict(shape="triangle", centre=62, detune=10, attack=0.3, cutoff=1500, level=0.4),
        arp=dict(sound="mallet", centre=74, pan=0.4, level=0.3,
                 patterns={"marimba": "0.2.1.3.2.0.3.1."}),
        lead=dict(sound="pluck", low=67, high=86, pan=-0.4, level=0.5, bright=0.7),
    ),
    # Dubai: darbuka rhythm, a plucked oud-like line in a hijaz mode.
    "music-drive-dubai": dict(
        bpm=98, key="E", scale="hijaz", seed=41,
        progressions={"a": ["E", "F", "E", "Dm"], "b": ["Am", "Dm", "F", "E"]},
        form=[("intro", 4, "a"), ("verse", 8, "a"), ("chorus", 8, "b"), ("break", 4, "a"),
              ("verse", 8, "a"), ("chorus", 8, "b")],
        sections={
            "intro": {"drums": "darbuka", "pad": 0.7},
            "verse": {"drums": "maqsum", "bass": "dum", "pad": 0.6, "lead": "busy"},
            "chorus": {"drums": "maqsum", "bass": "dum", "pad": 0.8, "arp": "oud", "lead": "song",
                       "fill": True},
            "break": {"drums": "darbuka", "pad": 0.9, "arp": "oud"},
        },
        drums={"darbuka": {"d": "X.....x...x.....", "e": "...x.x...x..x.xx"},
               "maqsum": {"d": "X.....X...x.....", "e": "...x.x...x..x.x.", "k": "X.........X.....",
                          "x": "x.x.x.x.x.x.x.x."}},
        bass=dict(sound="saw", centre=40, level=0.5, cutoff=500,
                  patterns={"dum": "x.....x...f....."}),
        pad=dict(shape="saw", centre=59, detune=12, attack=0.4, cutoff=1100, level=0.35),
        arp=dict(sound="pluck", centre=64, pan=0.5, level=0.3, bright=0.8,
                 patterns={"oud": "0.0.1.0.2.1.0.1."}),
        lead=dict(sound="saw", low=64, high=81, pan=-0.3, level=0.24, cutoff=2600, attack=0.03, sustain=0.8,
                  vibrato=0.006),
    ),
    # The UK: bright and driving, power chords and a straight rock beat.
    "music-drive-uk": dict(
        bpm=128, key="D", scale="major", seed=53,
        progressions={"a": ["D", "A", "Bm", "G"], "b": ["G", "D", "A", "A"]},
        form=[("intro", 4, "a"), ("verse", 8, "a"), ("chorus", 8, "b"), ("verse", 8, "a"), ("break", 4, "a"),
              ("chorus", 8, "b"), ("verse", 8, "a")],
        sections={
            "intro": {"drums": "hats", "arp": "eighths", "fill": True},
            "verse": {"drums": "rock", "bass": "eighths", "arp": "eighths", "pad": 0.4},
            "chorus": {"drums": "rock", "bass": "eighths", "pad": 0.9, "lead": "song", "fill": True},
            "break": {"pad": 0.9, "arp": "eighths", "bass": "long", "fill": True},
        },
        drums={"hats": {"h": "x.x.x.x.x.x.x.x.", "k": "X.......X......."},
               "rock": {"k": "X.....x.X.x.....", "s": "....X.......X...", "h": "x.x.x.x.x.x.x.x.",
                        "o": "..............x."}},
        bass=dict(sound="saw", centre=38, level=0.45, cutoff=900,
                  patterns={"eighths": "x.x.x.x.x.x.x.o.", "long": "x-------x-------"}),
        pad=dict(shape="saw", centre=57, detune=8, attack=0.02, cutoff=2400, level=0.4),
        arp=dict(sound="pluck", centre=69, pan=0.55, level=0.32, bright=0.9,
                 patterns={"eighths": "0.1.2.1.0.1.2.3."}),
        lead=dict(sound="square", low=66, high=86, pan=-0.35, level=0.2, cutoff=3500, sustain=0.7),
    ),
    # Results, after a completed level: a bright, easy-going major piece.
    "music-results": dict(
        bpm=100, key="C", scale="major", seed=67,
        progressions={"a": ["C", "Am7", "Fmaj7", "G"], "b": ["F", "G", "Em7", "Am7"]},
        form=[("intro", 2, "a"), ("verse", 8, "a"), ("chorus", 8, "b"), ("verse", 8, "a")],
        sections={
            "intro": {"pad": 1.0, "arp": "sparkle"},
            "verse": {"pad": 0.8, "arp": "sparkle", "bass": "bounce", "drums": "light", "lead": "song"},
            "chorus": {"pad": 0.9, "arp": "sparkle", "bass": "bounce", "drums": "light", "lead": "song",
                       "fill": True},
        },
        drums={"light": {"k": "X.......X.......", "c": "....x.......x...", "h": "..x...x...x...x."}},
        bass=dict(sound="triangle", centre=40, level=0.55, cutoff=800,
                  patterns={"bounce": "x...x.o.x...f.o."}),
        pad=dict(shape="triangle", centre=64, detune=9, attack=0.2, cutoff=2200, level=0.45),
        arp=dict(sound="mallet", centre=76, pan=0.45, level=0.25,
                 patterns={"sparkle": "0.1.2.1.3.2.1.2."}),
        lead=dict(sound="pluck", low=67, high=84, pan=-0.35, level=0.45, bright=0.6),
    ),
    # Results, after time ran out or the car was lost: slower, minor, but never silent.
    "music-results-fail": dict(
        bpm=80, key="A", scale="minor", seed=79,
        progressions={"a": ["Am", "Fmaj7", "C", "G"], "b": ["Dm7", "Am", "F", "E"]},
        form=[("intro", 2, "a"), ("verse", 8, "a"), ("chorus", 8, "b"), ("verse", 4, "a")],
        sections={
            "intro": {"pad": 1.0, "arp": "slow", "bass": "long"},
            "verse": {"pad": 1.0, "arp": "slow", "bass": "long", "lead": "calm"},
            "chorus": {"pad": 1.0, "arp": "slow", "bass": "long", "drums": "pulse", "lead": "calm"},
        },
        drums={"pulse": {"k": "X.........x.....", "x": "....x.......x..."}},
        bass=dict(sound="triangle", centre=40, level=0.55, cutoff=600,
                  patterns={"long": "x-------x---f---"}),
        pad=dict(shape="triangle", centre=62, detune=8, attack=0.8, cutoff=1400, level=0.5),
        arp=dict(sound="mallet", centre=72, pan=0.4, level=0.25,
                 patterns={"slow": "0...2...1...2..."}),
        lead=dict(sound="pluck", low=64, high=79, pan=-0.35, level=0.4, bright=0.4),
    ),
}


def make(item):
    folder, name = item
    write(f"{folder}/{name}.wav", render(PIECES[name]))
    return name


if __name__ == "__main__":
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    names = sys.argv[2:] or list(PIECES)
    with Pool(4) as pool:
        for name in pool.imap_unordered(make, [(folder, n) for n in names]):
            print("made", name)
