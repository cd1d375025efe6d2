#!/usr/bin/env python3
"""Draws Velmora's pictures: the start screen's title picture, the application
icon and the help-button glyphs.

Standard library only, so anyone can regenerate them without an image tool.
The output is deterministic: the same script always gives the same bytes.

    python3 make_pictures.py

writes titolo.bmp, velmora.png and the small icons (the title, the small icons and the help
glyphs each at 1x and @2x) beside this script and help.bmp one folder up.
"""

import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


# ---------------------------------------------------------------- canvas

class Canvas:
    """RGBA float canvas; shapes are signed-distance functions so every edge
    gets one pixel of anti-aliasing without supersampling."""

    def __init__(self, width, height, colour=(0, 0, 0), alpha=1.0):
        self.w, self.h = width, height
        self.px = [[colour[0], colour[1], colour[2], alpha] for _ in range(width * height)]

    def blend(self, x, y, colour, a):
        if a <= 0.0:
            return
        p = self.px[y * self.w + x]
        a = min(a, 1.0)
        out_a = a + p[3] * (1.0 - a)
        if out_a <= 0.0:
            return
        for i in range(3):
            p[i] = (colour[i] * a + p[i] * p[3] * (1.0 - a)) / out_a
        p[3] = out_a

    def fill(self, sdf, box, colour, opacity=1.0):
        """Paints where sdf(x, y) < 0; box limits the pixels visited."""
        x0, y0, x1, y1 = box
        x0, y0 = max(0, int(x0) - 1), max(0, int(y0) - 1)
        x1, y1 = min(self.w, int(x1) + 2), min(self.h, int(y1) + 2)
        for y in range(y0, y1):
            cy = y + 0.5
            for x in range(x0, x1):
                d = sdf(x + 0.5, cy)
                if d < 0.5:
                    cover = 1.0 if d <= -0.5 else 0.5 - d
                    self.blend(x, y, colour, cover * opacity)

    def glow(self, cx, cy, r0, r1, colour, peak):
        """Soft halo: full strength up to r0, fading to nothing at r1."""
        for y in range(max(0, int(cy - r1)), min(self.h, int(cy + r1) + 1)):
            for x in range(max(0, int(cx - r1)), min(self.w, int(cx + r1) + 1)):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                if d < r1:
                    t = 1.0 if d <= r0 else 1.0 - (d - r0) / (r1 - r0)
                    self.blend(x, y, colour, peak * t * t)

    def rows_rgba(self):
        for y in range(self.h):
            row = bytearray()
            for p in self.px[y * self.w:(y + 1) * self.w]:
                row += bytes((_byte(p[0]), _byte(p[1]), _byte(p[2]), _byte(p[3] * 255)))
            yield bytes(row)

    def rows_rgb(self):
        for y in range(self.h):
            row = bytearray()
            for p in self.px[y * self.w:(y + 1) * self.w]:
                row += bytes((_byte(p[0]), _byte(p[1]), _byte(p[2])))
            yield bytes(row)


def shrink(c, width, height):
    """Area-averaged copy at a smaller size: the title picture is drawn at 1200 x 700 and
    shipped smaller, since the program reads it at every start and stretches it anyway."""
    out = Canvas(width, height)
    sx, sy = c.w / width, c.h / height
    for y in range(height):
        y0, y1 = y * sy, (y + 1) * sy
        for x in range(width):
            x0, x1 = x * sx, (x + 1) * sx
            acc = [0.0, 0.0, 0.0, 0.0]
            total = 0.0
            for yy in range(int(y0), min(c.h, int(math.ceil(y1)))):
                wy = min(y1, yy + 1) - max(y0, yy)
                for xx in range(int(x0), min(c.w, int(math.ceil(x1)))):
                    w = wy * (min(x1, xx + 1) - max(x0, xx))
                    p = c.px[yy * c.w + xx]
                    for i in range(4):
                        acc[i] += p[i] * w
                    total += w
            out.px[y * width + x] = [v / total for v in acc]
    return out


def _byte(v):
    return max(0, min(255, int(round(v))))


def mix(c1, c2, t):
    return tuple(a + (b - a) * t for a, b in zip(c1, c2))


# ---------------------------------------------------------------- shapes

def circle(cx, cy, r):
    return (lambda x, y: math.hypot(x - cx, y - cy) - r), (cx - r, cy - r, cx + r, cy + r)


def ellipse(cx, cy, rx, ry):
    # Scaled distance is close enough for the one-pixel edge of soft shapes.
    k = min(rx, ry)
    return ((lambda x, y: (math.hypot((x - cx) / rx, (y - cy) / ry) - 1.0) * k),
            (cx - rx, cy - ry, cx + rx, cy + ry))


def rounded_rect(x0, y0, x1, y1, r):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def sdf(x, y):
        dx, dy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(dx, 0), max(dy, 0)) + min(max(dx, dy), 0) - r
    return sdf, (x0, y0, x1, y1)


def capsule(ax, ay, bx, by, r):
    """A thick line with round ends."""
    vx, vy = bx - ax, by - ay
    ll = vx * vx + vy * vy or 1.0

    def sdf(x, y):
        t = max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / ll))
        return math.hypot(x - ax - t * vx, y - ay - t * vy) - r
    return sdf, (min(ax, bx) - r, min(ay, by) - r, max(ax, bx) + r, max(ay, by) + r)


def convex_polygon(points):
    """Points in clockwise screen order; distance is the largest edge distance."""
    edges = []
    n = len(points)
    for i in range(n):
        (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
        nx, ny = by - ay, -(bx - ax)
        ln = math.hypot(nx, ny)
        edges.append((ax, ay, nx / ln, ny / ln))

    def sdf(x, y):
        return max((x - ax) * nx + (y - ay) * ny for ax, ay, nx, ny in edges)
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return sdf, (min(xs), min(ys), max(xs), max(ys))


def rounded_polygon(points, r):
    """A convex polygon (clockwise screen order) with corners rounded by r: the exact
    distance, so the small icons keep even outlines at their corners."""
    n = len(points)
    inner = []
    for i in range(n):
        (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
        nx, ny = by - ay, -(bx - ax)
        ln = math.hypot(nx, ny)
        inner.append((ax, ay, bx, by, nx / ln, ny / ln))

    def sdf(x, y):
        inside = max((x - ax) * nx + (y - ay) * ny for ax, ay, _, _, nx, ny in inner)
        if inside <= 0:
            return inside - r
        best = None
        for ax, ay, bx, by, _, _ in inner:
            vx, vy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)))
            d = math.hypot(x - ax - t * vx, y - ay - t * vy)
            best = d if best is None else min(best, d)
        return best - r
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return sdf, (min(xs) - r, min(ys) - r, max(xs) + r, max(ys) + r)


def inset(shape, d):
    """The same shape shrunk by d: a filled outline is the shape, then its inset."""
    sdf, box = shape
    return (lambda x, y: sdf(x, y) + d), box


def fill_gradient(c, shape, top, low):
    """Fills shape with a vertical gradient, one row at a time."""
    sdf, box = shape
    y0, y1 = max(0, int(box[1]) - 1), min(c.h, int(box[3]) + 2)
    for y in range(y0, y1):
        col = mix(top, low, max(0.0, min(1.0, (y + 0.5 - box[1]) / max(1.0, box[3] - box[1]))))
        c.fill(lambda x, yy, yv=y: sdf(x, yy) if int(yy) == yv else 1.0, (box[0], y, box[2], y), col)


def below_curve(f, x0, x1, y_bottom):
    """The region under the curve y = f(x): hills and meadows."""
    def sdf(x, y):
        fy = f(x)
        slope = (f(x + 0.5) - f(x - 0.5))
        return (fy - y) / math.sqrt(1.0 + slope * slope)
    top = min(f(x) for x in range(int(x0), int(x1) + 1))
    return sdf, (x0, top, x1, y_bottom)


# ---------------------------------------------------------------- files

def write_png(path, width, height, rows, rgba):
    raw = b''.join(b'\x00' + row for row in rows)

    def chunk(kind, data):
        return (struct.pack('>I', len(data)) + kind + data
                + struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF))
    header = struct.pack('>IIBBBBB', width, height, 8, 6 if rgba else 2, 0, 0, 0)
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header)
                + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def write_bmp24(path, width, height, pixel):
    """Uncompressed 24-bit BMP with a BITMAPINFOHEADER; rows bottom-up, BGR,
    each row padded to four bytes as the format requires."""
    stride = (width * 3 + 3) & ~3
    body = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        body += row + b'\x00' * (stride - len(row))
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(body), 2835, 2835, 0, 0)
    head = struct.pack('<2sIHHI', b'BM', 14 + len(info) + len(body), 0, 0, 14 + len(info))
    with open(path, 'wb') as f:
        f.write(head + info + body)


TITLE_PIXELS_AT = 60


def write_bmp32_top_down(path, width, height, rows):
    """Uncompressed 32-bit BMP (BITMAPINFOHEADER, no compression), rows top-down (negative
    height), each pixel blue, green, red, 255: byte for byte the program's in-memory picture
    format on little-endian machines, so it shows the file's bytes as they are, with no decoding
    (src/gui/widgets/pictures.cpp). The pixels start at byte 60 rather than right after the 54 bytes of
    headers: in the resource table a file starts 4 bytes after an aligned address, and 4 + 60
    keeps the rows aligned."""
    body = bytearray()
    for row in rows:
        for i in range(0, len(row), 3):
            body += bytes((row[i + 2], row[i + 1], row[i], 255))
    info = struct.pack('<IiiHHIIiiII', 40, width, -height, 1, 32, 0, len(body), 2835, 2835, 0, 0)
    gap = TITLE_PIXELS_AT - 14 - len(info)
    head = struct.pack('<2sIHHI', b'BM', TITLE_PIXELS_AT + len(body), 0, 0, TITLE_PIXELS_AT)
    with open(path, 'wb') as f:
        f.write(head + info + b'\x00' * gap + body)


# ---------------------------------------------------------------- title picture

def flower(c, x, y, size, petal, centre=(250, 200, 70)):
    c.fill(*capsule(x, y + size * 0.8, x, y + size * 3.2, size * 0.16), (110, 170, 90))
    c.fill(*ellipse(x + size * 0.55, y + size * 2.2, size * 0.55, size * 0.25), (130, 190, 105))
    for k in range(5):
        a = -math.pi / 2 + k * 2 * math.pi / 5
        c.fill(*circle(x + math.cos(a) * size * 0.62, y + math.sin(a) * size * 0.62, size * 0.5), petal)
    c.fill(*circle(x, y, size * 0.42), centre)


def block(c, x, y, s, colour):
    """A toy block seen from the front, with a lighter top and a soft face mark."""
    c.fill(*rounded_rect(x, y, x + s, y + s, s * 0.12), colour)
    c.fill(*rounded_rect(x + s * 0.05, y + s * 0.05, x + s * 0.95, y + s * 0.22, s * 0.08),
           mix(colour, (255, 255, 255), 0.35))
    c.fill(*circle(x + s * 0.5, y + s * 0.58, s * 0.2), mix(colour, (255, 255, 255), 0.5))


def cloud(c, x, y, s):
    white = (255, 255, 255)
    c.fill(*ellipse(x, y + s * 0.1, s * 1.25, s * 0.42), white, 0.95)
    c.fill(*circle(x - s * 0.45, y - s * 0.05, s * 0.42), white, 0.95)
    c.fill(*circle(x + s * 0.15, y - s * 0.22, s * 0.55), white, 0.95)
    c.fill(*circle(x + s * 0.7, y, s * 0.38), white, 0.95)


def title_picture(k=1):
    """The scene on a 1200 x 700 grid, drawn k times as large: the copy for dense screens is the
    same drawing with finer edges."""
    width, height = 1200 * k, 700 * k
    c = Canvas(width, height)
    # Pale sky fading to warm cream: the big coloured title and the purpose
    # line are drawn over the top two thirds, so that area stays light and plain.
    top, low = (206, 231, 251), (255, 249, 236)
    for y in range(height):
        t = min(1.0, y / (height * 0.62))
        col = mix(top, low, t * t * (3 - 2 * t))
        for x in range(width):
            p = c.px[y * width + x]
            p[0], p[1], p[2] = col

    # Sun in the top-left corner, clear of the centred title.
    c.glow(112 * k, 108 * k, 60 * k, 150 * k, (255, 240, 190), 0.8)
    for n in range(12):
        a = n * math.pi / 6 + 0.2
        c.fill(*capsule((112 + math.cos(a) * 78) * k, (108 + math.sin(a) * 78) * k,
                        (112 + math.cos(a) * 102) * k, (108 + math.sin(a) * 102) * k, 7 * k), (255, 218, 120))
    c.fill(*circle(112 * k, 108 * k, 62 * k), (255, 210, 90))

    cloud(c, 1015 * k, 110 * k, 62 * k)
    cloud(c, 180 * k, 330 * k, 40 * k)
    cloud(c, 1090 * k, 360 * k, 34 * k)

    # Two soft hills; the front one carries the author lines and the buttons,
    # so it is one quiet colour with no detail behind the button row.
    back = below_curve(lambda x: (468 + 30 * math.sin(x / k / 190.0 + 0.6) + 14 * math.sin(x / k / 73.0)) * k,
                       0, width, height)
    c.fill(*back, (204, 234, 186))
    front = below_curve(lambda x: (520 + 26 * math.sin(x / k / 260.0 + 2.4) + 8 * math.sin(x / k / 97.0 + 1.0)) * k,
                        0, width, height)
    c.fill(*front, (188, 226, 166))

    # Small flowers in the bottom-left corner, toy blocks in the bottom-right:
    # both outside the band where the three buttons sit.
    flower(c, 40 * k, 590 * k, 17 * k, (246, 160, 190))
    flower(c, 92 * k, 618 * k, 14 * k, (180, 170, 240))
    flower(c, 140 * k, 596 * k, 12 * k, (250, 190, 120))
    block(c, 1040 * k, 612 * k, 58 * k, (236, 120, 120))
    block(c, 1102 * k, 612 * k, 58 * k, (110, 160, 226))
    block(c, 1071 * k, 552 * k, 58 * k, (244, 200, 90))
    return c


# ---------------------------------------------------------------- icon

def icon(size=256):
    c = Canvas(size, size, (255, 255, 255), 0.0)
    s = size / 256.0
    # Shadow, then the tile with a fuchsia frame like the start screen's title.
    c.fill(*rounded_rect(14 * s, 18 * s, 246 * s, 250 * s, 46 * s), (40, 40, 60), 0.25)
    c.fill(*rounded_rect(8 * s, 8 * s, 240 * s, 240 * s, 46 * s), (200, 40, 150))
    inner = rounded_rect(22 * s, 22 * s, 226 * s, 226 * s, 34 * s)
    sky_top, sky_low = (214, 235, 252), (255, 250, 238)
    sdf, box = inner
    for y in range(int(box[1]), int(box[3]) + 1):
        col = mix(sky_top, sky_low, (y - box[1]) / (box[3] - box[1]))
        c.fill(lambda x, yy, yv=y: sdf(x, yy) if int(yy) == yv else 1.0,
               (box[0], y, box[2], y), col)
    # Sun in the corner, then three rising bars in the score colours
    # (low red, middle blue, high green): readable even at 16 pixels.
    c.fill(*circle(70 * s, 70 * s, 26 * s), (255, 200, 60))
    base = 200 * s
    for i, (h, col) in enumerate([(58, (226, 70, 70)), (96, (50, 110, 210)), (138, (46, 160, 80))]):
        x0 = (48 + i * 58) * s
        c.fill(*rounded_rect(x0, base - h * s, x0 + 42 * s, base + 8 * s, 8 * s), col)
    c.fill(*rounded_rect(36 * s, base, 212 * s, base + 12 * s, 6 * s), (120, 120, 140))
    return c


# ---------------------------------------------------------------- small icons
# Drawn on a grid of the 1x size and scaled by s, so the 2x copies for dense screens are the
# same drawing with finer edges.

def warning_icon(size=32):
    """Black-edged yellow triangle with an exclamation mark and a soft shadow: the sign beside
    the area result's warning."""
    c = Canvas(size, size, (255, 255, 255), 0.0)
    s = size / 32.0
    tri = [(15.0 * s, 1.8 * s), (28.2 * s, 26.4 * s), (1.8 * s, 26.4 * s)]
    shadow = [(x + 2.2 * s, y + 2.2 * s) for x, y in tri]
    c.fill(*rounded_polygon(shadow, 1.6 * s), (0, 0, 0), 0.3)
    edge = rounded_polygon(tri, 1.6 * s)
    c.fill(*edge, (0, 0, 0))
    c.fill(*inset(edge, 1.7 * s), (255, 250, 0))
    c.fill(*capsule(15.0 * s, 9.5 * s, 15.0 * s, 17.0 * s, 2.2 * s), (0, 0, 0))
    c.fill(*circle(15.0 * s, 21.8 * s, 2.1 * s), (0, 0, 0))
    return c


FOLDER_EDGE = (36, 92, 170)


def folder_icon(size=16, open_=False):
    """A blue folder for the directory list; open, its front flap leans forward over a
    shaded inside."""
    c = Canvas(size, size, (255, 255, 255), 0.0)
    s = size / 16.0
    tab = rounded_rect(1.0 * s, 2.0 * s, 7.5 * s, 6.0 * s, 1.0 * s)
    c.fill(*tab, FOLDER_EDGE)
    c.fill(*inset(tab, 1.0 * s), (120, 170, 228))
    body = rounded_rect(1.0 * s, 4.0 * s, 15.0 * s, 14.0 * s, 1.2 * s)
    c.fill(*body, FOLDER_EDGE)
    if not open_:
        fill_gradient(c, inset(body, 1.0 * s), (170, 208, 246), (78, 136, 212))
        c.fill(*rounded_rect(2.0 * s, 5.0 * s, 14.0 * s, 6.0 * s, 0.4 * s), (214, 232, 252))
        return c
    fill_gradient(c, inset(body, 1.0 * s), (96, 148, 214), (120, 170, 228))
    flap = rounded_polygon([(4.5 * s, 7.5 * s), (14.5 * s, 7.5 * s), (12.9 * s, 13.5 * s),
                            (1.5 * s, 13.5 * s)], 0.5 * s)
    c.fill(*flap, FOLDER_EDGE)
    fill_gradient(c, inset(flap, 1.0 * s), (196, 224, 250), (120, 172, 230))
    return c


# ---------------------------------------------------------------- help glyphs

QUESTION_MARK = [
    '.#####.',
    '##...##',
    '.....##',
    '....##.',
    '...##..',
    '...##..',
    '.......',
    '...##..',
    '...##..',
]


def help_glyphs(k=1):
    """Two 19 x 19 glyphs side by side (k times as large): the normal help sign and a greyed
    copy for the disabled state, on a light grey close to a button face. The question mark
    keeps its pixel pattern, each pixel k x k, so the large copy has the same sharp mark."""
    face = (240, 240, 240)
    cell = 19 * k
    normal = Canvas(cell, cell, face)
    greyed = Canvas(cell, cell, face)
    disc = circle(9.5 * k, 9.5 * k, 7.6 * k)
    for y in range(cell):
        t = y / (cell - 1)
        normal.fill(lambda x, yy, yv=y: disc[0](x, yy) if int(yy) == yv else 1.0,
                    (0, y, cell - 1, y), mix((70, 130, 230), (20, 70, 180), t))
    greyed.fill(*disc, (168, 168, 168))
    marks = {}
    for row, line in enumerate(QUESTION_MARK):
        for col, ch in enumerate(line):
            if ch == '#':
                for dy in range(k):
                    for dx in range(k):
                        marks[((6 + col) * k + dx, (5 + row) * k + dy)] = True

    def pixel(x, y):
        canvas, lx = (normal, x) if x < cell else (greyed, x - cell)
        if (lx, y) in marks:
            return (255, 255, 255) if canvas is normal else (236, 236, 236)
        p = canvas.px[y * cell + lx]
        return (_byte(p[0]), _byte(p[1]), _byte(p[2]))
    return cell * 2, cell, pixel


def main():
    for k, suffix in ((1, ''), (2, '@2x')):
        t = shrink(title_picture(k), 640 * k, 373 * k)
        write_bmp32_top_down(os.path.join(HERE, 'titolo' + suffix + '.bmp'), t.w, t.h, t.rows_rgb())
    i = icon()
    write_png(os.path.join(HERE, 'velmora.png'), i.w, i.h, i.rows_rgba(), rgba=True)
    for name, draw in (('avviso', lambda k: warning_icon(32 * k)),
                       ('cartella', lambda k: folder_icon(16 * k)),
                       ('cartella-aperta', lambda k: folder_icon(16 * k, open_=True))):
        for k, suffix in ((1, ''), (2, '@2x')):
            p = draw(k)
            write_png(os.path.join(HERE, name + suffix + '.png'), p.w, p.h, p.rows_rgba(), rgba=True)
    for k, suffix in ((1, ''), (2, '@2x')):
        w, h, pixel = help_glyphs(k)
        write_bmp24(os.path.join(HERE, '..', 'help' + suffix + '.bmp'), w, h, pixel)


if __name__ == '__main__':
    main()
