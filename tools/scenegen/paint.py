"""The truck's paint jobs: small white-based pattern textures (the body colours tint them)
and the two materials the truck uses, written as assets by gameplay.py."""

import json
import os
import struct
import zlib

SIZE = 32
# One entry per paint the store can select ("SlectedWeaponIndex" 0 to 7).
PATTERNS = ["plain", "stripes", "checker", "diagonal", "dots", "camo", "chevrons", "fade"]
TRUCK_PAINT = "materials/truck_paint.json"
NITRO_GLOW = "materials/nitro_glow.json"


def shade(pattern, x, y):
    """Brightness 0..255 of one texel; patterns stay light so the body colour shows."""
    dark, light = 110, 255
    if pattern == "plain":
        return light
    if pattern == "stripes":
        return dark if 11 <= y <= 14 or 17 <= y <= 20 else light
    if pattern == "checker":
        return dark if (x // 8 + y // 8) % 2 else light
    if pattern == "diagonal":
        return dark if (x + y) % 12 < 4 else light
    if pattern == "dots":
        cx, cy = x % 8 - 3.5, y % 8 - 3.5
        return dark if cx * cx + cy * cy < 5 else light
    if pattern == "camo":
        # A fixed blotch field: the sum of a few waves, cut into three tones.
        v = (x * 7 + y * 3) % 17 + (x * 2 + y * 9) % 13 + (x * 5 - y * 4) % 11
        return dark if v < 12 else (180 if v < 22 else light)
    if pattern == "chevrons":
        return dark if (abs(x - 16) + y) % 10 < 3 else light
    if pattern == "fade":
        return int(light - (light - dark) * y / (SIZE - 1))
    raise ValueError(pattern)


def png(pixels, width, height):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    rows = b"".join(b"\x00" + bytes(pixels[y * width * 4:(y + 1) * width * 4]) for y in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def texture_paths():
    return [f"textures/paint{i}_{name}.png" for i, name in enumerate(PATTERNS)]


def write_assets(assets):
    os.makedirs(os.path.join(assets, "textures"), exist_ok=True)
    os.makedirs(os.path.join(assets, "materials"), exist_ok=True)
    for pattern, path in zip(PATTERNS, texture_paths()):
        pixels = []
        for y in range(SIZE):
            for x in range(SIZE):
                v = shade(pattern, x, y)
                pixels += [v, v, v, 255]
        with open(os.path.join(assets, path), "wb") as f:
            f.write(png(pixels, SIZE, SIZE))
    materials = {
        TRUCK_PAINT: {"type": "Material", "fields": {"color": [1, 1, 1, 1], "mainTexture": texture_paths()[0]}},
        # The exhaust glow: its emission ramps up while the flame plays.
        NITRO_GLOW: {"type": "Material", "fields": {"color": [1, 1, 1, 1],
                                                     "floats": [{"name": "emission", "value": 0}]}},
    }
    for path, material in materials.items():
        with open(os.path.join(assets, path), "w") as f:
            json.dump(material, f, indent=1)
            f.write("\n")
