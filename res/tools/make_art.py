#!/usr/bin/env python3
"""Draws Zawirak's icon (32x32 and 16x16, 16 colours with a mask) and the
About box picture (159x151, 256 colours) and writes them as .ico and .bmp."""
import math
import struct
import sys

BG = (0, 0, 60)


def gauge_pixel(x, y, w, h):
    """A small tuning gauge: arc of coloured ticks and a white needle."""
    cx, cy = (w - 1) / 2, h * 0.72
    dx, dy = (x - cx) / (w * 0.46), (cy - y) / (h * 0.46)
    r = math.hypot(dx, dy)
    ang = math.atan2(dy, dx)
    if dy >= -0.05 and 0.78 <= r <= 1.0:
        t = abs(ang - math.pi / 2) / (math.pi / 2)
        if t < 0.25:
            return (0, 200, 0)
        if t < 0.6:
            return (230, 200, 0)
        return (220, 0, 0)
    # needle leaning slightly left
    na = math.pi / 2 + 0.35
    nx, ny = math.cos(na), math.sin(na)
    along = dx * nx + dy * ny
    across = abs(dx * ny - dy * nx)
    if 0 <= along <= 0.72 and across < (0.07 if w > 16 else 0.11):
        return (255, 255, 255)
    if r < 0.12:
        return (255, 255, 255)
    return BG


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


if __name__ == '__main__':
    out = sys.argv[1] if len(sys.argv) > 1 else '.'
    write_ico(out + '/zawirak.ico')
    write_bmp(out + '/about.bmp')
