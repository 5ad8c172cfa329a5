#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Start-up timing of the program and its two companions, each against an
empty Qt Widgets window linking the same libraries, interleaved.

    DISPLAY=:N bench/startup/startup.py BUILD_DIR [BUILD_DIR...] [RUNS]

Each BUILD_DIR is a Release build with -DKZ_BUILD_BENCH=ON; several builds
(before and after a change) run interleaved in one run, 15 runs unless RUNS
says otherwise. It needs an X server without a window manager (Xvfb): the
program is compared with its empty window on two marks.

- mapped: exec to the first top-level window mapped. This script watches the
  root window as an X client of its own (SubstructureNotify, through libX11)
  and takes the wall clock when the MapNotify of the first window that is not
  override-redirect arrives. Nothing inside the program is involved.
- painted: exec to the first top-level window's first paint, as printed by
  the probe linked beside the program's own main() (shown_probe.cpp), which
  then ends the program.

The main program starts in a folder holding the options (data screen on) and
a 1,200-month electricity book; the reminder on a folder whose reminder is due
today; the pop-up on one appointment due today. Each program has the help
folder beside it, as installed. A build without the companions' probes (made
before they existed) times the companions' own programs to mapped only, ends
them by signal, and is compared with the newest build's empty windows.
"""
import ctypes
import datetime
import os
import select
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import time

MONTHS = ["Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August",
          "September", "Oktober", "November", "Dezember"]
HELP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "help")

# (name, probe, the program itself, its empty window)
PROGRAMS = [
    ("program", "bench/program_probe", "src/shell/Kolvanderig", "bench/empty_probe"),
    ("term", "bench/term_probe", "src/companions/term/Kolvanderig_Term", "bench/empty_term_probe"),
    ("allg", "bench/allg_probe", "src/companions/allg/Kolvanderig_Allg", "bench/empty_allg_probe"),
]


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


def reminder_due(today):
    r = bytearray(240)
    put_text(r, 0, "Heute am")
    put_text(r, 31, "Zählerstände ablesen")
    put_text(r, 221, f"{today.day:02d}")
    struct.pack_into("<i", r, 224, 0)  # on that day, not the month's last
    struct.pack_into("<i", r, 228, 1)  # line 1 followed by the date
    return bytes(r)


def appointment_due(today):
    r = bytearray(896)
    put_text(r, 0, "Zählerwechsel")
    put_text(r, 81, "Stadtwerke")
    put_text(r, 162, "Ablesung")
    put_text(r, 801, today.strftime("%d.%m.%Y"))
    put_text(r, 812, "10:00")
    struct.pack_into("<i", r, 856, 0)
    return bytes(r)


def fill_folder(name, folder):
    today = datetime.date.today()
    files = {
        "program": {"Kolvanderig.Kfg": options(), "Haus.Seg": book(1200)},
        "term": {"Daten.cfg": reminder_due(today)},
        "allg": {"Termin.trm": appointment_due(today)},
    }[name]
    for file, data in files.items():
        with open(os.path.join(folder, file), "wb") as f:
            f.write(data)
    shutil.copytree(HELP, os.path.join(folder, "Kolvanderig-Hilfe"))


class XEvent(ctypes.Union):
    class Map(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("event", ctypes.c_ulong), ("window", ctypes.c_ulong),
                    ("override_redirect", ctypes.c_int)]
    _fields_ = [("type", ctypes.c_int), ("xmap", Map), ("pad", ctypes.c_long * 24)]


class MapWatch:
    """The root window's MapNotify events, seen from a connection of our own."""
    MAP_NOTIFY = 19
    SUBSTRUCTURE_NOTIFY_MASK = 1 << 19

    def __init__(self):
        self.x = ctypes.CDLL("libX11.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        for f in ("XSelectInput", "XPending", "XNextEvent", "XSync", "XConnectionNumber", "XFlush"):
            getattr(self.x, f).argtypes = [ctypes.c_void_p] + {
                "XSelectInput": [ctypes.c_ulong, ctypes.c_long], "XNextEvent": [ctypes.POINTER(XEvent)],
                "XSync": [ctypes.c_int]}.get(f, [])
        self.dpy = self.x.XOpenDisplay(None)
        if not self.dpy:
            raise SystemExit("no X display: run under Xvfb with DISPLAY set")
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XSelectInput(self.dpy, self.x.XDefaultRootWindow(self.dpy), self.SUBSTRUCTURE_NOTIFY_MASK)
        self.x.XSync(self.dpy, 0)
        self.fd = self.x.XConnectionNumber(self.dpy)

    def drain(self):
        self.x.XSync(self.dpy, 0)
        event = XEvent()
        while self.x.XPending(self.dpy):
            self.x.XNextEvent(self.dpy, ctypes.byref(event))

    def wait_mapped(self, process, timeout=60):
        """Wall clock (ns) of the first top-level map, or None when the process ended first."""
        event = XEvent()
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            while self.x.XPending(self.dpy):
                self.x.XNextEvent(self.dpy, ctypes.byref(event))
                if event.type == self.MAP_NOTIFY and not event.xmap.override_redirect:
                    return time.time_ns()
            if process.poll() is not None:
                return None
            select.select([self.fd], [], [], 0.05)
        raise SystemExit(f"{process.args[0]} mapped no window in {timeout} s")


def run(watch, program, probe, env):
    """(ms to mapped, ms to painted or None, MiB at the paint or None)."""
    watch.drain()
    start = time.time_ns()
    process = subprocess.Popen([program], env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    mapped = watch.wait_mapped(process)
    out = process.stdout.readline().split() if probe else []
    # A probe ends its program's main loop; a window waiting in a loop of its own, or a program without
    # the probe, is ended by signal.
    try:
        process.wait(timeout=1 if probe else 0)
    except subprocess.TimeoutExpired:
        process.send_signal(signal.SIGTERM)
        process.wait(timeout=60)
    process.stdout.close()
    if mapped is None:
        raise SystemExit(f"{program} ended without mapping a window")
    if probe and len(out) < 2:
        raise SystemExit(f"{program} printed no start-up line")
    painted = (int(out[0]) - start) / 1e6 if out else None
    return (mapped - start) / 1e6, painted, int(out[1]) / 1024 if out else None


def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def cell(value, width, digits=1):
    return f"{'-':>{width}}" if value is None else f"{value:{width}.{digits}f}"


def main():
    builds = [os.path.abspath(a) for a in sys.argv[1:] if not a.isdigit()]
    counts = [a for a in sys.argv[1:] if a.isdigit()]
    if not builds:
        raise SystemExit(__doc__)
    runs = int(counts[0]) if counts else 15
    env = dict(os.environ)
    env.pop("QT_QPA_PLATFORM", None)
    watch = MapWatch()
    with tempfile.TemporaryDirectory() as folder:
        # Every program in a folder of its own: (build, name, "program"/"empty") -> (path, probe?)
        programs = {}
        for b, build in enumerate(builds):
            for name, probe, own, empty in PROGRAMS:
                for kind, candidates in (("program", [(probe, True), (own, False)]),
                                         ("empty", [(os.path.join(o, empty), True) for o in [build] + builds[::-1]])):
                    path, is_probe = next((os.path.join(build, c), p) for c, p in candidates
                                          if os.path.exists(os.path.join(build, c)))
                    target = os.path.join(folder, str(b), name, kind, os.path.basename(path))
                    os.makedirs(os.path.dirname(target))
                    shutil.copy2(path, target)
                    if kind == "program":
                        fill_folder(name, os.path.dirname(target))
                    programs[(b, name, kind)] = (target, is_probe)
        # One start each to fill the caches, then the timed starts in turn.
        for path, probe in programs.values():
            run(watch, path, probe, env)
        results = {k: [] for k in programs}
        ratios = {(b, name, mark): [] for b in range(len(builds)) for name, *_ in PROGRAMS
                  for mark in ("mapped", "painted")}
        for _ in range(runs):
            for b in range(len(builds)):
                for name, *_ in PROGRAMS:
                    pair = [run(watch, *programs[(b, name, kind)], env) for kind in ("program", "empty")]
                    for kind, result in zip(("program", "empty"), pair):
                        results[(b, name, kind)].append(result)
                    for i, mark in enumerate(("mapped", "painted")):
                        if pair[0][i] is not None:
                            ratios[(b, name, mark)].append(pair[0][i] / pair[1][i])
    for b, build in enumerate(builds):
        print(f"== {build}")
        print(f"{'':18}{'mapped ms':>10}{'min':>8}{'painted ms':>11}{'min':>8}{'MiB':>7}"
              f"{'ratio mapped':>14}{'ratio painted':>15}")
        for name, *_ in PROGRAMS:
            for kind in ("program", "empty"):
                r = results[(b, name, kind)]
                mapped = [x[0] for x in r]
                painted = [x[1] for x in r if x[1] is not None]
                line = (f"{name + ' ' + kind:18}{cell(median(mapped), 10)}{cell(min(mapped), 8)}"
                        f"{cell(median(painted), 11)}{cell(min(painted) if painted else None, 8)}"
                        f"{cell(median([x[2] for x in r]), 7)}")
                if kind == "program":
                    line += (f"{cell(median(ratios[(b, name, 'mapped')]), 14, 2)}"
                             f"{cell(median(ratios[(b, name, 'painted')]), 15, 2)}")
                print(line)
        print("ratio: median over the runs of program / its empty window in the same turn")


if __name__ == "__main__":
    main()
