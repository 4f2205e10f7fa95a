"""The trailer levels' pieces in their level groups: the waiting trailer with its coupling
trigger, arrow and boundary, the parking place with its two zones and judge, the parking
countdown and warning on screen, and the towing leg of the bot's route.

Called by gameplay.py for every level whose layout has a `trailer` and a `parkingBay`.
The truck's side of the hitch (its coupling collider and the towing pose) is in truck.py.
"""

import math

from ui import comp, label, mesh, obj, panel, rect, ref

# Trailer axes: +Z forward, origin on the ground under the middle of the box.
BOX_LENGTH = 9.0
BOX_SIZE = (2.5, 2.6, BOX_LENGTH)
BOX_BOTTOM = 0.95
EYE_Z = BOX_LENGTH / 2 + 1.8  # the drawbar's eye (the kingpin) ahead of the box
EYE_Y = 1.0
TRAILER_MASS = 6000
# One axle: every wheel is a ray cast on every physics step, and two carry it well.
WHEELS = [("L", -1.1, -3.2), ("R", 1.1, -3.2)]
WHEEL_RADIUS = 0.5
# The models (tools/art/trailer.py, built to the sizes above).
MODEL = "models/trailer.glb"
LEGS_MODEL = "models/trailer_legs.glb"
WHEEL_MODEL = "models/trailer_wheel.glb"

# Truck axes: the coupling at the truck's tail, and where the trailer's origin rides then.
TRUCK_HITCH = (0.0, EYE_Y, -4.3)
TOWING_POSE_Z = TRUCK_HITCH[2] - EYE_Z
# The whole rig from the truck's front bumper (truck z = 4.0) to the trailer's tail.
RIG_FRONT = 4.0
RIG_BACK = TOWING_POSE_Z - BOX_LENGTH / 2
# The bot brakes to stand about this far short of its last point, metres.
BOT_STOP_SHORT = 1.5

CAMERA_HEIGHT = 12.0
CAMERA_DISTANCE = 30.0
ZONE_LENGTH = 6.0


def is_parking_level(layout):
    return bool(layout.get("trailer")) and bool(layout.get("parkingBay"))


def _forward(yaw):
    return math.sin(math.radians(yaw)), math.cos(math.radians(yaw))


def _along(center, yaw, d, lift=0.0):
    fx, fz = _forward(yaw)
    return [round(center[0] + fx * d, 3), round(center[1] + lift, 3), round(center[2] + fz * d, 3)]


def trailer(lv):
    """The waiting trailer, standing on the ground with its legs down and brake on."""
    p = f"l{lv}tr"
    wheels = [obj(f"Wheel{n}", [comp("WheelCollider", {
        "radius": WHEEL_RADIUS, "suspensionDistance": 0.3, "suspensionSpring": 150000, "suspensionDamper": 12000,
        "rollInfluence": 0.5, "rollingResistance": 0.01, "wheelModel": ref(f"{p}wm{n}")})],
        position=[x, WHEEL_RADIUS, z]) for n, x, z in WHEELS]
    # The collider turns the Tyre object; the wheel model's axle already lies along X.
    tyres = [obj(f"Tyre{n}", children=[{"prefab": WHEEL_MODEL, "name": "Wheel"}],
                 position=[x, WHEEL_RADIUS, z], id=f"{p}wm{n}") for n, x, z in WHEELS]
    box_y = BOX_BOTTOM + BOX_SIZE[1] / 2
    body = [{"prefab": MODEL, "name": "Model"}]
    legs = obj("LandingGear", children=[{"prefab": LEGS_MODEL, "name": "Legs"}], id=f"{p}legs")
    # The coupling trigger reaches a little ahead of the eye, so a truck backing straight
    # meets it with its coupling before its tail touches the trailer.
    coupling = obj("Coupling", [
        comp("BoxCollider", {"isTrigger": True, "size": [2.4, 2.0, 3.0], "center": [0, 0, 0.6]}),
        comp("TruvexJoint", {"_ConfigurableJoint": ref(f"{p}joint"), "TruckEngine": ref("truck"),
                             "parent": ref(f"{p}attached"), "arrow": ref(f"l{lv}trailerArrow"),
                             "trailerPoint": ref("truck/trailerPoint"), "trailer": ref(f"{p}"),
                             "boundary": ref(f"l{lv}trailerBoundary")}, id=f"{p}coupling")],
        position=[0, EYE_Y, EYE_Z])
    components = [
        comp("RigidBody", {"mass": TRAILER_MASS, "angularDrag": 0.3}),
        comp("BoxCollider", {"size": list(BOX_SIZE), "center": [0, box_y, 0]}),
        comp("ConfigurableJoint", {"anchor": [0, EYE_Y, EYE_Z], "angularXLimit": 12, "angularZLimit": 8,
                                   "angularYLimit": 80}, id=f"{p}joint"),
        comp("trailerAttached", {"mCamera": ref("chase"), "height": CAMERA_HEIGHT, "distance": CAMERA_DISTANCE},
             id=f"{p}attached"),
        comp("TrailerParkingBrake", {"landingGear": ref(f"{p}legs")}),
    ]
    return components, body + [legs, coupling] + wheels + tyres


def trailer_group(lv, spot):
    """The trailer where the level starts it, its arrow and the boundary painted round it."""
    components, children = trailer(lv)
    at = spot["position"]
    ground = [at[0], at[1] - 1.0, at[2]]  # the layout's pose is 1 m above the road
    t = obj("Trailer", components, children, position=ground, rotation=[0, spot["yaw"], 0], id=f"l{lv}tr",
            tag="Trailer")
    eye = _along(ground, spot["yaw"], EYE_Z)
    # It spins as the nitro cans do; with no collider it is no pick-up.
    # It is also the guidance arrow's first step: coupling removes it, and the guidance
    # moves on to the parking place.
    arrow = obj("TrailerArrow", [comp("rotateNitro", {"R_Direction": [0, 1, 0], "speed": 90}),
                                 comp("GuidanceTarget", {"order": 0})],
                [mesh("Head", "wedge", (1.6, 1.6, 0.5), "#ffd43b", (0, 0, 0), rot=(0, 0, 180)),
                 mesh("Shaft", "box", (0.5, 1.4, 0.5), "#ffd43b", (0, 1.4, 0))],
                position=[eye[0], eye[1] + 5.0, eye[2]], id=f"l{lv}trailerArrow")
    length = EYE_Z + BOX_LENGTH / 2 + 2.0
    mid = _along(ground, spot["yaw"], (EYE_Z - BOX_LENGTH / 2) / 2)
    lines = []
    for name, dx, dz, sx, sz in (("Left", -2.2, 0, 0.25, length), ("Right", 2.2, 0, 0.25, length),
                                 ("Front", 0, length / 2, 4.65, 0.25), ("Back", 0, -length / 2, 4.65, 0.25)):
        lines.append(mesh(name, "box", (sx, 0.02, sz), "#ffd43b", (dx, 0.04, dz)))
    boundary = obj("TrailerBoundary", children=lines, position=mid, rotation=[0, spot["yaw"], 0],
                   id=f"l{lv}trailerBoundary")
    return [t, arrow, boundary]


def parking_place(lv, bay):
    c = bay["center"]
    yaw = bay.get("yaw", 90)
    width, length = bay["size"]
    p = f"l{lv}park"
    marking = obj("Marking", children=[
        mesh("Floor", "box", (width, 0.02, length), "#e03131", (0, 0.035, 0), id_=f"{p}floor"),
        obj("Lines", children=[mesh(n, "box", (sx, 0.03, sz), "#f8f9fa", (dx, 0.04, dz)) for n, dx, dz, sx, sz in (
            ("Left", -width / 2, 0, 0.2, length), ("Right", width / 2, 0, 0.2, length),
            ("End", 0, length / 2, width, 0.2))]),
        obj("Board", children=[mesh("Post", "cylinder", (0.2, 3.0, 0.2), "#adb5bd", (width / 2 + 0.6, 1.5, length / 2)),
                               mesh("Sign", "box", (1.4, 1.4, 0.1), "#1c7ed6", (width / 2 + 0.6, 3.3, length / 2)),
                               mesh("Letter", "box", (0.3, 0.9, 0.12), "#f8f9fa", (width / 2 + 0.4, 3.3, length / 2))]),
    ])
    zones = []
    for n in (1, 2):
        d = (length / 2 - ZONE_LENGTH / 2) * (1 if n == 1 else -1)
        zones.append(obj(f"Zone{n}", [comp("BoxCollider", {"isTrigger": True, "size": [width, 4.0, ZONE_LENGTH]}),
                                      comp("ParkingTrigger", {"tNum": n, "warning": ref(f"{p}warning"),
                                                              "tManager": ref(p)})],
                         position=[0, 2.0, d]))
    judge = comp("ParkingManager", {"TimerCountMen": ref(f"{p}timer"), "CountDownText": ref(f"{p}count"),
                                    "ParkRenderer": ref(f"{p}floor")}, id=p)
    return obj("ParkingPlace", [judge], [marking] + zones, position=list(c), rotation=[0, yaw, 0], tag="ParkPlace")


def parking_canvas(lv):
    p = f"l{lv}park"
    timer = panel("ParkCountdown", "#1b1f2ad0", rect((0.5, 0.5), (0, 120), (200, 140)),
                  [label("Count", "3", 96, "#8ce99a", id_=f"{p}count")], id_=f"{p}timer", active=False)
    warning = label("CoupleFirst", "Couple the trailer first, then park it here!", 34, "#ffa94d",
                    r=rect((0.5, 1), (0, -160), (900, 56), (0.5, 1)), id_=f"{p}warning", active=False)
    # Under the HUD's canvas: the count shows while the HUD is hidden for the parking, and
    # the win panel, which shows it again, covers the count's last "0".
    return obj("ParkingCanvas", [rect(stretch=True), comp("Canvas", {"referenceResolution": [1280, 720],
                                                                     "matchWidthOrHeight": 0.5, "sortOrder": -1})],
               [timer, warning])


def items(lv, layout):
    return trailer_group(lv, layout["trailer"]) + [parking_place(lv, layout["parkingBay"]), parking_canvas(lv)]


def stop_point(bay):
    """Where the truck's origin stands with the rig in the middle of the bay."""
    yaw = bay.get("yaw", 90)
    rig_middle = (RIG_FRONT + RIG_BACK) / 2  # in truck axes, negative: behind the origin
    return _along(bay["center"], yaw, -rig_middle + BOT_STOP_SHORT)


def route(layout, points):
    """The bot's route into the bay: forward, ending where it stops with the rig parked."""
    bay = layout["parkingBay"]
    c = bay["center"]
    fx, fz = _forward(bay.get("yaw", 90))
    half = bay["size"][1] / 2
    while points and (points[-1][0] - c[0]) * fx + (points[-1][2] - c[2]) * fz > -half:
        points = points[:-1]
    return points + [stop_point(bay)]


def towing_leg(layout, points):
    """The route data of the coupling: the approach point's index and the trailer's eye."""
    spot = layout["trailer"]
    ax, _, az = spot["approach"]
    index = min(range(len(points)), key=lambda i: math.hypot(points[i][0] - ax, points[i][2] - az))
    at = spot["position"]
    eye = _along([at[0], at[1] - 1.0, at[2]], spot["yaw"], EYE_Z)
    return comp("TrailerRoute", {"approachIndex": index, "hitch": eye})
