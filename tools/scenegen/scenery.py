"""The scripted scenery of the gameplay scene: the guidance arrow of every level, the
factory's transformer and heavy-load zones, the quarry's heavy-load zone and the traffic
of the factory loop and the highway.

gameplay.py calls level_items() for each level's item group and marks each goal with
mark_goal(); the layout (assets/data/level_layout.json) gives the zones and paths."""

import math

from ui import comp, mesh, obj, ref

# Where the arrow rides above the truck's origin, and how close to its target it goes out.
ARROW_HEIGHT = 5.2
ARROW_HIDE_METRES = 16
ARROW_COLOUR = "#ffd43b"
# Guidance order of a level's goal: steps before it (trailer 0, stops 10 + n) come first.
GOAL_ORDER = 100

# Traffic: cars per path, their speed (m/s) and the reach of the stop zone ahead of them.
# A car's stop zone sleeps while the truck is further away than this (metres).
WAKE_METRES = 60
# The kinds of car (tools/art/cars.py); each takes its colour on its white "Paint".
CAR_MODELS = ["models/car_sedan.glb", "models/car_hatchback.glb", "models/car_van.glb"]
CAR_COLOURS = ["#e03131", "#1971c2", "#f08c00", "#2f9e44", "#f1f3f5", "#5f3dc4", "#343a40", "#e64980"]
TRAFFIC = {
    # The factory loop: slow works traffic.
    9: {"cars": 3, "speed": 7.0, "zoneLength": 12, "zoneWidth": 3.0},
    # The highway: quicker than a truck, so a car ahead stays ahead and one behind waits.
    12: {"cars": 6, "speed": 17.0, "zoneLength": 16, "zoneWidth": 3.0},
}


def flat(name, primitive, size, colour, pos=(0, 0, 0)):
    """A mesh that casts no shadow (glows, lamps, the arrow)."""
    o = mesh(name, primitive, size, colour, pos)
    o["components"][0]["fields"]["castShadows"] = False
    return o


def guidance_arrow(lv, layout):
    """Rides above the truck (placed above the start marker, then carried by the truck): a
    flat arrow pointing along +Z, its head two mirrored wedges, lying level."""
    s = layout["start"]["position"]
    half, length, thick = 1.25, 2.0, 0.35
    pieces = [dict(flat("HeadRight", "wedge", (thick, half, length), ARROW_COLOUR), position=[half / 2, 0, length / 2],
                   rotation=[0, 180, 90]),
              dict(flat("HeadLeft", "wedge", (thick, half, length), ARROW_COLOUR), position=[-half / 2, 0, length / 2],
                   rotation=[0, 180, -90]),
              flat("Shaft", "box", (0.9, thick, 1.8), ARROW_COLOUR, (0, 0, -0.9))]
    return obj("GuidanceArrow", [comp("iamchildof"), comp("Helper", {"DistanceToHide": ARROW_HIDE_METRES})],
               [obj("Pointer", children=pieces)],
               position=[s[0], s[1] + ARROW_HEIGHT, s[2]], id=f"l{lv}arrow")


def mark_goal(item):
    """A level's goal (destination or finish line) is the arrow's last step."""
    item["components"] = item.get("components", []) + [comp("GuidanceTarget", {"order": GOAL_ORDER})]


def trigger(name, box, components, children=None):
    return obj(name, [comp("BoxCollider", {"isTrigger": True, "size": list(box["size"])})] + components,
               children, position=list(box["center"]))


def transformer_zone(lv, box):
    """The hall's swap zone: slow motion seen from a camera high in the hall's corner."""
    cx, cy, cz = box["center"]
    camera = obj("TransformerCamera", [comp("Camera", {"fieldOfView": 50, "depth": 3}),
                                        comp("lookat", {"target": ref("truck")})],
                 position=[cx + 14, cy + 5, cz - 16], id=f"l{lv}transformerCam", active=False)
    zone = trigger("TransformerZone", box, [
        comp("transformerPoint", {"actionCamera": ref(f"l{lv}transformerCam"), "drvCamera": ref("driveCamera"),
                                  "action": True})],
        [flat("Glow", "box", (box["size"][0], 0.05, box["size"][2]), "#be4bdb", (0, -box["size"][1] / 2 + 0.1, 0))])
    return [zone, camera]


def heavy_zone(box):
    return trigger("HeavyLoadZone", box, [comp("com")])


def heading(a, b):
    return math.degrees(math.atan2(b[0] - a[0], b[2] - a[2]))


def traffic_car(lv, k, path, start, speed, zone_length, zone_width):
    p = path[start]
    q = path[(start + 1) % len(path)]
    colour = CAR_COLOURS[(k + lv) % len(CAR_COLOURS)]
    # The stop zone looks out for the player's truck only, never the road it rides over.
    zone = obj("StopZone", [comp("BoxCollider", {"isTrigger": True, "ignoreStaticColliders": True,
                                                 "size": [zone_width, 1.2, zone_length],
                                                 "center": [0, 2.2, 2.3 + zone_length / 2]}, id=f"l{lv}car{k}zone")])
    return obj(f"TrafficCar{k + 1}", [
        comp("RigidBody", {"mass": 1500, "isKinematic": True, "useGravity": False}),
        comp("BoxCollider", {"size": [2.0, 1.5, 4.4], "center": [0, 0.95, 0]}),
        comp("PathFollower", {"points": path, "speed": speed, "loop": True,
                              "targetIndex": (start + 1) % len(path)}),
        comp("controller", {"stopSpeed": 0, "moveSpeed": speed, "zone": ref(f"l{lv}car{k}zone"),
                            "wakeDistance": WAKE_METRES})],
        [{"prefab": CAR_MODELS[(k + lv) % len(CAR_MODELS)], "name": "Model",
          "overrides": [{"path": "Paint", "type": "MeshRenderer", "fields": {"color": colour}}]},
         zone],
        position=[p[0], p[1] + 0.02, p[2]], rotation=[0, heading(p, q), 0], id=f"l{lv}car{k}")


def traffic(lv, path):
    t = TRAFFIC[lv]
    n = t["cars"]
    return obj("Traffic", children=[traffic_car(lv, k, path, (k * len(path)) // n, t["speed"], t["zoneLength"],
                                                t["zoneWidth"]) for k in range(n)])


def level_items(lv, layout):
    """The scenery of level index `lv`'s item group."""
    items = [guidance_arrow(lv, layout)]
    if "transformerZone" in layout:
        items += transformer_zone(lv, layout["transformerZone"])
    if "heavyZone" in layout:
        items.append(heavy_zone(layout["heavyZone"]))
    if "trafficPath" in layout and lv in TRAFFIC:
        items.append(traffic(lv, layout["trafficPath"]))
    return items


# --- Moving props ---------------------------------------------------------------------
# Shared by every level (the county is one world): a few turning, blinking things where
# the regions want life. Each is a handful of primitives with one cheap behaviour.


def tower_crane(name, x, z, height, jib_yaw, speed):
    """A mast with a jib and counter-jib that slews slowly about the world's vertical."""
    jib = obj("Jib", [comp("RotateAround", {"Speed": speed})],
              [mesh("Arm", "box", (1.4, 1.4, 34), "#f2c94c", (0, 0, 10)),
               mesh("CounterArm", "box", (1.4, 1.4, 10), "#f2c94c", (0, 0, -10)),
               mesh("Weight", "box", (2.4, 2.2, 3), "#868e96", (0, -1.2, -13)),
               mesh("Cab", "box", (2.4, 2.4, 2.4), "#e9ecef", (1.8, -1.6, 0.5)),
               mesh("Hook", "box", (0.3, 8, 0.3), "#343a40", (0, -4.6, 22))],
              position=[0, height, 0], rotation=[0, jib_yaw, 0])
    return obj(name, children=[mesh("Mast", "box", (1.6, height, 1.6), "#f2c94c", (0, height / 2, 0)), jib],
               position=[x, 0, z])


def blinking_lamps(name, at, colour, wait, offsets):
    """Lamps that light one after another (one set each)."""
    sets = []
    for k, (dx, dy, dz) in enumerate(offsets):
        sets.append(dict(flat(f"Lamp{k + 1}", "sphere", (0.9, 0.9, 0.9), colour, (dx, dy, dz)),
                         id=f"{name}Lamp{k}"))
    return obj(name, [comp("arrowCortine", {"waitTime": wait, "sets": [ref(s["id"]) for s in sets]})], sets,
               position=list(at))


def hall_arrows():
    """Chevrons over the transformer hall's north door, running in toward the zone."""
    sets = []
    for k in range(3):
        chevron = obj(f"Chevron{k + 1}", children=[
            dict(flat("Left", "box", (0.5, 2.2, 0.3), "#ffd43b", (-0.7, 0, 0)), rotation=[0, 0, 35]),
            dict(flat("Right", "box", (0.5, 2.2, 0.3), "#ffd43b", (0.7, 0, 0)), rotation=[0, 0, -35])],
            position=[0, 0, -k * 2.2], rotation=[90, 0, 0], id=f"hallChevron{k}")
        sets.append(chevron)
    return obj("HallArrows", [comp("arrowCortine", {"waitTime": 0.35, "sets": [ref(s["id"]) for s in sets]})],
               sets, position=[640, 9.0, -617.5])


def fuel_sign():
    """The fuel station's sign turning on its post above the canopy."""
    board = obj("Board", [comp("CameraRotate", {"speed": 45})],
                [mesh("Face", "box", (6, 2.2, 0.3), "#e74c3c", (0, 0, 0)),
                 mesh("Band", "box", (6.2, 0.5, 0.34), "#ffffff", (0, 0, 0))],
                position=[0, 2.4, 0])
    return obj("FuelSign", children=[mesh("Post", "cylinder", (0.3, 2, 0.3), "#ced4da", (0, 1, 0)), board],
               position=[160, 6.9, 320])


def moving_props():
    return obj("MovingProps", children=[
        obj("Port", children=[tower_crane("TowerCrane1", 707, -104, 30, 20, 6),
                              tower_crane("TowerCrane2", 707, 64, 34, 200, -4)]),
        obj("Factory", children=[
            blinking_lamps("ChimneyLights", (760, 40.6, -520), "#ff2b2b", 0.6, [(0, 0, 0), (0, -12, 0)]),
            hall_arrows()]),
        obj("Town", children=[fuel_sign()]),
    ])
