#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws Zawirak's pictures and writes them:
- the window icon zawirak.ico (32x32 and 16x16, 16 colours with a mask);
- the About box picture about.bmp (159x151, 256 colours);
- the same icon for the desktop's icon theme: zawirak-<size>.png at 16, 32,
  48, 64, 128 and 256 pixels (true colour, soft round edge) and zawirak.svg.

Usage: make_art.py [output folder]   (res/art is where the build takes them)"""
import math
import struct
import sys
import zlib

BG = (0, 0, 60)
GREEN = (0, 200, 0)
YELLOW = (230, 200, 0)
RED = (220, 0, 0)
WHITE = (255, 255, 255)

# The icon's gauge, measured in units of its tick arc's outer radius around
# the needle's pivot.
PIVOT_Y = 0.72  # the pivot's height, as a share of the picture's height
UNIT = 0.46  # one unit, as a share of the picture's size
RING_INNER, RING_OUTER = 0.78, 1.0
RING_END = -0.05  # the arc ends this far below the pivot
GREEN_UNTIL, YELLOW_UNTIL = 0.25, 0.6  # share of a quarter turn from upright
NEEDLE_ANGLE = math.pi / 2 + 0.35  # leaning slightly left
NEEDLE_LENGTH = 0.72
NEEDLE_HALF_WIDTH, NEEDLE_HALF_WIDTH_SMALL = 0.07, 0.11
HUB_RADIUS = 0.12

THEME_SIZES = (16, 32, 48, 64, 128, 256)


def gauge_colour(dx, dy, small):
    """The colour at (dx, dy) units from the pivot, y upwards."""
    r = math.hypot(dx, dy)
    ang = math.atan2(dy, dx)
    if dy >= RING_END and RING_INNER <= r <= RING_OUTER:
        t = abs(ang - math.pi / 2) / (math.pi / 2)
        if t < GREEN_UNTIL:
            return GREEN
        if t < YELLOW_UNTIL:
            return YELLOW
        return RED
    nx, ny = math.cos(NEEDLE_ANGLE), math.sin(NEEDLE_ANGLE)
    along = dx * nx + dy * ny
    across = abs(dx * ny - dy * nx)
    if 0 <= along <= NEEDLE_LENGTH and across < (NEEDLE_HALF_WIDTH_SMALL if small else NEEDLE_HALF_WIDTH):
        return WHITE
    if r < HUB_RADIUS:
        return WHITE
    return BG


def gauge_pixel(x, y, w, h):
    """A small tuning gauge: arc of coloured ticks and a white needle."""
    cx, cy = (w - 1) / 2, h * PIVOT_Y
    dx, dy = (x - cx) / (w * UNIT), (cy - y) / (h * UNIT)
    return gauge_colour(dx, dy, w <= 16)


PALETTE16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]


def nearest(palette, c):
    return min(range(len(palette)), key=lambda i: sum((a - b) ** 2 for a, b in zip(palette[i], c)))


def icon_image(size):
    """One icon image: BITMAPINFOHEADER, 16-colour palette, XOR and AND masks."""
    palette = list(PALETTE16)
    palette[4] = BG  # the dark blue of the tuner's background
    rows = []
    mask_rows = []
    for y in range(size - 1, -1, -1):  # bottom-up
        row = []
        mrow = []
        for x in range(size):
            # round icon: outside the disc is transparent
            inside = math.hypot(x - (size - 1) / 2, y - (size - 1) / 2) <= size / 2
            c = gauge_pixel(x, y, size, size)
            row.append(nearest(palette, c) if inside else 0)
            mrow.append(0 if inside else 1)
        rows.append(row)
        mask_rows.append(mrow)
    xor = bytearray()
    for row in rows:
        for i in range(0, size, 2):
            xor.append((row[i] << 4) | row[i + 1])
        while len(xor) % 4:
            xor.append(0)
    andm = bytearray()
    for mrow in mask_rows:
        line = bytearray()
        for i in range(0, size, 8):
            b = 0
            for k in range(8):
                b |= mrow[i + k] << (7 - k)
            line.append(b)
        while len(line) % 4:
            line.append(0)
        andm += line
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 4, 0, len(xor) + len(andm), 0, 0, 16, 0)
    pal = b''.join(struct.pack('<BBBB', b, g, r, 0) for (r, g, b) in palette)
    return header + pal + bytes(xor) + bytes(andm)


def write_ico(path):
    images = [icon_image(32), icon_image(16)]
    out = bytearray(struct.pack('<HHH', 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for size, data in zip((32, 16), images):
        out += struct.pack('<BBBBHHII', size, size, 16, 0, 1, 4, len(data), offset)
        offset += len(data)
    for data in images:
        out += data
    open(path, 'wb').write(out)


def about_pixel(x, y, w, h):
    """A guitar headstock with six tuning pegs over a dark blue gradient."""
    shade = int(60 + 80 * y / h)
    col = (0, 0, shade)
    hx = w / 2
    half = 26 - 10 * (y / h)
    if 10 < y < h - 5 and abs(x - hx) < half:
        col = (120 + int(40 * math.sin(y / 6)), 70, 30)  # wood
        for i in range(6):
            sx = hx - 12.5 + i * 5
            if abs(x - sx) < 1 and y > 30:
                col = (225, 225, 225)  # strings
    for side in (-1, 1):
        for i in range(3):
            px = hx + side * (half + 14)
            py = 30 + i * 38
            if math.hypot(x - px, y - py) < 9:
                col = (200, 200, 210)
            elif abs(y - py) < 3 and min(px, hx) < x < max(px, hx):
                col = (170, 170, 180)
    if y > h - 18 and abs(x - hx) < 40:
        col = (235, 225, 200)  # nut
        if abs(x - hx) < 38 and y > h - 16:
            col = (0, 200, 0) if abs(x - hx) < 6 else col
    return col


def write_bmp(path, w=159, h=151):
    pixels = [[about_pixel(x, y, w, h) for x in range(w)] for y in range(h)]
    # palette: the colours in use, up to 256
    colours = []
    for row in pixels:
        for c in row:
            if c not in colours:
                colours.append(c)
    if len(colours) > 256:
        colours = colours[:256]
    index = {c: i for i, c in enumerate(colours)}
    colours += [(0, 0, 0)] * (256 - len(colours))
    stride = (w + 3) & ~3
    data = bytearray()
    for row in reversed(pixels):
        line = bytearray(index.get(c, nearest(colours, c)) for c in row)
        line += b'\0' * (stride - w)
        data += line
    info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 8, 0, len(data), 2835, 2835, 256, 0)
    pal = b''.join(struct.pack('<BBBB', b, g, r, 0) for (r, g, b) in colours)
    offset = 14 + len(info) + len(pal)
    head = struct.pack('<2sIHHI', b'BM', offset + len(data), 0, 0, offset)
    open(path, 'wb').write(head + info + pal + data)


def theme_icon_pixels(size, samples=4):
    """The icon at `size` pixels in RGBA: the gauge of the window icon,
    `samples` x `samples` points averaged per pixel, the disc's edge soft."""
    centre = (size - 1) / 2
    small = size <= 16
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            total = [0, 0, 0]
            inside = 0
            for j in range(samples):
                sy = y - 0.5 + (j + 0.5) / samples
                for i in range(samples):
                    sx = x - 0.5 + (i + 0.5) / samples
                    if math.hypot(sx - centre, sy - centre) > size / 2:
                        continue
                    dx, dy = (sx - centre) / (size * UNIT), (size * PIVOT_Y - sy) / (size * UNIT)
                    c = gauge_colour(dx, dy, small)
                    for k in range(3):
                        total[k] += c[k]
                    inside += 1
            if inside:
                row += bytes(round(t / inside) for t in total)
            else:
                row += b'\0\0\0'
            row.append(round(255 * inside / (samples * samples)))
        rows.append(bytes(row))
    return rows


def png_chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF)


def write_png(path, rows, width, height):
    """An 8-bit RGBA PNG, no interlace, every row with filter 0."""
    header = struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)
    raw = b''.join(b'\0' + row for row in rows)
    out = b'\x89PNG\r\n\x1a\n' + png_chunk(b'IHDR', header) + png_chunk(b'IDAT', zlib.compress(raw, 9))
    open(path, 'wb').write(out + png_chunk(b'IEND', b''))


def svg_point(cx, cy, unit, r, angle):
    return '%.2f %.2f' % (cx + unit * r * math.cos(angle), cy - unit * r * math.sin(angle))


def svg_ring_band(cx, cy, unit, start, end, colour):
    """The part of the tick arc from angle `start` to `end` (counter-clockwise)."""
    large = 1 if end - start > math.pi else 0
    o, i = RING_OUTER * unit, RING_INNER * unit
    return ('<path fill="#%02x%02x%02x" d="M %s A %.2f %.2f 0 %d 0 %s L %s A %.2f %.2f 0 %d 1 %s Z"/>' % (
        *colour, svg_point(cx, cy, unit, RING_OUTER, start), o, o, large, svg_point(cx, cy, unit, RING_OUTER, end),
        svg_point(cx, cy, unit, RING_INNER, end), i, i, large, svg_point(cx, cy, unit, RING_INNER, start)))


def write_svg(path, size=256):
    """The icon as shapes: the same disc, arc, needle and hub as the pixels."""
    cx, cy, unit = size / 2, size * PIVOT_Y + 0.5, size * UNIT
    up = math.pi / 2
    quarter = math.pi / 2
    green = (up - GREEN_UNTIL * quarter, up + GREEN_UNTIL * quarter)
    yellow = (up - YELLOW_UNTIL * quarter, up + YELLOW_UNTIL * quarter)
    below = 0.3  # the red ends reach under the pivot; the clip cuts them
    nx, ny = math.cos(NEEDLE_ANGLE), math.sin(NEEDLE_ANGLE)
    hw = NEEDLE_HALF_WIDTH * unit
    tip = (cx + nx * NEEDLE_LENGTH * unit, cy - ny * NEEDLE_LENGTH * unit)
    side = (ny * hw, nx * hw)  # across the needle, in picture coordinates
    needle = ' '.join('%.2f,%.2f' % p for p in (
        (cx + side[0], cy + side[1]), (tip[0] + side[0], tip[1] + side[1]),
        (tip[0] - side[0], tip[1] - side[1]), (cx - side[0], cy - side[1])))
    parts = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % ((size,) * 4),
        '<title>Zawirak</title>',
        '<defs><clipPath id="arc-end"><rect x="0" y="0" width="%d" height="%.2f"/></clipPath></defs>' % (
            size, cy - RING_END * unit),
        '<circle cx="%.2f" cy="%.2f" r="%.2f" fill="#%02x%02x%02x"/>' % (cx, cx, size / 2, *BG),
        '<polygon fill="#ffffff" points="%s"/>' % needle,
        '<circle cx="%.2f" cy="%.2f" r="%.2f" fill="#ffffff"/>' % (cx, cy, HUB_RADIUS * unit),
        '<g clip-path="url(#arc-end)">',
        svg_ring_band(cx, cy, unit, -below, math.pi + below, RED),
        svg_ring_band(cx, cy, unit, yellow[0], yellow[1], YELLOW),
        svg_ring_band(cx, cy, unit, green[0], green[1], GREEN),
        '</g>',
        '</svg>',
    ]
    open(path, 'w').write('\n'.join(parts) + '\n')


if __name__ == '__main__':
    out = sys.argv[1] if len(sys.argv) > 1 else '.'
    write_ico(out + '/zawirak.ico')
    write_bmp(out + '/about.bmp')
    for size in THEME_SIZES:
        write_png('%s/zawirak-%d.png' % (out, size), theme_icon_pixels(size), size, size)
    write_svg(out + '/zawirak.svg')
