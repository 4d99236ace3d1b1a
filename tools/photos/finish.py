#!/usr/bin/env python3
"""What the camera adds to a rendered photo: the lens's depth of field (it is focused on the
ruler's face, so the wall behind and the near bench go soft), its slight barrel distortion,
the sensor's noise, which grows with the light each pixel gets (photon noise) over a faint
floor (read noise), with a little colour in it, the camera's white balance a little warm for
the daylight and its tone curve, a gentle S that deepens the shadows and lifts the midtones.
Reads and writes binary PPM (P6, 8 bits).

Usage: finish.py IN.ppm OUT.ppm SEED [DEPTH.ppm CAMERA.txt]

DEPTH.ppm is the scene's depth pass (16 bits, linear: a white fog over black, so a pixel's
value tells how far its ray ran) and CAMERA.txt where the eye stands over the picture (in pixels of the render: across, down,
distance), the pixels per centimetre on the ruler's face, the fog's distance and the render's
scale over the 1× photo, both
written by the scene with LabDepth = 1. Without them no depth of field is added.

The same input and seed give the same bytes: the noise comes from Python's Mersenne Twister,
seeded, and nothing else varies. Only the standard library is used.
"""

import itertools
import math
import random
import sys

# the lens's aperture (cm): the blur circle of a point at depth z, focused at depth f, is
# APERTURE · |z − f| / z across on the plane of focus
APERTURE = 0.8
# blur radii (pixels of the 1× photo) of the precomputed blurred images, box filters of these
# half-widths at the render's scale
LEVELS = (1, 2, 3)
# barrel distortion: a point at distance r (1 = the half diagonal) is taken from r (1 + K1 r²)
K1 = 0.0025
# noise in linear light: variance = GAIN · level + FLOOR², per pixel, and a colour share
GAIN = 0.0006
FLOOR = 0.004
CHROMA = 0.35
# white balance (linear gains, red, green, blue) and the tone curve's strength
BALANCE = (1.035, 1.0, 0.955)
CURVE = 0.022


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
    if fields[0] != b"P6" or int(fields[3]) not in (255, 65535):
        raise SystemExit(f"{path}: not a binary PPM")
    width, height, top = int(fields[1]), int(fields[2]), int(fields[3])
    size = width * height * 3 * (2 if top > 255 else 1)
    pixels = data[i + 1 : i + 1 + size]
    if len(pixels) != size:
        raise SystemExit(f"{path}: short pixel data")
    return width, height, top, pixels


def box_rows(values, width, height, b):
    """Each row's running mean over 2b + 1 pixels, clamped at the row's ends."""
    out = []
    for y in range(height):
        row = values[y * width : (y + 1) * width]
        acc = [0.0] + list(itertools.accumulate(row))
        for x in range(width):
            lo = max(0, x - b)
            hi = min(width, x + b + 1)
            out.append((acc[hi] - acc[lo]) / (hi - lo))
    return out


def box_columns(values, width, height, b):
    columns = [values[x::width] for x in range(width)]
    blurred = box_rows([v for c in columns for v in c], height, width, b)
    out = [0.0] * (width * height)
    for x in range(width):
        out[x::width] = blurred[x * height : (x + 1) * height]
    return out


def depth_of_field(lin, width, height, depth_path, camera_path):
    """The photo as the lens sees it, focused on the ruler's face: each pixel blurred by its
    blur circle. Pixels blur only with pixels at least as far out of focus as themselves, so
    the sharp set-up does not bleed into the soft wall behind it."""
    dw, dh, top, raw = read_ppm(depth_path)
    if (dw, dh) != (width, height) or top != 65535:
        raise SystemExit(f"{depth_path}: not a 16-bit depth pass of the photo's size")
    with open(camera_path) as f:
        ex, ey, dist, ppc, fog, scale = (float(v) for v in f.read().split())
    focus = dist  # from the eye to the ruler's face
    radius = [0.0] * (width * height)
    for y in range(height):
        for x in range(width):
            i = y * width + x
            v = ((raw[6 * i] << 8) | raw[6 * i + 1]) / 65535
            ray = -fog * math.log(max(1e-6, 1 - v)) * ppc  # along the ray, in pixels
            z = ray * dist / math.sqrt((x + 0.5 - ex) ** 2 + (y + 0.5 - ey) ** 2 + dist * dist)
            radius[i] = 0.5 * APERTURE * ppc * abs(z - focus) / max(z, 1.0) / scale
    # the blurred images, each from the pixels blurred at least halfway to its radius
    levels = [(0.0, None)]
    for b in LEVELS:
        weight = [1.0 if r >= 0.5 * b else 0.0 for r in radius]
        half = int(round(b * scale))
        w = box_columns(box_rows(weight, width, height, half), width, height, half)
        channels = []
        for c in range(3):
            plane = [lin[3 * i + c] * weight[i] for i in range(width * height)]
            channels.append(box_columns(box_rows(plane, width, height, half), width, height, half))
        levels.append((float(b), (w, channels)))
    out = list(lin)
    for i, r in enumerate(radius):
        if r < 0.35:
            continue
        # between the two levels around r
        k = 1
        while k < len(levels) - 1 and levels[k][0] < r:
            k += 1
        lo_r, lo = levels[k - 1]
        hi_r, (hw, hc) = levels[k]
        t = min(1.0, (r - lo_r) / (hi_r - lo_r))
        for c in range(3):
            if lo is None:
                a = lin[3 * i + c]
            else:
                lw, lc = lo
                a = lc[c][i] / lw[i] if lw[i] > 0 else lin[3 * i + c]
            h = hc[c][i] / hw[i] if hw[i] > 0 else a
            out[3 * i + c] = a + (h - a) * t
    return out


def main():
    if len(sys.argv) not in (4, 6):
        raise SystemExit(__doc__)
    width, height, top, src = read_ppm(sys.argv[1])
    if top != 255:
        raise SystemExit(f"{sys.argv[1]}: not an 8-bit PPM")
    rng = random.Random(int(sys.argv[3]))
    to_linear = [((v / 255 + 0.055) / 1.055) ** 2.4 if v > 10 else v / 255 / 12.92 for v in range(256)]
    lin = [to_linear[v] for v in src]
    if len(sys.argv) == 6:
        lin = depth_of_field(lin, width, height, sys.argv[4], sys.argv[5])

    def to_srgb(x):
        x = min(max(x, 0.0), 1.0)
        s = 1.055 * x ** (1 / 2.4) - 0.055 if x > 0.0031308 else 12.92 * x
        s -= CURVE * math.sin(2 * math.pi * s)
        return int(min(max(s, 0.0), 1.0) * 255 + 0.5)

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
                top_ = lin[a + c] * (1 - fx) + lin[a + 3 + c] * fx
                bottom = lin[b + c] * (1 - fx) + lin[b + 3 + c] * fx
                level = (top_ * (1 - fy) + bottom * fy) * BALANCE[c]
                sigma = math.sqrt(GAIN * level + FLOOR * FLOOR)
                n = (1 - CHROMA) * lum_noise + CHROMA * rng.gauss(0.0, 1.0)
                out[o + c] = to_srgb(level + sigma * n)
    with open(sys.argv[2], "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (width, height))
        f.write(out)


main()
