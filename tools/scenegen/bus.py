"""The bus the player's truck becomes in the bus levels: a cabin of walls, windows, two
sliding doors on the kerb side and eight seats, with the way points passengers walk in and
out by, and the action camera that watches the doors. Added to the truck prefab by
truck.py; the bus levels switch it on (busBody).

Truck axes: +Z forward, +X to the right (the kerb side in right-hand traffic), y = 0 at
the bottom of the wheels."""

import math
import os

from paint import png
from ui import comp, obj, ref

LENGTH, WIDTH = 10.4, 2.6
FLOOR_Y, ROOF_Y = 0.95, 3.35
# The bus's models (tools/art/bus.py): the shell, a sliding door leaf, a seat.
BUS_MODEL, DOOR_MODEL, SEAT_MODEL = "models/bus.glb", "models/bus_door.glb", "models/bus_seat.glb"
FRONT_DOOR_Z, BACK_DOOR_Z = 3.85, -0.65
DOOR_WIDTH = 1.1
# Seats in rows either side of the aisle, front to back: (x, z). A passenger's seat index
# counts in this order.
SEATS = [(x, z) for z in (2.2, 1.1, -1.9, -3.0) for x in (-0.75, 0.75)]
# Passengers come in by the front door and go out by the back one.
BOARDING = [("FrontDoorOut", (2.3, 0.05, FRONT_DOOR_Z)), ("FrontDoorIn", (0.6, FLOOR_Y, FRONT_DOOR_Z)),
            ("AisleFront", (0.0, FLOOR_Y, 2.9))]
LEAVING = [("AisleBack", (0.0, FLOOR_Y, BACK_DOOR_Z)), ("BackDoorIn", (0.7, FLOOR_Y, BACK_DOOR_Z)),
           ("BackDoorOut", (2.6, 0.05, BACK_DOOR_Z))]

DOOR_OPEN = "textures/ui/door_open.png"
DOOR_CLOSED = "textures/ui/door_closed.png"


def trigger(size, centre=(0, 0, 0)):
    # The cabin's triggers wait for passengers only: left out of the county's static
    # colliders, the bus does not pair its fourteen triggers with the ground every step.
    return comp("BoxCollider", {"isTrigger": True, "ignoreStaticColliders": True, "size": list(size),
                                "center": list(centre)})


def shell():
    """Walls with the two door openings on the right, glass and trim: one model
    (tools/art/bus.py, built to the sizes above)."""
    return {"prefab": BUS_MODEL, "name": "Shell"}


def door(name, z, slide, id_):
    """A door leaf sliding along the outside of the wall; its animator answers "open" and "close"."""
    closed = [WIDTH / 2 + 0.06, (ROOF_Y + FLOOR_Y) / 2, z]
    opened = [closed[0] + 0.08, closed[1], z + slide]
    states = [{"name": "idle", "duration": 0.01, "animatePosition": True, "fromPosition": closed, "toPosition": closed},
              {"name": "open", "duration": 0.8, "animatePosition": True, "fromPosition": closed, "toPosition": opened},
              {"name": "close", "duration": 0.8, "animatePosition": True, "fromPosition": opened,
               "toPosition": closed}]
    return obj(name, [comp("Animator", {"states": states, "defaultState": "idle",
                                        "parameters": [{"name": "open"}, {"name": "close"}],
                                        "transitions": [{"to": "open", "parameter": "open"},
                                                        {"to": "close", "parameter": "close"}]}, id=id_)],
               [{"prefab": DOOR_MODEL, "name": "Panel"}],
               position=closed)


def seat(i, x, z):
    # The seat's own point is where a sitting passenger's feet go; the figure folds onto
    # the cushion itself (walkCycle).
    return obj(f"Seat{i + 1}", [trigger((0.3, 1.0, 0.3), (0, 0.5, 0)), comp("pleaseSit")],
               [{"prefab": SEAT_MODEL, "name": "Seat"}],
               position=[x, FLOOR_Y, z])


def cabin():
    seats = obj("Seats", children=[seat(i, x, z) for i, (x, z) in enumerate(SEATS)])
    points = []
    for i, (name, p) in enumerate(BOARDING):
        points.append(obj(name, [trigger((0.6, 2.0, 0.6), (0, 0.9, 0)),
                                 comp("indexChanger", {"index": i, "myTag": "pick"})],
                          position=list(p), id=f"busIn{i}"))
    exit_triggers = [
        [comp("dropIndexChanger", {"index": 0, "myTag": "drop"})],
        [comp("indexChanger", {"index": 1, "myTag": "drop", "thisIsDroper": True})],
        # Out on the kerb the leaver walks off the game.
        [comp("destroyMan", {"myTag": "change"})],
    ]
    for i, ((name, p), comps) in enumerate(zip(LEAVING, exit_triggers)):
        size = (0.9, 2.0, 0.9) if i == 2 else (0.5, 2.0, 0.5)
        points.append(obj(name, [trigger(size, (0, 0.9, 0))] + comps, position=list(p), id=f"busOut{i}"))
    doors = [door("FrontDoor", FRONT_DOOR_Z, DOOR_WIDTH * 0.9, "busFrontDoor"),
             door("BackDoor", BACK_DOOR_Z, -DOOR_WIDTH * 0.9, "busBackDoor")]
    return obj("BusCabin", children=[seats] + [shell()] + doors + [obj("WayPoints", children=points)],
               active=False)


def action_camera():
    """Off to the kerb side and ahead, looking back along the bus at both doors."""
    eye, look = (7.5, 3.8, 8.0), (1.3, 1.4, 1.0)
    d = [look[i] - eye[i] for i in range(3)]
    yaw = math.degrees(math.atan2(d[0], d[2]))
    pitch = math.degrees(math.atan2(-d[1], math.hypot(d[0], d[2])))
    return obj("BusActionCamera", [comp("Camera", {"fieldOfView": 55, "depth": 2})], position=list(eye),
               rotation=[round(pitch, 2), round(yaw, 2), 0], active=False)


def way_points():
    return comp("myWayPoints", {"allWayPoints": [ref(f"busIn{i}") for i in range(len(BOARDING))],
                                "dropWayPoints": [ref(f"busOut{i}") for i in range(len(LEAVING))]})


def with_bus(children, components):
    """The truck's children and components with the bus added where the passengers look
    for it: the cabin first (its first child holds the seats), the action camera sixth."""
    out = [cabin()] + children[:4] + [action_camera()] + children[4:]
    return out, components + [way_points()]


def door_icon(opened):
    """The door button's picture: two door leaves, shut or slid apart with arrows."""
    size = 96
    pixels = []
    for y in range(size):
        for x in range(size):
            a = 0
            inside = 14 <= y <= 84
            gap = 22 if opened else 2
            left = 20 <= x <= 48 - gap // 2
            right = 48 + gap // 2 <= x <= 76
            if inside and (left or right):
                a = 255
                # Window in each leaf.
                wx = x - (20 if left else 48 + gap // 2)
                if 20 <= y <= 44 and 5 <= wx <= 20 - (gap // 2 if opened else 0):
                    a = 90
            if opened and 44 <= y <= 52 and (6 <= x <= 16 or 80 <= x <= 90):
                a = 255
            pixels += [255, 255, 255, a]
    return png(pixels, size, size)


def write_assets(assets):
    os.makedirs(os.path.join(assets, "textures", "ui"), exist_ok=True)
    for path, opened in ((DOOR_OPEN, True), (DOOR_CLOSED, False)):
        with open(os.path.join(assets, path), "wb") as f:
            f.write(door_icon(opened))
