"""The weapon list of the difficulty track's weapon store: names, prices, the truck paint
each one brings ("SlectedWeaponIndex" chooses both the turret weapon and the paint, see
paint.PATTERNS) and the store's turntable models, built from primitives."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from paint import PATTERNS  # noqa: E402
from ui import comp, mesh, obj  # noqa: E402

# Position = weapon number = "Weapon_n" key = paint index. Weapon 0 is owned from the
# start; levels 3 to 8 of the difficulty track hand over weapons 2 to 7.
WEAPONS = [
    {"name": "LIGHT MG", "price": 0, "text": "A light machine gun on a swivel. Owned from the start."},
    {"name": "TWIN MG", "price": 1500, "text": "Two light guns side by side: twice the lead."},
    {"name": "SCATTER GUN", "price": 2500, "text": "A wide spread at short range for posts by the road."},
    {"name": "HEAVY MG", "price": 4000, "text": "Slow to fire, hard to stop. Gunners take cover."},
    {"name": "AUTOCANNON", "price": 6000, "text": "Short bursts of shells that stop enemy trucks."},
    {"name": "GRENADE LAUNCHER", "price": 8000, "text": "Lobs grenades over walls and barricades."},
    {"name": "ROCKET POD", "price": 11000, "text": "Six rockets a salvo for tanks and helicopters."},
    {"name": "RAIL CANNON", "price": 15000, "text": "One charged shot that goes through anything."},
]
for _i, _w in enumerate(WEAPONS):
    _w["paint"] = PATTERNS[_i]

GUNMETAL, DARK, STEEL, OLIVE, ORANGE = "#3b4252", "#242a33", "#8a94a6", "#556b2f", "#c2410c"


def barrel(name, length, radius, y=0.55, z=0.0, x=0.4, color=STEEL):
    """A barrel pointing along +X (the turntable turns it towards and away from the camera)."""
    return mesh(name, "cylinder", (radius * 2, length, radius * 2), color, pos=(x + length / 2, y, z), rot=(0, 0, 90))


def parts(i):
    base = [mesh("Base", "cylinder", (1.1, 0.25, 1.1), DARK, pos=(0, 0.12, 0)),
            mesh("Pivot", "box", (0.5, 0.3, 0.5), GUNMETAL, pos=(0, 0.35, 0))]
    body = lambda length, height, color=GUNMETAL: mesh("Body", "box", (length, height, 0.5), color,  # noqa: E731
                                                        pos=(0, 0.55, 0))
    if i == 0:
        return base + [body(0.9, 0.28), barrel("Barrel", 1.2, 0.06),
                       mesh("Grip", "box", (0.12, 0.3, 0.12), DARK, pos=(-0.45, 0.4, 0))]
    if i == 1:
        return base + [body(0.9, 0.32), barrel("BarrelLeft", 1.2, 0.06, z=-0.14),
                       barrel("BarrelRight", 1.2, 0.06, z=0.14), mesh("Box", "box", (0.4, 0.3, 0.35), OLIVE,
                                                                      pos=(-0.2, 0.55, 0.42))]
    if i == 2:
        return base + [body(0.8, 0.34), barrel("Barrel", 0.9, 0.13),
                       mesh("Muzzle", "cylinder", (0.36, 0.14, 0.36), DARK, pos=(1.3, 0.55, 0), rot=(0, 0, 90))]
    if i == 3:
        return base + [body(1.1, 0.4), barrel("Barrel", 1.6, 0.09),
                       mesh("Shield", "box", (0.08, 0.6, 0.9), OLIVE, pos=(0.35, 0.6, 0)),
                       mesh("Belt", "box", (0.3, 0.12, 0.5), "#b08d57", pos=(-0.1, 0.42, 0.35))]
    if i == 4:
        return base + [body(1.2, 0.5, OLIVE), barrel("Barrel", 1.7, 0.12),
                       mesh("Brake", "box", (0.2, 0.2, 0.2), DARK, pos=(2.15, 0.55, 0)),
                       mesh("Magazine", "box", (0.4, 0.35, 0.3), GUNMETAL, pos=(-0.2, 0.95, 0))]
    if i == 5:
        return base + [body(0.9, 0.45), barrel("Tube", 1.1, 0.16, color=OLIVE),
                       mesh("Drum", "cylinder", (0.55, 0.3, 0.55), DARK, pos=(-0.1, 0.55, 0), rot=(90, 0, 0))]
    if i == 6:
        tubes = [barrel(f"Tube{r}{c}", 1.2, 0.1, y=0.45 + 0.22 * r, z=-0.22 + 0.22 * c, x=-0.4, color=GUNMETAL)
                 for r in range(2) for c in range(3)]
        return base + [mesh("Pod", "box", (1.3, 0.5, 0.72), OLIVE, pos=(0.2, 0.56, 0))] + tubes + [
            mesh("Nose", "box", (0.1, 0.5, 0.72), ORANGE, pos=(0.88, 0.56, 0))]
    return base + [body(1.4, 0.36, DARK), barrel("RailTop", 2.0, 0.05, y=0.68, color="#60a5fa"),
                   barrel("RailBottom", 2.0, 0.05, y=0.42, color="#60a5fa"),
                   mesh("Coil", "cylinder", (0.5, 0.6, 0.5), "#1d4ed8", pos=(-0.2, 0.55, 0), rot=(0, 0, 90))]


def weapon_model(i, weapon):
    """The model on the turntable; its demo clip swings the whole weapon round once."""
    demo = {"name": "demo", "duration": 0.9, "loop": False, "animateRotation": True,
            "fromRotation": [0, 0, 0], "toRotation": [0, 360, 0]}
    return obj(f"Weapon{i}", [comp("Animation", {"clips": [demo], "clip": "", "playAutomatically": False}),
                              comp("WeaponDemoAnimtion", {"DemoAnimation": "demo"})],
               [obj("Parts", None, parts(i), position=[-0.7, 0, 0])])
