#!/usr/bin/python3
"""Writes the county's surface pictures into assets/textures/ and a material for each
into assets/materials/ (python3 with numpy and Pillow; see README.md).

    python3 tools/art/textures.py

Every picture is seeded, so the output is the same each run. The renderer makes the
mipmaps when it uploads a picture."""

import json
import os

import numpy as np
from PIL import Image

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
TEXTURES = os.path.join(ROOT, "assets", "textures")
MATERIALS = os.path.join(ROOT, "assets", "materials")


def noise(size, seed, octaves=5):
    """Tileable value noise in 0..1, `size` = (height, width)."""
    rng = np.random.default_rng(seed)
    h, w = size
    out = np.zeros((h, w))
    amp, total = 1.0, 0.0
    for o in range(octaves):
        cells = 4 * 2 ** o
        grid = rng.random((cells, cells))
        ys = np.linspace(0, cells, h, endpoint=False)
        xs = np.linspace(0, cells, w, endpoint=False)
        y0, x0 = ys.astype(int), xs.astype(int)
        fy, fx = ys - y0, xs - x0
        fy, fx = fy * fy * (3 - 2 * fy), fx * fx * (3 - 2 * fx)
        a = grid[np.ix_(y0 % cells, x0 % cells)]
        b = grid[np.ix_(y0 % cells, (x0 + 1) % cells)]
        c = grid[np.ix_((y0 + 1) % cells, x0 % cells)]
        d = grid[np.ix_((y0 + 1) % cells, (x0 + 1) % cells)]
        top = a + (b - a) * fx[None, :]
        bottom = c + (d - c) * fx[None, :]
        out += amp * (top + (bottom - top) * fy[:, None])
        total += amp
        amp *= 0.5
    return out / total


def tint(base, light, n, spread=0.35):
    """Colours between `base` and `light` (sRGB 0..255) by noise n."""
    base, light = np.array(base, float), np.array(light, float)
    t = np.clip((n - 0.5) / spread + 0.5, 0, 1)[..., None]
    return base + (light - base) * t


def save(name, rgb, material_color="#ffffff", dust=0.0):
    """Writes the picture and its material; `dust` (0 to 1) is how much a tyre rolling
    over the surface throws up (the game's wheel effects read it)."""
    img = Image.fromarray(np.clip(rgb, 0, 255).astype(np.uint8), "RGB")
    img.save(os.path.join(TEXTURES, name + ".png"), optimize=True)
    fields = {"color": material_color, "mainTexture": f"textures/{name}.png"}
    if dust:
        fields["floats"] = [{"name": "dust", "value": dust}]
    with open(os.path.join(MATERIALS, name + ".json"), "w") as f:
        json.dump({"comment": "written by tools/art/textures.py", "type": "Material", "fields": fields}, f, indent=1)
        f.write("\n")


def grass():
    n = noise((256, 256), 1)
    fine = noise((256, 256), 2, octaves=3)
    rgb = tint((92, 150, 62), (150, 196, 92), n)
    rgb *= (0.88 + 0.24 * fine)[..., None]
    # Blades: a sprinkle of darker and lighter specks.
    rng = np.random.default_rng(3)
    specks = rng.random((256, 256))
    rgb[specks > 0.97] *= 0.75
    rgb[specks < 0.02] *= 1.15
    save("grass", rgb)


def sand():
    n = noise((256, 256), 4)
    rgb = tint((206, 180, 130), (232, 214, 170), n)
    rgb *= (0.93 + 0.1 * np.random.default_rng(5).random((256, 256)))[..., None]
    save("sand", rgb, dust=0.8)


def dirt():
    n = noise((256, 256), 6)
    stones = noise((256, 256), 7, octaves=2)
    rgb = tint((132, 98, 66), (176, 138, 96), n)
    rgb[stones > 0.68] = rgb[stones > 0.68] * 0.7 + np.array([150, 140, 130]) * 0.3
    rgb *= (0.9 + 0.15 * np.random.default_rng(8).random((256, 256)))[..., None]
    save("dirt", rgb, dust=1.0)


def rock():
    n = noise((256, 256), 9)
    cracks = np.abs(noise((256, 256), 10, octaves=4) - 0.5) < 0.02
    rgb = tint((118, 106, 94), (168, 156, 142), n, spread=0.5)
    # Strata: horizontal bands of a different tone.
    bands = (np.sin(np.linspace(0, 18, 256))[:, None] * 0.5 + 0.5) * 0.12 + 0.94
    rgb *= bands[..., None]
    rgb[cracks] *= 0.6
    save("rock", rgb)


def asphalt_base(h, w, seed):
    n = noise((h, w), seed)
    grain = np.random.default_rng(seed + 1).random((h, w))
    rgb = tint((78, 81, 86), (104, 107, 112), n) * (0.9 + 0.2 * grain)[..., None]
    return rgb


def asphalt_road():
    """An 8 m road piece seen from above, along the picture's height: white kerb
    lines at both edges, a dashed centre line, and a red-white kerb stone strip."""
    h, w = 512, 160
    rgb = asphalt_base(h, w, 11)
    px = w / 8.0  # pixels per metre across the road
    kerb = int(0.35 * px)
    for x0 in (0, w - kerb):
        stripe = (np.arange(h) // 32) % 2 == 0
        rgb[:, x0:x0 + kerb] = np.where(stripe[:, None, None], [200, 48, 40], [236, 236, 232])
    edge = int(0.55 * px)
    line = max(2, int(0.15 * px))
    rgb[:, edge:edge + line] = [235, 235, 228]
    rgb[:, w - edge - line:w - edge] = [235, 235, 228]
    dash = (np.arange(h) % 128) < 72
    mid = w // 2 - line // 2
    rgb[dash, mid:mid + line] = [246, 214, 72]
    save("asphalt_road", rgb)


def asphalt():
    """Plain asphalt for yards and squares, with a few patches and oil stains."""
    rgb = asphalt_base(256, 256, 12)
    patches = noise((256, 256), 13, octaves=2) > 0.7
    rgb[patches] *= 0.88
    save("asphalt", rgb)


def concrete():
    n = noise((256, 256), 14)
    rgb = tint((170, 172, 170), (200, 200, 196), n)
    for k in range(0, 256, 64):
        rgb[k:k + 2, :] *= 0.75
        rgb[:, k:k + 2] *= 0.75
    save("concrete", rgb)


def facade():
    """Walls with windows, for the plain box buildings the county keeps."""
    h, w = 256, 256
    n = noise((h, w), 15, octaves=3)
    rgb = tint((222, 214, 200), (240, 234, 222), n)
    for fy in range(4):
        for fx in range(4):
            y0, x0 = 24 + fy * 60, 18 + fx * 60
            rgb[y0 - 3:y0 + 37, x0 - 3:x0 + 27] = [250, 250, 250]
            glass = np.linspace(0, 1, 34)[:, None]
            rgb[y0:y0 + 34, x0:x0 + 24] = (np.array([96, 140, 170]) * (1 - glass[..., None] * 0.3)
                                            + np.array([40, 60, 80]) * glass[..., None] * 0.3)
            rgb[y0 + 16:y0 + 18, x0:x0 + 24] = [250, 250, 250]
    save("facade", rgb)


def main():
    os.makedirs(TEXTURES, exist_ok=True)
    os.makedirs(MATERIALS, exist_ok=True)
    for make in (grass, sand, dirt, rock, asphalt_road, asphalt, concrete, facade):
        make()


if __name__ == "__main__":
    main()
