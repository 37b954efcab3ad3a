"""The demo's pictures: pixel-art scenes drawn on the block canvas, one look per subject."""

import struct
import zlib

from demo_media import Canvas, gif_bytes, jpeg_bytes

WIDTH = 40  # blocks: 320 by 176 pixels
HEIGHT = 22


def _shade(colour, factor):
    return tuple(min(255, max(0, round(c * factor))) for c in colour)


def _accent(name):
    """A stable colour for a name, so every subject keeps its look across runs."""
    value = zlib.crc32(name.encode("utf-8"))
    return (80 + value % 160, 80 + (value >> 8) % 160, 80 + (value >> 16) % 160)


def _tank(canvas, x, y, body):
    dark = _shade(body, 0.6)
    canvas.rectangle(x, y + 3, x + 12, y + 6, body)      # hull
    canvas.rectangle(x + 3, y + 1, x + 8, y + 3, body)   # turret
    canvas.rectangle(x + 8, y + 2, x + 15, y + 3, dark)  # gun
    canvas.rectangle(x - 1, y + 6, x + 13, y + 8, dark)  # tracks
    for wheel in range(x, x + 12, 3):
        canvas.set(wheel + 1, y + 7, _shade(body, 0.35))


def scene(subject, variant=1):
    """A picture for a mod, a skin, an option or a news entry; variant changes the framing."""
    accent = _accent(subject)
    canvas = Canvas(WIDTH, HEIGHT)
    sky_top = _shade(accent, 0.35 + 0.1 * variant)
    canvas.vertical_gradient(sky_top, _shade(accent, 0.9))
    ground = _shade((110, 96, 70), 0.8 + 0.1 * variant)
    canvas.rectangle(0, 15, WIDTH, HEIGHT, ground)
    _tank(canvas, 4 + 6 * (variant - 1), 8, _shade(accent, 1.2))
    canvas.ring(30, 8, 4 + variant, (240, 240, 240))
    canvas.set(30, 8, (230, 40, 40))
    for x in range(2, 2 + min(36, len(subject))):
        if subject[x - 2].isalnum():
            canvas.set(x, 20, _shade(accent, 1.4))
    return jpeg_bytes(canvas)


def banner_gif(subject):
    """A small animated picture for the news: a tank crossing the frame."""
    palette = [(20, 24, 30), (110, 96, 70), _accent(subject), (240, 240, 240), (60, 70, 80)]
    frames = []
    width, height = 96, 48
    for step in range(6):
        rows = []
        for y in range(height):
            row = []
            for x in range(width):
                index = 0 if y < 32 else 1
                tank_x = 8 + step * 12
                if 22 <= y < 32 and tank_x <= x < tank_x + 24:
                    index = 2
                if 16 <= y < 22 and tank_x + 6 <= x < tank_x + 16:
                    index = 2
                if 18 <= y < 20 and tank_x + 16 <= x < tank_x + 30:
                    index = 4
                if y == 4 and (x + step * 4) % 16 < 3:
                    index = 3
                row.append(index)
            rows.append(row)
        frames.append(rows)
    return gif_bytes(frames, palette)


def _png_chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data
            + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def vehicle_icon_png(name, width=80, height=24):
    """A small vehicle icon as the game's carousel shows them: a tank outline on transparency."""
    body = _accent(name) + (255,)
    dark = _shade(_accent(name), 0.6) + (255,)
    clear = (0, 0, 0, 0)
    rows = []
    for y in range(height):
        row = bytearray([0])  # filter: none
        for x in range(width):
            hull = 14 <= x < 62 and 10 <= y < 18
            turret = 26 <= x < 46 and 5 <= y < 10
            gun = 46 <= x < 74 and 6 <= y < 8
            tracks = 12 <= x < 64 and 18 <= y < 21
            row += bytes(dark if tracks or gun else body if hull or turret else clear)
        rows.append(bytes(row))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + _png_chunk(b"IHDR", header)
            + _png_chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + _png_chunk(b"IEND", b""))
