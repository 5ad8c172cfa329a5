#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Start-up timing: exec to the main window's first paint, for the program and
for an empty Qt Widgets window linking the same modules, interleaved.

    bench/startup/startup.py BUILD_DIR [BUILD_DIR...] [RUNS]

Each BUILD_DIR is a Release build with -DKZ_BUILD_BENCH=ON; several builds
(before and after a change) run interleaved in one run. The program starts in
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
    builds = [a for a in sys.argv[1:] if not a.isdigit()]
    counts = [a for a in sys.argv[1:] if a.isdigit()]
    if not builds:
        raise SystemExit(__doc__)
    runs = int(counts[0]) if counts else 15
    env = dict(os.environ)
    if "QT_QPA_PLATFORM" not in env and "DISPLAY" not in env:
        env["QT_QPA_PLATFORM"] = "offscreen"
    with tempfile.TemporaryDirectory() as folder:
        # Every build's two programs, each in a folder of its own.
        programs = {}
        for b, build in enumerate(builds):
            for name in ("program_probe", "empty_probe"):
                target = os.path.join(folder, f"{b}", name, name)
                os.makedirs(os.path.dirname(target))
                shutil.copy2(os.path.join(os.path.abspath(build), "bench", name), target)
                programs[(b, name)] = target
            data = os.path.dirname(programs[(b, "program_probe")])
            with open(os.path.join(data, "Kolvanderig.Kfg"), "wb") as f:
                f.write(options())
            with open(os.path.join(data, "Haus.Seg"), "wb") as f:
                f.write(book(1200))
        # One start each to fill the caches, then the timed starts in turn.
        for p in programs.values():
            run(p, env)
        times = {k: [] for k in programs}
        memory = {k: [] for k in programs}
        ratios = {b: [] for b in range(len(builds))}
        for _ in range(runs):
            for b in range(len(builds)):
                for name in ("program_probe", "empty_probe"):
                    ms, mib = run(programs[(b, name)], env)
                    times[(b, name)].append(ms)
                    memory[(b, name)].append(mib)
                ratios[b].append(times[(b, "program_probe")][-1] / times[(b, "empty_probe")][-1])
    for b, build in enumerate(builds):
        print(f"== {build}")
        print(f"{'':16}{'median ms':>12}{'min ms':>10}{'median MiB':>12}")
        for name in ("program_probe", "empty_probe"):
            k = (b, name)
            print(f"{name:16}{statistics.median(times[k]):12.1f}{min(times[k]):10.1f}{statistics.median(memory[k]):12.1f}")
        extra = statistics.median(memory[(b, "program_probe")]) - statistics.median(memory[(b, "empty_probe")])
        print(f"median ratio program/empty: {statistics.median(ratios[b]):.2f}; memory difference: {extra:.1f} MiB")


if __name__ == "__main__":
    main()
