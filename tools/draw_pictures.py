#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
"""Draws the program's pictures into res/pictures/ (Python 3 standard library only).

    tools/draw_pictures.py            # (re)writes every picture in res/pictures/
    tools/draw_pictures.py --check    # exits 1 if a committed picture differs from what this draws

The outputs are committed, so a build never runs this. Output is byte-for-byte
deterministic: change the drawing here, run it, look at the pictures, commit both.

- CDANI0.bmp ... CDANI3.bmp: the busy animation, 32 x 32, 4-bit (16-colour) Windows
  bitmaps: a compact disc whose rainbow reflection turns by 45 degrees a frame, on
  silver-grey (192, 192, 192). The viewer paints them transparently by the colour of
  the bottom-left pixel, so that pixel and the centre hole are background, and no
  pixel of the disc itself uses the background colour.
- tunefolio.svg and tunefolio-16/32/48/128/256.png: the program icon, the same disc
  in full colour on a transparent background.
- about.png (compact disc), bugreport.png (red cross), find.png (binoculars): the
  16 x 16 button glyphs.
"""

import colorsys
import math
import os
import struct
import sys
import zlib

OUT_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res", "pictures")

BACKGROUND = (192, 192, 192)
ICON_SIZES = (16, 32, 48, 128, 256)

# The disc, in units of its outer radius.
HOLE = 0.16  # centre hole: background shows through
HUB = 0.42  # clear plastic from the hole to here, the shiny data area beyond
STACKING_RING = 0.29
WEDGE_HALF_WIDTH = 0.62  # radians either side of a reflection's centre
FIRST_WEDGE = -math.pi / 4  # upper right (screen y grows downwards)

OUTLINE = (62, 64, 74)
EDGE = (112, 114, 124)
SILVER_DARK = (158, 160, 170)
SILVER_LIGHT = (244, 244, 248)
PLASTIC = (214, 224, 236)


def lerp(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def rainbow(t):
    """Red at t = 0 through violet at t = 1."""
    return tuple(255 * c for c in colorsys.hsv_to_rgb(0.8 * t, 0.85, 1.0))


def lighting(u, v):
    """0 at the lower right, 1 at the upper left: light falls from the upper left."""
    return min(1.0, max(0.0, 0.5 - (u + v) / (2 * math.sqrt(2))))


def reflection(u, v, phase):
    """Where the point lies across one of the two opposite rainbow wedges: t in [0, 1], or None."""
    angle = math.atan2(v, u)
    for centre in (phase, phase + math.pi):
        delta = (angle - centre + math.pi) % (2 * math.pi) - math.pi
        if abs(delta) < WEDGE_HALF_WIDTH:
            return (delta + WEDGE_HALF_WIDTH) / (2 * WEDGE_HALF_WIDTH)
    return None


def disc_colour(u, v, phase, line):
    """Colour of the disc at (u, v) in units of its radius, or None outside it.

    line is the width of the outline in the same units, so that small sizes keep
    a visible edge."""
    r = math.hypot(u, v)
    if r > 1.0 or r < HOLE:
        return None
    if r > 1.0 - line:
        return OUTLINE
    if r < HOLE + line * 0.8:
        return EDGE
    base = lerp(SILVER_DARK, SILVER_LIGHT, lighting(u, v))
    if r < HUB:
        if abs(r - STACKING_RING) < line * 0.4 or r > HUB - line * 0.5:
            return lerp(base, EDGE, 0.55)
        return lerp(base, PLASTIC, 0.6)
    t = reflection(u, v, phase)
    if t is None:
        return base
    return lerp(base, rainbow(t), 0.85 * math.sin(math.pi * t) ** 0.6)


# ---- 16-colour frames -------------------------------------------------------

PALETTE = [
    BACKGROUND,  # 0: transparent when drawn
    OUTLINE,  # 1
    EDGE,  # 2
    (168, 170, 180),  # 3: silver in shade
    (210, 212, 220),  # 4: silver
    (236, 236, 242),  # 5: silver in light
    (255, 255, 255),  # 6: glint
    PLASTIC,  # 7
]
RAINBOW_FIRST = len(PALETTE)
PALETTE += [tuple(round(c) for c in rainbow(i / 7)) for i in range(8)]  # 8..15


def frame_index(u, v, phase, line):
    r = math.hypot(u, v)
    if r > 1.0 or r < HOLE:
        return 0
    if r > 1.0 - line:
        return 1
    if r < HOLE + line * 0.8:
        return 2
    light = lighting(u, v)
    if r < HUB:
        return 3 if abs(r - STACKING_RING) < line * 0.5 else 7
    t = reflection(u, v, phase)
    if t is not None and 0.12 < t < 0.88:
        return RAINBOW_FIRST + min(7, int(t * 8))
    if light > 0.86:
        return 6
    return 3 if light < 0.33 else 4 if light < 0.66 else 5


def frame_pixels(number):
    size = 32
    radius = 15.0
    phase = FIRST_WEDGE + number * math.pi / 4
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            u = (x + 0.5 - size / 2) / radius
            v = (y + 0.5 - size / 2) / radius
            row.append(frame_index(u, v, phase, 1.0 / radius))
        rows.append(row)
    return rows


def bmp4(rows, palette):
    """A bottom-up 4-bit BITMAPINFOHEADER bitmap."""
    height = len(rows)
    width = len(rows[0])
    stride = ((width * 4 + 31) // 32) * 4
    pixels = bytearray()
    for row in reversed(rows):
        packed = bytearray()
        for i in range(0, width, 2):
            high = row[i]
            low = row[i + 1] if i + 1 < width else 0
            packed.append(high << 4 | low)
        pixels += packed + bytes(stride - len(packed))
    colours = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    offset = 14 + 40 + len(colours)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, len(pixels), 2835, 2835, 16, 16)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return header + info + colours + bytes(pixels)


# ---- full-colour pictures ---------------------------------------------------


def render(size, colour_at, samples=4):
    """RGBA rows of colour_at(x, y) -> (r, g, b) or None, x and y in pixels,
    anti-aliased by averaging samples x samples points a pixel."""
    rows = []
    n = samples * samples
    for y in range(size):
        row = []
        for x in range(size):
            red = green = blue = covered = 0
            for j in range(samples):
                for i in range(samples):
                    c = colour_at(x + (i + 0.5) / samples, y + (j + 0.5) / samples)
                    if c is not None:
                        red += c[0]
                        green += c[1]
                        blue += c[2]
                        covered += 1
            if covered == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(
                    (
                        round(red / covered),
                        round(green / covered),
                        round(blue / covered),
                        round(255 * covered / n),
                    )
                )
        rows.append(row)
    return rows


def png(rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    height = len(rows)
    width = len(rows[0])
    raw = b"".join(b"\x00" + bytes(c for pixel in row for c in pixel) for row in rows)
    return (
        b"\x89PNG\r\n\x1a\n"
        + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
        + chunk(b"IDAT", zlib.compress(raw, 9))
        + chunk(b"IEND", b"")
    )


def icon_pixels(size):
    radius = size / 2 - max(0.5, size / 64)
    line = max(0.035, 1.0 / radius)

    def at(x, y):
        return disc_colour((x - size / 2) / radius, (y - size / 2) / radius, FIRST_WEDGE, line)

    return render(size, at)


def bar(x0, y0, x1, y1, half_width):
    """Inside-test of a straight bar from (x0, y0) to (x1, y1) with square ends."""
    length = math.hypot(x1 - x0, y1 - y0)
    dx = (x1 - x0) / length
    dy = (y1 - y0) / length

    def inside(x, y):
        along = (x - x0) * dx + (y - y0) * dy
        across = -(x - x0) * dy + (y - y0) * dx
        return 0 <= along <= length and abs(across) <= half_width

    return inside


def cross_pixels():
    dark = (128, 0, 0)
    red = (226, 28, 28)
    light = (255, 110, 100)
    outer = [bar(2, 2, 14, 14, 2.3), bar(14, 2, 2, 14, 2.3)]
    inner = [bar(2.9, 2.9, 13.1, 13.1, 1.35), bar(13.1, 2.9, 2.9, 13.1, 1.35)]

    def at(x, y):
        if any(f(x, y) for f in inner):
            return lerp(light, red, min(1.0, (x + y) / 14))
        if any(f(x, y) for f in outer):
            return dark
        return None

    return render(16, at)


def binoculars_pixels():
    outline = (24, 24, 30)
    body_light = (168, 170, 180)
    body_dark = (84, 86, 96)
    glass = (40, 86, 178)
    glint = (200, 228, 255)

    def rect(x0, y0, x1, y1):
        return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1

    def circle(cx, cy, r):
        return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r

    # Two barrels with eyepieces on top, the hinge between them and the big
    # front lenses at the bottom; each shape is an outline with a fill inside.
    layers = []
    for left in (0.5, 9.0):
        mid = left + 3.25
        layers.append((rect(left + 1.5, 0.5, left + 5.0, 5.0), rect(left + 2.5, 1.5, left + 4.0, 5.0), "body"))
        layers.append((rect(left, 4.0, left + 6.5, 12.0), rect(left + 1.0, 5.0, left + 5.5, 12.0), "body"))
        layers.append((circle(mid, 11.9, 3.6), circle(mid, 11.9, 2.5), "glass"))
        layers.append((lambda x, y: False, circle(mid - 0.9, 11.0, 0.8), "glint"))
    hinge = (rect(6.5, 5.5, 9.5, 9.0), rect(7.0, 6.5, 9.0, 8.0), "body")

    def fill(kind, x):
        if kind == "glass":
            return glass
        if kind == "glint":
            return glint
        # Light from the left of each barrel.
        return lerp(body_light, body_dark, ((x - 0.5) % 8.5) / 6.5)

    def at(x, y):
        colour = None
        for outer, inner, kind in [hinge] + layers:
            if inner(x, y):
                colour = fill(kind, x)
            elif outer(x, y):
                colour = outline
        return colour

    return render(16, at)


def svg():
    """The icon as a scalable picture: the same disc as disc_colour() draws."""
    size = 256
    centre = size / 2
    radius = size / 2 - size / 64

    def point(r, angle):
        return f"{centre + r * radius * math.cos(angle):.2f} {centre + r * radius * math.sin(angle):.2f}"

    def ring_sector(r0, r1, a0, a1):
        return (
            f"M {point(r1, a0)} A {r1 * radius:.2f} {r1 * radius:.2f} 0 0 1 {point(r1, a1)} "
            f"L {point(r0, a1)} A {r0 * radius:.2f} {r0 * radius:.2f} 0 0 0 {point(r0, a0)} Z"
        )

    def hex_colour(c):
        return "#" + "".join(f"{round(x):02x}" for x in c)

    def circle_path(r):
        rr = r * radius
        return f"M {centre - rr:.2f} {centre:.2f} a {rr:.2f} {rr:.2f} 0 1 0 {2 * rr:.2f} 0 a {rr:.2f} {rr:.2f} 0 1 0 {-2 * rr:.2f} 0 Z"

    line = 0.035
    parts = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 {size} {size}">',
        "  <title>TUNEFOLIO</title>",
        "  <defs>",
        '    <linearGradient id="silver" x1="0" y1="0" x2="1" y2="1">',
        f'      <stop offset="0.15" stop-color="{hex_colour(SILVER_LIGHT)}"/>',
        f'      <stop offset="0.85" stop-color="{hex_colour(SILVER_DARK)}"/>',
        "    </linearGradient>",
        "  </defs>",
        f'  <path fill="{hex_colour(OUTLINE)}" fill-rule="evenodd" d="{circle_path(1.0)} {circle_path(HOLE)}"/>',
        f'  <path fill="url(#silver)" fill-rule="evenodd" d="{circle_path(1.0 - line)} {circle_path(HOLE)}"/>',
    ]
    steps = 24
    for centre_angle in (FIRST_WEDGE, FIRST_WEDGE + math.pi):
        for k in range(steps):
            t = (k + 0.5) / steps
            a0 = centre_angle - WEDGE_HALF_WIDTH + 2 * WEDGE_HALF_WIDTH * k / steps
            a1 = a0 + 2 * WEDGE_HALF_WIDTH / steps + 0.004  # overlap a hair: no seams
            opacity = 0.85 * math.sin(math.pi * t) ** 0.6
            parts.append(
                f'  <path fill="{hex_colour(rainbow(t))}" fill-opacity="{opacity:.3f}" '
                f'd="{ring_sector(HUB, 1.0 - line, a0, a1)}"/>'
            )
    parts += [
        f'  <path fill="{hex_colour(PLASTIC)}" fill-opacity="0.6" fill-rule="evenodd" '
        f'd="{circle_path(HUB)} {circle_path(HOLE)}"/>',
        f'  <circle cx="{centre}" cy="{centre}" r="{(HUB - line * 0.25) * radius:.2f}" fill="none" '
        f'stroke="{hex_colour(EDGE)}" stroke-opacity="0.55" stroke-width="{line * 0.5 * radius:.2f}"/>',
        f'  <circle cx="{centre}" cy="{centre}" r="{STACKING_RING * radius:.2f}" fill="none" '
        f'stroke="{hex_colour(EDGE)}" stroke-opacity="0.55" stroke-width="{line * 0.8 * radius:.2f}"/>',
        f'  <circle cx="{centre}" cy="{centre}" r="{(HOLE + line * 0.4) * radius:.2f}" fill="none" '
        f'stroke="{hex_colour(EDGE)}" stroke-width="{line * 0.8 * radius:.2f}"/>',
        "</svg>",
        "",
    ]
    return "\n".join(parts).encode("utf-8")


def pictures():
    files = {f"CDANI{n}.bmp": bmp4(frame_pixels(n), PALETTE) for n in range(4)}
    for size in ICON_SIZES:
        files[f"tunefolio-{size}.png"] = png(icon_pixels(size))
    files["tunefolio.svg"] = svg()
    files["about.png"] = png(icon_pixels(16))
    files["bugreport.png"] = png(cross_pixels())
    files["find.png"] = png(binoculars_pixels())
    return files


def main(argv):
    check = "--check" in argv[1:]
    out_dir = next((a for a in argv[1:] if not a.startswith("--")), OUT_DIR)
    differ = []
    for name, data in pictures().items():
        path = os.path.join(out_dir, name)
        if check:
            try:
                with open(path, "rb") as f:
                    same = f.read() == data
            except OSError:
                same = False
            if not same:
                differ.append(name)
        else:
            with open(path, "wb") as f:
                f.write(data)
    if differ:
        print("differs from what tools/draw_pictures.py draws: " + ", ".join(differ), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
