"""The cargo levels' loads, each centred on its own origin as the loose pieces ride:
the wooden crate (1.1 x 1.0 x 1.1 m), the quarry's stone block (1.6 x 0.9 x 1.5 m) and
the parachute drop's supply crate (1.6 x 1.4 x 1.6 m) with its canopy (a model of its
own, `parachute`, that the drop's animation grows open above the crate)."""

import math

from kit import box, dome, material, node, sphere, strut


def crate():
    wood = material("CrateWood", "#b07a45", rough=0.9)
    plank = material("CratePlank", "#8a5a2b", rough=0.9)
    w, h, d = 1.1, 1.0, 1.1
    parts = [box((w - 0.04, h - 0.04, d - 0.04), (0, 0, 0), wood)]
    # Battens round every edge and a diagonal brace on each side.
    for s in (-1, 1):
        for t in (-1, 1):
            parts.append(box((w, 0.1, 0.1), (0, s * (h / 2 - 0.05), t * (d / 2 - 0.05)), plank))
            parts.append(box((0.1, 0.1, d), (s * (w / 2 - 0.05), t * (h / 2 - 0.05), 0), plank))
            parts.append(box((0.1, h, 0.1), (s * (w / 2 - 0.05), 0, t * (d / 2 - 0.05)), plank))
    hx, hy, hz = w / 2 - 0.1, h / 2 - 0.1, d / 2 - 0.1
    for s in (-1, 1):
        parts.append(strut((s * (w / 2 - 0.01), -hy, -hz), (s * (w / 2 - 0.01), hy, hz), 0.1, plank, width=0.03))
        parts.append(strut((-hx, -hy, s * (d / 2 - 0.01)), (hx, hy, s * (d / 2 - 0.01)), 0.1, plank, width=0.03))
    node("Crate", parts)


def stone_block():
    stone = material("Granite", "#938d82", rough=1.0)
    chip = material("GraniteDark", "#77716a", rough=1.0)
    parts = [box((1.56, 0.86, 1.46), (0, 0, 0), stone, bevel=0.08)]
    # Drill marks and a chipped corner, as quarried blocks have.
    for k in range(4):
        parts.append(box((0.05, 0.87, 0.05), (-0.6 + k * 0.4, 0, 0.72), chip))
    parts.append(sphere(0.16, (0.64, 0.34, -0.6), chip, scale=(1, 0.5, 1), subdivisions=1))
    node("Block", parts)


def supply_crate():
    olive = material("CrateOlive", "#5f7a2c", rough=0.8)
    strap = material("Strap", "#2f3b1a", rough=0.9)
    stencil = material("Stencil", "#f1f3f5", rough=0.7)
    w, h, d = 1.6, 1.4, 1.6
    # The lifting ring on top keeps within the crate's box: the body stops short of it.
    body_h = h - 0.12
    parts = [box((w - 0.04, body_h, d - 0.04), (0, -0.06, 0), olive, bevel=0.04),
             box((w, 0.16, d), (0, -h / 2 + 0.08, 0), strap)]
    for s in (-1, 1):
        parts.append(box((0.12, body_h, d), (s * 0.45, -0.06, 0), strap))
        parts.append(box((0.5, 0.5, 0.02), (-0.02, 0.15, s * (d / 2 - 0.01)), stencil))
    # A lifting ring on top where the lines meet.
    parts.append(box((0.3, 0.12, 0.08), (0, h / 2 - 0.06, 0), strap))
    node("SupplyCrate", parts)


def parachute():
    """Canopy above the crate (origin at the crate's centre), its lines down to the ring."""
    red = material("CanopyRed", "#ff6b6b", rough=0.7)
    white = material("CanopyWhite", "#f8f9fa", rough=0.7)
    cord = material("Cord", "#e9ecef", rough=0.8)
    radius, rim_y = 3.5, 5.5
    parts = [dome(radius, 2.0, (0, rim_y, 0), [red, white], segments=12, rings=4)]
    for k in range(6):
        t = 2 * math.pi * k / 6
        rx, rz = math.cos(t) * radius * 0.97, math.sin(t) * radius * 0.97
        top = (rx, rim_y, rz)
        bottom = (0.0, 0.7, 0.0)
        parts.append(strut(top, bottom, 0.04, cord))
    node("Canopy", parts)


MODELS = {"crate": crate, "stone_block": stone_block, "supply_crate": supply_crate, "parachute": parachute}
