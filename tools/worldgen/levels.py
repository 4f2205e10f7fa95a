"""The fifteen levels of the county: start poses, bot routes and mission points.

Routes are corner points with fillet radii, like the roads, sampled into waypoints on
the road centre; their heights come from the generated road surfaces, so a route always
sits on what was built.
"""

import math

from county import (BUS_STOPS, GANTRY_X, HALL, HIGHWAY_Z, JUMP, LOOP_POINTS, NARROW_BAY_WIDTH, NARROW_BAY_Z,
                    PASS_END_X, PASS_POINTS, RING, SAFE_POINTS, RING_RADIUS, TRAILER_SPOT, GORGE_FLOOR, BAYS_X)
from geometry import fillet_path, r3

MAX_SPACING = 15.0  # waypoint spacing on straights (the checks allow up to 40 m)
START_LIFT = 1.0  # a start marker sits this far above the road


def ring_route(entry_deg, exit_deg):
    """Counter-clockwise round the roundabout (right-hand traffic) from one arm to another."""
    cx, cz = RING
    pts = [(cx + 30 * math.cos(math.radians(entry_deg)), cz + 30 * math.sin(math.radians(entry_deg)))]
    a = entry_deg + 30
    while a <= exit_deg - 30 + 1e-6:
        pts.append((cx + RING_RADIUS * math.cos(math.radians(a)), cz + RING_RADIUS * math.sin(math.radians(a))))
        a += 15
    pts.append((cx + 30 * math.cos(math.radians(exit_deg)), cz + 30 * math.sin(math.radians(exit_deg))))
    return [(x, z, 0) for x, z in pts]


def pass_route():
    """The pass road's own corners, from its bridge to the lookout."""
    return [(p["x"], p["z"], p.get("r", 0)) for p in PASS_POINTS[1:-1]] + [(PASS_END_X - 20, 0, 0)]


HITCH = (TRAILER_SPOT[0] + 6.5, TRAILER_SPOT[1])
APPROACH = (HITCH[0] + 40.0, TRAILER_SPOT[1])


def port_coupling():
    """From the port gate to the point in front of the waiting trailer."""
    return [(310, 0, 0), (361, 0, 15), (361, -30, 15), (APPROACH[0], APPROACH[1], 0)]


def port_exit_west():
    """With a trailer: round the turning loop and out of the port heading west."""
    return [(490, -30, 20), (490, 30, 20), (400, 30, 20), (360, 0, 20)]


BAY_CX = (BAYS_X[0] + BAYS_X[1]) / 2

LEVELS = [
    {"mission": "drive to the fuel station", "region": "Depot", "time": 90,
     "route": [(0, -40, 0), (0, 260, 0)] + ring_route(-90, 0) + [(160, 300, 0)],
     "goalYaw": 90, "goalWidth": 10},
    {"mission": "highway sprint", "region": "Highway", "time": 120,
     "route": [(-560, -455, 0), (-560, HIGHWAY_Z, 120), (GANTRY_X + 30, HIGHWAY_Z, 0)],
     "goal": (GANTRY_X, HIGHWAY_Z), "goalYaw": 90, "goalWidth": 14},
    {"mission": "cross the mountain pass", "region": "Pass", "time": 180,
     "route": [(-165, 0, 0)] + pass_route(), "goalYaw": -90, "goalWidth": 12, "pass": True, "botSpeed": 35},
    {"mission": "couple a trailer and park it", "region": "Port", "time": 180,
     "route": port_coupling() + [(520, -30, 20), (520, 88, 20), (BAY_CX, 88, 0)],
     "goalYaw": 90, "goalWidth": 5, "trailer": True, "bay": (BAY_CX, 88, 4.8)},
    {"mission": "first bus route", "region": "Town", "time": 240,
     "route": [(0, 330, 0), (0, 620, 16), (-220, 620, 16), (-220, 520, 0)],
     "goalYaw": 180, "goalWidth": 9, "stops": [0, 1]},
    {"mission": "crates to the airfield", "region": "Depot", "time": 180,
     "route": [(-30, -20, 0), (-30, 80, 20), (0, 110, 20), (0, 260, 0)] + ring_route(-90, 0)
     + [(420, 300, 20), (420, 440, 0)],
     "goalYaw": 0, "goalWidth": 20, "cargoArea": ((-30, -20), (10, 3, 16))},
    {"mission": "tight parking", "region": "Port", "time": 200,
     "route": port_coupling() + [(520, -30, 20), (520, NARROW_BAY_Z, 20), (BAY_CX, NARROW_BAY_Z, 0)],
     "goalYaw": 90, "goalWidth": NARROW_BAY_WIDTH, "trailer": True,
     "bay": (BAY_CX, NARROW_BAY_Z, NARROW_BAY_WIDTH)},
    {"mission": "parachute drop", "region": "Airfield", "time": 200,
     "route": [(430, 400, 0), (430, 560, 20), (740, 560, 0)],
     "goalYaw": 90, "goalWidth": 30, "dropSpot": (620, 560), "cargoArea": ((660, 500), (36, 4, 36))},
    {"mission": "busy bus route", "region": "Town", "time": 300,
     "route": [(0, 330, 0), (0, 620, 16), (-220, 620, 16), (-220, 300, 16), (-80, 300, 0)],
     "goalYaw": 90, "goalWidth": 9, "stops": [0, 1, 2]},
    {"mission": "the factory run", "region": "Factory", "time": 240,
     "route": [(640, -485, 0), (640, -760, 12), (720, -760, 20), (720, -580, 0)],
     "goalYaw": 0, "goalWidth": 9, "factory": True},
    {"mission": "trailer over the pass", "region": "Port", "time": 300,
     "route": port_coupling() + port_exit_west() + pass_route(),
     "goalYaw": -90, "goalWidth": 12, "trailer": True, "pass": True, "botSpeed": 35},
    {"mission": "quarry haul", "region": "Quarry", "time": 240,
     "route": [(-700, -650, 0), (-636, -650, 20), (-636, -452, 12), (-520, -452, 15), (-520, -600, 0)],
     "goalYaw": 180, "goalWidth": 12, "quarry": True, "botSpeed": 30},
    {"mission": "highway rush", "region": "Highway", "time": 150,
     "route": [(0, -60, 0), (0, HIGHWAY_Z, 14), (GANTRY_X + 30, HIGHWAY_Z, 0)],
     "goal": (GANTRY_X, HIGHWAY_Z), "goalYaw": 90, "goalWidth": 14, "highwayTraffic": True},
    {"mission": "market delivery", "region": "Port", "time": 300,
     "route": port_coupling() + port_exit_west() + [(0, 0, 25), (0, 260, 0)] + ring_route(-90, 90)
     + [(0, 425, 15), (20, 445, 15), (20, 460, 0)],
     "goalYaw": 0, "goalWidth": 5, "trailer": True, "bay": (20, 460, 5.0), "bayYaw": 0, "bayLength": 20},
    {"mission": "grand tour", "region": "County", "time": 400,
     "route": [(0, -60, 0), (0, 260, 0)] + ring_route(-90, 90)
     + [(0, 620, 16), (-220, 620, 16), (-220, 300, 16)] + ring_route(180, 270)
     + [(0, HIGHWAY_Z, 14), (GANTRY_X + 30, HIGHWAY_Z, 0)],
     "goal": (GANTRY_X, HIGHWAY_Z), "goalYaw": 90, "goalWidth": 14, "stops": [0, 1, 2, 3]},
]


def sample_route(points):
    """Waypoints along the filleted route, at most MAX_SPACING apart, in plan (x, z)."""
    nodes, _ = fillet_path([{"x": x, "z": z, "r": r} for x, z, r in points])
    out = [(nodes[0]["x"], nodes[0]["z"])]
    for a, b in zip(nodes, nodes[1:]):
        d = math.hypot(b["x"] - a["x"], b["z"] - a["z"])
        pieces = max(1, math.ceil(d / MAX_SPACING))
        for k in range(1, pieces + 1):
            t = k / pieces
            out.append((a["x"] + (b["x"] - a["x"]) * t, a["z"] + (b["z"] - a["z"]) * t))
    # Drop near-duplicates (a fillet that meets the next one).
    clean = [out[0]]
    for p in out[1:]:
        if math.hypot(p[0] - clean[-1][0], p[1] - clean[-1][1]) > 0.5:
            clean.append(p)
    return clean


def route_length(route):
    return sum(math.dist(a, b) for a, b in zip(route, route[1:]))


def nearest_index(route, x, z):
    return min(range(len(route)), key=lambda i: math.hypot(route[i][0] - x, route[i][2] - z))


def heading_at(route, i):
    j = min(i + 1, len(route) - 1)
    k = j - 1 if j > 0 else 0
    return math.degrees(math.atan2(route[j][0] - route[k][0], route[j][2] - route[k][2]))


def point_at_fraction(route, f):
    target = route_length(route) * f
    walked = 0.0
    for a, b in zip(route, route[1:]):
        d = math.dist(a, b)
        if walked + d >= target:
            t = (target - walked) / d if d else 0
            return [a[i] + (b[i] - a[i]) * t for i in range(3)]
        walked += d
    return list(route[-1])


def pose(p, yaw, lift=0.0):
    return {"position": [r3(p[0]), r3(p[1] + lift), r3(p[2])], "yaw": r3(yaw)}


def box(center, size):
    return {"center": [r3(v) for v in center], "size": [r3(v) for v in size]}


def build_levels(scene):
    """Returns (layout document, plan routes) for the level file and for the prop placement."""
    levels = []
    plan_routes = []
    for index, entry in enumerate(LEVELS):
        plan = sample_route(entry["route"])
        plan_routes.append(plan)
        route = []
        for x, z in plan:
            y = scene.surface_at(x, z)
            route.append((x, y if y is not None else float("nan"), z))
        level = {"index": index, "number": index + 1, "mission": entry["mission"], "region": entry["region"],
                 "timeSeconds": entry["time"]}
        if "botSpeed" in entry:
            # The hairpins and the haul road want a slower bot than the gameplay default.
            level["botSpeedKmh"] = entry["botSpeed"]
        level["start"] = pose(route[0], heading_at(route, 0), START_LIFT)
        level["route"] = [[r3(v) for v in p] for p in route]
        level["lengthMetres"] = round(route_length(route), 1)
        gx, gz = entry.get("goal", (route[-1][0], route[-1][2]))
        gy = scene.surface_at(gx, gz)
        level["goal"] = {"position": [r3(gx), r3(gy if gy is not None else float("nan")), r3(gz)],
                         "yaw": entry["goalYaw"], "width": entry["goalWidth"]}
        level["pickups"] = [[r3(v) for v in (lambda p: (p[0], p[1] + 1.0, p[2]))(point_at_fraction(route, f))]
                            for f in (0.3, 0.65)]
        if "stops" in entry:
            stops = []
            for s in entry["stops"]:
                name, (x, z), yaw, _ = BUS_STOPS[s]
                y = scene.surface_at(x, z)
                stops.append({"name": name, "position": [r3(x), r3(y), r3(z)], "yaw": yaw,
                              "object": f"World/Town/{name}"})
            level["busStops"] = stops
        if entry.get("trailer"):
            tx, tz = TRAILER_SPOT
            ty = scene.surface_at(tx, tz)
            hy = scene.surface_at(*HITCH)
            ay = scene.surface_at(*APPROACH)
            level["trailer"] = {"position": [r3(tx), r3(ty + START_LIFT), r3(tz)], "yaw": 90,
                                "hitch": [r3(HITCH[0]), r3(hy), r3(HITCH[1])],
                                "approach": [r3(APPROACH[0]), r3(ay), r3(APPROACH[1])]}
        if "bay" in entry:
            bx, bz, width = entry["bay"]
            by = scene.surface_at(bx, bz)
            level["parkingBay"] = {"center": [r3(bx), r3(by), r3(bz)], "yaw": entry.get("bayYaw", 90),
                                   "size": [width, entry.get("bayLength", BAYS_X[1] - BAYS_X[0])]}
        if "cargoArea" in entry:
            (cx, cz), size = entry["cargoArea"]
            cy = scene.surface_at(cx, cz)
            level["cargoArea"] = box((cx, (cy if cy is not None else 0) + size[1] / 2, cz), size)
        if "dropSpot" in entry:
            dx, dz = entry["dropSpot"]
            level["dropSpot"] = [r3(dx), r3(scene.surface_at(dx, dz)), r3(dz)]
        if entry.get("pass"):
            add_pass_points(scene, level, route, index == 10)
        if entry.get("factory"):
            hx, hz, _, _ = HALL
            level["transformerZone"] = box((hx, 3.0, hz), (9, 6, 20))
            level["heavyZone"] = box((720, 3.0, -650), (9, 6, 40))
            level["trafficPath"] = traffic_loop(scene)
        if entry.get("highwayTraffic"):
            level["trafficPath"] = highway_traffic(scene)
        if entry.get("quarry"):
            level["heavyZone"] = box((-636, 13.0, -570), (10, 28, 160))
            level["cargoArea"] = box((-700, scene.surface_at(-700, -650) + 1.5, -650), (16, 3, 12))
        levels.append(level)
    doc = {
        "about": "Level layout of the county. Metres; +X east, +Z north, +Y up. Yaw in degrees about +Y: "
                 "0 faces +Z (north), 90 faces +X (east); the truck's +Z is forward. Route waypoints lie on "
                 "the road centre (y = road surface); start and trailer poses are 1 m above it. Boxes are "
                 "centre and full size, axis-aligned. A trailer's 'approach' is the route waypoint the bot "
                 "stops at before backing straight to 'hitch'. Generated by tools/worldgen; do not edit by hand.",
        "prefab": "prefabs/world.json",
        "levels": levels,
    }
    return doc, plan_routes


def add_pass_points(scene, level, route, with_trailer):
    # The drop: the whole gorge floor is a fall, in three pieces so a level may drop one.
    floor_top = GORGE_FLOOR + 8
    zones = []
    for name, x0, x1 in (("East", -300, -200.5), ("Middle", -360, -300), ("West", -799, -360)):
        zones.append({"name": name, **box(((x0 + x1) / 2, (GORGE_FLOOR + floor_top) / 2, 0),
                                          (x1 - x0, floor_top - GORGE_FLOOR, 519))})
    level["failZones"] = zones
    safe = []
    for name, (x, z, yaw) in SAFE_POINTS:
        y = scene.surface_at(x, z)
        safe.append({"name": name, **pose((x, y, z), yaw, START_LIFT), "object": f"World/Pass/SafePoints/{name}"})
    level["safePoints"] = safe
    checkpoints = []
    marks = [("Bridge", (-240, 0))] if not with_trailer else [("PortGate", (290, 0)), ("Depot", (0, 0)),
                                                               ("Bridge", (-240, 0))]
    marks += [(name, (x, z)) for name, (x, z, _) in SAFE_POINTS]
    for name, (x, z) in marks:
        i = nearest_index(route, x, z)
        checkpoints.append({"name": name, "position": [r3(v) for v in route[i]], "yaw": r3(heading_at(route, i)),
                            "width": 12})
    level["checkpoints"] = checkpoints
    top = scene.surface_at(JUMP["start_x"] - JUMP["length"] / 2, 0)
    level["slowMo"] = box((JUMP["start_x"] - JUMP["length"] / 2 - 6, top + 4, 0), (30, 10, 12))


def highway_traffic(scene):
    """A loop up the westbound lane of the straight and back down the eastbound one,
    turning at the junction-free ends (right-hand traffic, lanes 3.5 m off the centre)."""
    pts = []
    for x in range(470, -421, -30):
        pts.append((float(x), HIGHWAY_Z + 3.5))
    for x in range(-420, 471, 30):
        pts.append((float(x), HIGHWAY_Z - 3.5))
    return [[r3(x), r3(scene.surface_at(x, z)), r3(z)] for x, z in pts]


def traffic_loop(scene):
    """The factory loop, one way (clockwise on the map), 2 m right of the centre line."""
    nodes, _ = fillet_path(LOOP_POINTS)
    pts = []
    for a, b in zip(nodes, nodes[1:]):
        d = math.hypot(b["x"] - a["x"], b["z"] - a["z"])
        pieces = max(1, math.ceil(d / MAX_SPACING))
        hx, hz = (b["x"] - a["x"]) / d, (b["z"] - a["z"]) / d
        rx, rz = hz, -hx  # right of travel
        for k in range(pieces):
            t = k / pieces
            x = a["x"] + (b["x"] - a["x"]) * t + rx * 2
            z = a["z"] + (b["z"] - a["z"]) * t + rz * 2
            if pts and math.hypot(x - pts[-1][0], z - pts[-1][2]) < 0.5:
                continue
            pts.append((x, scene.surface_at(x, z), z))
    return [[r3(v) for v in p] for p in pts]
