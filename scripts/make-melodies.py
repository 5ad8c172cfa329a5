#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the short melodies the companion programs ship with: plain sine
# tones with a soft envelope, 11025 Hz, 8 bit, mono. Run from the source
# tree's top folder; the files land in sounds/.
import math
import struct
import wave

RATE = 11025

def tone(freq, seconds, volume=0.6):
    n = int(RATE * seconds)
    out = []
    for i in range(n):
        t = i / RATE
        attack = min(1.0, t / 0.01)
        decay = math.exp(-3.0 * t / seconds)
        v = volume * attack * decay * (math.sin(2 * math.pi * freq * t) + 0.3 * math.sin(4 * math.pi * freq * t)) / 1.3
        out.append(int(128 + 127 * v))
    return out

def write(name, notes):
    samples = []
    for freq, seconds in notes:
        samples += tone(freq, seconds) if freq else [128] * int(RATE * seconds)
    with wave.open('sounds/' + name, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(RATE)
        w.writeframes(struct.pack('%dB' % len(samples), *samples))

# Appointment pop-up: two rising notes.
write('termin.wav', [(659.25, 0.25), (880.0, 0.45)])
# Reminder melodies offered in its settings window.
write('Melodie1.wav', [(523.25, 0.2), (659.25, 0.2), (783.99, 0.2), (1046.5, 0.4)])
write('Melodie2.wav', [(880.0, 0.3), (0, 0.1), (880.0, 0.3), (0, 0.1), (698.46, 0.5)])
