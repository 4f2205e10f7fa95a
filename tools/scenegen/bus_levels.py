"""The bus levels' missions: the stops on the town's roads, the passengers waiting at
them, the doors and the door button. gameplay.py adds these to the level groups and the
scene; the bus itself is in bus.py.

Who rides where, per level index: each stop lists its boarders as (seat, stop index they
leave at). A stop's leavers are the boarders of earlier stops who leave there."""

import math

from bus import DOOR_CLOSED, DOOR_OPEN
from ui import comp, mesh, obj, rect, ref

RIDERS = {
    4: [[(0, 1), (1, 1), (2, 1)], []],
    8: [[(0, 1), (1, 2), (2, 2)], [(3, 2), (4, 2)], []],
    14: [[(0, 1), (1, 2)], [(2, 2), (3, 3)], [(4, 3)], []],
}
# The grand tour goes on to the finish gantry after its last stop; the others end there.
ENDS_AT_LAST_STOP = {4, 8}
HALT_RIGHT = 2.7  # the bay's centre, right of the road's centre line, metres
WAIT_RIGHT = 6.4  # where passengers wait, on the pavement
ZONE = (7.0, 4.0, 14.0)
SHIRTS = ["#e03131", "#1c7ed6", "#2f9e44", "#f08c00", "#ae3ec9", "#0c8599", "#495057", "#d6336c"]
SKIN = ["#f1c27d", "#c68642", "#8d5524", "#ffdbac"]
# The passenger's pieces (tools/art/people.py), one under each object walkCycle moves.
PERSON_BODY, PERSON_LEG, PERSON_ARM = "models/person_body.glb", "models/person_leg.glb", "models/person_arm.glb"


def is_bus_level(lv):
    return lv in RIDERS


def ends_at_last_stop(lv):
    return lv in ENDS_AT_LAST_STOP


def axes(yaw):
    f = (math.sin(math.radians(yaw)), math.cos(math.radians(yaw)))
    return f, (f[1], -f[0])


def figure(lv, k, at, yaw, shirt, skin):
    """A passenger: a body on two swinging legs, with arms and a head; its animator only
    names the activity, walkCycle moves the limbs. Shirt and skin tint the white parts."""
    p = f"l{lv}man{k}"

    def tinted(model, parts):
        node = {"prefab": model, "name": "Model"}
        if parts:
            node["overrides"] = [{"path": part, "type": "MeshRenderer", "fields": {"color": colour}}
                                 for part, colour in parts]
        return node

    def limb(name, pos, model, id_):
        parts = [("Sleeve", shirt), ("Hand", skin)] if model == PERSON_ARM else []
        return obj(name, children=[tinted(model, parts)], position=list(pos), id=id_)

    torso = obj("Torso", children=[
        tinted(PERSON_BODY, [("Shirt", shirt), ("Skin", skin)]),
        limb("LegL", (-0.11, 0, 0), PERSON_LEG, f"{p}legL"),
        limb("LegR", (0.11, 0, 0), PERSON_LEG, f"{p}legR"),
        limb("ArmL", (-0.28, 0.58, 0), PERSON_ARM, f"{p}armL"),
        limb("ArmR", (0.28, 0.58, 0), PERSON_ARM, f"{p}armR"),
    ], position=[0, 0.9, 0], id=f"{p}torso")
    states = [{"name": n, "loop": True} for n in ("idle", "walk", "sit")]
    return torso, [
        comp("RigidBody", {"isKinematic": True, "useGravity": False}),
        # A passenger is heard by the bus's seats and way points and the stops' zones, never
        # by the ground it walks on.
        comp("BoxCollider", {"isTrigger": True, "ignoreStaticColliders": True, "size": [0.3, 1.6, 0.3],
                             "center": [0, 0.8, 0]}),
        comp("Animator", {"states": states, "defaultState": "idle"}, id=f"{p}anim"),
        comp("walkCycle", {"animator": ref(f"{p}anim"), "leftLeg": ref(f"{p}legL"), "rightLeg": ref(f"{p}legR"),
                           "leftArm": ref(f"{p}armL"), "rightArm": ref(f"{p}armR"), "torso": ref(f"{p}torso")}),
    ]


def stop_marks(width, length):
    """A green frame on the road and a beacon at its front corner: the stop to drive to."""
    t, c = 0.25, "#40c057"
    return [mesh("MarkFront", "box", (width, 0.04, t), c, (0, -1.97, length / 2)),
            mesh("MarkBack", "box", (width, 0.04, t), c, (0, -1.97, -length / 2)),
            mesh("MarkLeft", "box", (t, 0.04, length), c, (-width / 2, -1.97, 0)),
            mesh("MarkRight", "box", (t, 0.04, length), c, (width / 2, -1.97, 0)),
            mesh("Beacon", "cylinder", (0.25, 5.0, 0.25), "#ffffff", (width / 2 + 1.2, 0.5, length / 2)),
            mesh("BeaconTop", "sphere", (0.9, 0.9, 0.9), c, (width / 2 + 1.2, 3.2, length / 2))]


def bus_items(lv, layout, items):
    """The stops and passengers of bus level `lv`, added to its item group's `items`."""
    if not is_bus_level(lv):
        return
    stops = layout.get("busStops", [])
    plan = RIDERS[lv]
    if len(stops) != len(plan):
        raise SystemExit(f"level {lv + 1} lays out {len(stops)} bus stops, its riders plan {len(plan)}")
    riders = []  # (k, boarding stop, seat, leaving stop)
    for s, boarders in enumerate(plan):
        for seat, leave in boarders:
            riders.append((len(riders), s, seat, leave))
    finish = next((o for o in items if o["name"] == "FinishLine"), None)
    if finish is not None:
        # The gantry waits for the last stop.
        finish["active"] = False
    for s, stop in enumerate(stops):
        x, y, z = stop["position"]
        yaw = stop["yaw"]
        (fx, fz), (rx, rz) = axes(yaw)
        hx, hz = x + rx * HALT_RIGHT, z + rz * HALT_RIGHT
        boarders = [r for r in riders if r[1] == s]
        leavers = [r for r in riders if r[3] == s]
        last = s == len(stops) - 1
        if not last:
            next_ref = ref(f"l{lv}stopobj{s + 1}")
        elif finish is not None:
            next_ref = ref(finish["id"])
        else:
            next_ref = None
        fields = {"completeCheckPoint": last and ends_at_last_stop(lv), "drvCamera": ref("driveCamera"),
                  "minimumParkingOffset": -1, "maximumParkingOffset": 30, "busSpeed": 5,
                  "gateButton": ref("doorButton"),
                  "myallPassanger": [ref(f"l{lv}man{k}c") for k, *_ in boarders], "myPassanger": len(boarders),
                  "myDropPassanger": len(leavers), "dropMyPassangerPlz": [ref(f"l{lv}man{k}") for k, *_ in leavers]}
        if next_ref:
            fields["activeNext"] = next_ref
        o = obj(f"BusStop{s + 1}", [comp("BoxCollider", {"isTrigger": True, "size": list(ZONE)}),
                                     comp("parkManager", fields, id=f"l{lv}stop{s}"),
                                     # The guidance arrow's step: a served stop is removed.
                                     comp("GuidanceTarget", {"order": 10 + s})],
                stop_marks(ZONE[0] - 1.5, ZONE[2] - 1.0), position=[round(hx, 3), round(y + 2, 3), round(hz, 3)],
                rotation=[0, yaw, 0], id=f"l{lv}stopobj{s}")
        if s > 0:
            o["active"] = False
        items.append(o)
        for n, (k, _, seat, leave) in enumerate(boarders):
            # In a line along the pavement, level with the front door and behind it.
            along = 3.85 - 1.1 * n
            px, pz = x + rx * WAIT_RIGHT + fx * along, z + rz * WAIT_RIGHT + fz * along
            torso, comps = figure(lv, k, (px, pz), yaw, SHIRTS[k % len(SHIRTS)], SKIN[k % len(SKIN)])
            man = comp("manController", {"myState": 0, "moveSpeed": 1.6, "myAnim": ref(f"l{lv}man{k}anim"),
                                         "mySeatIndex": seat, "myPickPoint": ref(f"l{lv}stop{s}"),
                                         "myDropPoint": ref(f"l{lv}stop{leave}")}, id=f"l{lv}man{k}c")
            items.append(obj(f"Passenger{k + 1}", comps + [man], [torso], position=[round(px, 3), y, round(pz, 3)],
                             rotation=[0, yaw - 90, 0], tag="pick", id=f"l{lv}man{k}"))
    items.append(obj("Bus", [comp("busBody")]))


def door_button():
    """The door button of the HUD, shown while the bus stands at a stop."""
    return obj("DoorButton", [rect((0.5, 0), (0, 40), (150, 150), (0.5, 0)), comp("Image", {"color": "#1971c2"}),
                              comp("busFinderIncomplete", {"mGateManager": ref("doors")}),
                              comp("Button", {"onClick": [{"target": ref("doorButton"), "type": "busFinderIncomplete",
                                                           "op": "pressMe"}]})],
               [obj("Icon", [rect(stretch=True),
                             comp("Image", {"color": "#ffffff", "sprite": DOOR_CLOSED, "raycastTarget": False},
                                  id="doorButtonImage")])],
               id="doorButton", active=False)


def doors_object():
    return obj("BusDoors", [comp("gateManager", {
        "drvCamera": ref("driveCamera"), "gateButton": ref("doorButton"), "backGateAnim": ref("truck/busBackDoor"),
        "frontGateAnim": ref("truck/busFrontDoor"), "sprte": [DOOR_OPEN, DOOR_CLOSED],
        "gateImage": ref("doorButtonImage")}, id="doors")])
