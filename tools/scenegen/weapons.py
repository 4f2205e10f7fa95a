"""The weapon list of the difficulty track's weapon store: names, prices, the truck paint
each one brings ("SlectedWeaponIndex" chooses both the turret weapon and the paint, see
paint.PATTERNS) and the store's turntable models."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from paint import PATTERNS  # noqa: E402
from models import bounds  # noqa: E402
from ui import comp, obj  # noqa: E402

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

# The guns' models (tools/art/weapons.py) by weapon number, each pointing along +Z from
# its mount; the same models ride the armoured truck's turret.
MODELS = ["models/weapon_light_mg.glb", "models/weapon_twin_mg.glb", "models/weapon_scatter_gun.glb",
          "models/weapon_heavy_mg.glb", "models/weapon_autocannon.glb", "models/weapon_grenade_launcher.glb",
          "models/weapon_rocket_pod.glb", "models/weapon_rail_cannon.glb"]
STAND = "models/weapon_stand.glb"
STAND_TOP = 0.22


def gun_on_stand(i):
    """The gun turned to point along +X (the turntable swings it towards and away from
    the camera), its middle over the turntable's centre."""
    (_, _, z0), (_, _, z1) = bounds(MODELS[i])
    return obj("Parts", children=[{"prefab": MODELS[i], "name": "Gun"}],
               position=[-round((z0 + z1) / 2, 3), STAND_TOP, 0], rotation=[0, 90, 0])


def weapon_model(i, weapon):
    """The model on the turntable; its demo clip swings the whole weapon round once."""
    demo = {"name": "demo", "duration": 0.9, "loop": False, "animateRotation": True,
            "fromRotation": [0, 0, 0], "toRotation": [0, 360, 0]}
    return obj(f"Weapon{i}", [comp("Animation", {"clips": [demo], "clip": "", "playAutomatically": False}),
                              comp("WeaponDemoAnimtion", {"DemoAnimation": "demo"})],
               [{"prefab": STAND, "name": "Stand"}, gun_on_stand(i)])
