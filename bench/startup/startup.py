#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Start-up timing: exec to the main window's first paint, for the program and
for an empty Qt Widgets window linking the same modules, interleaved.

    bench/startup/startup.py BUILD_DIR [RUNS]

BUILD_DIR is a Release build with -DKZ_BUILD_BENCH=ON. The program starts in
a folder of its own holding the options (data screen on) and a 100-year
electricity book.
The platform is the caller's (QT_QPA_PLATFORM, DISPLAY); offscreen when none.
"""
import os
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import time

MONTHS = ["Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August",
          "September", "Oktober", "November", "Dezember"]


def put_text(buf, offset, text):
    raw = text.encode("cp1252")
    buf[offset] = len(raw)
    buf[offset + 1:offset + 1 + len(raw)] = raw


def book(records):
    out = bytearray()
    reading = 1000.0
    for i in range(records):
        r = bytearray(672)
        put_text(r, 0, MONTHS[i % 12])
        for offset in (16, 32, 48):
            put_text(r, offset, "-1")
        put_text(r, 90, "Strom")
        reading += 150 + (i * 37) % 90
        struct.pack_into("<d", r, 472, 0.25 + (i % 7) * 0.01)  # price
        struct.pack_into("<d", r, 480, 60.0)                   # instalment
        struct.pack_into("<d", r, 488, 9.5)                    # base fee
        struct.pack_into("<i", r, 548, 2024 - records // 12 + i // 12)
        struct.pack_into("<i", r, 556, 900 if i == 0 else -1)
        struct.pack_into("<d", r, 640, reading)
        out += r
    return bytes(out)


def options():
    o = bytearray(1248)
    struct.pack_into("<i", o, 0, 1)  # the data screen on,
    struct.pack_into("<i", o, 8, 1)  # built with the main view
    put_text(o, 84, "Haus")
    put_text(o, 110, ".Seg")
    put_text(o, 739, "Strom")
    return bytes(o)


def run(program, env):
    start = time.time_ns()
    out = subprocess.run([program], env=env, capture_output=True, text=True, timeout=60).stdout.split()
    if len(out) < 2:
        raise SystemExit(f"{program} printed no start-up line")
    return (int(out[0]) - start) / 1e6, int(out[1]) / 1024


def main():
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    build = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    env = dict(os.environ)
    if "QT_QPA_PLATFORM" not in env and "DISPLAY" not in env:
        env["QT_QPA_PLATFORM"] = "offscreen"
    with tempfile.TemporaryDirectory() as folder:
        programs = {}
        for name in ("program_probe", "empty_probe"):
            target = os.path.join(folder, name, name)
            os.makedirs(os.path.dirname(target))
            shutil.copy2(os.path.join(build, "bench", name), target)
            programs[name] = target
        data = os.path.dirname(programs["program_probe"])
        with open(os.path.join(data, "Kolvanderig.Kfg"), "wb") as f:
            f.write(options())
        with open(os.path.join(data, "Haus.Seg"), "wb") as f:
            f.write(book(1200))
        # One start each to fill the caches, then the timed starts in turn.
        for p in programs.values():
            run(p, env)
        times = {n: [] for n in programs}
        memory = {n: [] for n in programs}
        ratios = []
        for _ in range(runs):
            pair = {}
            for n, p in programs.items():
                ms, mib = run(p, env)
                times[n].append(ms)
                memory[n].append(mib)
                pair[n] = ms
            ratios.append(pair["program_probe"] / pair["empty_probe"])
    print(f"{'':16}{'median ms':>12}{'min ms':>10}{'median MiB':>12}")
    for n in programs:
        print(f"{n:16}{statistics.median(times[n]):12.1f}{min(times[n]):10.1f}{statistics.median(memory[n]):12.1f}")
    print(f"median ratio program/empty: {statistics.median(ratios):.2f}; "
          f"memory difference: {statistics.median(memory['program_probe']) - statistics.median(memory['empty_probe']):.1f} MiB")


if __name__ == "__main__":
    main()
