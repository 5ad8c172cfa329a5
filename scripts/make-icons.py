#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the main window's tool-bar pictures (32 x 32 PNG) into src/shell/icons/.

The pictures are simple shapes drawn for this program, under the program's
own licence. Run again after a change; the PNG files are kept in the
repository, so a build needs nothing of this script.
"""
import math
import os
import struct
import zlib

SIZE = 32
SCALE = 4  # supersampling for smooth edges


class Canvas:
    def __init__(self):
        n = SIZE * SCALE
        self.n = n
        self.px = [[(0, 0, 0, 0)] * n for _ in range(n)]

    def put(self, x, y, c):
        if 0 <= x < self.n and 0 <= y < self.n:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(int(y0 * SCALE), int(y1 * SCALE)):
            for x in range(int(x0 * SCALE), int(x1 * SCALE)):
                self.put(x, y, c)

    def frame(self, x0, y0, x1, y1, w, c):
        self.rect(x0, y0, x1, y0 + w, c)
        self.rect(x0, y1 - w, x1, y1, c)
        self.rect(x0, y0, x0 + w, y1, c)
        self.rect(x1 - w, y0, x1, y1, c)

    def disc(self, cx, cy, r, c, inner=0.0):
        for y in range(self.n):
            for x in range(self.n):
                d = math.hypot((x + 0.5) / SCALE - cx, (y + 0.5) / SCALE - cy)
                if inner <= d <= r:
                    self.put(x, y, c)

    def line(self, x0, y0, x1, y1, w, c):
        length = math.hypot(x1 - x0, y1 - y0) or 1
        for y in range(self.n):
            for x in range(self.n):
                px, py = (x + 0.5) / SCALE, (y + 0.5) / SCALE
                t = max(0, min(1, ((px - x0) * (x1 - x0) + (py - y0) * (y1 - y0)) / length ** 2))
                if math.hypot(px - (x0 + t * (x1 - x0)), py - (y0 + t * (y1 - y0))) <= w / 2:
                    self.put(x, y, c)

    def polygon(self, points, c):
        for y in range(self.n):
            py = (y + 0.5) / SCALE
            for x in range(self.n):
                px = (x + 0.5) / SCALE
                inside = False
                j = len(points) - 1
                for i in range(len(points)):
                    xi, yi = points[i]
                    xj, yj = points[j]
                    if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
                        inside = not inside
                    j = i
                if inside:
                    self.put(x, y, c)

    def png(self):
        rows = []
        for y in range(SIZE):
            row = bytearray([0])
            for x in range(SIZE):
                acc = [0, 0, 0, 0]
                for sy in range(SCALE):
                    for sx in range(SCALE):
                        r, g, b, a = self.px[y * SCALE + sy][x * SCALE + sx]
                        acc[0] += r * a
                        acc[1] += g * a
                        acc[2] += b * a
                        acc[3] += a
                alpha = acc[3]
                if alpha:
                    row += bytes([acc[0] // alpha, acc[1] // alpha, acc[2] // alpha, alpha // (SCALE * SCALE)])
                else:
                    row += bytes(4)
            rows.append(bytes(row))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

        header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9))
                + chunk(b"IEND", b""))


INK = (40, 48, 64, 255)
PAPER = (250, 250, 245, 255)
BLUE = (40, 110, 200, 255)
GREEN = (40, 150, 70, 255)
RED = (200, 50, 40, 255)
ORANGE = (230, 140, 30, 255)
GREY = (150, 155, 165, 255)


def sheet(c, fold=True):
    c.polygon([(7, 3), (20, 3), (26, 9), (26, 29), (7, 29)], INK)
    c.polygon([(8.5, 4.5), (19.5, 4.5), (24.5, 9.5), (24.5, 27.5), (8.5, 27.5)], PAPER)
    if fold:
        c.polygon([(19.5, 4.5), (24.5, 9.5), (19.5, 9.5)], GREY)


def lines(c, x0, x1, ys, colour=GREY):
    for y in ys:
        c.rect(x0, y, x1, y + 1.5, colour)


def printer(c):
    c.rect(9, 4, 23, 12, PAPER)
    c.frame(9, 4, 23, 12, 1.5, INK)
    c.rect(4, 12, 28, 23, INK)
    c.rect(6, 14, 26, 21, GREY)
    c.rect(9, 19, 23, 29, PAPER)
    c.frame(9, 19, 23, 29, 1.5, INK)
    lines(c, 11, 21, [22, 25])


def draw_eingaben(c):
    sheet(c)
    lines(c, 11, 22, [12, 16, 20])
    c.disc(23, 24, 7, GREEN)
    c.rect(19.5, 23, 26.5, 25, PAPER)
    c.rect(22, 20.5, 24, 27.5, PAPER)


def draw_termine(c):
    c.rect(4, 6, 28, 28, PAPER)
    c.frame(4, 6, 28, 28, 1.5, INK)
    c.rect(4, 6, 28, 12, RED)
    c.rect(9, 3, 11, 9, INK)
    c.rect(21, 3, 23, 9, INK)
    for row in range(3):
        for col in range(4):
            c.rect(7 + col * 5, 14 + row * 4.5, 10 + col * 5, 16.5 + row * 4.5, GREY)
    c.rect(17, 18.5, 20, 21, BLUE)


def draw_energie(c):
    c.rect(3, 5, 29, 27, PAPER)
    c.frame(3, 5, 29, 27, 1.5, INK)
    c.rect(3, 5, 29, 10, BLUE)
    for y in (15, 20):
        c.rect(3, y, 29, y + 1, GREY)
    for x in (11, 20):
        c.rect(x, 5, x + 1, 27, GREY)


def draw_allgemein(c):
    sheet(c, fold=False)
    for y in (9, 14, 19, 24):
        c.disc(12, y + 0.75, 1.5, BLUE)
        c.rect(15, y, 22, y + 1.5, GREY)


def draw_wechseln(c):
    c.line(5, 11, 24, 11, 3, BLUE)
    c.polygon([(22, 5), (29, 11), (22, 17)], BLUE)
    c.line(8, 22, 27, 22, 3, GREEN)
    c.polygon([(10, 16), (3, 22), (10, 28)], GREEN)


def draw_suchen(c):
    c.disc(13, 13, 9, INK, inner=6.5)
    c.disc(13, 13, 6.5, (200, 225, 250, 255))
    c.line(19.5, 19.5, 28, 28, 4, INK)


def draw_scannen(c):
    c.polygon([(3, 18), (29, 18), (27, 27), (5, 27)], INK)
    c.rect(6, 20, 26, 22, GREY)
    c.rect(8, 23.5, 12, 25, GREEN)
    c.polygon([(6, 17), (26, 17), (22, 5), (10, 5)], (200, 225, 250, 180))
    c.rect(9, 11, 23, 12.5, BLUE)


def draw_berechnen(c):
    c.rect(7, 3, 25, 29, INK)
    c.rect(9, 5, 23, 11, (200, 230, 200, 255))
    for row in range(4):
        for col in range(3):
            c.rect(9 + col * 5, 13 + row * 4, 12.5 + col * 5, 15.5 + row * 4, PAPER)
    c.rect(19, 25, 22.5, 27.5, ORANGE)


def draw_gesamt(c):
    c.polygon([(7, 5), (25, 5), (25, 9), (13, 9), (19, 16), (13, 23), (25, 23), (25, 27), (7, 27), (7, 24),
               (14, 16), (7, 8)], INK)


def draw_diagramm(c):
    c.rect(4, 4, 6, 28, INK)
    c.rect(4, 26, 28, 28, INK)
    c.rect(8, 16, 12, 26, BLUE)
    c.rect(14, 10, 18, 26, GREEN)
    c.rect(20, 19, 24, 26, ORANGE)


def draw_drucken(c):
    printer(c)


def draw_gesamt_drucken(c):
    printer(c)
    c.disc(24, 8, 6.5, ORANGE)
    c.disc(24, 8, 4.5, (255, 200, 90, 255))
    c.rect(21, 7, 26, 8, INK)
    c.rect(21, 9, 26, 10, INK)


def draw_datei(c):
    sheet(c)
    lines(c, 11, 22, [12, 16, 20, 24])


def draw_einstellungen(c):
    for k in range(8):
        a = k * math.pi / 4
        c.line(16 + 8 * math.cos(a), 16 + 8 * math.sin(a), 16 + 13 * math.cos(a), 16 + 13 * math.sin(a), 4.5, INK)
    c.disc(16, 16, 10, INK)
    c.disc(16, 16, 4, PAPER)


def draw_gestalten(c):
    c.disc(16, 16, 13, (225, 190, 140, 255))
    c.disc(20, 21, 3, (0, 0, 0, 0))
    c.disc(10, 12, 2.8, RED)
    c.disc(16, 8, 2.8, GREEN)
    c.disc(23, 11, 2.8, BLUE)
    c.disc(9, 20, 2.8, ORANGE)


def draw_backup(c):
    c.rect(4, 4, 28, 28, BLUE)
    c.rect(9, 4, 23, 12, PAPER)
    c.rect(18, 5.5, 21, 10.5, BLUE)
    c.rect(8, 17, 24, 28, PAPER)
    lines(c, 10, 22, [20, 23])


def draw_beenden(c):
    c.disc(16, 16, 13, RED)
    c.line(10, 10, 22, 22, 3.5, PAPER)
    c.line(22, 10, 10, 22, 3.5, PAPER)


ICONS = ["eingaben", "termine", "energie", "allgemein", "wechseln", "suchen", "scannen", "berechnen", "gesamt",
         "diagramm", "drucken", "gesamt_drucken", "datei", "einstellungen", "gestalten", "backup", "beenden"]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = os.path.join(here, "..", "src", "shell", "icons")
    os.makedirs(folder, exist_ok=True)
    for name in ICONS:
        c = Canvas()
        globals()["draw_" + name](c)
        with open(os.path.join(folder, name + ".png"), "wb") as f:
            f.write(c.png())


if __name__ == "__main__":
    main()
