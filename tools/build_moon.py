#!/usr/bin/env python3
"""Draws the full-Moon picture "Lune.jpg" of the Moon phase window: a grey disc filling a
400 x 400 black square, with dark plains and craters invented here (a fixed random seed, so the
picture is the same at every run). The disc touches the square's edges and holds no black pixel,
since the window paints the unlit part by flood-filling black from the disc's edge up to the
terminator. Python with Debian's python3-pil and python3-numpy.

Usage: build_moon.py OUTPUT
"""
import sys

import numpy as np
from PIL import Image, ImageFilter

SIZE = 400


def main():
    rng = np.random.default_rng(1971)
    y, x = np.mgrid[0:SIZE, 0:SIZE].astype(float)
    c = (SIZE - 1) / 2
    r = SIZE / 2
    u, v = (x - c) / r, (y - c) / r
    rho2 = u * u + v * v
    inside = rho2 <= 1.0

    # Highlands: a bright ground with fine grain.
    shade = 190 + rng.normal(0, 6, (SIZE, SIZE))

    # Dark plains: unions of soft blobs, mostly on the upper half, as on the real Moon.
    plains = np.zeros((SIZE, SIZE))
    for cx, cy, size in [(-0.35, -0.35, 0.30), (-0.05, -0.45, 0.22), (0.25, -0.30, 0.20),
                         (-0.55, 0.05, 0.28), (-0.30, 0.15, 0.18), (0.35, 0.05, 0.16),
                         (0.05, 0.10, 0.12), (0.15, 0.40, 0.10)]:
        for _ in range(6):
            bx = cx + rng.normal(0, size / 2.5)
            by = cy + rng.normal(0, size / 2.5)
            bs = size * rng.uniform(0.5, 1.0)
            plains = np.maximum(plains, np.exp(-((u - bx) ** 2 + (v - by) ** 2) / (bs * bs)))
    shade -= 70 * np.clip(plains * 1.3, 0, 1)

    # Craters: a dark floor, a bright rim, and for a few a halo of rays.
    for i in range(140):
        cx, cy = rng.uniform(-0.95, 0.95, 2)
        size = rng.choice([0.012, 0.02, 0.03, 0.05, 0.08], p=[0.4, 0.3, 0.15, 0.1, 0.05])
        d = np.sqrt((u - cx) ** 2 + (v - cy) ** 2) / size
        shade -= 18 * np.exp(-(d / 0.7) ** 4)
        shade += 14 * np.exp(-((d - 1.0) / 0.25) ** 2)
        if i < 3:
            angle = np.arctan2(v - cy, u - cx)
            rays = np.clip(np.cos(angle * 11 + i) ** 8, 0, 1) * np.exp(-d / 6)
            shade += 40 * rays * (d > 1.2)

    # Limb darkening, then the black sky around the disc.
    shade *= 0.78 + 0.22 * np.sqrt(np.clip(1 - rho2, 0, 1))
    shade = np.clip(shade, 70, 250)
    grey = Image.fromarray(shade.astype(np.uint8)).filter(ImageFilter.GaussianBlur(0.8))
    disc = np.array(grey)
    picture = np.where(inside, disc, 0).astype(np.uint8)
    rgb = np.stack([picture, picture, (picture * 0.97).astype(np.uint8)], axis=-1)
    Image.fromarray(rgb).save(sys.argv[1], quality=92)


if __name__ == "__main__":
    main()
