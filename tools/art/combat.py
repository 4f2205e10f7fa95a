"""The difficulty track's models: the armoured truck's plating and turret, the enemies
(post, soldier, jeep, tank), the ammunition room, mines, the task pick-ups and the escape
helicopter with its two rotors. Each in the axes of the object that carries it (+Z
forward, origin on the ground unless said), to the sizes of that object's collider in
tools/scenegen/difficulty_gameplay.py."""

import math

from kit import box, cylinder, material, node, prism, side_prism, sphere, strut


def mats():
    return {
        "olive": material("ArmyOlive", "#5c6b2e", rough=0.7),
        "olive_dark": material("ArmyOliveDark", "#3d4419", rough=0.75),
        "sand": material("Sandbag", "#a68a64", rough=1.0),
        "concrete": material("Concrete", "#7d8079", rough=0.95),
        "steel": material("ArmySteel", "#343a40", rough=0.5, metal=0.6),
        "black": material("ArmyBlack", "#1b1d21", rough=0.9),
        "red": material("ArmyRed", "#c92a2a", rough=0.6),
        "yellow": material("ArmyYellow", "#f2c12e", rough=0.6),
        "glass": material("ArmyGlass", "#74c0fc", rough=0.05, metal=0.3, alpha=0.6),
        "white": material("ArmyWhite", "#ffffff", rough=0.8),
        "wood": material("CrateWood", "#8a6a3f", rough=0.9),
        "lamp": material("ArmyLamp", "#ffd43b", rough=0.3, emit=1.0),
    }


# --- the armoured truck ------------------------------------------------------------------

def armour():
    """Plates, bull bar, window grille and roof rack over the hauler body (truck axes)."""
    m = mats()
    parts = []
    for s in (-1, 1):
        parts.append(box((0.12, 1.0, 5.6), (s * 1.32, 1.45, -0.4), m["olive"], bevel=0.03))
        # Bolted seams top and bottom.
        for y in (1.85, 1.05):
            parts.append(box((0.03, 0.06, 5.4), (s * 1.39, y, -0.4), m["steel"]))
        # Jerrycans strapped to the plates.
        parts.append(box((0.2, 0.45, 0.32), (s * 1.5, 1.5, -2.2), m["olive_dark"], bevel=0.02))
    # Bull bar: two uprights, two rails.
    for x in (-0.8, 0.8):
        parts.append(box((0.12, 0.7, 0.12), (x, 1.0, 4.05), m["steel"]))
    for y in (0.8, 1.25):
        parts.append(cylinder(0.06, 2.5, (0, y, 4.12), m["steel"], axis="x", sides=8))
    # Grille bars in front of the windscreen.
    for k in range(7):
        parts.append(box((0.04, 0.8, 0.04), (-0.9 + k * 0.3, 2.7, 3.96), m["steel"]))
    parts.append(box((2.2, 0.06, 0.06), (0, 3.1, 3.96), m["steel"]))
    parts.append(box((2.2, 0.06, 0.06), (0, 2.3, 3.96), m["steel"]))
    # Roof rack round the turret ring.
    parts.append(box((2.2, 0.1, 2.4), (0, 4.1, -0.6), m["steel"]))
    for x in (-1.05, 1.05):
        parts.append(box((0.06, 0.25, 2.4), (x, 4.25, -0.6), m["steel"]))
    node("Armour", parts)


def turret():
    """Ring, housing and shield; the gun (a weapon model) mounts on top (turret axes)."""
    m = mats()
    node("Ring", [cylinder(0.75, 0.3, (0, 0, 0), m["steel"], sides=16)])
    node("Housing", [prism([(-0.55, -0.5), (0.55, -0.5), (0.65, 0.2), (0.35, 0.6), (-0.35, 0.6), (-0.65, 0.2)],
                           0.42, 0.15, m["olive"]),
                     box((0.4, 0.12, 0.4), (0, 0.63, -0.05), m["olive_dark"])])
    node("Shield", [strut((-0.7, 0.2, 0.72), (-0.15, 0.72, 0.72), 0.08, m["olive"], width=0.4),
                    strut((0.7, 0.2, 0.72), (0.15, 0.72, 0.72), 0.08, m["olive"], width=0.4),
                    box((1.4, 0.2, 0.08), (0, 0.3, 0.72), m["olive"])])


# --- enemies -----------------------------------------------------------------------------

def enemy_post():
    """A sandbagged bunker with a firing slit and a flag (collider 3 x 4 x 3: the ring of
    bags keeps inside it)."""
    m = mats()
    bags = []
    for layer in range(3):
        for k in range(11):
            a = 2 * math.pi * (k + 0.5 * (layer % 2)) / 11
            if layer == 2 and k in (0, 1):
                continue
            x, z = math.sin(a) * 1.27, math.cos(a) * 1.27
            # kit turns boxes the other way round from the game's yaw.
            bags.append(box((0.75, 0.38, 0.42), (x, 0.19 + layer * 0.38, z), m["sand"],
                            rot=(0, -math.degrees(a), 0)))
    node("Sandbags", bags)
    node("Bunker", [box((1.8, 2.0, 1.8), (0, 1.0 + 0.4, 0), m["concrete"]),
                    box((2.2, 0.3, 2.2), (0, 2.55, 0), m["concrete"], bevel=0.04),
                    box((1.2, 0.2, 0.1), (0, 2.2, 0.91), m["black"])])
    node("Flag", [cylinder(0.05, 2.6, (0, 4.0, 0), m["steel"], sides=6),
                  side_prism([(0.0, 4.95), (0.0, 4.25), (0.3, 4.4), (0.0, 4.6)], 0.02, m["red"], centre_x=0.0),
                  box((1.2, 0.7, 0.03), (0.6, 4.6, 0), m["red"])])


def soldier():
    """A soldier standing guard, rifle up (capsule collider 2 m tall). "Uniform" is white
    so gunners and grenade throwers take their own colours; "Rifle" can be hidden."""
    m = mats()
    cloth = material("Uniform", "#ffffff", rough=0.9)
    skin = material("SoldierSkin", "#c68642", rough=0.8)
    node("Uniform", [box((0.5, 0.62, 0.3), (0, 1.28, 0), cloth),
                     box((0.18, 0.85, 0.22), (-0.13, 0.5, 0), cloth), box((0.18, 0.85, 0.22), (0.13, 0.5, 0), cloth),
                     strut((-0.3, 1.55, 0), (-0.34, 1.15, 0.25), 0.13, cloth),
                     strut((0.3, 1.55, 0), (0.2, 1.3, 0.35), 0.13, cloth)])
    node("Gear", [sphere(0.2, (0, 1.98, 0), m["olive_dark"], scale=(1.05, 0.7, 1.1), subdivisions=1),
                  box((0.54, 0.42, 0.34), (0, 1.3, 0.01), m["olive_dark"]),
                  box((0.2, 0.1, 0.3), (-0.13, 0.05, 0.04), m["black"]), box((0.2, 0.1, 0.3), (0.13, 0.05, 0.04),
                                                                              m["black"]),
                  box((0.52, 0.08, 0.32), (0, 0.95, 0), m["black"])])
    node("Skin", [sphere(0.15, (0, 1.82, 0.02), skin, subdivisions=1), box((0.09, 0.1, 0.1), (-0.34, 1.1, 0.3), skin),
                  box((0.09, 0.1, 0.1), (0.2, 1.28, 0.42), skin)])
    node("Rifle", [strut((0.05, 1.3, -0.1), (0.1, 1.32, 1.0), 0.08, m["black"]),
                   box((0.05, 0.14, 0.05), (0.08, 1.2, 0.35), m["black"])])


def wheel_set(m, positions, radius, width):
    parts = []
    for x, z in positions:
        parts.append(cylinder(radius, width, (x, radius, z), m["black"], axis="x", sides=12))
        parts.append(cylinder(radius * 0.5, width + 0.02, (x, radius, z), m["olive_dark"], axis="x", sides=8))
    return parts


def enemy_jeep():
    """An open jeep with a mounted gun (collider 2.2 x 1.6 x 4.2)."""
    m = mats()
    node("Hull", [side_prism([(-2.0, 0.5), (2.05, 0.5), (2.05, 1.05), (1.2, 1.25), (-2.0, 1.25)], 1.9, m["olive"]),
                  box((2.2, 0.12, 0.9), (0, 1.0, 1.55), m["olive"]),
                  box((2.2, 0.12, 1.0), (0, 1.0, -1.55), m["olive"])])
    trim = [box((1.7, 0.5, 0.05), (0, 1.5, 0.75), m["glass"]),
            box((1.8, 0.06, 0.06), (0, 1.77, 0.75), m["steel"]),
            box((1.9, 0.3, 0.15), (0, 0.6, 2.12), m["steel"]),
            box((0.55, 0.1, 0.5), (-0.45, 1.35, 0.1), m["black"]),
            box((0.55, 0.1, 0.5), (0.45, 1.35, 0.1), m["black"])]
    # The roll bar and the gun on its post.
    for x in (-0.85, 0.85):
        trim.append(box((0.08, 0.9, 0.08), (x, 1.7, -0.6), m["steel"]))
        trim.append(box((0.3, 0.12, 0.06), (x * 0.75, 0.9, 2.1), m["lamp"]))
    trim.append(box((1.78, 0.08, 0.08), (0, 2.15, -0.6), m["steel"]))
    trim.append(cylinder(0.06, 1.0, (0, 1.7, -0.2), m["steel"], sides=8))
    trim.append(box((0.2, 0.2, 0.7), (0, 2.25, 0.1), m["black"]))
    trim.append(cylinder(0.04, 0.8, (0, 2.28, 0.8), m["black"], axis="z", sides=8))
    trim.append(cylinder(0.42, 0.2, (0, 1.15, -2.08), m["black"], axis="z", sides=12))
    node("Trim", trim)
    node("Wheels", wheel_set(m, [(-1.0, 1.3), (1.0, 1.3), (-1.0, -1.3), (1.0, -1.3)], 0.45, 0.35))


def army_tank():
    """Hull, tracks and turret of the army tank (collider 3.6 x 2.4 x 6.5)."""
    m = mats()
    node("Hull", [side_prism([(-3.1, 0.55), (3.0, 0.55), (3.3, 1.1), (2.6, 1.6), (-3.2, 1.6), (-3.3, 1.1)], 2.6,
                             m["olive"]),
                  box((3.7, 0.1, 6.2), (0, 1.55, -0.1), m["olive_dark"])])
    tracks = []
    for s in (-1, 1):
        x = s * 1.55
        tracks.append(side_prism([(-3.2, 0.35), (-2.8, 0.0), (2.8, 0.0), (3.3, 0.45), (3.1, 0.95), (-3.3, 0.95)],
                                 0.7, m["black"], centre_x=x))
        for k in range(6):
            tracks.append(cylinder(0.34, 0.72, (x, 0.42, -2.3 + k * 0.92), m["olive_dark"], axis="x", sides=10))
    node("Tracks", tracks)
    node("Turret", [prism([(-1.1, -1.5), (1.1, -1.5), (1.25, 0.4), (0.6, 1.2), (-0.6, 1.2), (-1.25, 0.4)], 0.9,
                          1.6, m["olive"]),
                    cylinder(0.42, 0.25, (0.5, 2.62, -0.6), m["olive_dark"], sides=10),
                    cylinder(0.16, 4.0, (0, 2.1, 3.0), m["steel"], axis="z", sides=10),
                    cylinder(0.22, 0.5, (0, 2.1, 4.8), m["steel"], axis="z", sides=10),
                    cylinder(0.25, 0.6, (0, 2.1, 1.4), m["olive_dark"], axis="z", sides=10)])


def ammo_room():
    """The ammunition store: a bunker with a red door and warning signs (collider
    10 x 5 x 8)."""
    m = mats()
    node("Bunker", [box((10, 4.6, 8), (0, 2.3, 0), m["concrete"]),
                    box((10.6, 0.4, 8.6), (0, 4.8, 0), m["concrete"], bevel=0.08),
                    side_prism([(-4.0, 0.0), (-3.0, 0.0), (-4.0, 1.6)], 10.2, m["sand"]),
                    box((2.8, 3.2, 0.3), (0, 1.6, 3.95), m["concrete"])])
    trim = [box((2.4, 3.0, 0.1), (0, 1.5, 4.12), m["red"]),
            box((3.0, 0.8, 0.1), (0, 4.2, 4.05), m["yellow"]),
            box((0.8, 0.8, 0.1), (-3.0, 2.8, 4.02), m["yellow"]),
            box((0.8, 0.8, 0.1), (3.0, 2.8, 4.02), m["yellow"]),
            box((0.3, 0.3, 0.12), (0.0, 4.2, 4.08), m["black"])]
    for k in range(5):
        trim.append(box((0.3, 0.12, 0.12), (-1.2 + k * 0.6, 3.25, 4.12), m["black"] if k % 2 else m["yellow"]))
    node("Trim", trim)


def mine():
    m = mats()
    node("Mine", [cylinder(0.6, 0.16, (0, 0.08, 0), m["olive_dark"], sides=12, radius2=0.5),
                  cylinder(0.4, 0.06, (0, 0.19, 0), m["steel"], sides=12),
                  cylinder(0.12, 0.1, (0, 0.26, 0), m["red"], sides=8)])


# --- task pick-ups ------------------------------------------------------------------------

def weapon_crate():
    """An opened crate with a weapon lying on it (the SMG, the launcher, the bomb)."""
    m = mats()
    node("Crate", [box((1.6, 0.9, 1.0), (0, 0.45, 0), m["olive"], bevel=0.03),
                   box((1.62, 0.1, 1.02), (0, 0.2, 0), m["olive_dark"]),
                   box((1.62, 0.1, 1.02), (0, 0.7, 0), m["olive_dark"]),
                   box((1.6, 0.08, 1.0), (0, 1.0, -0.55), m["olive"], rot=(-70, 0, 0)),
                   box((0.5, 0.3, 0.02), (0, 0.5, 0.51), m["yellow"])])
    # The weapon: white so each pick-up takes its colour.
    node("Weapon", [box((1.3, 0.14, 0.2), (0, 0.99, 0.1), m["white"]),
                    box((0.2, 0.25, 0.12), (0.2, 0.95, 0.1), m["white"]),
                    cylinder(0.05, 0.5, (-0.8, 0.99, 0.1), m["steel"], axis="x", sides=8)])


def documents():
    m = mats()
    leather = material("Leather", "#5c3d2e", rough=0.6)
    node("Case", [box((1.4, 1.0, 0.36), (0, 1.2, 0), leather, bevel=0.04),
                  box((0.5, 0.1, 0.1), (0, 1.76, 0), m["black"]),
                  box((0.12, 0.12, 0.04), (-0.4, 1.5, 0.19), m["yellow"]),
                  box((0.12, 0.12, 0.04), (0.4, 1.5, 0.19), m["yellow"])])
    node("Papers", [box((1.0, 0.06, 0.75), (0, 1.82, 0.0), m["white"], rot=(0, 8, 0)),
                    box((0.9, 0.06, 0.7), (0.05, 1.88, 0.02), m["white"], rot=(0, -10, 0)),
                    box((0.3, 0.02, 0.2), (0.1, 1.92, 0.1), m["red"])])


# --- the helicopter ------------------------------------------------------------------------

def helicopter():
    """The escape helicopter on its pad; the rotors are models of their own, spun by the
    Helicopter behaviour."""
    m = mats()
    grey = material("HeliGrey", "#495057", rough=0.5, metal=0.3)
    node("Cabin", [side_prism([(-2.6, 1.0), (1.8, 0.8), (3.0, 1.4), (3.1, 2.4), (2.0, 3.3), (-2.0, 3.4),
                               (-3.0, 2.6)], 2.6, grey),
                   strut((-2.8, 2.4, 0), (-8.3, 2.8, 0), 0.5, grey, width=0.45),
                   side_prism([(-8.6, 2.6), (-7.9, 2.6), (-8.1, 4.2), (-8.6, 4.3)], 0.15, grey),
                   box((2.0, 0.12, 0.5), (0, 2.8, -7.9), grey),
                   cylinder(0.35, 0.5, (0, 3.55, 0), m["steel"], sides=10),
                   box((1.6, 0.5, 2.0), (0, 3.4, -0.6), grey, bevel=0.1)])
    node("Glass", [side_prism([(1.85, 0.95), (2.95, 1.45), (3.05, 2.35), (2.0, 3.2), (1.2, 3.25), (1.1, 1.0)], 2.64,
                              m["glass"]),
                   box((0.04, 0.9, 1.2), (-1.32, 2.3, 0.0), m["glass"]),
                   box((0.04, 0.9, 1.2), (1.32, 2.3, 0.0), m["glass"])])
    skids = []
    for s in (-1, 1):
        skids.append(box((0.14, 0.14, 5.6), (s * 1.5, 0.1, 0), m["steel"]))
        skids.append(strut((s * 1.5, 0.1, 1.2), (s * 1.1, 1.0, 1.0), 0.1, m["steel"]))
        skids.append(strut((s * 1.5, 0.1, -1.2), (s * 1.1, 1.0, -1.0), 0.1, m["steel"]))
    skids.append(box((0.3, 0.15, 0.05), (-1.3, 2.0, 2.0), m["red"]))
    skids.append(box((0.3, 0.15, 0.05), (1.3, 2.0, 2.0), m["lamp"]))
    node("Skids", skids)
    node("Pad", [cylinder(7.0, 0.08, (0, 0.04, 0), m["concrete"], sides=24),
                 box((0.6, 0.02, 4.0), (-1.2, 0.09, 0), m["white"]), box((0.6, 0.02, 4.0), (1.2, 0.09, 0), m["white"]),
                 box((1.8, 0.02, 0.6), (0, 0.09, 0), m["white"])])


def rotor():
    """The main rotor: four blades round a hub (origin at the hub)."""
    m = mats()
    blades = [cylinder(0.35, 0.3, (0, 0, 0), m["steel"], sides=10)]
    for k in range(4):
        a = math.pi / 2 * k
        tip = (math.cos(a) * 6.0, 0.05, math.sin(a) * 6.0)
        blades.append(strut((math.cos(a) * 0.3, 0.05, math.sin(a) * 0.3), tip, 0.06, m["black"], width=0.45))
    node("Rotor", blades)


def tail_rotor():
    """The tail rotor, turning about the helicopter's x axis (origin at its hub)."""
    m = mats()
    node("TailRotor", [cylinder(0.12, 0.2, (0, 0, 0), m["steel"], axis="x", sides=8),
                       strut((0, -1.2, 0), (0, 1.2, 0), 0.05, m["black"], width=0.25),
                       strut((0, 0, -1.2), (0, 0, 1.2), 0.05, m["black"], width=0.25)])


MODELS = {"armour": armour, "turret": turret, "enemy_post": enemy_post, "soldier": soldier,
          "enemy_jeep": enemy_jeep, "army_tank": army_tank, "ammo_room": ammo_room, "mine": mine,
          "weapon_crate": weapon_crate, "documents": documents, "helicopter": helicopter, "rotor": rotor,
          "tail_rotor": tail_rotor}
