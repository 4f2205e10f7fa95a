#!/usr/bin/env python3
"""Generates the county prefab and the level layout.

    python3 tools/worldgen/worldgen.py            # writes assets/prefabs/world.json and
                                                  # assets/data/level_layout.json
    python3 tools/worldgen/worldgen.py --check    # only checks; exit 1 on a problem

The output depends on nothing but this folder's code, so running it twice gives the same
files. Before writing, every level route is checked against the boxes just built: road
under the centre and under both wheel tracks, no building on the way.
"""

import argparse
import json
import math
import os
import re
import sys

sys.dont_write_bytecode = True  # keep the source folder clean
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import county  # noqa: E402
import levels  # noqa: E402
from scene import Scene  # noqa: E402

REPO = os.path.dirname(os.path.dirname(HERE))
WHEEL_TRACK = 2.5  # metres either side of the centre that must be road
CLEARANCE = 3.5  # metres from a route to the nearest building
CELL = 20.0  # metres, grid cell of the clearance check
EXEMPT = ("World/Port/Bays/NarrowBayWalls/",)  # the narrow bay is meant to be tight


def build():
    scene = Scene("World")
    county.build_ground(scene)
    county.build_depot(scene)
    county.build_town(scene)
    county.build_bus_stops(scene)
    county.street_lamps(scene)
    county.build_airfield(scene)
    county.build_port(scene)
    county.build_pass(scene)
    county.build_highway(scene)
    county.build_quarry(scene)
    county.build_factory(scene)
    layout, plans = levels.build_levels(scene)

    dense = []
    for plan in plans:
        for (ax, az), (bx, bz) in zip(plan, plan[1:]):
            d = math.hypot(bx - ax, bz - az)
            n = max(1, math.ceil(d / 3))
            dense += [(ax + (bx - ax) * k / n, az + (bz - az) * k / n) for k in range(n)]
    slabs = [s for s in scene.solids if s.tag == "env" and "/Road" in s.path]

    def keep_clear(x, z, radius):
        if any(math.hypot(x - px, z - pz) < radius for px, pz in dense):
            return False
        return all(s.footprint_distance(x, z) > radius - 4 for s in slabs)

    county.town_houses(scene, keep_clear)
    county.market_stalls(scene, keep_clear)
    county.port_containers(scene, keep_clear)
    # Street lamps along the roads driven with the sun low; the scene lights them.
    layout["streetLamps"] = county.route_lamps(scene, plans, dense)
    return scene, layout, plans


def check(scene, layout, plans):
    problems = []
    buildings = [s for s in scene.solids if s.tag != "env" and not s.path.startswith(EXEMPT)]
    # Buildings by the grid cells their footprints reach; a route point looks at its own
    # cell and the eight around it (a cell is wider than the clearance).
    by_cell = {}
    for b in buildings:
        cx, _, cz = b.center
        for i in range(int((cx - b.reach) // CELL), int((cx + b.reach) // CELL) + 1):
            for j in range(int((cz - b.reach) // CELL), int((cz + b.reach) // CELL) + 1):
                by_cell.setdefault((i, j), []).append(b)
    for level, plan in zip(layout["levels"], plans):
        name = f"level {level['number']} ({level['mission']})"
        route = level["route"]
        for (ax, az), (bx, bz) in zip(plan, plan[1:]):
            d = math.hypot(bx - ax, bz - az)
            hx, hz = (bx - ax) / d, (bz - az) / d
            n = max(1, math.ceil(d / 2))
            for k in range(n + 1):
                x, z = ax + (bx - ax) * k / n, az + (bz - az) * k / n
                for side in (-WHEEL_TRACK, 0, WHEEL_TRACK):
                    px, pz = x + hz * side, z - hx * side
                    if scene.surface_at(px, pz, ground=False) is None:
                        problems.append(f"{name}: no road at ({px:.1f}, {pz:.1f})")
                cell = (int(x // CELL), int(z // CELL))
                near = [b for i in (-1, 0, 1) for j in (-1, 0, 1) for b in by_cell.get((cell[0] + i, cell[1] + j), ())]
                for b in near:
                    if b.footprint_distance(x, z) < CLEARANCE and b.center[1] - b.size[1] / 2 < 4.5:
                        problems.append(f"{name}: {b.path} blocks the route at ({x:.1f}, {z:.1f})")
        for a, b in zip(route, route[1:]):
            if math.dist(a, b) > 40:
                problems.append(f"{name}: waypoints {a} and {b} are {math.dist(a, b):.1f} m apart")
        for a, b, c in zip(route, route[1:], route[2:]):
            h0 = math.atan2(b[0] - a[0], b[2] - a[2])
            h1 = math.atan2(c[0] - b[0], c[2] - b[2])
            turn = abs((math.degrees(h1 - h0) + 180) % 360 - 180)
            if turn > 60:
                problems.append(f"{name}: a {turn:.0f} degree turn at {b}")
    # Only the first problem per spot is worth reading.
    seen, unique = set(), []
    for p in problems:
        key = p.split(" at ")[0] if "blocks" in p else p
        if key not in seen:
            seen.add(key)
            unique.append(p)
    return unique


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="check the layout, write nothing")
    parser.add_argument("--out", default=os.path.join(REPO, "assets"), help="assets folder to write into")
    args = parser.parse_args()
    scene, layout, plans = build()
    problems = check(scene, layout, plans)
    for p in problems[:60]:
        print("problem:", p, file=sys.stderr)
    if problems:
        print(f"{len(problems)} problem(s); nothing written", file=sys.stderr)
        return 1
    if not args.check:
        os.makedirs(os.path.join(args.out, "prefabs"), exist_ok=True)
        os.makedirs(os.path.join(args.out, "data"), exist_ok=True)
        scene.write(os.path.join(args.out, "prefabs", "world.json"))
        with open(os.path.join(args.out, "data", "level_layout.json"), "w", encoding="utf-8") as f:
            write_layout(f, layout)
    print(f"{scene.count} objects, {len(scene.solids)} colliders")
    for level in layout["levels"]:
        print(f"  level {level['number']:2d} {level['mission']:<30} {level['lengthMetres']:7.1f} m, "
              f"{len(level['route'])} waypoints")
    return 0


def write_layout(f, layout):
    """Pretty JSON, but a list of numbers (a point, a size) stays on one line."""
    text = json.dumps(layout, indent=1)
    text = re.sub(r"\[\s*([-0-9.eE+,\s]+?)\s*\]",
                  lambda m: "[" + ", ".join(v.strip() for v in m.group(1).split(",")) + "]", text)
    f.write(text + "\n")


if __name__ == "__main__":
    sys.exit(main())
