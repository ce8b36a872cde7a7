#!/usr/bin/python3
"""Synthesises every sound of the game into assets/audio. Needs python3-numpy and vorbis-tools.

The output depends on nothing but this file. Whatever loops is built on a circle (its noise is filtered, and its notes
and echoes wrap, round the end), so there is no seam to click at.
"""
import json
import subprocess
import zlib
from pathlib import Path

import numpy as np

RATE = 32000
FOLDER = Path(__file__).resolve().parents[2] / "assets" / "audio"
EFFECT_PEAK = 0.66  # The effects slider amplifies by up to 3.3 dB.
MUSIC_PEAK = 0.26
chance = np.random.default_rng()

# ---- Building blocks


def clock(seconds):
    return np.arange(round(seconds * RATE)) / RATE


def pitch(note):
    """Hertz of a note such as "F#3"."""
    step = "C D EF G A B".index(note[0]) + note.count("#") - note.count("b")
    return 440 * 2 ** ((step - 9) / 12 + int(note[-1]) - 4)


def shaped(sound, attack, release):
    time = np.arange(len(sound)) / RATE
    ramp = np.clip(time / attack, 0, 1) * np.clip(time[::-1] / release, 0, 1)
    return sound * np.sin(ramp * np.pi / 2) ** 2


def dying(sound, life, attack=0.002):
    return shaped(sound * np.exp(-np.arange(len(sound)) / RATE / life), attack, 0.02)


def band(sound, low, high):
    hertz = np.fft.rfftfreq(len(sound), 1 / RATE) + 1e-6
    return np.fft.irfft(np.fft.rfft(sound) / np.sqrt((1 + (low / hertz) ** 4) * (1 + (hertz / high) ** 4)), len(sound))


def noise(seconds, low, high):
    sound = band(chance.standard_normal(round(seconds * RATE)), low, high)
    return sound / (3 * sound.std())


def drift(seconds, hertz):
    """A slow wandering between 0 and 1."""
    curve = noise(seconds, hertz / 4, hertz)
    return (curve - curve.min()) / np.ptp(curve)


def glide(seconds, start, end):
    return np.sin(2 * np.pi * np.cumsum(np.geomspace(start, end, len(clock(seconds)))) / RATE)


def mix(seconds, *cues, loop=False):
    """Lays (time, gain, sound) cues together."""
    track = np.zeros(len(clock(seconds)))
    for start, gain, sound in cues:
        places = np.arange(len(sound)) + round(start * RATE)
        kept = np.ones(len(sound), bool) if loop else places < len(track)
        np.add.at(track, places[kept] % len(track), gain * sound[kept])
    return track


def room(sound, life, wet, loop=False):
    if not loop:
        sound = np.concatenate([sound, np.zeros(round(life * 4 * RATE))])
    echo = dying(noise(life * 4, 120, 3200), life, 0.015)
    echoes = np.fft.irfft(np.fft.rfft(sound) * np.fft.rfft(echo / np.linalg.norm(echo), len(sound)), len(sound))
    return sound + wet * echoes


# ---- Instruments


def struck(hertz, life, partials):
    time = clock(life * 5)
    modes = (gain * np.sin(2 * np.pi * hertz * ratio * time) * np.exp(-time * ratio**0.7 / life)
             for ratio, gain in partials if hertz * ratio < RATE / 2.2)
    return shaped(sum(modes), 0.003, life)


def piano(note, life=1.3):
    return struck(pitch(note), life, [(n * (1 + 0.0003 * n * n), n**-1.7) for n in range(1, 8)])


def bell(note, life=1.2):
    return struck(pitch(note), life, [(0.5, 0.35), (1, 1), (1.19, 0.4), (1.5, 0.2), (2, 0.45), (2.67, 0.15)])


def chime(note, life=0.3):
    return struck(pitch(note), life, [(1, 1), (2, 0.15), (4.2, 0.06)])


def knock(hertz, life=0.03):
    return struck(hertz, life, [(1, 1), (1.58, 0.5), (2.7, 0.3)]) + 0.3 * dying(noise(life * 5, hertz, 3500), life / 4)


def drum(hertz=70, life=0.16):
    return dying(glide(life * 5, hertz * 1.7, hertz * 0.8), life) + 0.4 * dying(noise(life * 5, 90, 700), life / 4)


def bowed(note, seconds, attack=1.0):
    time = clock(seconds)
    waver = 0.0006 * np.sin(2 * np.pi * 4.7 * time + chance.uniform(0, 6)) / 4.7
    strings = sum(np.sin(2 * np.pi * pitch(note) * tuning * n * (time + waver) + chance.uniform(0, 6)) * n**-1.6
                  for tuning in (0.998, 1.002) for n in range(1, 7))
    return shaped(strings / 2, attack, min(seconds / 2, 1.4))


def swish(seconds, low, high):
    return shaped(noise(seconds, low, high), seconds * 0.4, seconds * 0.6)


def run(notes, gap, instrument=chime):
    cues = [(index * gap, 1, instrument(note)) for index, note in enumerate(notes.split())]
    return room(mix(cues[-1][0] + len(cues[-1][2]) / RATE, *cues), 0.15, 0.25)


# ---- Places


def wind(seconds, low, high):
    return noise(seconds, low, high) * (0.35 + 0.65 * drift(seconds, 0.2))


def surf(seconds, waves):
    swell = np.sin(np.pi * waves * clock(seconds) / seconds) ** 4
    return noise(seconds, 70, 420) * 0.6 + noise(seconds, 350, 2200) * (0.08 + 0.5 * swell)


def birdsong():
    top = chance.uniform(2600, 3600)
    return mix(0.7, *((0.13 * n, 1, shaped(glide(0.08, top, top * 1.2), 0.03, 0.04)) for n in range(chance.integers(2, 5))))


def cricket():
    return mix(0.25, *((0.05 * n, 1, shaped(glide(0.03, 4100, 4100), 0.012, 0.015)) for n in range(3)))


def hooves(beats, gap):
    cues = ((gap * (n + 0.25 * (n % 2)), chance.uniform(0.6, 1), knock(520 + 130 * (n % 2))) for n in range(beats))
    return shaped(mix(beats * gap + 0.2, *cues), beats * gap / 4, beats * gap / 2)


def place(bed, *cues):
    return bed + room(mix(len(bed) / RATE, *cues, loop=True), 0.35, 0.7, loop=True)


# name: (volume, maker)
EFFECTS = {
    "click": (0.6, lambda: knock(760, 0.018)),
    "hover": (0.18, lambda: knock(1250, 0.008)),
    "confirm": (0.5, lambda: run("A4 D5", 0.07)),
    "cancel": (0.5, lambda: mix(0.3, (0, 1, knock(520)), (0.07, 0.8, knock(380)))),
    "dialog_open": (0.35, lambda: swish(0.22, 500, 2600)),
    "notification": (0.5, lambda: run("D5 F5 A5", 0.09)),
    "achievement": (0.6, lambda: run("D5 F#5 A5 D6", 0.1)),
    "map_highlight": (0.2, lambda: chime("A5", 0.04)),
    "map_select": (0.6, lambda: mix(0.9, (0, 1, knock(330, 0.04)), (0.01, 0.3, chime("D5", 0.16)))),
    "card_draw": (0.5, lambda: swish(0.2, 1200, 5200)),
    "card_flip": (0.55, lambda: mix(0.3, (0, 0.7, swish(0.13, 900, 4500)), (0.11, 0.6, knock(900, 0.01)))),
    "card_place": (0.6, lambda: mix(0.3, (0, 0.4, swish(0.08, 700, 3500)), (0.06, 1, knock(210, 0.025)))),
    "card_shuffle": (0.45, lambda: mix(0.8, *((0.035 * n, 1 - n / 26, swish(0.04, 1300, 5000)) for n in range(20)))),
    "token": (0.6, lambda: mix(0.4, (0, 1, knock(440, 0.035)), (0.09, 0.3, knock(470, 0.02)))),
    "move_road": (0.55, lambda: hooves(9, 0.13)),
    "move_rail": (0.55, lambda: mix(
        1.5, *((0.15 * n, 1 - n / 11, dying(noise(0.25, 180, 1500), 0.05, 0.01)) for n in range(9)),
        *((0.1, 0.09, shaped(glide(0.55, pitch(note) * 0.97, pitch(note)), 0.08, 0.25)) for note in ("D5", "F5", "A5")))),
    "move_sea": (0.55, lambda: mix(1.9, (0, 1, swish(1.7, 150, 1300)), (0.15, 0.18, bell("A5", 0.3)))),
    "phase_day": (0.45, lambda: run("D4 A4 F#5", 0.14, lambda note: piano(note, 0.5))),
    "phase_night": (0.5, lambda: room(bell("D4", 0.6), 0.3, 0.4)),
    "influence": (0.8, lambda: room(mix(3, (0, 1, bell("D3", 0.6)), (0, 0.7, drum(55, 0.3))), 0.3, 0.5)),
    "reveal": (0.7, lambda: room(mix(1.6, (0, 1, drum()), *((0, 0.5, bowed(n, 1.3, 0.05)) for n in ("D3", "G#3", "D4"))), 0.25, 0.4)),
    "heal": (0.45, lambda: run("G4 B4 D5", 0.11)),
    "combat_start": (0.9, lambda: room(mix(2, (0, 0.8, drum()), (0.22, 0.8, drum()), (0.55, 1, drum(58, 0.28)),
                                           (0.55, 0.4, bowed("D3", 1.3, 0.04))), 0.25, 0.4)),
    "combat_hit": (0.85, lambda: mix(0.7, (0, 0.4, swish(0.12, 500, 3000)), (0.1, 1, drum(105, 0.08)), (0.1, 0.5, knock(240)))),
    "combat_block": (0.6, lambda: room(struck(880, 0.16, [(1, 1), (1.47, 0.7), (2.09, 0.5), (2.76, 0.4)]), 0.1, 0.3)),
    "combat_bite": (0.85, lambda: mix(1.2, (0, 0.5, swish(0.3, 2500, 6500)), (0.28, 0.7, knock(950, 0.012)),
                                      (0.3, 1, drum(62, 0.1)), (0.58, 0.7, drum(56, 0.1)))),
    "combat_escape": (0.6, lambda: mix(1.1, *((0.1 * n, 1 - n / 10, swish(0.09, 250, 1400)) for n in range(9)))),
    "taunt": (0.5, lambda: mix(0.6, (0, 1, swish(0.25, 300, 1800)), (0.16, 0.35, piano("A3", 0.08)))),
    "defeat": (0.7, lambda: run("A3 F3 D3", 0.28, lambda note: piano(note, 0.6))),
}

AMBIENCES = {
    "ambient_day": (0.16, lambda: place(wind(16, 160, 800), *((at, 0.12, birdsong()) for at in (1.5, 6.8, 8, 13.1)))),
    "ambient_night": (0.16, lambda: place(wind(16, 70, 330), *((at, 0.05, cricket()) for at in (1, 1.6, 2.2, 8, 8.6, 12.5, 13.1)))),
    "ambient_city": (0.12, lambda: place(wind(14, 110, 480) * 0.6, (2, 0.25, hooves(16, 0.24)), (9.5, 0.1, bell("G4", 0.7)))),
    "ambient_port": (0.14, lambda: place(surf(14, 3) * 0.6, (4, 0.12, bell("E5", 0.4)), (4.6, 0.1, bell("E5", 0.4)))),
    "ambient_sea": (0.2, lambda: surf(14, 2)),
    "ambient_castle": (0.2, lambda: place(wind(16, 50, 240), (1, 0.2, bowed("D2", 8, 3)), (9, 0.2, bell("G#3", 1.1)))),
}

# ---- Music: one chord a bar, bass first, and a tune of one note or rest (-) a beat


def piece(beat, chords, tune, strings=0.2, arpeggio=0.0, pulse=()):
    chords = [chord.split() for chord in chords.split("|")]
    tune = tune.replace("|", " ").split()
    beats = len(tune) // len(chords)
    cues = [(index * beat + chance.uniform(0, 0.015), chance.uniform(0.42, 0.55), piano(note))
            for index, note in enumerate(tune) if note != "-"]
    for bar, chord in enumerate(chords):
        start = bar * beats * beat
        cues.append((start, 0.4, piano(chord[0], 1.8)))
        cues += [(start, strings, bowed(note, beats * beat + 1.2)) for note in chord]
        cues += [(start + step * beat, arpeggio, piano(chord[1 + step % (len(chord) - 1)], 0.7)) for step in range(1, beats)]
        cues += [(start + step * beat, 0.7, drum(58)) for step in pulse]
    return room(mix(len(tune) * beat, *cues, loop=True), 0.55, 0.6, loop=True)


MUSIC = {
    "menu": lambda: piece(0.9, "D2 A3 F3|Bb2 F3 D4|G2 Bb3 D4|A2 E3 C#4|D2 A3 F3|F2 A3 C4|G2 Bb3 E4|A2 E3 C#4|"
                               "Bb2 F3 D4|F2 A3 C4|G2 Bb3 D4|D2 A3 F3|Eb2 Bb3 G3|A2 G3 C#4|D2 A3 F3|D2 A3 E3",
                          "A4 - D5|F5 - E5|D5 - Bb4|A4 - -|A4 D5 F5|A5 - G5|G5 F5 E5|E5 - -|"
                          "F5 - D5|C5 - A4|Bb4 D5 G5|F5 - -|Eb5 - Bb4|C#5 - E5|D5 - -|- - -", 0.1, 0.2),
    "influence_1": lambda: piece(1.5, "A2 E3 C4|F2 C3 A3|C3 G3 E4|G2 D3 B3|A2 E3 C4|D3 A3 F4|F2 C3 A3|E2 B2 G#3|A2 E3 B3|A2 E3 C4",
                                 "E5 - - B4|C5 - - -|- G4 C5 E5|D5 - - -|- - A4 C5|F5 - E5 D5|C5 - - A4|B4 - - -|- - - -|- - - -", 0.09, 0.1),
    "influence_2": lambda: piece(1.4, "E2 B2 G3|C2 G3 E3|A2 E3 C4|B2 F#3 D#4|E2 B2 G3|F2 C3 A3|A2 F#3 C4|B2 F#3 D#4|E2 B2 F#3|E2 B2 G3",
                                 "- - B4 G4|E5 - - -|- C5 B4 A4|F#4 - - -|- - G4 B4|C5 - A4 -|- - F#5 E5|D#5 - - -|- - - -|- - - -", 0.13),
    "influence_3": lambda: piece(1.25, "C2 G2 Eb3|C2 Ab2 Eb3|F2 C3 Ab3|G2 D3 B3|C2 G2 Eb3|Db2 Ab2 F3|F2 D3 Ab3|G2 D3 B3|C2 G2 D3|C2 G2 Eb3",
                                 "G4 - - -|Ab4 - G4 -|- - C5 Ab4|G4 - - -|Eb5 - D5 -|Db5 - - -|- Ab4 - F4|G4 - - -|- - - -|- - - -", 0.17, 0, (0,)),
    "influence_4": lambda: piece(1.1, "D2 A2 F3|D2 Bb2 F3|D2 G#2 F3|D2 A2 E3|Eb2 Bb2 G3|D2 A2 F3|Bb1 G#2 D3|A1 A2 C#3|D2 A2 Eb3|D2 A2 D3",
                                 "D5 - - Eb5|D5 - - -|- - G#4 -|A4 - - -|G5 - Eb5 -|F5 - D5 -|- - Bb4 G#4|A4 - - -|- - - -|- - - -", 0.2, 0, (0, 0.3, 2, 2.3)),
    "combat": lambda: piece(0.27, "D2 D3 A3|D2 D3 Bb3|D2 D3 A3|C#2 E3 G3|D2 D3 A3|Eb2 Eb3 Bb3|G2 D3 Bb3|A2 E3 C#4|Bb2 F3 D4|G2 D3 Bb3|G#2 D3 F3|A2 E3 C#4",
                            "- - - - - - - -|- - - - - - - -|D5 - - E5 - - F5 -|E5 - - - - - - -|D5 - - F5 - - A5 -|G5 - - - - - - -|"
                            "Bb4 - - D5 - - G5 -|E5 - - - - - - -|F5 - - D5 - - Bb4 -|D5 - - - - - - -|F5 - - D5 - - B4 -|C#5 - - - - - - -",
                            0.13, 0.24, (0, 3, 6)),
    "hunters_win": lambda: piece(0.85, "D2 A3 F#3|G2 B3 D4|B2 F#3 D4|A2 E3 C#4|G2 B3 D4|F#2 A3 D4|A2 E3 C#4|D2 A3 F#3",
                                 "A4 - D5 F#5|G5 - - F#5|F#5 - D5 B4|E5 - - -|B4 D5 G5 B5|A5 - F#5 D5|E5 - A4 C#5|D5 - - -", 0.13, 0.2),
    "morvane_wins": lambda: piece(1.1, "D2 A2 F3|C2 A2 F3|Bb1 Bb2 F3|A1 A2 E3|G2 Bb2 D3|Eb2 Bb2 G3|A1 A2 C#3|D2 A2 D3",
                                  "D5 - - -|A4 - - F4|Bb4 - - -|A4 - - -|G4 - Bb4 -|Eb5 - - -|C#5 - - -|D4 - - -", 0.22, 0, (0,)),
}


def write(name, maker, peak, loop):
    global chance
    chance = np.random.default_rng(zlib.crc32(name.encode()))
    sound = maker()
    sound = sound - sound.mean() if loop else shaped(sound, 0.001, 0.03)
    samples = (sound * peak / np.abs(sound).max() * 32767).astype("<i2")
    subprocess.run(["oggenc", "--quiet", "--raw", "--raw-chan=1", f"--raw-rate={RATE}", "--quality=2", "--serial=1",
                    f"--output={FOLDER / name}.ogg", "-"], input=samples.tobytes(), check=True)


def main():
    FOLDER.mkdir(exist_ok=True)
    groups = {}
    for sounds, loop in ((EFFECTS, False), (AMBIENCES, True)):
        for name, (volume, maker) in sounds.items():
            write(name, maker, EFFECT_PEAK, loop)
            groups[name] = {"Volume": volume, "Loop": loop}
    for name, maker in MUSIC.items():
        write(f"music_{name}", maker, MUSIC_PEAK, loop=True)
    table = {"Groups": groups, "Playlists": {name: [f"music_{name}"] for name in MUSIC}}
    (FOLDER / "sounds.json").write_text(json.dumps(table, indent=2) + "\n")


if __name__ == "__main__":
    main()
