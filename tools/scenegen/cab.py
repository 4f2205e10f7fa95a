"""The cab's own controls on the truck prefab and the HUD: horn, indicators, headlights,
the cab interior seen from the driver's seat and the two side mirrors' housings."""

from ui import button, call, comp, label, mesh, obj, rect, ref

AMBER = "#ff922b"
LAMP_LIT = "#fffbe6"

# Front and rear corners of the chassis, where the indicator lamps sit (x, y, z).
FRONT_CORNERS = ((-1.2, 1.0, 3.99), (1.2, 1.0, 3.99))
REAR_CORNERS = ((-1.2, 1.0, -3.93), (1.2, 1.0, -3.93))
# The side mirrors stand out from the cab's front corners (x, y, z); the mirror cameras of
# the renderer look back from these points.
MIRRORS = (("MirrorLeft", (-1.45, 2.55, 3.55)), ("MirrorRight", (1.45, 2.55, 3.55)))


def indicator_lamps(side, x_sign):
    lamps = []
    for i, (x, y, z) in enumerate(FRONT_CORNERS + REAR_CORNERS):
        if x * x_sign > 0:
            lamps.append(mesh(f"{side}Lamp{i}", "box", (0.28, 0.18, 0.06), AMBER, (x, y, z)))
    return obj(f"{side}Indicators", children=lamps, id=f"indicator{side}", active=False)


def headlights():
    glow = [mesh(f"Glow{k}", "box", (0.5, 0.26, 0.05), LAMP_LIT, (x, 1.05, 4.06)) for k, x in enumerate((-0.8, 0.8))]
    # The light the lamps throw on the road ahead: two long beams that fade at their
    # edges (tools/art/light_pools.py), drawn through.
    pools = [mesh(f"Pool{k}", "plane", (2.6, 1.0, 14.0), "#fff3bf50", (x, 0.06, 11.5))
             for k, x in enumerate((-0.9, 0.9))]
    for p in pools:
        p["components"][0]["fields"].update({"material": "materials/light_beam.json", "castShadows": False})
    return obj("Headlights", children=glow + pools, id="headlightLamps", active=False)


def lamp_housings():
    return [mesh(f"Headlamp{k}", "box", (0.55, 0.3, 0.04), "#ced4da", (x, 1.05, 4.03)) for k, x in
            enumerate((-0.8, 0.8))]


def cab_interior():
    """What the driver sees inside: a dashboard, the wheel, the pillars and the roof edge
    (tools/art/cab.py). From outside the cab's own walls hide it."""
    return obj("CabInterior", children=[{"prefab": "models/cab_interior.glb", "name": "Model"}])


def mirror_housings():
    """The housings on the mirror points; the model is the right-hand one, mirrored for
    the left."""
    parts = []
    for name, (x, y, z) in MIRRORS:
        housing = {"prefab": "models/mirror_housing.glb", "name": "Model"}
        if x < 0:
            housing["scale"] = [-1, 1, 1]
        parts.append(obj(name, children=[housing], position=[x, y, z], id=f"point{name}"))
    return parts


def truck_parts():
    """Children and components of the truck prefab."""
    children = [
        obj("Horn", [comp("AudioSource", {"clip": "sounds/horn.synth", "loop": True, "volume": 0.7,
                                          "playOnAwake": False}, id="hornSound")]),
        obj("Ticker", [comp("AudioSource", {"clip": "sounds/indicator.synth", "volume": 0.5,
                                            "playOnAwake": False}, id="indicatorTick")]),
        indicator_lamps("Left", -1), indicator_lamps("Right", 1), headlights(), cab_interior(),
    ] + lamp_housings() + mirror_housings()
    components = [
        comp("Horn", {"sound": ref("hornSound")}, id="horn"),
        comp("Indicators", {"leftLamps": [ref("indicatorLeft")], "rightLamps": [ref("indicatorRight")],
                            "ticker": ref("indicatorTick")}, id="indicators"),
        comp("Headlights", {"lamps": [ref("headlightLamps")]}, id="headlights"),
        comp("RearMirrors", {"leftPoint": ref("pointMirrorLeft"), "rightPoint": ref("pointMirrorRight")},
             id="mirrors"),
    ]
    return children, components


def hud_arrows():
    """The two arrows on the HUD that blink with the truck's indicators (ids for the
    truck's Indicators in the scene)."""
    return [label("IndicatorLeftLit", "<", 44, "#51cf66", r=rect((0.5, 1), (-170, -54), (60, 60)),
                  id_="hudIndicatorLeft", active=False),
            label("IndicatorRightLit", ">", 44, "#51cf66", r=rect((0.5, 1), (170, -54), (60, 60)),
                  id_="hudIndicatorRight", active=False)]


def indicator_buttons(prefix, y):
    """The indicator stalk as two on-screen buttons, for the buttons and wheel modes."""
    return [button(f"{prefix}IndicateLeft", "<<", rect((0, 0), (40, y), (110, 56), (0, 0)),
                   [call("truck", "Indicators", "left")], color="#343a40", text_size=24),
            button(f"{prefix}IndicateRight", ">>", rect((0, 0), (160, y), (110, 56), (0, 0)),
                   [call("truck", "Indicators", "right")], color="#343a40", text_size=24)]


def horn_button():
    return obj("HornButton", [rect((1, 0), (-190, 190), (130, 70), (1, 0)), comp("Image", {"color": "#f59f00c0"}),
                              comp("HoldButton", {"axis": "", "onDown": [call("truck", "Horn", "press")],
                                                  "onUp": [call("truck", "Horn", "release")]})],
               [label("Label", "HORN", 26, "#1b1f2a")], id="hornButton")
