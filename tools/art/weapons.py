"""The eight weapons of the weapon store, by the store's names (tools/scenegen/weapons.py),
and the turntable stand they are shown on.

Each gun points along +Z with its origin at the mount under it, the bore 0.25 m up, so
the same model sits on the store's turntable and on the armoured truck's turret. One
node, "Gun", per model."""

from kit import box, cylinder, material, node

BORE_Y = 0.25


def mats():
    return {
        "gun": material("Gunmetal", "#3b4252", rough=0.45, metal=0.7),
        "dark": material("GunDark", "#1f242c", rough=0.6, metal=0.4),
        "steel": material("GunSteel", "#8a94a6", rough=0.3, metal=0.85),
        "olive": material("GunOlive", "#556b2f", rough=0.7),
        "orange": material("GunOrange", "#c2410c", rough=0.5),
        "brass": material("Brass", "#b08d57", rough=0.4, metal=0.8),
        "glow": material("RailGlow", "#60a5fa", rough=0.2, emit=1.5),
        "coil": material("Coil", "#1d4ed8", rough=0.3, metal=0.6),
    }


def cradle(m, width=0.3):
    """The yoke the gun swings in, on a short post down to the mount."""
    return [cylinder(0.07, BORE_Y - 0.05, (0, (BORE_Y - 0.05) / 2, 0), m["dark"], sides=8),
            box((width + 0.08, 0.06, 0.22), (0, BORE_Y - 0.12, 0), m["dark"]),
            box((0.04, 0.2, 0.2), (-width / 2 - 0.02, BORE_Y - 0.04, 0), m["dark"]),
            box((0.04, 0.2, 0.2), (width / 2 + 0.02, BORE_Y - 0.04, 0), m["dark"])]


def barrel(m, length, radius, z0, x=0.0, y=BORE_Y, mat="steel", sides=10):
    return cylinder(radius, length, (x, y, z0 + length / 2), m[mat], axis="z", sides=sides)


def grips(m, z, x=0.0):
    """Spade grips and a trigger bar at the back of a mounted gun."""
    return [box((0.04, 0.16, 0.04), (x - 0.09, BORE_Y - 0.02, z), m["dark"]),
            box((0.04, 0.16, 0.04), (x + 0.09, BORE_Y - 0.02, z), m["dark"]),
            box((0.22, 0.03, 0.03), (x, BORE_Y + 0.05, z - 0.02), m["dark"])]


def light_mg(m):
    return cradle(m, 0.2) + [
        box((0.16, 0.18, 0.62), (0, BORE_Y, 0.0), m["gun"], bevel=0.015),
        box((0.06, 0.05, 0.2), (0, BORE_Y + 0.12, 0.05), m["dark"]),
        barrel(m, 0.9, 0.035, 0.3),
        cylinder(0.06, 0.45, (0, BORE_Y, 0.52), m["dark"], axis="z", sides=10),
        box((0.16, 0.14, 0.2), (0.16, BORE_Y - 0.04, 0.0), m["olive"])] + grips(m, -0.36)


def twin_mg(m):
    parts = cradle(m, 0.5)
    for x in (-0.14, 0.14):
        parts += [box((0.14, 0.18, 0.6), (x, BORE_Y, 0.0), m["gun"], bevel=0.015),
                  barrel(m, 0.9, 0.033, 0.3, x=x),
                  cylinder(0.055, 0.4, (x, BORE_Y, 0.5), m["dark"], axis="z", sides=10),
                  box((0.16, 0.2, 0.28), (x * 2.3, BORE_Y - 0.02, -0.02), m["olive"])]
    parts += [box((0.3, 0.04, 0.3), (0, BORE_Y + 0.11, -0.05), m["dark"])] + grips(m, -0.36)
    return parts


def scatter_gun(m):
    return cradle(m, 0.3) + [
        box((0.22, 0.24, 0.55), (0, BORE_Y, -0.05), m["gun"], bevel=0.02),
        barrel(m, 0.6, 0.09, 0.22, mat="gun", sides=12),
        cylinder(0.15, 0.18, (0, BORE_Y, 0.9), m["dark"], axis="z", sides=12, radius2=0.1),
        cylinder(0.17, 0.12, (0, BORE_Y - 0.2, 0.05), m["dark"], axis="x", sides=12),
        box((0.12, 0.08, 0.25), (0, BORE_Y - 0.11, 0.45), m["olive"])] + grips(m, -0.36)


def heavy_mg(m):
    return cradle(m, 0.34) + [
        box((0.26, 0.28, 0.9), (0, BORE_Y, -0.05), m["gun"], bevel=0.02),
        barrel(m, 1.3, 0.05, 0.4),
        cylinder(0.085, 0.7, (0, BORE_Y, 0.72), m["dark"], axis="z", sides=12),
        box((0.14, 0.1, 0.12), (0, BORE_Y, 1.72), m["dark"]),
        # The gun shield, with a slot for the barrel.
        box((0.95, 0.18, 0.05), (0, BORE_Y - 0.19, 0.42), m["olive"]),
        box((0.95, 0.22, 0.05), (0, BORE_Y + 0.21, 0.42), m["olive"]),
        box((0.38, 0.2, 0.05), (-0.29, BORE_Y, 0.42), m["olive"]),
        box((0.38, 0.2, 0.05), (0.29, BORE_Y, 0.42), m["olive"]),
        box((0.2, 0.22, 0.34), (0.24, BORE_Y - 0.03, -0.1), m["olive"]),
        box((0.06, 0.02, 0.3), (0.15, BORE_Y + 0.02, 0.02), m["brass"])] + grips(m, -0.55)


def autocannon(m):
    return cradle(m, 0.48) + [
        box((0.46, 0.42, 1.0), (0, BORE_Y + 0.02, -0.1), m["olive"], bevel=0.03),
        box((0.3, 0.22, 0.5), (0, BORE_Y + 0.3, -0.2), m["gun"], bevel=0.02),
        barrel(m, 1.5, 0.07, 0.4),
        cylinder(0.1, 0.35, (0, BORE_Y, 0.55), m["dark"], axis="z", sides=12),
        box((0.2, 0.2, 0.22), (0, BORE_Y, 1.98), m["dark"], bevel=0.02),
        box((0.26, 0.05, 0.05), (0, BORE_Y, 1.92), m["dark"])]


def grenade_launcher(m):
    return cradle(m, 0.36) + [
        box((0.28, 0.3, 0.6), (0, BORE_Y, -0.15), m["gun"], bevel=0.02),
        barrel(m, 0.85, 0.12, 0.1, mat="olive", sides=14),
        cylinder(0.14, 0.08, (0, BORE_Y, 0.98), m["dark"], axis="z", sides=14),
        # The drum of grenades beside the breech, and the ladder sight on top.
        cylinder(0.24, 0.2, (0.26, BORE_Y - 0.02, -0.1), m["dark"], axis="x", sides=12),
        box((0.04, 0.16, 0.06), (0, BORE_Y + 0.22, 0.1), m["dark"]),
        box((0.1, 0.03, 0.08), (0, BORE_Y + 0.3, 0.1), m["orange"])] + grips(m, -0.5)


def rocket_pod(m):
    parts = cradle(m, 0.7) + [box((0.72, 0.52, 1.2), (0, BORE_Y + 0.1, 0.05), m["olive"], bevel=0.03),
                              box((0.74, 0.1, 0.05), (0, BORE_Y + 0.1, 0.66), m["orange"])]
    for r in range(2):
        for c in range(3):
            parts.append(cylinder(0.085, 0.05, (-0.22 + 0.22 * c, BORE_Y + 0.0 + 0.22 * r, 0.66), m["dark"],
                                  axis="z", sides=10))
            parts.append(cylinder(0.05, 0.06, (-0.22 + 0.22 * c, BORE_Y + 0.0 + 0.22 * r, 0.67), m["orange"],
                                  axis="z", sides=6, radius2=0.01))
    parts.append(box((0.08, 0.14, 0.3), (0.4, BORE_Y + 0.3, -0.2), m["dark"]))
    return parts


def rail_cannon(m):
    parts = cradle(m, 0.4) + [box((0.36, 0.34, 0.9), (0, BORE_Y, -0.3), m["dark"], bevel=0.03)]
    for y in (BORE_Y + 0.12, BORE_Y - 0.12):
        parts.append(box((0.12, 0.06, 1.9), (0, y, 0.95), m["gun"]))
        parts.append(box((0.06, 0.02, 1.8), (0, y - 0.04 if y > BORE_Y else y + 0.04, 1.0), m["glow"]))
    for k in range(4):
        parts.append(cylinder(0.2, 0.08, (0, BORE_Y, 0.2 + k * 0.45), m["coil"], axis="z", sides=12))
    parts.append(cylinder(0.03, 1.7, (0, BORE_Y, 1.0), m["glow"], axis="z", sides=6))
    parts.append(cylinder(0.16, 0.4, (0, BORE_Y, -0.7), m["coil"], axis="z", sides=12))
    return parts


GUNS = [("weapon_light_mg", light_mg), ("weapon_twin_mg", twin_mg), ("weapon_scatter_gun", scatter_gun),
        ("weapon_heavy_mg", heavy_mg), ("weapon_autocannon", autocannon),
        ("weapon_grenade_launcher", grenade_launcher), ("weapon_rocket_pod", rocket_pod),
        ("weapon_rail_cannon", rail_cannon)]


def stand():
    """The store's turntable: a stepped disc with a lit rim."""
    base = material("StandBase", "#242a33", rough=0.5, metal=0.4)
    rim = material("StandRim", "#c2410c", rough=0.4, emit=0.6)
    node("Stand", [cylinder(0.62, 0.12, (0, 0.06, 0), base, sides=24),
                   cylinder(0.55, 0.1, (0, 0.17, 0), base, sides=24),
                   cylinder(0.625, 0.03, (0, 0.105, 0), rim, sides=24)])


def _builder(fn):
    return lambda: node("Gun", fn(mats()))


MODELS = {name: _builder(fn) for name, fn in GUNS}
MODELS["weapon_stand"] = stand
