"""The speedometer's pictures: a soft dark disc and a white ring (the HUD tints the ring and
fills it as an arc), drawn with smooth edges and written as assets by gameplay.py."""

import math
import os

from paint import png

SIZE = 128
DISC = "textures/ui/dial_disc.png"
RING = "textures/ui/dial_ring.png"


def coverage(d, inner, outer):
    """How much of a pixel at distance d from the centre lies between the two radii."""
    return max(0.0, min(1.0, outer - d + 0.5)) * max(0.0, min(1.0, d - inner + 0.5))


def picture(inner, outer):
    c = (SIZE - 1) / 2
    pixels = []
    for y in range(SIZE):
        for x in range(SIZE):
            a = coverage(math.hypot(x - c, y - c), inner, outer)
            pixels += [255, 255, 255, round(a * 255)]
    return png(pixels, SIZE, SIZE)


def write_assets(assets):
    os.makedirs(os.path.join(assets, "textures", "ui"), exist_ok=True)
    for path, (inner, outer) in {DISC: (-1.0, SIZE / 2 - 1), RING: (SIZE / 2 - 15, SIZE / 2 - 4)}.items():
        with open(os.path.join(assets, path), "wb") as f:
            f.write(picture(inner, outer))
