#!/usr/bin/env python3
"""Puts the trucks on the garage's turntable (assets/scenes/Garage.json): truck k there is
built from the same body data as the body driven for truck k (tools/scenegen/truck.py),
and the garage's names for the trucks are the bodies' names. Only the turntable's trucks
and the truck names are written; the rest of the garage scene is left as it is.

Run from anywhere:  python3 tools/scenegen/garage.py"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from truck import BODIES, showroom_model  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
GARAGE = os.path.join(ROOT, "assets", "scenes", "Garage.json")
TRUCKS = 4


def main():
    with open(GARAGE) as f:
        scene = json.load(f)
    turntable = next(o for o in scene["objects"] if o.get("name") == "Turntable")
    for k in range(TRUCKS):
        holder = next(c for c in turntable["children"] if c.get("id") == f"truck{k}")
        holder["children"] = showroom_model(k)
    garage = next(o for o in scene["objects"] if o.get("name") == "Garage")
    manager = next(c for c in garage["components"] if c["type"] == "vehicleLockManager")
    for k, car in enumerate(manager["fields"]["cars"][:TRUCKS]):
        car["Name"] = BODIES[k][0]
    with open(GARAGE, "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
