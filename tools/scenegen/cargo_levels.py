"""The cargo levels' loads and the parachute drop. gameplay.py puts the cargo holder in
the scene (one set per level, switched on by cargoManager for the level played, set on the
truck's bed by cargoLoad) and the drop spot into level 8's item group.

A load rides loose: the pieces are plain bodies resting on the truck, so taking bends
too fast or braking hard throws them off, and a piece touching the ground fails the
level (iamDown)."""

from ui import comp, mesh, obj, ref

LEVELS = 15
CRATE = (1.1, 1.0, 1.1)
STONE = (1.6, 0.9, 1.5)
# The loads' models (tools/art/cargo.py), built to the pieces' sizes.
MODELS = {CRATE: "models/crate.glb", STONE: "models/stone_block.glb"}
SUPPLY_CRATE, PARACHUTE = "models/supply_crate.glb", "models/parachute.glb"
# Per level index: the pieces on the bed as (name, size, mass kg, z along the bed).
LOADS = {
    5: [("Crate1", CRATE, 160, 1.5), ("Crate2", CRATE, 160, 0.1), ("Crate3", CRATE, 160, -1.3)],
    7: [("Crate1", CRATE, 160, 0.8), ("Crate2", CRATE, 160, -0.6)],
    11: [("Stone1", STONE, 900, 1.0), ("Stone2", STONE, 900, -1.0)],
}


def piece(lv, name, size, mass, z, turn=0):
    # Every other piece is turned half round, so a row of pieces is not one copy repeated.
    model = {"prefab": MODELS[size], "name": "Model"}
    if turn:
        model["rotation"] = [0, 180, 0]
    return obj(name, [comp("RigidBody", {"mass": mass, "isKinematic": True, "angularDrag": 0.2}),
                      comp("BoxCollider", {"size": list(size)}), comp("iamDown")],
               [model], position=[0, round(size[1] / 2, 3), z], tag="cargo", id=f"l{lv}{name.lower()}")


def cargo_holder():
    sets = []
    for lv in range(LEVELS):
        pieces = [piece(lv, *p, turn=k % 2) for k, p in enumerate(LOADS.get(lv, []))]
        components = [comp("cargoLoad")] if pieces else []
        sets.append(obj(f"Level{lv + 1}Cargo", components, pieces, active=False))
    return obj("Cargo", [comp("cargoManager")], sets)


def parachute_items(lv, layout, items):
    """Level 8: driving through the drop spot opens a parachute that brings a load down
    onto the landing ground beside the hangar."""
    spot = layout.get("dropSpot")
    area = layout.get("cargoArea")
    if not spot or not area:
        return
    p = f"l{lv}para"
    land = area["center"]
    canopy = obj("Canopy", [comp("Animation", {
        "clips": [{"name": "Parachuit animation", "duration": 1.5, "animateScale": True, "fromScale": [0.1, 0.1, 0.1],
                   "toScale": [1, 1, 1]}], "clip": "Parachuit animation", "playAutomatically": False}, id=f"{p}anim")],
        [{"prefab": PARACHUTE, "name": "Model"}],
        id=f"{p}canopy")
    crate = obj("Load", [comp("RigidBody", {"mass": 300, "drag": 3.0, "angularDrag": 1.5}),
                         comp("BoxCollider", {"size": [1.6, 1.4, 1.6]}),
                         comp("off_parachut", {"parachuit": ref(f"{p}canopy")})],
                [{"prefab": SUPPLY_CRATE, "name": "Model"}, canopy],
                position=[land[0], land[1] + 34, land[2]])
    drop = obj("ParachuteDrop", children=[crate], id=f"{p}drop", active=False)
    marks = [mesh("Ring", "cylinder", (12, 0.04, 12), "#ff922b", (0, -2.97, 0)),
             mesh("Flag", "box", (0.2, 5, 0.2), "#f8f9fa", (6.5, -0.5, 0)),
             mesh("Cloth", "box", (0.05, 1.0, 1.6), "#ff922b", (6.5, 1.5, 0.8))]
    items.append(obj("DropSpot", [comp("BoxCollider", {"isTrigger": True, "size": [12, 6, 12]}),
                                  comp("parachuitcontroller", {"anim": ref(f"{p}anim"), "parasuit": ref(f"{p}drop")})],
                     marks, position=[spot[0], spot[1] + 3, spot[2]]))
    items.append(drop)
