"""Small picture and sound encoders for the demo content, standard library only.

The pictures are pixel art on an 8 by 8 grid: every 8 by 8 block has one colour, so the JPEG
encoder needs no transform at all (a flat block is its DC coefficient alone) and the output is a
valid baseline JPEG that any reader shows. Everything here is deterministic: the same call gives
the same bytes.
"""

import io
import math
import struct
import wave

BLOCK = 8

# The DC table of the usual luminance example tables: categories 0 to 11.
_DC_BITS = [0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0]
_DC_VALUES = list(range(12))
# Flat blocks end at once: the only AC symbol ever written is end-of-block.
_AC_BITS = [1] + [0] * 15
_AC_VALUES = [0x00]
# Quantising the DC coefficient (8 times the level-shifted mean) by 8 leaves the mean itself.
_QUANT = 8


class Canvas:
    """A picture of blocks: width and height count blocks, colours are (r, g, b)."""

    def __init__(self, width, height, colour=(0, 0, 0)):
        self.width = width
        self.height = height
        self.cells = [[colour] * width for _ in range(height)]

    def set(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.cells[y][x] = colour

    def rectangle(self, x0, y0, x1, y1, colour):
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.set(x, y, colour)

    def vertical_gradient(self, top, bottom):
        for y in range(self.height):
            t = y / max(1, self.height - 1)
            colour = tuple(round(a + (b - a) * t) for a, b in zip(top, bottom))
            for x in range(self.width):
                self.cells[y][x] = colour

    def ring(self, cx, cy, radius, colour):
        for y in range(self.height):
            for x in range(self.width):
                if abs(math.hypot(x - cx, y - cy) - radius) < 0.6:
                    self.set(x, y, colour)


def _huffman_codes(bits, values):
    codes = {}
    code = 0
    index = 0
    for length in range(1, 17):
        for _ in range(bits[length - 1]):
            codes[values[index]] = (code, length)
            code += 1
            index += 1
        code <<= 1
    return codes


class _BitWriter:
    def __init__(self):
        self.out = bytearray()
        self.accumulator = 0
        self.count = 0

    def write(self, value, length):
        for shift in range(length - 1, -1, -1):
            self.accumulator = (self.accumulator << 1) | ((value >> shift) & 1)
            self.count += 1
            if self.count == 8:
                self.out.append(self.accumulator)
                if self.accumulator == 0xFF:
                    self.out.append(0x00)  # byte stuffing inside entropy-coded data
                self.accumulator = 0
                self.count = 0

    def finish(self):
        if self.count:
            self.write((1 << (8 - self.count)) - 1, 8 - self.count)
        return bytes(self.out)


def _segment(marker, payload):
    return struct.pack(">BBH", 0xFF, marker, len(payload) + 2) + payload


def _to_ycbcr(colour):
    r, g, b = colour
    y = 0.299 * r + 0.587 * g + 0.114 * b
    cb = -0.168736 * r - 0.331264 * g + 0.5 * b + 128
    cr = 0.5 * r - 0.418688 * g - 0.081312 * b + 128
    return tuple(min(255, max(0, round(v))) for v in (y, cb, cr))


def jpeg_bytes(canvas):
    """A baseline JPEG of the canvas, each block 8 by 8 pixels."""
    width = canvas.width * BLOCK
    height = canvas.height * BLOCK
    dc_codes = _huffman_codes(_DC_BITS, _DC_VALUES)
    eob_code, eob_length = _huffman_codes(_AC_BITS, _AC_VALUES)[0x00]

    writer = _BitWriter()
    predictions = [0, 0, 0]
    for row in canvas.cells:
        for colour in row:
            for component, level in enumerate(_to_ycbcr(colour)):
                dc = level - 128
                diff = dc - predictions[component]
                predictions[component] = dc
                category = 0 if diff == 0 else abs(diff).bit_length()
                code, length = dc_codes[category]
                writer.write(code, length)
                if category:
                    writer.write(diff if diff > 0 else diff + (1 << category) - 1, category)
                writer.write(eob_code, eob_length)
    entropy = writer.finish()

    quant = bytes([_QUANT] * 64)
    out = bytearray(b"\xff\xd8")
    out += _segment(0xE0, b"JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00")
    out += _segment(0xDB, b"\x00" + quant)
    out += _segment(0xC0, struct.pack(">BHHB", 8, height, width, 3)
                    + bytes([1, 0x11, 0, 2, 0x11, 0, 3, 0x11, 0]))
    out += _segment(0xC4, b"\x00" + bytes(_DC_BITS) + bytes(_DC_VALUES)
                    + b"\x10" + bytes(_AC_BITS) + bytes(_AC_VALUES))
    out += _segment(0xDA, bytes([3, 1, 0x00, 2, 0x00, 3, 0x00, 0, 63, 0]))
    out += entropy
    out += b"\xff\xd9"
    return bytes(out)


def gif_bytes(frames, palette, delay_centiseconds=25):
    """An endlessly looping animated GIF of frames (lists of rows of palette indexes).

    The image data uses 8-bit codes with a clear code after every 100 pixels, so the code width
    never grows: a valid GIF without an LZW dictionary of our own.
    """
    height = len(frames[0])
    width = len(frames[0][0])
    colours = list(palette) + [(0, 0, 0)] * (128 - len(palette))
    out = bytearray(b"GIF89a")
    out += struct.pack("<HHBBB", width, height, 0xF6, 0, 0)  # global table of 128 colours
    for colour in colours:
        out += bytes(colour)
    out += b"\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00"
    clear, end = 128, 129
    for frame in frames:
        out += b"\x21\xf9\x04\x00" + struct.pack("<H", delay_centiseconds) + b"\x00\x00"
        out += b"\x2c" + struct.pack("<HHHHB", 0, 0, width, height, 0)
        codes = bytearray()
        pixels = [index for row in frame for index in row]
        for start in range(0, len(pixels), 100):
            codes.append(clear)
            codes += bytes(pixels[start:start + 100])
        codes.append(end)
        out.append(7)  # minimum code size: the codes are 8 bits wide
        for start in range(0, len(codes), 255):
            chunk = codes[start:start + 255]
            out.append(len(chunk))
            out += chunk
        out.append(0)
    out += b"\x3b"
    return bytes(out)


def wav_bytes(notes, rate=22050):
    """A mono 16-bit wave file playing notes, each (frequency in Hz, seconds)."""
    samples = bytearray()
    for frequency, seconds in notes:
        count = int(rate * seconds)
        for i in range(count):
            fade = min(1.0, i / (0.01 * rate), (count - i) / (0.02 * rate))
            value = 0.4 * fade * math.sin(2 * math.pi * frequency * i / rate)
            samples += struct.pack("<h", int(value * 32767))
    buffer = io.BytesIO()
    with wave.open(buffer, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(bytes(samples))
    return buffer.getvalue()


def silent_mp3_bytes(seconds=1.0):
    """MPEG-1 Layer III frames (128 kbit/s, 44.1 kHz, mono) that decode to silence."""
    header = b"\xff\xfb\x90\xc4"
    frame = header + bytes(417 - len(header))  # zero side information: no coded samples
    return frame * max(1, round(seconds * 44100 / 1152))
