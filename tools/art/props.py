"""Scenery of the county, one function per model, each in its own axes (origin on the
ground at the middle of the footprint, front towards +Z). Buildings are made at a
typical size; the world generator scales them to each footprint."""

import math

from kit import box, cylinder, material, node, prism, side_prism, sphere


def m(name, color, **kw):
    return material(name, color, **kw)


def glass():
    return m("Window", "#8ec5e8", rough=0.1, metal=0.3)


def tree_pine():
    trunk = m("Bark", "#6b4a2f", rough=0.9)
    leaves = m("Needles", "#2f6b3a", rough=0.9)
    parts = [cylinder(0.25, 2.0, (0, 1.0, 0), trunk, sides=8)]
    for k, (r, y) in enumerate([(2.2, 3.0), (1.7, 4.8), (1.1, 6.4)]):
        parts.append(cylinder(r, 2.6, (0, y, 0), leaves, sides=9, radius2=0.1))
    node("Pine", parts)


def tree_round():
    trunk = m("Bark", "#7a5535", rough=0.9)
    leaves = m("Leaves", "#4caf50", rough=0.9)
    leaves2 = m("LeavesDark", "#388e3c", rough=0.9)
    node("Tree", [cylinder(0.3, 2.6, (0, 1.3, 0), trunk, sides=8),
                  sphere(2.0, (0, 3.9, 0), leaves, scale=(1, 0.9, 1)),
                  sphere(1.3, (0.9, 4.6, 0.5), leaves2),
                  sphere(1.2, (-0.9, 3.4, -0.6), leaves2)])


def bush():
    leaves = m("Bush", "#5aa545", rough=0.9)
    node("Bush", [sphere(0.9, (0, 0.6, 0), leaves, scale=(1.2, 0.8, 1)),
                  sphere(0.7, (0.7, 0.5, 0.3), leaves), sphere(0.6, (-0.6, 0.45, -0.3), leaves)])


def rock():
    stone = m("Stone", "#8d8478", rough=1.0)
    stone2 = m("StoneDark", "#6f675d", rough=1.0)
    node("Rock", [sphere(1.4, (0, 0.7, 0), stone, scale=(1.3, 0.8, 1.0), subdivisions=1),
                  sphere(0.9, (1.1, 0.4, 0.5), stone2, scale=(1, 0.7, 1), subdivisions=1)])


def street_light():
    pole = m("Pole", "#4a4f57", rough=0.5, metal=0.6)
    lamp = m("Lamp", "#fff3c4", rough=0.2, emit=1.5)
    node("StreetLight", [cylinder(0.22, 0.5, (0, 0.25, 0), pole, sides=10),
                         cylinder(0.09, 7.0, (0, 3.5, 0), pole, sides=10),
                         box((0.1, 0.1, 1.6), (0, 7.0, 0.75), pole),
                         box((0.5, 0.18, 0.9), (0, 6.9, 1.5), pole, bevel=0.04),
                         box((0.4, 0.05, 0.75), (0, 6.8, 1.5), lamp)])


def fence():
    wood = m("Wood", "#b08150", rough=0.9)
    parts = []
    for x in (-1.9, 0.0, 1.9):
        parts.append(box((0.14, 1.2, 0.14), (x, 0.6, 0), wood))
    for y in (0.45, 0.95):
        parts.append(box((4.0, 0.12, 0.06), (0, y, 0.08), wood))
    node("Fence", parts)


def guardrail():
    steel = m("Steel", "#c9ced4", rough=0.3, metal=0.8)
    post = m("Post", "#6d737a", rough=0.6, metal=0.5)
    parts = [box((4.0, 0.32, 0.08), (0, 0.65, 0), steel, bevel=0.02)]
    for x in (-1.8, 0.2):
        parts.append(box((0.12, 0.8, 0.12), (x, 0.4, -0.1), post))
    node("Guardrail", parts)


def sign():
    pole = m("SignPole", "#9aa1a9", rough=0.4, metal=0.7)
    face = m("SignFace", "#1f6fd1", rough=0.5)
    white = m("SignWhite", "#ffffff", rough=0.5)
    node("Sign", [cylinder(0.07, 3.0, (-1.1, 1.5, 0), pole, sides=8), cylinder(0.07, 3.0, (1.1, 1.5, 0), pole, sides=8),
                  box((2.8, 1.3, 0.06), (0, 3.0, 0.05), face, bevel=0.03),
                  box((1.8, 0.12, 0.02), (0, 3.2, 0.09), white), box((1.2, 0.12, 0.02), (-0.3, 2.85, 0.09), white),
                  side_prism([(0.0, 2.7), (0.0, 3.0), (0.3, 2.85)], 0.02, white, centre_x=0)])


def windows(parts, width, depth, height, floors, per_floor, frame, win, front_only=False):
    """Rows of windows on the four walls of a w x d x h block."""
    for f in range(floors):
        y = 1.6 + f * (height - 1.0) / max(floors, 1)
        if y + 0.6 > height:
            continue
        for k in range(per_floor):
            x = -width / 2 + (k + 0.5) * width / per_floor
            for s in (-1, 1):
                if front_only and s < 0:
                    continue
                parts.append(box((width / per_floor * 0.55, 1.0, 0.06), (x, y, s * (depth / 2 + 0.02)), win))
                parts.append(box((width / per_floor * 0.65, 0.1, 0.12), (x, y - 0.55, s * (depth / 2 + 0.04)),
                                 frame))
        side = max(1, int(per_floor * depth / width))
        for k in range(side):
            z = -depth / 2 + (k + 0.5) * depth / side
            for s in (-1, 1):
                parts.append(box((0.06, 1.0, depth / side * 0.5), (s * (width / 2 + 0.02), y, z), win))


def house(name="House", wall="#f3e2c7", roof_color="#b5533c", w=10.0, d=8.0, h=6.0):
    """Walls (their own node, so the county can tint each house) and the rest."""
    walls = m(name + "Wall", wall, rough=0.9)
    roof = m(name + "Roof", roof_color, rough=0.8)
    frame = m("Frame", "#ffffff", rough=0.6)
    door = m("Door", "#6b4226", rough=0.7)
    node("Walls", [box((w, h, d), (0, h / 2, 0), walls)])
    # A gable roof along X with eaves.
    parts = [side_prism([(-d / 2 - 0.5, h), (d / 2 + 0.5, h), (0, h + 3.0)], w + 0.6, roof)]
    parts.append(box((1.3, 2.3, 0.1), (w * 0.25, 1.15, d / 2 + 0.03), door))
    parts.append(box((1.6, 0.15, 0.6), (w * 0.25, 2.45, d / 2 + 0.3), frame))
    parts.append(box((0.8, 2.0, 0.8), (-w * 0.3, h + 1.6, 0), m("Chimney", "#8b4a3a", rough=0.9)))
    windows(parts, w, d, h, 2, 3, frame, glass())
    node("Details", parts)


def shop():
    walls = m("ShopWall", "#ffffff", rough=0.8)
    awning = m("Awning", "#e74c3c", rough=0.7)
    frame = m("Frame", "#ffffff", rough=0.6)
    parts = [box((12, 5, 9), (0, 2.5, 0), walls), box((12.4, 0.4, 9.4), (0, 5.2, 0), m("Cornice", "#d0d4d9"))]
    parts.append(box((10, 2.4, 0.06), (0, 1.6, 4.52), glass()))
    parts.append(side_prism([(4.5, 3.3), (6.0, 2.9), (6.0, 2.7), (4.5, 3.1)], 11, awning))
    parts.append(box((6, 0.8, 0.1), (0, 4.3, 4.55), m("ShopSign", "#2f80ed", rough=0.5, emit=0.3)))
    windows(parts, 12, 9, 5, 1, 4, frame, glass(), front_only=True)
    node("Shop", parts)


def warehouse():
    walls = m("Cladding", "#d9dde2", rough=0.7, metal=0.3)
    roof = m("WarehouseRoof", "#8a9199", rough=0.6, metal=0.4)
    door = m("RollerDoor", "#f2994a", rough=0.6)
    parts = [box((40, 10, 24), (0, 5, 0), walls)]
    parts.append(side_prism([(-12.4, 10), (12.4, 10), (0, 13)], 40.4, roof))
    for x in (-12, 0, 12):
        parts.append(box((7, 6, 0.12), (x, 3, 12.05), door))
        for k in range(6):
            parts.append(box((7, 0.08, 0.14), (x, 0.6 + k, 12.1), m("DoorRib", "#c97a35")))
    for x in range(-18, 19, 6):
        parts.append(box((0.3, 10, 0.3), (x, 5, 12.1), m("Column", "#9aa1a9", metal=0.5)))
    parts.append(box((36, 0.8, 0.06), (0, 8.5, 12.08), glass()))
    node("Warehouse", parts)


def fuel_station():
    """Canopy, pillars and pumps where the county puts their colliders (pillars 12 m
    either side of the middle, a pump 4 m in front of each)."""
    canopy = m("Canopy", "#e74c3c", rough=0.6)
    white = m("CanopyWhite", "#ffffff", rough=0.6)
    pump = m("Pump", "#f2c94c", rough=0.5)
    lamp = m("CanopyLight", "#fffbe6", emit=1.5)
    parts = [box((30, 0.9, 16), (0, 6.5, 0), canopy, bevel=0.1), box((30.2, 0.25, 16.2), (0, 6.0, 0), white)]
    for x in (-12, 12):
        parts.append(box((0.8, 6.0, 0.8), (x, 3.0, 0), white))
        parts.append(box((6, 0.05, 1.2), (x * 0.5, 5.85, 4), lamp))
        parts.append(box((6, 0.05, 1.2), (x * 0.5, 5.85, -4), lamp))
        parts.append(box((1.2, 1.8, 0.8), (x, 0.9, -4), pump, bevel=0.05))
        parts.append(box((0.9, 0.5, 0.05), (x, 1.4, -4.42), m("PumpScreen", "#203040", emit=0.4)))
        parts.append(box((2.0, 0.25, 1.6), (x, 0.12, -4), m("Island", "#bbbbbb")))
    node("FuelStation", parts)


def container():
    steel = m("ContainerSteel", "#ffffff", rough=0.6, metal=0.3)
    rib = m("ContainerRib", "#e6e6e6", rough=0.6, metal=0.3)
    parts = [box((12.2, 2.6, 2.44), (0, 1.3, 0), steel)]
    for k in range(20):
        x = -5.8 + k * 0.61
        for s in (-1, 1):
            parts.append(box((0.2, 2.4, 0.05), (x, 1.3, s * 1.24), rib))
    for s in (-1, 1):
        parts.append(box((0.05, 2.3, 1.1), (s * 6.12, 1.3, -0.6), rib))
        parts.append(box((0.05, 2.3, 1.1), (s * 6.12, 1.3, 0.6), rib))
    node("Container", parts)


def crane():
    yellow = m("CraneYellow", "#f2c94c", rough=0.5, metal=0.4)
    dark = m("CraneDark", "#3d4248", rough=0.6, metal=0.4)
    parts = []
    for x in (-5, 5):
        for z in (-8, 8):
            parts.append(box((1.0, 28, 1.0), (x, 14, z), yellow))
        parts.append(box((1.0, 1.0, 17), (x, 27.5, 0), yellow))
        parts.append(box((1.2, 1.0, 17), (x, 1.0, 0), yellow))
        # Cross braces.
        parts.append(box((0.4, 0.4, 22), (x, 14, 0), yellow, rot=(50, 0, 0)))
    parts.append(box((60, 2.0, 3.0), (-20, 30, 0), yellow))
    parts.append(box((8, 4, 6), (3, 33, 0), dark, bevel=0.2))
    parts.append(box((3, 2.5, 3), (-28, 28.2, 0), dark))
    parts.append(box((2.5, 2.0, 2.5), (-3, 27.5, 2.5), glass()))
    node("Crane", parts)


def hangar():
    walls = m("HangarWall", "#e0e4e8", rough=0.6, metal=0.3)
    roof = m("HangarRoof", "#2d9cdb", rough=0.5, metal=0.3)
    door = m("HangarDoor", "#9aa1a9", rough=0.5, metal=0.4)
    parts = [box((50, 10, 36), (0, 5, 0), walls)]
    parts.append(cylinder(18.5, 50.4, (0, 10, 0), roof, axis="x", sides=24))
    parts.append(box((50.4, 20, 37), (0, -0.2, 0), walls))  # fills the lower half of the arch
    parts.append(box((36, 12, 0.2), (0, 6, 18.55), door))
    for k in range(6):
        parts.append(box((0.2, 12, 0.25), (-15 + k * 6, 6, 18.65), m("DoorRib", "#7b828a")))
    parts.append(box((36, 1.2, 0.1), (0, 13.5, 18.5), glass()))
    node("Hangar", parts)


def aircraft():
    body = m("Fuselage", "#f5f7fa", rough=0.3, metal=0.4)
    stripe = m("Livery", "#2f80ed", rough=0.4)
    dark = m("Engine", "#3d4248", rough=0.5, metal=0.5)
    parts = [cylinder(1.6, 22, (0, 3.0, 0), body, axis="z", sides=16),
             sphere(1.6, (0, 3.0, 11), body, scale=(1, 1, 1.8)),
             cylinder(1.6, 4, (0, 3.3, -12.5), body, axis="z", sides=16, radius2=0.5),
             box((28, 0.35, 4.5), (0, 2.5, 0.5), body, bevel=0.1),
             box((9, 0.25, 2.2), (0, 3.8, -13.5), body),
             side_prism([(-12, 3.8), (-14.5, 3.8), (-15, 8.5), (-13.5, 8.5)], 0.3, stripe),
             box((3.3, 0.4, 18), (0, 3.3, 0), stripe),
             box((2.8, 0.6, 0.6), (0, 3.6, 11.8), glass())]
    for x in (-7, 7):
        parts.append(cylinder(0.9, 3, (x, 1.6, 1.5), dark, axis="z", sides=14))
    for x, z in ((-2.5, -1), (2.5, -1), (0, 9)):
        parts.append(cylinder(0.5, 0.35, (x, 0.5, z), m("AircraftTyre", "#1c1d20", rough=0.9), axis="x", sides=12))
        parts.append(box((0.2, 1.5, 0.2), (x, 1.2, z), dark))
    node("Aircraft", parts)


def windsock():
    pole = m("SockPole", "#ffffff", rough=0.5)
    red = m("SockRed", "#eb5757", rough=0.8)
    white = m("SockWhite", "#ffffff", rough=0.8)
    parts = [cylinder(0.12, 10, (0, 5, 0), pole, sides=8)]
    for k in range(4):
        parts.append(cylinder(0.55 - k * 0.08, 0.9, (0, 9.6, 0.6 + k * 0.9), red if k % 2 == 0 else white,
                              axis="z", sides=12, radius2=0.47 - k * 0.08))
    node("Windsock", parts)


def factory():
    walls = m("FactoryWall", "#c7b9a6", rough=0.9)
    roof = m("FactoryRoof", "#6d737a", rough=0.6, metal=0.4)
    brick = m("ChimneyBrick", "#9c4a3a", rough=0.9)
    frame = m("Frame", "#ffffff", rough=0.6)
    parts = [box((36, 12, 24), (0, 6, 0), walls)]
    for k in range(4):
        # A saw-tooth roof with glazed faces.
        x = -13.5 + k * 9
        parts.append(side_prism([(-12, 12), (12, 12), (12, 12.2), (-12, 12.2)], 9, roof, centre_x=x))
        parts.append(side_prism([(-12, 12.2), (12, 12.2), (0, 15)], 8.8, roof, centre_x=x))
    for x, h in ((-12, 30), (-6, 26)):
        parts.append(cylinder(1.4, h, (x, h / 2, -8), brick, sides=14, radius2=1.0))
        parts.append(cylinder(1.15, 0.8, (x, h, -8), m("ChimneyBand", "#ffffff"), sides=14))
    windows(parts, 36, 24, 12, 2, 8, frame, glass())
    node("Factory", parts)


def excavator():
    yellow = m("MachineYellow", "#f2b705", rough=0.5, metal=0.2)
    dark = m("MachineDark", "#2f3338", rough=0.7)
    parts = [box((3.4, 1.0, 5.0), (0, 0.6, 0), dark, bevel=0.1),
             box((3.0, 1.5, 3.6), (0, 1.9, -0.4), yellow, bevel=0.12),
             box((1.4, 1.6, 1.6), (-0.8, 3.3, 0.6), yellow, bevel=0.08),
             box((1.2, 1.0, 0.06), (-0.8, 3.5, 1.42), glass()),
             box((0.5, 0.5, 5.0), (0.6, 3.9, 2.6), yellow, rot=(-35, 0, 0)),
             box((0.45, 0.45, 3.5), (0.6, 3.6, 5.6), yellow, rot=(40, 0, 0)),
             box((1.4, 1.0, 1.0), (0.6, 1.3, 6.6), dark)]
    for x in (-1.5, 1.5):
        parts.append(box((0.8, 1.1, 5.2), (x, 0.55, 0), dark))
    node("Excavator", parts)


def dumper():
    yellow = m("MachineYellow", "#f2b705", rough=0.5, metal=0.2)
    dark = m("MachineDark", "#2f3338", rough=0.7)
    tyre = m("BigTyre", "#1c1d20", rough=0.9)
    parts = [box((4.0, 1.2, 8.0), (0, 1.8, 0), dark),
             side_prism([(-4.0, 2.4), (2.6, 2.4), (3.2, 4.8), (-4.6, 4.8)], 4.4, yellow),
             box((1.8, 1.8, 1.8), (-1.0, 3.3, 3.4), yellow, bevel=0.1),
             box((1.6, 0.9, 0.06), (-1.0, 3.6, 4.32), glass())]
    for z in (-2.6, 2.8):
        for x in (-2.0, 2.0):
            parts.append(cylinder(1.2, 1.0, (x, 1.2, z), tyre, axis="x", sides=16))
    node("Dumper", parts)


def transformer():
    grey = m("TransformerGrey", "#8f98a3", rough=0.5, metal=0.5)
    white = m("Insulator", "#f0eee8", rough=0.3)
    parts = [box((4, 3.2, 2.6), (0, 1.6, 0), grey, bevel=0.05)]
    for k in range(-4, 5):
        parts.append(box((0.08, 2.8, 2.8), (k * 0.45, 1.6, 0), grey))
    for x in (-1.2, 0, 1.2):
        parts.append(cylinder(0.14, 1.4, (x, 3.9, 0), white, sides=10))
    node("Transformer", parts)


def conveyor():
    frame = m("ConveyorFrame", "#3d4248", rough=0.6, metal=0.4)
    belt = m("Belt", "#1c1d20", rough=0.9)
    parts = [box((1.6, 0.3, 20), (0, 6, 0), belt, rot=(-14, 0, 0))]
    for z in (-8, -3, 2, 7):
        h = 6 + z * math.tan(math.radians(14))
        parts.append(box((0.25, h, 0.25), (0.7, h / 2, z), frame))
        parts.append(box((0.25, h, 0.25), (-0.7, h / 2, z), frame))
    node("Conveyor", parts)


def bus_shelter():
    frame = m("ShelterFrame", "#4a4f57", rough=0.5, metal=0.5)
    roof = m("ShelterRoof", "#56ccf2", rough=0.5)
    parts = [box((5.0, 0.15, 2.2), (0, 2.6, 0), roof, bevel=0.03),
             box((4.8, 2.2, 0.05), (0, 1.3, -1.0), m("ShelterGlass", "#bfe3f5", rough=0.05, alpha=0.45)),
             box((4.0, 0.1, 0.5), (0, 0.5, -0.6), frame)]
    for x in (-2.4, 2.4):
        parts.append(box((0.1, 2.6, 0.1), (x, 1.3, -1.0), frame))
        parts.append(box((0.1, 2.6, 0.1), (x, 1.3, 1.0), frame))
    parts.append(cylinder(0.05, 2.8, (2.9, 1.4, 1.0), frame, sides=8))
    parts.append(box((0.6, 0.6, 0.05), (2.9, 2.7, 1.0), m("BusSign", "#f2c94c", emit=0.2)))
    node("BusShelter", parts)


def showroom():
    """The garage: a tiled floor, panelled walls with strip lights and a turntable."""
    floor = m("ShowroomFloor", "#3b4350", rough=0.35, metal=0.2)
    tile = m("FloorLine", "#2a3038", rough=0.4)
    wall = m("ShowroomWall", "#dfe4ea", rough=0.8)
    panel = m("WallPanel", "#c5ccd6", rough=0.7)
    strip = m("StripLight", "#f4f8ff", emit=2.0)
    accent = m("Accent", "#ff8a00", rough=0.5, emit=0.3)
    plinth = m("Turntable", "#1f242b", rough=0.3, metal=0.6)
    parts = [box((40, 0.2, 40), (0, -0.1, 0), floor)]
    for k in range(-9, 10):
        parts.append(box((40, 0.01, 0.05), (0, 0.005, k * 2.0), tile))
        parts.append(box((0.05, 0.01, 40), (k * 2.0, 0.005, 0), tile))
    parts.append(box((40, 12, 0.4), (0, 6, 12), wall))
    parts.append(box((0.4, 12, 40), (-14, 6, 0), wall))
    parts.append(box((0.4, 12, 40), (14, 6, 0), wall))
    for x in range(-12, 13, 4):
        parts.append(box((3.6, 9, 0.1), (x, 5.5, 11.75), panel))
        parts.append(box((0.25, 9, 0.08), (x + 2, 5.5, 11.7), strip))
    parts.append(box((28, 0.3, 0.1), (0, 1.0, 11.7), accent))
    for z in (-6, 0, 6):
        parts.append(box((8, 0.1, 0.5), (0, 11.5, z), strip))
    node("Showroom", parts)
    # The garage stands its trucks 0.4 m up, on the disc.
    node("TurntableDisc", [cylinder(6.2, 0.4, (0, 0.2, 0), plinth, sides=48),
                           cylinder(6.35, 0.14, (0, 0.07, 0), accent, sides=48)])


MODELS = {
    "tree_pine": tree_pine, "tree_round": tree_round, "bush": bush, "rock": rock,
    "street_light": street_light, "fence": fence, "guardrail": guardrail, "sign": sign,
    "house": house, "shop": shop, "warehouse": warehouse, "fuel_station": fuel_station,
    "container": container, "crane": crane, "hangar": hangar, "aircraft": aircraft,
    "windsock": windsock, "factory": factory, "excavator": excavator, "dumper": dumper,
    "transformer": transformer, "conveyor": conveyor, "bus_shelter": bus_shelter,
    "showroom": showroom,
}
