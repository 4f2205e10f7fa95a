"""The player's truck: one object carrying all five bodies, six wheels and the nitro."""

import os
import sys

from bus import with_bus
import cab
from paint import NITRO_GLOW, TRUCK_PAINT, texture_paths
from models import materials_with
from trailer_levels import TOWING_POSE_Z, TRUCK_HITCH
from ui import comp, obj, ref

# Appended, not put first: tools/art has modules named like ours (bus, cab, weapons).
sys.path.append(os.path.join(os.path.dirname(__file__), "..", "art"))
from truck_stacks import stack_tops  # noqa: E402

# Wheel layout shared by every body: front axle and two rear axles (metres, truck axes,
# +Z forward). Each body's wheel points nudge these so a swap visibly moves the wheels.
WHEELS = [("FL", -1.15, 2.7), ("FR", 1.15, 2.7), ("RL", -1.15, -1.3), ("RR", 1.15, -1.3),
          ("RL2", -1.15, -2.7), ("RR2", 1.15, -2.7)]
WHEEL_Y = 0.55
WHEEL_RADIUS = 0.55

BODIES = [
    # name (the garage's name for truck k, also its ownership key), cab colour, load
    # colour, load kind, wheel width offset, rim colour
    ("Hauler", "#e03131", "#fab005", "box", 0.0, "#ced4da"),
    ("Tipper", "#f76707", "#868e96", "tipper", 0.05, "#ffffff"),
    ("Roadking", "#1c7ed6", "#8d6e63", "flatbed", 0.05, "#ffd43b"),
    ("Titan", "#2f9e44", "#dee2e6", "tank", 0.1, "#343a40"),
    ("Phantom", "#5f3dc4", "#15aabf", "box", 0.1, "#e64980"),
]

# How each body drives: mass with its load (kg), centre of mass and collision shell in
# the truck's axes (metres; the shell's floor stays low enough that a guardrail meets it
# rather than the wheels climbing it), and air drag (N per (m/s)^2, a tall box pushes
# more air than a flatbed). Same tuning, different trucks.
PHYSICS = [
    {"mass": 9000, "centerOfMass": [0, 1.3, 0.2], "colliderSize": [2.5, 3.3, 7.9], "colliderCenter": [0, 2.2, 0.05],
     "airDrag": 5.0},
    {"mass": 10500, "centerOfMass": [0, 1.15, -0.1], "colliderSize": [2.5, 2.7, 7.9], "colliderCenter": [0, 1.9, 0.05],
     "airDrag": 4.5},
    {"mass": 7000, "centerOfMass": [0, 0.95, 0.6], "colliderSize": [2.5, 2.7, 7.9], "colliderCenter": [0, 1.9, 0.05],
     "airDrag": 3.4},
    {"mass": 12000, "centerOfMass": [0, 1.25, -0.2], "colliderSize": [2.5, 3.05, 7.9],
     "colliderCenter": [0, 2.08, 0.05], "airDrag": 4.2},
    {"mass": 8500, "centerOfMass": [0, 1.4, 0.2], "colliderSize": [2.5, 3.3, 7.9], "colliderCenter": [0, 2.2, 0.05],
     "airDrag": 5.2},
]


# The model of each body (tools/art/trucks.py): painted "Cab" and "Load", and the
# unpainted "CabTrim", "LoadTrim" and "Chassis".
# By body index, matching BODIES' load kinds (box, tipper, flatbed, tank, the special).
BODY_MODELS = ["models/truck_hauler.glb", "models/truck_nomad.glb", "models/truck_ranger.glb",
               "models/truck_titan.glb", "models/truck_phantom.glb"]
BODY_NODES = ["Cab", "CabTrim", "Load", "LoadTrim", "Chassis"]
WHEEL_MODEL = "models/wheel.glb"


def body(index):
    name, cab, load, _kind, widen, rim = BODIES[index]
    p = f"b{index}"
    model = BODY_MODELS[index]
    shown = index == 0  # the scene shows the first body until the selected one is switched in
    # The cab and the load carry the paint job chosen in the store, tinted per body.
    painted = materials_with(model, {"Paint": TRUCK_PAINT})
    overrides = []
    for part in BODY_NODES:
        fields = {}
        if part in ("Cab", "Load"):
            fields = {"materials": painted, "color": cab if part == "Cab" else load}
        ov = {"path": part, "type": "MeshRenderer"}
        if fields:
            ov["fields"] = fields
        if not shown:
            ov["enabled"] = False
        if len(ov) > 2:
            overrides.append(ov)
    parts = [{"prefab": model, "id": f"{p}model", "name": "Model", "overrides": overrides}]
    wheel_models = []
    wheel_points = []
    wheel_renderers = []
    for (wname, x, z) in WHEELS:
        sx = x + (widen if x > 0 else -widen)
        wheel_points.append(obj(f"Point{wname}", position=[sx, WHEEL_Y, z], id=f"{p}pt{wname}"))
        # The wheel collider sets the model's whole rotation as it spins and steers; the
        # wheel model's axle already lies along X.
        wid = f"{p}wheel{wname}"
        wheel_ov = [{"path": "Rim", "type": "MeshRenderer", "fields": {"color": rim}}]
        if not shown:
            wheel_ov[0]["enabled"] = False
            wheel_ov.append({"path": "Tyre", "type": "MeshRenderer", "enabled": False})
        mesh_ = {"prefab": WHEEL_MODEL, "id": wid, "name": "Wheel", "overrides": wheel_ov}
        wheel_renderers += [f"{wid}/Tyre", f"{wid}/Rim"]
        wheel_models.append(obj(f"Wheel{wname}", position=[sx, WHEEL_Y, z], id=f"{p}wm{wname}", children=[mesh_]))
    # The flame, and a nozzle glow that brightens through each flame cycle.
    flame = obj("NitroFlame", [comp("ParticleSystem", {
        "emissionRate": 80, "lifetime": 0.35, "speed": 9, "spreadDegrees": 8, "startSize": 0.55, "endSize": 0.1,
        "startColor": "#4dabf7ff", "endColor": "#ff6b0000", "additive": True, "seed": 11 + index}),
        comp("MeshRenderer", {"primitive": 2, "size": [0.45, 0.45, 0.45], "color": "#4dabf7",
                              "material": NITRO_GLOW}),
        comp("C_Zu_matControl", {"prpName": "emission", "prpValueDynSpd": 2.5, "prpValueMax": 1.5})],
        position=[0, 1.0, -4.0], rotation=[180, 0, 0], id=f"{p}flame", active=False)
    renderer_ids = [f"{p}model/{part}" for part in BODY_NODES] + wheel_renderers
    node = obj(f"Body{index}_{name}", children=parts + [obj("WheelPoints", children=wheel_points),
                                                       obj("WheelModels", children=wheel_models), flame,
                                                       exhaust_smoke(index)])
    record = {
        "carParts": [ref(i) for i in renderer_ids],
        "wheelPoints": [ref(w["id"]) for w in wheel_points],
        "wheelModels": [ref(w["id"]) for w in wheel_models],
        "nitro": ref(f"{p}flame"),
    }
    record.update(PHYSICS[index])
    return node, record


def body_kind(index):
    """The art tools' name for body `index` ("hauler", ...), from its model file."""
    return os.path.basename(BODY_MODELS[index])[len("truck_"):-len(".glb")]


def exhaust_smoke(index):
    """Grey smoke out of the tops of body `index`'s stacks, blown up and back; the
    effects thicken it with the throttle."""
    stacks = []
    for k, (x, y, z) in enumerate(stack_tops(body_kind(index))):
        stacks.append(obj(f"Stack{k}", [comp("ParticleSystem", {
            "playOnAwake": False, "emissionRate": 6, "lifetime": 1.6, "speed": 1.6, "spreadDegrees": 18,
            "startSize": 0.35, "endSize": 1.6, "startColor": "#5c5f66", "endColor": "#9ca3ad00",
            "gravity": 0.6, "maxParticles": 80, "seed": 41 + 2 * index + k})],
            position=[x, y + 0.05, z], rotation=[-100, 0, 0], id=f"b{index}stack{k}"))
    return obj("ExhaustSmoke", children=stacks)


def exhaust_pipes():
    """Every body's stacks, each smoking only while its body's chassis is drawn."""
    return [{"smoke": ref(f"b{i}stack{k}"), "pipe": ref(f"b{i}model/Chassis")} for i in range(5) for k in range(2)]


def tyre_effects():
    """The dust, the tyre smoke and the skid marks the effects lay from the wheels."""
    dust = obj("Dust", [comp("ParticleSystem", {
        "playOnAwake": False, "emissionRate": 0, "lifetime": 1.4, "speed": 2.2, "spreadDegrees": 55,
        "startSize": 0.7, "endSize": 2.6, "startColor": "#c9a97acc", "endColor": "#d8c3a000", "gravity": 0.4,
        "maxParticles": 260, "seed": 51}, id="dust")], rotation=[-90, 0, 0])
    smoke = obj("TyreSmoke", [comp("ParticleSystem", {
        "playOnAwake": False, "emissionRate": 0, "lifetime": 1.2, "speed": 1.2, "spreadDegrees": 60,
        "startSize": 0.6, "endSize": 2.2, "startColor": "#f1f3f5b3", "endColor": "#dee2e600", "gravity": 0.5,
        "maxParticles": 200, "seed": 53}, id="tyreSmoke")], rotation=[-90, 0, 0])
    marks = obj("SkidMarks", [comp("SkidMarks", {"maxStrips": 600}, id="skidMarks")])
    return [dust, smoke, marks]


def truck_prefab():
    bodies = [body(i) for i in range(5)]
    # Soft enough that the body visibly leans and pitches; the tyre forces act most of the
    # way down at the road, so a hard enough throw can tip the truck over.
    wheels = [obj(f"Wheel{n}", [comp("WheelCollider", {
        "radius": WHEEL_RADIUS, "suspensionDistance": 0.35, "suspensionSpring": 100000, "suspensionDamper": 9000,
        "rollInfluence": 0.7, "rollingResistance": 0.015, "loadSensitivity": 0.15})],
        position=[x, WHEEL_Y, z], id=f"wc{n}") for (n, x, z) in WHEELS]
    wheel_refs = [ref(f"wc{n}") for (n, _, _) in WHEELS]
    controller = comp("VehicleController", {
        "engineTorque": 2000, "maxEngineRPM": 8000,
        "centerOfMass": ref("com"), "airDrag": PHYSICS[0]["airDrag"], "antiRollStiffness": 30000,
        "brakeTorque": 5000, "reverseDelay": 0.4,
        # Low gears that pull a loaded truck away briskly; shifts come before the engine
        # runs out of breath at the top of each gear.
        "gearbox": {"speedShare": [0.18, 0.32, 0.5, 0.72, 1.0], "torqueMultiplier": [6.0, 4.4, 3.2, 2.3, 1.6],
                    "upshiftAt": 0.88, "downshiftAt": 0.55, "shiftSeconds": 0.3},
        "frontLeftWheel": ref("wcFL"), "frontRightWheel": ref("wcFR"),
        "rearLeftWheel": ref("wcRL"), "rearRightWheel": ref("wcRR"),
        "extraRearWheels": [ref("wcRL2"), ref("wcRR2")],
        "frontLeftWheelModel": ref("b0wmFL"), "frontRightWheelModel": ref("b0wmFR"),
        "rearLeftWheelModel": ref("b0wmRL"), "rearRightWheelModel": ref("b0wmRR"),
        "extraRearWheelModels": [ref("b0wmRL2"), ref("b0wmRR2")],
    }, id="controller")
    components = [
        comp("RigidBody", {"mass": PHYSICS[0]["mass"], "angularDrag": 0.3}, id="body"),
        # One shell: triggers report each collider of a body, and one arrival should count once.
        comp("BoxCollider", {"size": PHYSICS[0]["colliderSize"], "center": PHYSICS[0]["colliderCenter"]}, id="shell"),
        controller,
        comp("nos", {"root": ref("body"), "forceDirection": [0, 0, 1], "magnitudeOfForce": 15000,
                     "fillAmount": 0.17, "maxFieldOfView": 75, "minFieldOfView": 60, "fieldChangeFactor": 0.4,
                     "wheel_colliders": wheel_refs, "nitros": ref("b0flame")}, id="nos"),
        comp("bodies", {"changeEffect": ref("changeEffect"), "coms": [ref("com"), ref("comLoaded")],
                        "myCarBodies": [r for (_, r) in bodies], "wheelColldiers": wheel_refs,
                        "controllerV3": ref("controller"), "shell": ref("shell")}, id="bodies"),
        comp("resetpoint", {}, id="resetpoint"),
        comp("ChangeMaterialOfTruck", {"Trucktextues": texture_paths(), "TruckMaterial": TRUCK_PAINT}),
        comp("AudioSource", {"clip": "sounds/engine.synth", "loop": True, "volume": 0.25, "playOnAwake": True},
             id="engineHum"),
        comp("EngineSound", {"vehicle": ref("controller"), "source": ref("engineHum")}),
        # Hits bounce the truck off walls, crunch and throw sparks; the chase camera jolts.
        comp("VehicleImpacts", {"sound": ref("crash"), "sparks": ref("sparks")}),
        # Dust on dirt, smoke and marks from sliding tyres, exhaust smoke with the throttle.
        comp("VehicleEffects", {"vehicle": ref("controller"), "dust": ref("dust"), "tyreSmoke": ref("tyreSmoke"),
                                "skidMarks": ref("skidMarks"), "exhausts": exhaust_pipes()}),
        comp("UprightReset", {}, id="upright"),
    ]
    children = [obj("COM", position=PHYSICS[0]["centerOfMass"], id="com"), obj("COMLoaded", position=[0, 1.7, -1.0], id="comLoaded"),
                obj("ChangeEffect", [comp("ParticleSystem", {
                    "loop": False, "duration": 0.6, "emissionRate": 0, "burstCount": 60, "lifetime": 0.8, "speed": 6,
                    "spreadDegrees": 180, "startSize": 0.6, "endSize": 0.1, "startColor": "#ffffffff",
                    "endColor": "#be4bdb00", "seed": 21})], position=[0, 2, 0], id="changeEffect", active=False),
                obj("Crash", [comp("AudioSource", {"clip": "sounds/crash.synth", "playOnAwake": False}, id="crash")]),
                obj("Sparks", [comp("ParticleSystem", {
                    "playOnAwake": False, "loop": False, "emissionRate": 0, "lifetime": 0.5, "speed": 7,
                    "spreadDegrees": 70, "startSize": 0.18, "endSize": 0.04, "startColor": "#ffe066ff",
                    "endColor": "#ff6b0000", "gravity": -9, "additive": True, "seed": 31})], id="sparks")]
    children += wheels + [n for (n, _) in bodies] + trailer_hitch() + tyre_effects()
    cab_children, cab_components = cab.truck_parts()
    children, components = with_bus(children + cab_children, components + cab_components)
    return obj("Truck", components, children, id="truck", tag="Player")


def trailer_hitch():
    """The truck's side of the trailer hitch: its coupling collider at the tail (switched on
    by the levels that have a trailer) and the pose a coupled trailer takes behind it."""
    x, y, z = TRUCK_HITCH
    return [obj("Hitch", [comp("BoxCollider", {"isTrigger": True, "size": [0.6, 0.6, 0.6]})],
                position=[x, y, z], id="hitch", tag="Joint_01", active=False),
            obj("TrailerPoint", position=[0, 0, TOWING_POSE_Z], id="trailerPoint")]


def strip_ids(node, prefix):
    """A copy of `node` with its ids prefixed (the garage has its own) and every renderer on."""
    out = dict(node)
    if "id" in out:
        out["id"] = prefix + out["id"]
    out["components"] = [{k: v for k, v in c.items() if k != "enabled"} for c in node.get("components", [])]
    if not out["components"]:
        del out["components"]
    if "overrides" in node:
        # A model's parts are switched off by overrides; the garage shows them all.
        kept = [{k: v for k, v in ov.items() if k != "enabled"} for ov in node["overrides"]]
        out["overrides"] = [ov for ov in kept if len(ov) > 2]
    if "children" in node:
        out["children"] = [strip_ids(c, prefix) for c in node["children"]]
    return out


def showroom_model(index):
    """The garage's model of truck `index`: the very meshes and wheels of the body that
    is driven for it, without the driving parts (wheel points, flame)."""
    node, _ = body(index)
    keep = [c for c in node["children"] if c["name"] not in ("WheelPoints", "NitroFlame", "ExhaustSmoke")]
    return [strip_ids(c, f"show{index}") for c in keep]
