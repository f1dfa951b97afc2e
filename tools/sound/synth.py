#!/usr/bin/env python3
"""Synthesise every game sound from clips.json into data/Sound/<name>.wav.

    python3 tools/sound/synth.py              regenerate everything, then check it
    python3 tools/sound/synth.py --only coin  regenerate one clip (repeatable)
    python3 tools/sound/synth.py --check      only check the files on disk
    python3 tools/sound/synth.py --list       print the clip names
    python3 tools/sound/synth.py --manifest   rewrite the table in docs/SOUND.md

Standard library only. Every clip draws its noise from its own Random seeded by
its name, so a clip's bytes do not depend on which other clips were rendered.
"""

import argparse
import json
import math
import os
import random
import struct
import sys
import wave

SR = 22050
PEAK_DBFS = -3.0
LOUD_DBFS = -12.0  # ceiling for the loudest 100 ms of an effect (RMS)
TABLE_SIZE = 2048
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
DESC = os.path.join(HERE, "clips.json")
OUT_DIR = os.path.join(ROOT, "data", "Sound")
DOC = os.path.join(ROOT, "docs", "SOUND.md")

EFFECT_LEN = (0.05, 1.5)
MUSIC_LEN = (12.0, 24.0)

# --------------------------------------------------------------------------
# pitch

_PC = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def midi_of(name):
    """'C5', 'F#4', 'Bb3' -> MIDI number (A4 = 69)."""
    pc = _PC[name[0].upper()]
    i = 1
    while i < len(name) and name[i] in "#b":
        pc += 1 if name[i] == "#" else -1
        i += 1
    return pc + 12 * (int(name[i:]) + 1)


def freq(x):
    if isinstance(x, (int, float)):
        return float(x)
    return 440.0 * 2.0 ** ((midi_of(x) - 69) / 12.0)


def mtof(m):
    return 440.0 * 2.0 ** ((m - 69) / 12.0)


_QUAL = {
    "": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "maj7": (0, 4, 7, 11),
    "m7": (0, 3, 7, 10), "sus4": (0, 5, 7), "add9": (0, 4, 7, 14), "6": (0, 4, 7, 9),
}


def parse_chord(sym):
    """'Am7' -> (root pitch class, intervals)."""
    pc = _PC[sym[0]]
    i = 1
    while i < len(sym) and sym[i] in "#b":
        pc += 1 if sym[i] == "#" else -1
        i += 1
    return pc % 12, _QUAL[sym[i:]]


# --------------------------------------------------------------------------
# oscillators

_tables = {}


def _table(wave_name, harmonics):
    key = (wave_name, harmonics)
    if key in _tables:
        return _tables[key]
    amps = []
    for k in range(1, harmonics + 1):
        if wave_name == "sine":
            a = 1.0 if k == 1 else 0.0
        elif wave_name == "tri":
            a = 0.0 if k % 2 == 0 else (1.0 if (k // 2) % 2 == 0 else -1.0) / (k * k)
        elif wave_name == "square":
            a = 0.0 if k % 2 == 0 else 1.0 / k
        elif wave_name == "saw":
            a = 1.0 / k
        elif wave_name == "pulse":  # 25 % duty
            a = math.sin(math.pi * k * 0.25) / k
        else:
            raise ValueError("unknown wave " + wave_name)
        amps.append(a)
    tab = []
    for i in range(TABLE_SIZE):
        ph = 2.0 * math.pi * i / TABLE_SIZE
        tab.append(sum(a * math.sin(k * ph) for k, a in enumerate(amps, 1) if a))
    peak = max(abs(s) for s in tab) or 1.0
    tab = [s / peak for s in tab]
    tab.append(tab[0])
    _tables[key] = tab
    return tab


# Additive voices: (ratio, amplitude, decay scale). Higher partials die sooner.
PARTIALS = {
    "bell": ((1.0, 1.0, 1.0), (2.76, 0.45, 0.55), (5.40, 0.22, 0.35), (8.93, 0.10, 0.22)),
    "glass": ((1.0, 1.0, 1.0), (2.32, 0.5, 0.7), (4.25, 0.3, 0.45), (6.63, 0.16, 0.3)),
    "marimba": ((1.0, 1.0, 1.0), (3.93, 0.28, 0.3), (9.2, 0.08, 0.15)),
    "chime": ((1.0, 1.0, 1.0), (2.0, 0.35, 0.6), (3.0, 0.18, 0.4), (4.2, 0.1, 0.25)),
}

MAX_HARM = {"sine": 1, "tri": 15, "square": 15, "saw": 16, "pulse": 16}


def render_voice(v, rng):
    """One note or noise burst -> list of floats (its own length v['d'])."""
    d = float(v["d"])
    n = max(1, int(round(d * SR)))
    a_n = max(1, int(round(float(v.get("a", 0.004)) * SR)))
    r_n = max(1, int(round(float(v.get("r", 0.02)) * SR)))
    r_n = min(r_n, n)
    decay = v.get("decay")
    sus = float(v.get("sus", 0.0))
    vol = float(v.get("vol", 1.0))
    inv_decay = 1.0 / (float(decay) * SR) if decay else 0.0

    vib = v.get("vib")
    trem = v.get("trem")
    lp = v.get("lp")
    lp_to = v.get("lp_to", lp)
    hp = v.get("hp")
    hp_to = v.get("hp_to", hp)
    poles = int(v.get("poles", 1))

    is_noise = "noise" in v
    if is_noise:
        kind = v["noise"]
        density = float(v.get("density", 0.02))
        hold_n = max(1, int(SR / float(v["hold"]))) if "hold" in v else 1
    else:
        f0 = freq(v["f"])
        f1 = freq(v.get("to", v["f"]))
        sd_n = max(1, int(round(float(v.get("sd", d)) * SR)))
        lin = v.get("curve") == "lin"
        ratio = f1 / f0
        wave_name = v.get("tone", "sine")
        partials = PARTIALS.get(wave_name)
        fm = v.get("fm")
        fmax = max(f0, f1) * (2.0 ** (abs(vib[1]) / 12.0) if vib else 1.0)
        if partials is None and fm is None:
            limit = int(v.get("harm", MAX_HARM[wave_name]))
            h = max(1, min(limit, int(0.45 * SR / fmax)))
            tab = _table(wave_name, h)
        detune = v.get("detune")
        det = 2.0 ** (float(detune) / 1200.0) if detune else None

    out = [0.0] * n
    ph = ph2 = phm = 0.0
    pph = [0.0] * len(partials) if (not is_noise and partials) else None
    lp_y = [0.0, 0.0]
    hp_y = 0.0
    held = 0.0
    two_pi = 2.0 * math.pi
    for i in range(n):
        t = i / SR
        # envelope
        if i < a_n:
            env = i / a_n
        elif inv_decay:
            env = sus + (1.0 - sus) * math.exp(-(i - a_n) * inv_decay)
        else:
            env = 1.0
        if i >= n - r_n:
            env *= (n - 1 - i) / r_n
        if trem:
            env *= 1.0 - trem[1] * (0.5 + 0.5 * math.sin(two_pi * trem[0] * t))

        if is_noise:
            if i % hold_n == 0:
                if kind == "grain":
                    held = rng.uniform(-1.0, 1.0) if rng.random() < density else 0.0
                else:
                    held = rng.uniform(-1.0, 1.0)
            s = held
        else:
            if i < sd_n:
                x = i / sd_n
                f = f0 + (f1 - f0) * x if lin else f0 * ratio ** x
            else:
                f = f1
            if vib:
                f *= 2.0 ** (vib[1] * math.sin(two_pi * vib[0] * t) / 12.0)
            if partials:
                s = 0.0
                for k, (pr, pa, pdec) in enumerate(partials):
                    pf = f * pr
                    if pf >= 0.45 * SR:
                        continue
                    pph[k] = (pph[k] + pf / SR) % 1.0
                    amp = pa
                    if i >= a_n and inv_decay:
                        amp *= math.exp(-(i - a_n) * inv_decay * (1.0 / pdec - 1.0))
                    s += amp * math.sin(two_pi * pph[k])
                s *= 0.6
            elif fm:
                phm = (phm + f * fm[0] / SR) % 1.0
                idx = fm[1] * (env if v.get("fm_env", True) else 1.0)
                ph = (ph + f / SR) % 1.0
                s = math.sin(two_pi * ph + idx * math.sin(two_pi * phm))
            else:
                ph = (ph + f / SR) % 1.0
                p = ph * TABLE_SIZE
                j = int(p)
                s = tab[j] + (tab[j + 1] - tab[j]) * (p - j)
                if det:
                    ph2 = (ph2 + f * det / SR) % 1.0
                    p = ph2 * TABLE_SIZE
                    j = int(p)
                    s = 0.5 * (s + tab[j] + (tab[j + 1] - tab[j]) * (p - j))

        if lp:
            fc = lp + (lp_to - lp) * (i / n)
            k = 1.0 - math.exp(-two_pi * fc / SR)
            lp_y[0] += k * (s - lp_y[0])
            s = lp_y[0]
            if poles > 1:
                lp_y[1] += k * (s - lp_y[1])
                s = lp_y[1]
        if hp:
            fc = hp + (hp_to - hp) * (i / n)
            k = 1.0 - math.exp(-two_pi * fc / SR)
            hp_y += k * (s - hp_y)
            s = s - hp_y
        out[i] = s * env * vol
    return out


def transpose(v, semis):
    if not semis or "noise" in v:
        return v
    m = 2.0 ** (semis / 12.0)
    v = dict(v)
    v["f"] = freq(v["f"]) * m
    if "to" in v:
        v["to"] = freq(v["to"]) * m
    return v


def expand(layer, rng):
    """A layer of the description -> list of (start seconds, voice)."""
    base = {k: val for k, val in layer.items()
            if k not in ("seq", "chord", "step", "repeat", "every", "jitter",
                         "pitch_step", "rand_pitch", "vol_step", "t")}
    t0 = float(layer.get("t", 0.0))
    voices = []
    if "seq" in layer:
        step = float(layer["step"])
        vs = float(layer.get("vol_step", 1.0))
        for i, note in enumerate(layer["seq"].split()):
            if note != "r":
                v = dict(base, f=note)
                v["vol"] = float(base.get("vol", 1.0)) * vs ** i
                voices.append((t0 + i * step, v))
        return voices
    if "chord" in layer:
        return [(t0, dict(base, f=note)) for note in layer["chord"]]
    count = int(layer.get("repeat", 1))
    every = float(layer.get("every", 0.0))
    for i in range(count):
        t = t0 + i * every
        if layer.get("jitter"):
            t = max(0.0, t + rng.uniform(0.0, float(layer["jitter"])))
        semis = float(layer.get("pitch_step", 0.0)) * i
        if layer.get("rand_pitch"):
            semis += rng.uniform(-1.0, 1.0) * float(layer["rand_pitch"])
        v = transpose(base, semis)
        if count > 1:
            v = dict(v)
            v["vol"] = float(base.get("vol", 1.0)) * float(layer.get("vol_step", 1.0)) ** i
        voices.append((t, v))
    return voices


def mix_into(buf, start, samples, circular=False):
    n = len(buf)
    if circular:
        for i, s in enumerate(samples):
            buf[(start + i) % n] += s
    else:
        end = min(n, start + len(samples))
        for i in range(start, end):
            buf[i] += samples[i - start]


def echo(buf, delay, feedback, circular=False):
    """Feedback delay. On a loop it runs round the buffer until the tail has wrapped."""
    d = max(1, int(round(delay * SR)))
    n = len(buf)
    dry = list(buf)
    out = list(buf)
    # one lap leaves the tail of the end missing at the start; a second lap adds it
    for _ in range(2 if circular else 1):
        for i in range(n):
            j = i - d
            if j < 0:
                if not circular:
                    continue
                j += n
            out[i] = dry[i] + feedback * out[j]
    return out


def seed_of(name):
    h = 7
    for c in name:
        h = (h * 131 + ord(c)) % 2147483647
    return h


# --------------------------------------------------------------------------
# effects

def render_effect(clip):
    rng = random.Random(seed_of(clip["name"]))
    voices = []
    for layer in clip["layers"]:
        voices.extend(expand(layer, rng))
    length = clip.get("len")
    if length is None:
        length = max(t + float(v["d"]) for t, v in voices)
    n = int(round(float(length) * SR))
    buf = [0.0] * n
    for t, v in voices:
        mix_into(buf, int(round(t * SR)), render_voice(v, rng))
    if "echo" in clip:
        dl, fb = clip["echo"]
        buf = echo(buf, dl, fb)
    # a DC blocker keeps noisy clips centred; short edge ramps guarantee no click
    y = x1 = 0.0
    for i, x in enumerate(buf):
        y = x - x1 + 0.995 * y
        x1 = x
        buf[i] = y
    fin = min(n, int(0.002 * SR))
    fout = min(n, int(0.012 * SR))
    for i in range(fin):
        buf[i] *= i / fin
    for i in range(fout):
        buf[n - 1 - i] *= i / fout
    return buf


# --------------------------------------------------------------------------
# music

def render_music(clip, kit):
    rng = random.Random(seed_of(clip["name"]))
    bpm = float(clip["bpm"])
    beat = 60.0 / bpm
    bars = int(clip["bars"])
    bb = int(clip.get("beats_per_bar", 4))
    total_beats = bars * bb
    n = loop_samples(clip)
    swing = float(clip.get("swing", 0.0))

    def when(b):
        """beats -> seconds, with 8th-note swing."""
        whole = math.floor(b)
        f = b - whole
        if f <= 0.5:
            f = f * (1.0 + swing)
        else:
            f = 0.5 * (1.0 + swing) + (f - 0.5) * (1.0 - swing)
        return (whole + f) * beat

    bar_chords = [bar.split() for bar in clip["chords"]]
    if len(bar_chords) != bars:
        raise ValueError(clip["name"] + ": one chord entry per bar")

    def chord_at(b):
        bi = int(b // bb) % bars
        syms = bar_chords[bi]
        k = min(len(syms) - 1, int((b - bi * bb) / (bb / len(syms))))
        return parse_chord(syms[k])

    master = [0.0] * n

    def place(part_buf, b, dur_beats, voice, gate=1.0):
        t = when(b)
        d = (when(b + dur_beats) - t) * gate
        v = dict(voice)
        v["d"] = max(0.02, d + float(voice.get("tail", 0.0)))
        v.pop("tail", None)
        mix_into(part_buf, int(round(t * SR)), render_voice(v, rng), circular=True)

    def tone_in_range(pc, low):
        return low + ((pc - low) % 12)

    for part in clip["parts"]:
        role = part["role"]
        buf = [0.0] * n
        voice = dict(part.get("voice", {}))
        gate = float(part.get("gate", 0.9))
        if role == "lead":
            b = 0.0
            for tok in part["melody"].split():
                note, dur = tok.split(":")
                dur = float(dur)
                if note != "r":
                    v = dict(voice, f=note)
                    place(buf, b, dur, v, gate)
                b += dur
            if abs(b - total_beats) > 1e-6:
                raise ValueError("%s: melody is %g beats, loop is %d" % (clip["name"], b, total_beats))
        elif role == "bass":
            low = midi_of(part.get("low", "E2"))
            pattern = part["pattern"].split()
            if abs(sum(float(tok.split(":")[1]) for tok in pattern) - bb) > 1e-6:
                raise ValueError("%s: bass pattern is not one bar" % clip["name"])
            for bar in range(bars):
                b = bar * bb
                for tok in pattern:
                    deg, dur = tok.split(":")
                    dur = float(dur)
                    if deg != "r":
                        root, iv = chord_at(b)
                        r = tone_in_range(root, low)
                        m = {"1": r, "3": r + iv[1], "5": r + iv[2], "8": r + 12,
                             "7": r + (iv[3] if len(iv) > 3 else 12),
                             "5-": r + iv[2] - 12}[deg]
                        place(buf, b, dur, dict(voice, f=mtof(m)), gate)
                    b += dur
        elif role in ("comp", "pad"):
            low = midi_of(part.get("low", "F4"))
            steps = part.get("rhythm", "x" + "." * 15)
            per = bb / len(steps)
            dur = float(part.get("len", per))
            for bar in range(bars):
                for s, ch in enumerate(steps):
                    if ch == ".":
                        continue
                    b = bar * bb + s * per
                    root, iv = chord_at(b)
                    acc = 1.2 if ch == "X" else 1.0
                    for x in iv:
                        m = tone_in_range((root + x) % 12, low)
                        v = dict(voice, f=mtof(m))
                        v["vol"] = float(voice.get("vol", 1.0)) * acc / len(iv)
                        place(buf, b, dur, v, gate)
        elif role == "arp":
            low = midi_of(part.get("low", "C5"))
            per = float(part.get("step", 0.25))
            order = part.get("order", "up")
            steps = int(round(total_beats / per))
            for s in range(steps):
                b = s * per
                root, iv = chord_at(b)
                notes = sorted(tone_in_range((root + x) % 12, low) for x in iv)
                notes.append(notes[0] + 12)
                if order == "updown":
                    cyc = notes + notes[-2:0:-1]
                else:
                    cyc = notes
                m = cyc[s % len(cyc)]
                place(buf, b, per, dict(voice, f=mtof(m)), gate)
        elif role == "drums":
            for name, drum in part["kit"].items():
                hit = kit[drum.get("voice", name)]
                hit = hit if isinstance(hit, list) else [hit]
                for bar in range(bars):
                    pat = drum["pattern"]
                    if bar == bars - 1 and "last" in drum:
                        pat = drum["last"]
                    per = bb / len(pat)
                    for s, ch in enumerate(pat):
                        if ch == ".":
                            continue
                        acc = {"x": 1.0, "X": 1.35, "g": 0.45}.get(ch, 1.0)
                        acc *= float(drum.get("vol", 1.0)) * (1.0 + rng.uniform(-0.08, 0.08))
                        at = int(round(when(bar * bb + s * per) * SR))
                        for kv in hit:
                            v = dict(kv)
                            v["vol"] = float(kv.get("vol", 1.0)) * acc
                            start = at + int(round(float(kv.get("t", 0.0)) * SR))
                            mix_into(buf, start, render_voice(v, rng), circular=True)
        else:
            raise ValueError("unknown part role " + role)
        if "echo" in part:
            dl, fb = part["echo"]
            buf = echo(buf, dl * beat, fb, circular=True)
        g = float(part.get("gain", 1.0))
        for i in range(n):
            master[i] += buf[i] * g

    drive = float(clip.get("drive", 0.0))
    if drive > 0:
        peak = max(abs(s) for s in master) or 1.0
        k = math.tanh(drive)
        master = [math.tanh(drive * s / peak) / k for s in master]
    return master


# --------------------------------------------------------------------------
# output and checks

def loudest_window(x, seconds=0.1):
    """RMS of the loudest window, as a fraction of full scale (x in full-scale units)."""
    w = max(1, min(len(x), int(seconds * SR)))
    acc = [0.0]
    for s in x:
        acc.append(acc[-1] + s * s)
    best = max(acc[i + w] - acc[i] for i in range(0, len(x) - w + 1, 25))
    return math.sqrt(best / w)


def to_pcm(buf, effect):
    peak = max(abs(s) for s in buf)
    if peak <= 0:
        raise ValueError("silent clip")
    g = (10.0 ** (PEAK_DBFS / 20.0)) / peak
    if effect:
        # sustained effects would outshout the pops at the same peak: cap them
        loud = loudest_window([s * g for s in buf])
        cap = 10.0 ** (LOUD_DBFS / 20.0)
        if loud > cap:
            g *= cap / loud
    g *= 32767.0
    return b"".join(struct.pack("<h", int(round(s * g))) for s in buf)


def write_wav(path, pcm):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(pcm)


def file_name(name):
    return os.path.join(OUT_DIR, name + ".wav")


def loop_samples(clip):
    beats = int(clip["bars"]) * int(clip.get("beats_per_bar", 4))
    return int(round(beats * 60.0 / float(clip["bpm"]) * SR))


def step_ratio(x, i, reach=220):
    """|x[i+1] - x[i]| (wrapping) over the median step within 10 ms around it."""
    n = len(x)
    ctx = sorted(abs(x[(k + 1) % n] - x[k % n]) for k in range(i - reach, i + reach) if k != i)
    return abs(x[(i + 1) % n] - x[i % n]) / (ctx[len(ctx) // 2] + 8)


def check_clip(clip):
    """Read a clip back and judge it by its numbers. Returns (stats, problems)."""
    path = file_name(clip["name"])
    if not os.path.exists(path):
        return None, ["missing"]
    problems = []
    with wave.open(path, "rb") as w:
        if (w.getnchannels(), w.getsampwidth(), w.getframerate()) != (1, 2, SR):
            problems.append("not 16-bit mono %d Hz" % SR)
        raw = w.readframes(w.getnframes())
    x = struct.unpack("<%dh" % (len(raw) // 2), raw)
    n = len(x)
    length = n / SR
    peak = max(abs(s) for s in x) if n else 0
    peak_db = 20 * math.log10(peak / 32768.0) if peak else -999.0
    rms = math.sqrt(sum(s * s for s in x) / n) if n else 0.0
    rms_db = 20 * math.log10(rms / 32768.0) if rms else -999.0
    loud = loudest_window([s / 32768.0 for s in x]) if n else 0.0
    loud_db = 20 * math.log10(loud) if loud else -999.0
    stats = {"len": length, "peak": peak_db, "rms": rms_db, "loud": loud_db}
    if peak_db < -40:
        problems.append("silent")
    if peak >= 32767 or peak_db > -0.1:
        problems.append("clipped")
    if clip["kind"] == "effect" and loud_db > LOUD_DBFS + 0.1:
        problems.append("loudest 100 ms at %.1f dBFS, above %.0f" % (loud_db, LOUD_DBFS))
    music = clip["kind"] == "music"
    lo, hi = MUSIC_LEN if music else EFFECT_LEN
    if not lo <= length <= hi:
        problems.append("length %.2f s outside %.2f-%.2f" % (length, lo, hi))
    if music:
        want = loop_samples(clip)
        if n != want:
            problems.append("loop is %d samples, %d bars make %d" % (n, clip["bars"], want))
        # The step across the seam, measured against the steps around it, must look
        # like any other moment of the track; a click stands far above its context.
        seam = step_ratio(x, n - 1)
        body = sorted(step_ratio(x, i) for i in range(0, n, 97))
        usual = body[int(0.999 * (len(body) - 1))]
        stats["seam"] = seam
        if seam > usual:
            problems.append("click at the loop seam (step %.1fx its context, music reaches %.1fx)"
                            % (seam, usual))
    else:
        edge = 0.005 * 32768
        if abs(x[0]) > edge or abs(x[-1]) > edge:
            problems.append("click at an edge")
    return stats, problems


def load():
    with open(DESC, encoding="utf-8") as f:
        desc = json.load(f)
    names = [c["name"] for c in desc["clips"]]
    dup = {nm for nm in names if names.count(nm) > 1}
    if dup:
        raise SystemExit("duplicate clip names: " + ", ".join(sorted(dup)))
    return desc


def render(clip, kit):
    if clip["kind"] == "music":
        return render_music(clip, kit)
    return render_effect(clip)


def report(clips):
    bad = 0
    total = 0
    print("%-22s %-6s %8s %8s %8s %8s  %s" % ("clip", "kind", "length", "peak", "rms", "loud", "result"))
    for clip in clips:
        stats, problems = check_clip(clip)
        if stats is None:
            print("%-22s %-6s %8s %8s %8s %8s  %s" % (clip["name"], clip["kind"], "-", "-", "-", "-", "MISSING"))
            bad += 1
            continue
        total += os.path.getsize(file_name(clip["name"]))
        result = "ok" if not problems else "FAIL: " + "; ".join(problems)
        if "seam" in stats and not problems:
            result += " (seam step %.1fx its context)" % stats["seam"]
        bad += bool(problems)
        print("%-22s %-6s %7.2fs %6.1fdB %6.1fdB %6.1fdB  %s" % (
            clip["name"], clip["kind"], stats["len"], stats["peak"], stats["rms"], stats["loud"], result))
    print("%d clips, %.1f MB, %d failed" % (len(clips), total / 1e6, bad))
    return bad


def write_manifest(desc):
    rows = ["| clip | kind | what it is | where the game plays it | length |",
            "|---|---|---|---|---|"]
    for clip in desc["clips"]:
        stats, _ = check_clip(clip)
        length = "%.2f s" % stats["len"] if stats else "-"
        rows.append("| `%s` | %s | %s | %s | %s |" % (
            clip["name"], clip["kind"], clip["what"], clip["use"], length))
    with open(DOC, encoding="utf-8") as f:
        doc = f.read()
    begin, end = "<!-- manifest:begin -->", "<!-- manifest:end -->"
    a = doc.index(begin) + len(begin)
    b = doc.index(end)
    doc = doc[:a] + "\n" + "\n".join(rows) + "\n" + doc[b:]
    with open(DOC, "w", encoding="utf-8") as f:
        f.write(doc)


def main(argv):
    ap = argparse.ArgumentParser(description="Synthesise the game's sounds.")
    ap.add_argument("--only", action="append", metavar="NAME", help="render only this clip")
    ap.add_argument("--check", action="store_true", help="check the files on disk, render nothing")
    ap.add_argument("--list", action="store_true", help="list clip names")
    ap.add_argument("--manifest", action="store_true", help="rewrite the manifest in docs/SOUND.md")
    args = ap.parse_args(argv)

    desc = load()
    clips = desc["clips"]
    if args.list:
        for c in clips:
            print(c["name"])
        return 0
    if args.manifest:
        write_manifest(desc)
        return 0
    if args.only:
        by_name = {c["name"]: c for c in clips}
        unknown = [nm for nm in args.only if nm not in by_name]
        if unknown:
            print("unknown clip: " + ", ".join(unknown), file=sys.stderr)
            return 2
        clips = [by_name[nm] for nm in args.only]
    if not args.check:
        os.makedirs(OUT_DIR, exist_ok=True)
        for clip in clips:
            pcm = to_pcm(render(clip, desc["kit"]), clip["kind"] == "effect")
            write_wav(file_name(clip["name"]), pcm)
    if not args.only:
        known = {c["name"] + ".wav" for c in clips}
        for f in sorted(os.listdir(OUT_DIR)) if os.path.isdir(OUT_DIR) else []:
            if f.endswith(".wav") and f not in known:
                print("note: %s is not described in clips.json" % f)
    return 1 if report(clips) else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
