#!/usr/bin/env python3
"""Writes look-at scenes of the models into a scratch asset folder, for a picture with
the desktop demo program (see README.md):

    python3 tools/art/preview.py DIR
    xvfb-run -a build/tests/platform/desktop/haulroad_desktop_demo --asset-root DIR \\
        --scene preview_trucks --frames 3 --screenshot trucks.png

(preview_props and preview_missions show the county's props and the missions' models.)
"""

import json
import math
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "scenegen"))
from truck import BODY_MODELS, BODIES, WHEELS, WHEEL_MODEL, WHEEL_Y  # noqa: E402


def base(camera_at, camera_rot, fov=50):
    return [
        {"name": "Environment", "components": [{"type": "RenderSettings", "fields": {
            "ambientColor": "#6a7488", "skyColor": "#62a8e8", "fog": False}}]},
        {"name": "Sun", "rotation": [50, -35, 0], "components": [{"type": "Light", "fields": {
            "intensity": 1.0, "shadows": True}}]},
        {"name": "Camera", "position": camera_at, "rotation": camera_rot,
         "components": [{"type": "Camera", "fields": {"fieldOfView": fov}}]},
        {"name": "Ground", "position": [0, -0.05, 0], "components": [{"type": "MeshRenderer", "fields": {
            "size": [400, 0.1, 400], "material": "materials/asphalt.json", "castShadows": False}}]},
    ]


def trucks_scene():
    objects = base([-16, 7, 14], [18, 140, 0], fov=55)
    for i, model in enumerate(BODY_MODELS):
        x = (i - 2) * 4.2
        _, cab, load, _, _, rim = BODIES[i]
        wheels = [{"prefab": WHEEL_MODEL, "name": f"W{n}", "position": [wx, WHEEL_Y, wz],
                   "overrides": [{"path": "Rim", "type": "MeshRenderer", "fields": {"color": rim}}]}
                  for (n, wx, wz) in WHEELS]
        objects.append({"prefab": model, "name": f"Truck{i}", "position": [x, 0, 0], "overrides": [
            {"path": "Cab", "type": "MeshRenderer", "fields": {"color": cab}},
            {"path": "Load", "type": "MeshRenderer", "fields": {"color": load}}], "children": wheels})
    return {"objects": objects}


PROPS = ["tree_pine", "tree_round", "bush", "rock", "street_light", "fence", "guardrail", "sign", "bus_shelter",
         "house", "shop", "fuel_station", "container", "transformer", "excavator", "dumper", "windsock", "conveyor",
         "warehouse", "factory", "hangar", "aircraft", "crane"]


def props_scene():
    objects = base([0, 38, -70], [28, 0, 0], fov=60)
    x, z = -60.0, 0.0
    spacing = {"warehouse": 46, "factory": 42, "hangar": 56, "aircraft": 34, "crane": 40, "fuel_station": 34}
    row = []
    for name in PROPS:
        w = spacing.get(name, 10)
        if x + w > 70:
            x, z = -60.0, z + 45
        objects.append({"prefab": f"models/{name}.glb", "name": name, "position": [x + w / 2, 0, z],
                        "rotation": [0, 180, 0]})
        x += w
    return {"objects": objects}


# The missions' models, a row each: vehicles, then people and small things.
MISSION_ROWS = [
    [("trailer", 7), ("bus", 7), ("car_sedan", 4), ("car_hatchback", 4), ("car_van", 4), ("enemy_jeep", 5),
     ("army_tank", 7)],
    [("helicopter", 12), ("ammo_room", 13), ("enemy_post", 6), ("armour", 5), ("turret", 3), ("cab_interior", 4)],
    [("crate", 2), ("stone_block", 2.5), ("supply_crate", 2.5), ("parachute", 8), ("weapon_crate", 2.5),
     ("documents", 2.5), ("mine", 2), ("soldier", 1.5), ("person_body", 1.5), ("bus_seat", 1.2), ("bus_door", 1.2),
     ("mirror_housing", 1), ("trailer_legs", 2.5), ("trailer_wheel", 1.5)],
    [(f"weapon_{n}", 2.6) for n in ("light_mg", "twin_mg", "scatter_gun", "heavy_mg", "autocannon",
                                    "grenade_launcher", "rocket_pod", "rail_cannon")] + [("weapon_stand", 2)],
]


def missions_scene():
    objects = base([0, 22, -42], [24, 0, 0], fov=60)
    z = 0.0
    for row in MISSION_ROWS:
        width = sum(w + 1 for _, w in row)
        x = -width / 2
        for name, w in row:
            objects.append({"prefab": f"models/{name}.glb", "name": name, "position": [x + w / 2, 0, z],
                            "rotation": [0, 180 if not name.startswith("weapon_") else 90, 0]})
            x += w + 1
        z += 14 if z == 0 else 9
    return {"objects": objects}


def main():
    out = sys.argv[1]
    os.makedirs(os.path.join(out, "scenes"), exist_ok=True)
    for sub in ("models", "textures", "materials", "prefabs", "data", "sounds"):
        link = os.path.join(out, sub)
        if not os.path.exists(link):
            os.symlink(os.path.join(ROOT, "assets", sub), link)
    for name, scene in (("preview_trucks", trucks_scene()), ("preview_props", props_scene()),
                        ("preview_missions", missions_scene())):
        with open(os.path.join(out, "scenes", name + ".json"), "w") as f:
            json.dump(scene, f, indent=1)


if __name__ == "__main__":
    main()
