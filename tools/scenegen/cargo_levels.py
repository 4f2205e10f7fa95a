"""The cargo levels' loads and the parachute drop. gameplay.py puts the cargo holder in
the scene (one set per level, switched on by cargoManager for the level played, set on the
truck's bed by cargoLoad) and the drop spot into level 8's item group.

A load rides loose: the pieces are plain bodies resting on the truck, so taking bends
too fast or braking hard throws them off, and a piece touching the ground fails the
level (iamDown)."""

from ui import comp, mesh, obj, ref

LEVELS = 15
# Per level index: the pieces on the bed as (name, size, mass kg, colour, z along the bed).
LOADS = {
    5: [("Crate1", (1.1, 1.0, 1.1), 160, "#a0522d", 1.5), ("Crate2", (1.1, 1.0, 1.1), 160, "#b5651d", 0.1),
        ("Crate3", (1.1, 1.0, 1.1), 160, "#a0522d", -1.3)],
    7: [("Crate1", (1.1, 1.0, 1.1), 160, "#b5651d", 0.8), ("Crate2", (1.1, 1.0, 1.1), 160, "#a0522d", -0.6)],
    11: [("Stone1", (1.6, 0.9, 1.5), 900, "#8f8a80", 1.0), ("Stone2", (1.6, 0.9, 1.5), 900, "#7d776c", -1.0)],
}


def piece(lv, name, size, mass, colour, z):
    return obj(name, [comp("RigidBody", {"mass": mass, "isKinematic": True, "angularDrag": 0.2}),
                      comp("BoxCollider", {"size": list(size)}), comp("iamDown")],
               [mesh("Mesh", "box", size, colour),
                mesh("Band", "box", (size[0] + 0.02, 0.12, size[2] + 0.02), "#5c3a1e", (0, size[1] * 0.2, 0))],
               position=[0, round(size[1] / 2, 3), z], tag="cargo", id=f"l{lv}{name.lower()}")


def cargo_holder():
    sets = []
    for lv in range(LEVELS):
        pieces = [piece(lv, *p) for p in LOADS.get(lv, [])]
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
        [mesh("Dome", "sphere", (7, 2.2, 7), "#ff6b6b", (0, 6.5, 0)),
         mesh("Stripe", "sphere", (7.1, 1.2, 7.1), "#ffffff", (0, 6.3, 0)),
         mesh("LineL", "cylinder", (0.05, 5.6, 0.05), "#f8f9fa", (-1.6, 3.4, 0), (0, 0, -18)),
         mesh("LineR", "cylinder", (0.05, 5.6, 0.05), "#f8f9fa", (1.6, 3.4, 0), (0, 0, 18))],
        id=f"{p}canopy")
    crate = obj("Load", [comp("RigidBody", {"mass": 300, "drag": 3.0, "angularDrag": 1.5}),
                         comp("BoxCollider", {"size": [1.6, 1.4, 1.6]}),
                         comp("off_parachut", {"parachuit": ref(f"{p}canopy")})],
                [mesh("Mesh", "box", (1.6, 1.4, 1.6), "#6b8e23"),
                 mesh("Band", "box", (1.62, 0.14, 1.62), "#3b5323", (0, 0.3, 0)), canopy],
                position=[land[0], land[1] + 34, land[2]])
    drop = obj("ParachuteDrop", children=[crate], id=f"{p}drop", active=False)
    marks = [mesh("Ring", "cylinder", (12, 0.04, 12), "#ff922b", (0, -2.97, 0)),
             mesh("Flag", "box", (0.2, 5, 0.2), "#f8f9fa", (6.5, -0.5, 0)),
             mesh("Cloth", "box", (0.05, 1.0, 1.6), "#ff922b", (6.5, 1.5, 0.8))]
    items.append(obj("DropSpot", [comp("BoxCollider", {"isTrigger": True, "size": [12, 6, 12]}),
                                  comp("parachuitcontroller", {"anim": ref(f"{p}anim"), "parasuit": ref(f"{p}drop")})],
                     marks, position=[spot[0], spot[1] + 3, spot[2]]))
    items.append(drop)
