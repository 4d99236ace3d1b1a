#!/usr/bin/env python3
"""What the camera adds to a rendered photo: the lens's slight barrel distortion and the
sensor's noise, which grows with the light each pixel gets (photon noise) over a faint floor
(read noise), with a little colour in it. Reads and writes binary PPM (P6, 8 bits).

Usage: finish.py IN.ppm OUT.ppm SEED

The same input and seed give the same bytes: the noise comes from Python's Mersenne Twister,
seeded, and nothing else varies. Only the standard library is used.
"""

import math
import random
import sys

# barrel distortion: a point at distance r (1 = the half diagonal) is taken from r (1 + K1 r²)
K1 = 0.0025
# noise in linear light: variance = GAIN · level + FLOOR², per pixel, and a colour share
GAIN = 0.0006
FLOOR = 0.004
CHROMA = 0.35


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields = []
    i = 0
    while len(fields) < 4:
        while data[i : i + 1].isspace():
            i += 1
        if data[i : i + 1] == b"#":
            while data[i : i + 1] not in (b"\n", b""):
                i += 1
            continue
        j = i
        while not data[j : j + 1].isspace():
            j += 1
        fields.append(data[i:j])
        i = j
    if fields[0] != b"P6" or int(fields[3]) != 255:
        raise SystemExit(f"{path}: not an 8-bit binary PPM")
    width, height = int(fields[1]), int(fields[2])
    pixels = data[i + 1 : i + 1 + width * height * 3]
    if len(pixels) != width * height * 3:
        raise SystemExit(f"{path}: short pixel data")
    return width, height, pixels


def main():
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    width, height, src = read_ppm(sys.argv[1])
    rng = random.Random(int(sys.argv[3]))
    to_linear = [((v / 255 + 0.055) / 1.055) ** 2.4 if v > 10 else v / 255 / 12.92 for v in range(256)]

    def to_srgb(x):
        x = min(max(x, 0.0), 1.0)
        s = 1.055 * x ** (1 / 2.4) - 0.055 if x > 0.0031308 else 12.92 * x
        return int(s * 255 + 0.5)

    cx, cy = width / 2, height / 2
    half = math.hypot(cx, cy)
    out = bytearray(width * height * 3)
    row = width * 3
    for y in range(height):
        v = (y + 0.5 - cy) / half
        for x in range(width):
            u = (x + 0.5 - cx) / half
            k = 1 + K1 * (u * u + v * v)
            sx = cx + u * k * half - 0.5
            sy = cy + v * k * half - 0.5
            x0 = min(max(int(math.floor(sx)), 0), width - 2)
            y0 = min(max(int(math.floor(sy)), 0), height - 2)
            fx = min(max(sx - x0, 0.0), 1.0)
            fy = min(max(sy - y0, 0.0), 1.0)
            a = y0 * row + x0 * 3
            b = a + row
            lum_noise = rng.gauss(0.0, 1.0)
            o = y * row + x * 3
            for c in range(3):
                top = to_linear[src[a + c]] * (1 - fx) + to_linear[src[a + 3 + c]] * fx
                bottom = to_linear[src[b + c]] * (1 - fx) + to_linear[src[b + 3 + c]] * fx
                level = top * (1 - fy) + bottom * fy
                sigma = math.sqrt(GAIN * level + FLOOR * FLOOR)
                n = (1 - CHROMA) * lum_noise + CHROMA * rng.gauss(0.0, 1.0)
                out[o + c] = to_srgb(level + sigma * n)
    with open(sys.argv[2], "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (width, height))
        f.write(out)


main()
