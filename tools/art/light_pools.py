#!/usr/bin/python3
"""Writes the soft light that lamps throw on the ground: the headlights' two beams ahead
of the truck and the pool under each lit street lamp (assets/textures/light_*.png with
their materials in assets/materials/; python3 with numpy and Pillow, see README.md).

    /usr/bin/python3 tools/art/light_pools.py

The pictures are white; their alpha is the light's falloff, so the edges fade into the
road instead of ending in a hard line. The scenes tint them with the lamp's colour."""

import json
import os

import numpy as np
from PIL import Image

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
TEXTURES = os.path.join(ROOT, "assets", "textures")
MATERIALS = os.path.join(ROOT, "assets", "materials")
# Lit by themselves: at dusk the sun adds next to nothing to them.
EMISSION = 1.0


def smooth(t):
    t = np.clip(t, 0.0, 1.0)
    return t * t * (3 - 2 * t)


def beam(w=64, h=256):
    """A headlight's beam on the road, along v: soft sides, fading out at both ends
    (the plane may be turned either way along the road)."""
    u = (np.arange(w) + 0.5) / w
    v = (np.arange(h) + 0.5) / h
    uu, vv = np.meshgrid(u, v)
    along = smooth(vv / 0.4) * smooth((1 - vv) / 0.4)
    across = smooth((0.5 - np.abs(uu - 0.5)) / 0.32)
    return along * across


def pool(size=128):
    """Round, brightest under the lamp, falling off to nothing at the rim."""
    c = (np.arange(size) + 0.5) / size * 2 - 1
    x, y = np.meshgrid(c, c)
    r = np.sqrt(x * x + y * y)
    return (1 - smooth(r)) ** 1.5


def save(name, alpha):
    rgba = np.empty(alpha.shape + (4,), np.uint8)
    rgba[..., :3] = 255
    rgba[..., 3] = np.clip(alpha * 255, 0, 255).astype(np.uint8)
    Image.fromarray(rgba, "RGBA").save(os.path.join(TEXTURES, name + ".png"), optimize=True)
    fields = {"color": "#ffffff", "mainTexture": f"textures/{name}.png",
              "floats": [{"name": "emission", "value": EMISSION}]}
    with open(os.path.join(MATERIALS, name + ".json"), "w") as f:
        json.dump({"comment": "written by tools/art/light_pools.py", "type": "Material", "fields": fields}, f,
                  indent=1)
        f.write("\n")


def main():
    save("light_beam", beam())
    save("light_pool", pool())


if __name__ == "__main__":
    main()
