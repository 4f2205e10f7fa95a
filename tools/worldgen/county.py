"""The county: ground, roads and landmarks of every region.

Plan (metres, +X east, +Z north, the Depot yard centred on the origin):

    Town (north)       x -220..250,  z 120..800  roundabout at (0, 300), market square (0, 455)
    Airfield (NE)      x 250..800,   z 200..800  apron (430, 450), runway along z = 560
    Port (east)        x 300..790,   z -240..200 entered at (300, 0)
    Pass (west)        gorge x -800..-200, z -260..260, floor at y = -30, summit y = 39
    Quarry (SW)        x -760..-400, z -780..-440 bench on the west, 24 m high
    Highway (south)    z = -320 from x -440 to 490, curving to the Quarry and Factory
    Factory (SE)       x 480..790,   z -790..-478 hall at (640, -650), loop road around it
"""

import math

from geometry import rotate
from lamp_spots import LAMP_LEVELS, ROUTE_CLEAR, route_lamp_spots, street_lamp_spots
from scene import BOX, CYLINDER, PAD_TOP, ROAD_TOP, Road, tint

GORGE_FLOOR = -30.0
# Barriers along a drop that is no level's failure zone: above a truck's body floor.
RIM_RAIL_HEIGHT = 1.5
PASS_SUMMIT = 39.0
BENCH_TOP = 24.0
RING = (0.0, 300.0)
RING_RADIUS = 22.0
SQUARE = (-40.0, 40.0, 420.0, 490.0)  # x0, x1, z0, z1

COLORS = {
    "depot": {"ground": "#b8c48a", "pad": "#9aa3ad", "road": "#5b6069", "build": "#f28c28"},
    "town": {"ground": "#8fd16a", "road": "#5a5f66", "kerb": "#f2f2f2", "square": "#e6c79c"},
    "port": {"ground": "#b9c7a0", "pad": "#c9b48a", "road": "#5d6168", "bay": "#2f80ed", "narrow": "#eb5757"},
    "pass": {"ground": "#7a9a5a", "floor": "#4b6b3a", "rock": "#8a6f5a", "road": "#686868", "kerb": "#ffcc00"},
    "highway": {"ground": "#c8d65a", "road": "#45494f", "kerb": "#f2f2f2", "gantry": "#ff3b30"},
    "quarry": {"ground": "#d9b77a", "pad": "#d9a45b", "bench": "#b5773e", "road": "#8c6b4a", "berm": "#a0522d"},
    "airfield": {"ground": "#6fcf5f", "runway": "#3c3f44", "apron": "#a8adb3", "mark": "#ffffff"},
    "factory": {"ground": "#a9b98c", "pad": "#9b8fb5", "road": "#55505f", "hall": "#7b61ff"},
}

GROUND_THICK = 32.0  # deep enough that the ground beside the gorge forms its cliffs
GROUND_TILE = 100.0  # metres: one grass picture per tile keeps the grass from smearing

# The surface pictures of tools/art/textures.py.
GRASS, SAND, DIRT, ROCK = ("materials/grass.json", "materials/sand.json", "materials/dirt.json",
                           "materials/rock.json")
ASPHALT, CONCRETE, FACADE = "materials/asphalt.json", "materials/concrete.json", "materials/facade.json"
GROUND_MATERIAL = {"Port": SAND, "Quarry": DIRT}


def ground_tile(scene, region, name, x0, x1, z0, z1, color, top=0.0, thick=GROUND_THICK):
    """Bare ground, laid in tiles of the ground picture."""
    material = GROUND_MATERIAL.get(region, GRASS)
    nx, nz = max(1, math.ceil((x1 - x0) / GROUND_TILE)), max(1, math.ceil((z1 - z0) / GROUND_TILE))
    sx, sz = (x1 - x0) / nx, (z1 - z0) / nz
    for i in range(nx):
        for j in range(nz):
            a, b = x0 + i * sx, x0 + (i + 1) * sx
            c, d = z0 + j * sz, z0 + (j + 1) * sz
            tile = name if nx == nz == 1 else f"{name}{i:02d}{j:02d}"
            scene.box(f"{region}/Ground", tile, ((a + b) / 2, top - thick / 2, (c + d) / 2), (b - a, thick, d - c),
                      color, shadows=False, material=material)


def pad(scene, path, name, x0, x1, z0, z1, color, top=PAD_TOP, thick=1.0, tile=50.0, material=ASPHALT):
    """A flat drivable area. A big one is laid in tiles (see MAX_SLAB: long thin boxes
    make Bullet's ray tests miss), grouped under `name`."""
    nx, nz = max(1, math.ceil((x1 - x0) / tile)), max(1, math.ceil((z1 - z0) / tile))
    if nx == 1 and nz == 1:
        scene.box(path, name, ((x0 + x1) / 2, top - thick / 2, (z0 + z1) / 2), (x1 - x0, thick, z1 - z0), color,
                  shadows=False, material=material)
        return
    sx, sz = (x1 - x0) / nx, (z1 - z0) / nz
    for i in range(nx):
        for j in range(nz):
            # Tiles overlap a little so no ray falls between them.
            a, b = x0 + i * sx - (0.1 if i else 0), x0 + (i + 1) * sx + (0.1 if i + 1 < nx else 0)
            c, d = z0 + j * sz - (0.1 if j else 0), z0 + (j + 1) * sz + (0.1 if j + 1 < nz else 0)
            scene.box(f"{path}/{name}", f"Tile{i:02d}{j:02d}", ((a + b) / 2, top - thick / 2, (c + d) / 2),
                      (b - a, thick, d - c), color, shadows=False, material=material)


def marking(scene, path, name, cx, cz, size_x, size_z, color, top=PAD_TOP, yaw=0.0):
    """Paint on the ground: a thin box with no collider, so it is never a bump."""
    scene.mesh(path, name, (cx, top + 0.006, cz), (size_x, 0.01, size_z), color, BOX, yaw=yaw)


def wall(scene, path, name, x0, z0, x1, z1, height, color, base=0.0, thickness=0.6, tag="env"):
    """A straight wall or rail from (x0, z0) to (x1, z1)."""
    length = math.hypot(x1 - x0, z1 - z0)
    yaw = math.degrees(math.atan2(x1 - x0, z1 - z0))
    scene.box(path, name, ((x0 + x1) / 2, base + height / 2, (z0 + z1) / 2), (thickness, height, length), color,
              yaw=yaw, tag=tag)


# Building models (tools/art/props.py): file, footprint (x, z) and wall height it is made at.
BUILDING_MODELS = {
    "house": ("models/house.glb", 10.0, 8.0, 6.0),
    "shop": ("models/shop.glb", 12.0, 9.0, 5.0),
    "warehouse": ("models/warehouse.glb", 40.0, 24.0, 10.0),
    "factory": ("models/factory.glb", 36.0, 24.0, 12.0),
    "hangar": ("models/hangar.glb", 50.0, 36.0, 10.0),
}


def building(scene, path, name, cx, cz, sx, sz, height, color, roof_color=None, base=0.0, model=None, yaw=0.0,
             wall_node=None):
    """A building: its collider box, drawn as the box (faced with windows) or as `model`
    scaled to the footprint and tinted by `color` on `wall_node`."""
    if model:
        scene.box(path, name, (cx, base + height / 2, cz), (sx, height, sz), color, tag="building", visible=False)
        file, mx, mz, mh = BUILDING_MODELS[model]
        if abs(yaw) % 180 == 90:
            mx, mz = mz, mx
        overrides = None
        if wall_node:
            overrides = [{"path": wall_node, "type": "MeshRenderer", "fields": {"color": tint(color, 0.5)}}]
        scene.model(path, name + "Model", (cx, base, cz), file, yaw=yaw, scale=(sx / mx, height / mh, sz / mz),
                    overrides=overrides)
        return
    scene.box(path, name, (cx, base + height / 2, cz), (sx, height, sz), color, tag="building", material=FACADE)
    if roof_color:
        scene.mesh(path, name + "Roof", (cx, base + height + 0.4, cz), (sx + 0.6, 0.8, sz + 0.6), roof_color, BOX)


def build_ground(scene):
    c = COLORS
    ground_tile(scene, "Town", "Fields", -200, 250, 120, 800, c["town"]["ground"])
    ground_tile(scene, "Pass", "NorthHills", -800, -200, 260, 800, c["pass"]["ground"])
    ground_tile(scene, "Pass", "GorgeFloor", -800, -200, -260, 260, c["pass"]["floor"], top=GORGE_FLOOR, thick=4.0)
    ground_tile(scene, "Depot", "Fields", -200, 250, -250, 120, c["depot"]["ground"])
    ground_tile(scene, "Airfield", "Grass", 250, 800, 200, 800, c["airfield"]["ground"])
    ground_tile(scene, "Port", "Shore", 250, 800, -250, 200, c["port"]["ground"])
    ground_tile(scene, "Highway", "Fields", -200, 460, -800, -250, c["highway"]["ground"])
    ground_tile(scene, "Quarry", "Ground", -800, -200, -800, -260, c["quarry"]["ground"])
    ground_tile(scene, "Factory", "Fields", 460, 800, -800, -250, c["factory"]["ground"])
    # The county's edge: a bank nobody drives over by accident.
    for name, x0, z0, x1, z1 in (("North", -800, 800, 800, 800), ("South", -800, -800, 800, -800),
                                 ("East", 800, -800, 800, 800), ("WestNorth", -800, 260, -800, 800),
                                 ("WestSouth", -800, -800, -800, -260)):
        wall(scene, "Edge", name, x0, z0, x1, z1, 3.0, "#6d8f4e", thickness=2.0)
    wall(scene, "Edge", "WestGorge", -800, -260, -800, 260, 3.0, "#6d8f4e", base=GORGE_FLOOR, thickness=2.0)


# --- Depot -----------------------------------------------------------------------------

def build_depot(scene):
    c = COLORS["depot"]
    pad(scene, "Depot", "Yard", -120, 120, -120, 120, c["pad"])
    building(scene, "Depot", "Warehouse", -80, 80, 50, 30, 12, c["build"], model="warehouse", yaw=180)
    building(scene, "Depot", "Office", 80, 85, 30, 20, 8, "#ffffff", model="shop", yaw=180)
    building(scene, "Depot", "Garage", 85, -85, 40, 24, 9, c["build"], model="warehouse")
    building(scene, "Depot", "FuelShed", -85, -85, 24, 16, 6, "#2d9cdb", model="shop")
    # A painted start grid and a loading bay for crates.
    for i, x in enumerate((-30, -10, 10, 30)):
        marking(scene, "Depot/StartGrid", f"Slot{i + 1}", x, -60, 5.0, 14.0, "#ffffff")
    marking(scene, "Depot", "LoadingBay", -30, -20, 10.0, 16.0, "#ffcc00")
    for name, x, z in (("NorthGate", 0, 120), ("EastGate", 120, 0), ("WestGate", -120, 0), ("SouthGate", 0, -120)):
        scene.marker("Depot/Gates", name, (x, PAD_TOP, z))
        # Gate posts, well clear of the 8 m road.
        along_x = x != 0
        for side in (-1, 1):
            px, pz = (x, z + side * 9) if along_x else (x + side * 9, z)
            scene.box("Depot/Gates", f"{name}Post{'A' if side < 0 else 'B'}", (px, 2.0, pz), (1, 4, 1), c["build"],
                      tag="building")
    roads = []
    roads.append(Road(scene, "Depot/NorthRoad", [{"x": 0, "z": 118, "y": 0}, {"x": 0, "z": 279, "y": 0}],
                      width=9, color=COLORS["town"]["road"], gaps=[(0, 118, 6), (0, 279, 14)]))
    roads.append(Road(scene, "Depot/EastRoad", [{"x": 118, "z": 0, "y": 0}, {"x": 302, "z": 0, "y": 0}],
                      width=9, color=COLORS["port"]["road"], gaps=[(118, 0, 6), (302, 0, 6)]))
    roads.append(Road(scene, "Depot/SouthRoad", [{"x": 0, "z": -118, "y": 0}, {"x": 0, "z": -306, "y": 0}],
                      width=9, color=COLORS["highway"]["road"], gaps=[(0, -118, 6), (0, -306, 20)]))
    return roads


# --- Town ------------------------------------------------------------------------------

def build_town(scene):
    c = COLORS["town"]
    cx, cz = RING
    roads = []
    # The roundabout: a ring of short pieces round a grass island.
    ring_points = []
    pieces = 24
    for k in range(pieces + 1):
        a = 2 * math.pi * k / pieces
        ring_points.append((cx + RING_RADIUS * math.cos(a), cz + RING_RADIUS * math.sin(a)))
    for k in range(pieces):
        (ax, az), (bx, bz) = ring_points[k], ring_points[k + 1]
        length = math.hypot(bx - ax, bz - az) + 1.2
        yaw = math.degrees(math.atan2(bx - ax, bz - az))
        scene.box("Town/Roundabout/Ring", f"Road{k:02d}", ((ax + bx) / 2, ROAD_TOP - 0.25, (az + bz) / 2),
                  (10.0, 0.5, length), c["road"], yaw=yaw, shadows=False)
    # Flared mouths where the streets meet the ring, so a truck may swing in wide.
    for name, a in (("East", 0), ("North", 90), ("West", 180), ("South", 270)):
        fx, fz = cx + 31 * math.cos(math.radians(a)), cz + 31 * math.sin(math.radians(a))
        size = (12.0, 0.5, 22.0) if a in (0, 180) else (22.0, 0.5, 12.0)
        scene.box("Town/Roundabout/Mouths", name, (fx, ROAD_TOP - 0.25, fz), size, c["road"], shadows=False)
    scene.mesh("Town/Roundabout", "Island", (cx, 0.25, cz), (30.0, 0.5, 30.0), "#5cb85c", CYLINDER)
    scene.mesh("Town/Roundabout", "Fountain", (cx, 1.5, cz), (6.0, 3.0, 6.0), "#56ccf2", CYLINDER)
    # A ring of low kerb stones round the island keeps a truck off the grass.
    for k in range(16):
        a0, a1 = 2 * math.pi * k / 16, 2 * math.pi * (k + 1) / 16
        r = 16.6
        ax, az, bx, bz = cx + r * math.cos(a0), cz + r * math.sin(a0), cx + r * math.cos(a1), cz + r * math.sin(a1)
        yaw = math.degrees(math.atan2(bx - ax, bz - az))
        scene.box("Town/Roundabout/IslandKerb", f"Kerb{k:02d}", ((ax + bx) / 2, 0.15, (az + bz) / 2),
                  (0.5, 0.3, math.hypot(bx - ax, bz - az) + 0.3), c["kerb"], yaw=yaw, shadows=False)
    x0, x1, z0, z1 = SQUARE
    pad(scene, "Town/MarketSquare", "Paving", x0, x1, z0, z1, c["square"], top=ROAD_TOP, material=CONCRETE)
    ring_gap = (cx, cz, RING_RADIUS + 12)
    roads.append(Road(scene, "Town/MainStreet", [{"x": 0, "z": 321, "y": 0}, {"x": 0, "z": 420.3, "y": 0}],
                      width=9, color=c["road"], gaps=[ring_gap, (0, 420, 8)]))
    roads.append(Road(scene, "Town/LoopStreet", [
        {"x": 0, "z": 489.7, "y": 0, "label": "NorthStreet"},
        {"x": 0, "z": 620, "r": 16},
        {"x": -220, "z": 620, "r": 16, "label_after": "WestStreet"},
        {"x": -220, "z": 300, "r": 16, "label_after": "SouthStreet"},
        {"x": -21, "z": 300, "y": 0}], width=9, color=c["road"], gaps=[ring_gap, (0, 490, 8)]))
    roads.append(Road(scene, "Town/EastStreet", [
        {"x": 21, "z": 300, "y": 0}, {"x": 420, "z": 300, "r": 20}, {"x": 420, "z": 381, "y": 0}],
        width=9, color=c["road"], gaps=[ring_gap, (160, 310, 26), (420, 381, 8)]))
    # The fuel station of the first delivery, on the north side of East Street.
    pad(scene, "Town/FuelStation", "Forecourt", 135, 185, 304.6, 336, "#dddddd", material=CONCRETE)
    # The model draws canopy, pillars and pumps; the boxes only collide.
    scene.model("Town/FuelStation", "Canopy", (160, PAD_TOP, 320), "models/fuel_station.glb")
    for i, x in enumerate((148, 172)):
        scene.box("Town/FuelStation", f"Pillar{i + 1}", (x, 3.1, 320), (0.8, 6.2, 0.8), "#ffffff", tag="building",
                  visible=False)
        scene.box("Town/FuelStation", f"Pump{i + 1}", (x, 0.9, 316), (1.2, 1.8, 0.8), "#f2c94c", tag="building",
                  visible=False)
    building(scene, "Town/FuelStation", "Shop", 160, 346, 24, 12, 5, "#ffffff", model="shop", yaw=180)
    scene.marker("Town/FuelStation", "Goal", (160, ROAD_TOP, 300), 90)
    return roads


def street_lamps(scene):
    """Lamps along East Street and Main Street: decoration only, no colliders."""
    for k, (x, z, yaw) in enumerate(street_lamp_spots(), start=1):
        scene.model("Town/Lamps", f"Lamp{k:02d}", (x, 0.0, z), "models/street_light.glb", yaw=yaw)


def route_lamps(scene, plans, dense):
    """Lamps along the roads of the dusk and sunset levels, standing on the ground beside
    them (at the road's height, not down a bank or up a cliff), clear of every route, road
    and building. Returns every lamp (the town's too)
    as [x, y, z, yaw] for the level layout."""
    lamps = [[x, 0.0, z, yaw] for x, z, yaw in street_lamp_spots()]
    taken = [(x, z) for x, _, z, _ in lamps]
    # Poles may stand on the ground, yards and squares; not in buildings or on roads.
    solids = [s for s in scene.solids if s.tag != "env" or "/Road" in s.path]

    def stands(x, z, rx, rz):
        road, ground = scene.surface_at(rx, rz, ground=False), scene.surface_at(x, z)
        if road is None or ground is None or abs(ground - road) > 0.6:
            return False
        if any(math.hypot(x - px, z - pz) < ROUTE_CLEAR for px, pz in dense):
            return False
        return all(s.footprint_distance(x, z) > 1.0 for s in solids if abs(s.center[0] - x) < 60
                   and abs(s.center[2] - z) < 60)

    k = 0
    for level in LAMP_LEVELS:
        for x, z, yaw in route_lamp_spots(plans[level], taken, stands):
            y = scene.surface_at(x, z)
            k += 1
            scene.model("RoadLamps", f"Lamp{k:03d}", (x, y, z), "models/street_light.glb", yaw=yaw)
            lamps.append([x, round(y, 3), z, yaw])
    return lamps


def town_houses(scene, keep_clear):
    """Houses on a grid wherever they leave the roads, square and routes free."""
    palette = ["#f6c453", "#f2994a", "#eb5757", "#56ccf2", "#bb6bd9", "#6fcf97", "#f9f1e7", "#2d9cdb"]
    k = 0
    for gx in range(-290, 251, 34):
        for gz in range(150, 781, 34):
            cx, cz = gx + 0.5, gz + 0.5
            sx, sz = 14 + (k * 7) % 8, 12 + (k * 5) % 8
            height = 6 + (k * 11) % 12
            k += 1
            if gx < -200 and gz < 300:
                continue  # the gorge rim
            if not keep_clear(cx, cz, max(sx, sz) / 2 + 7):
                continue
            building(scene, "Town/Houses", f"House{k:03d}", cx, cz, sx, sz, height, palette[k % len(palette)],
                     model="house", yaw=180.0 * (k % 2), wall_node="Walls")
            if k % 3 == 0:
                scene.model("Town/Gardens", f"Tree{k:03d}", (cx + sx / 2 + 2.5, 0.0, cz - sz / 4),
                            "models/tree_round.glb")
            elif k % 3 == 1:
                scene.model("Town/Gardens", f"Bush{k:03d}", (cx - sx / 2 - 1.5, 0.0, cz + sz / 4), "models/bush.glb")


BUS_STOPS = [
    # name, road point (x, z), yaw of travel, shelter side offset (x, z)
    ("BusStop1", (0.0, 385.0), 0.0, (9.0, 0.0)),
    ("BusStop2", (-110.0, 620.0), -90.0, (0.0, 9.0)),
    ("BusStop3", (-220.0, 460.0), 180.0, (-9.0, 0.0)),
    ("BusStop4", (-120.0, 300.0), 90.0, (0.0, -9.0)),
]


def build_bus_stops(scene):
    for name, (x, z), yaw, (ox, oz) in BUS_STOPS:
        sx, sz = x + ox, z + oz
        path = f"Town/{name}"
        scene.marker(path, "Stop", (x, ROAD_TOP, z), yaw)
        wall_size = (0.3, 2.8, 5.0) if ox else (5.0, 2.8, 0.3)
        scene.box(path, "Shelter", (sx + ox * 0.15, 1.4, sz + oz * 0.15), wall_size, "#56ccf2", tag="building",
                  visible=False)
        # The shelter model opens towards the road, its back wall on the collider.
        facing = {(1, 0): -90.0, (-1, 0): 90.0, (0, 1): 180.0, (0, -1): 0.0}[(int(math.copysign(1, ox)) if ox else 0,
                                                                                  int(math.copysign(1, oz)) if oz else 0)]
        scene.model(path, "ShelterModel", (sx, 0.0, sz), "models/bus_shelter.glb", yaw=facing)
        marking(scene, path, "Bay", x + ox * 0.3, z + oz * 0.3, 3.0 if ox else 14.0, 14.0 if ox else 3.0,
                "#f2c94c", top=ROAD_TOP)


def market_stalls(scene, keep_clear):
    x0, x1, z0, z1 = SQUARE
    colors = ["#eb5757", "#f2c94c", "#27ae60", "#2f80ed", "#bb6bd9"]
    k = 0
    for z in range(int(z0) + 6, int(z1) - 4, 8):
        for x in (x0 + 5, x1 - 5):
            k += 1
            if not keep_clear(x, z, 5.5):
                continue
            scene.box("Town/MarketSquare/Stalls", f"Stall{k:02d}", (x, 1.2, z), (5, 2.4, 4), colors[k % 5],
                      tag="building")
    marking(scene, "Town/MarketSquare", "ParkingBay", 20, 460, 5.0, 20.0, "#2f80ed", top=ROAD_TOP)


# --- Airfield --------------------------------------------------------------------------

def build_airfield(scene):
    c = COLORS["airfield"]
    pad(scene, "Airfield", "Apron", 380, 480, 380, 520, c["apron"], material=CONCRETE)
    Road(scene, "Airfield/Taxiway", [{"x": 430, "z": 519, "y": 0}, {"x": 430, "z": 546, "y": 0}], width=14,
         color=c["runway"], kerb="none")
    pad(scene, "Airfield/Runway", "Surface", 330, 770, 545, 575, c["runway"], top=ROAD_TOP)
    for k in range(20):
        marking(scene, "Airfield/Runway", f"Centreline{k:02d}", 345 + k * 22, 560, 12, 0.8, c["mark"], top=ROAD_TOP)
    for end, x in (("WestThreshold", 336), ("EastThreshold", 764)):
        for j in range(6):
            marking(scene, f"Airfield/Runway/{end}", f"Bar{j}", x, 548 + j * 4.8, 6, 2, c["mark"], top=ROAD_TOP)
    building(scene, "Airfield", "Hangar", 520, 440, 50, 36, 14, "#2d9cdb", model="hangar")
    building(scene, "Airfield", "Tower", 350, 470, 8, 8, 22, "#ffffff", "#eb5757")
    scene.model("Airfield", "Aircraft", (560, 0.0, 498), "models/aircraft.glb", yaw=-90)
    # The parachute target: rings painted on the grass east of the apron.
    for j, (d, color) in enumerate(((36, "#ffffff"), (26, "#eb5757"), (16, "#ffffff"), (6, "#eb5757"))):
        scene.mesh("Airfield/DropArea", f"Ring{j}", (660, 0.01 + j * 0.004, 500), (d, 0.01, d), color, CYLINDER)
    scene.marker("Airfield", "DropSpot", (620, ROAD_TOP, 560), 90)
    scene.model("Airfield", "Windsock", (740, 0.0, 590), "models/windsock.glb", yaw=60)


# --- Port ------------------------------------------------------------------------------

TRAILER_SPOT = (340.0, -30.0)  # the trailer every port level couples, nose to the east
BAYS_X = (590.0, 612.0)
BAY_ROWS = [70.0, 76.0, 82.0, 88.0, 94.0, 100.0]
NARROW_BAY_Z = 140.0
NARROW_BAY_WIDTH = 3.6


def build_port(scene):
    c = COLORS["port"]
    pad(scene, "Port", "Yard", 300, 790, -240, 200, c["pad"], material=CONCRETE)
    bx = (BAYS_X[0] + BAYS_X[1]) / 2
    length = BAYS_X[1] - BAYS_X[0]
    for i, z in enumerate(BAY_ROWS):
        marking(scene, "Port/Bays", f"Bay{i + 1}", bx, z, length, 4.8, c["bay"], yaw=0)
    marking(scene, "Port/Bays", "NarrowBay", bx, NARROW_BAY_Z, length, NARROW_BAY_WIDTH - 0.4, c["narrow"])
    # Containers close both sides of the narrow bay: the point of the tight parking level.
    for side in (-1, 1):
        zc = NARROW_BAY_Z + side * (NARROW_BAY_WIDTH / 2 + 1.22 + 0.05)
        for j, x in enumerate((BAYS_X[0] + 6.1, BAYS_X[0] + 18.4)):
            container(scene, "Port/Bays/NarrowBayWalls", f"Container{'N' if side > 0 else 'S'}{j}", x, zc, 1,
                      "#eb5757" if j else "#f2994a")
    for k, z in enumerate((-30.0, -52.0, -74.0, -96.0)):
        marking(scene, "Port/TrailerPark", f"Spot{k + 1}", TRAILER_SPOT[0], z, 15.0, 3.6, "#ffffff")
    scene.marker("Port/TrailerPark", "Trailer", (TRAILER_SPOT[0], PAD_TOP, TRAILER_SPOT[1]), 90)
    building(scene, "Port", "Office", 330, 150, 24, 16, 8, "#ffffff", model="shop", yaw=180)
    for k in range(3):
        scene.box("Port/Cranes", f"Crane{k + 1}Legs", (780, 14, -150 + k * 120), (6, 28, 20), "#f2c94c",
                  tag="building", visible=False)
        scene.model("Port/Cranes", f"Crane{k + 1}", (780, PAD_TOP, -150 + k * 120), "models/crane.glb")


def container(scene, path, name, x, z, layers, color):
    """A stack of `layers` containers: one collider, one stretched model tinted `color`."""
    scene.box(path, name, (x, 1.3 * layers, z), (12.2, 2.6 * layers, 2.44), color, tag="building", visible=False)
    scene.model(path, name + "Model", (x, PAD_TOP, z), "models/container.glb", scale=(1, layers, 1),
                overrides=[{"path": "Container", "type": "MeshRenderer", "fields": {"color": color}}])


def port_containers(scene, keep_clear):
    palette = ["#eb5757", "#2f80ed", "#27ae60", "#f2c94c", "#f2994a", "#9b51e0"]
    k = 0
    for row, z in enumerate(range(-220, 181, 8)):
        for col, x in enumerate(range(630, 761, 14)):
            k += 1
            if (row * 7 + col * 3) % 11 == 0:
                continue  # gaps make the stacks read as a yard, not a wall
            if not keep_clear(x, z, 8.5):
                continue
            layers = 1 + (row + col) % 3
            # A stack is one box: the stripes of the colours are not worth an object each.
            container(scene, "Port/ContainerYard", f"Stack{k:03d}", x, z, layers, palette[k % len(palette)])
    # A few along the south quay.
    for j, x in enumerate(range(320, 600, 16)):
        if keep_clear(x, -200, 8.5):
            container(scene, "Port/Quay", f"Container{j:02d}", x, -200, 1, palette[j % 6])


# --- Mountain pass ---------------------------------------------------------------------

PASS_END_X = -610.0  # where the summit road meets the lookout
PASS_POINTS = [
    {"x": -118, "z": 0, "y": 0, "label": "Approach"},
    {"x": -200, "z": 0, "y": 0, "label_after": "Bridge"},
    {"x": -280, "z": 0, "r": 40, "y": 0.5, "label_after": "Climb1"},
    {"x": -280, "z": -114, "r": 14, "y": 9, "label": "Switchback1"},
    {"x": -308, "z": -114, "r": 14, "y": 9, "label_after": "Climb2"},
    {"x": -308, "z": 114, "r": 14, "y": 29, "label": "Switchback2"},
    {"x": -336, "z": 114, "r": 14, "y": 29, "label_after": "Climb3"},
    {"x": -336, "z": 0, "r": 40, "y": PASS_SUMMIT, "label": "SummitBend", "label_after": "Summit"},
    {"x": PASS_END_X, "z": 0, "y": PASS_SUMMIT},
]
# Respawn places on the flat: the apex of each hairpin and the summit straight.
SAFE_POINTS = (("Switchback1", (-294, -114, -90)), ("Switchback2", (-322, 114, -90)), ("Summit", (-420, 0, -90)))
JUMP = {"start_x": -500.0, "length": 12.0, "height": 1.4}


def build_pass(scene):
    c = COLORS["pass"]
    road = Road(scene, "Pass", PASS_POINTS, width=8, color=c["road"], kerb_color=c["kerb"], kerb_height=0.3,
                floor=GORGE_FLOOR, rock_color=c["rock"], gaps=[(-118, 0, 6)])
    # Gorge rim: a truck barrier wherever the ground stops, except where the road leaves
    # it; tall enough to meet a truck's body, not only its wheels (which would climb it).
    rail = "#ffcc00"
    wall(scene, "Pass/RimRail", "EastSouth", -200.5, -260, -200.5, -7, RIM_RAIL_HEIGHT, rail, thickness=0.6)
    wall(scene, "Pass/RimRail", "EastNorth", -200.5, 7, -200.5, 260, RIM_RAIL_HEIGHT, rail, thickness=0.6)
    wall(scene, "Pass/RimRail", "North", -800, 260.5, -200, 260.5, RIM_RAIL_HEIGHT, rail, thickness=0.6)
    wall(scene, "Pass/RimRail", "South", -800, -260.5, -200, -260.5, RIM_RAIL_HEIGHT, rail, thickness=0.6)
    # The summit lookout, a rock block from the gorge floor.
    lx = PASS_END_X - 35
    scene.box("Pass/Summit", "Lookout", (lx, (PASS_SUMMIT + PAD_TOP + GORGE_FLOOR) / 2, 0),
              (70, PASS_SUMMIT + PAD_TOP - GORGE_FLOOR, 50), c["rock"])
    scene.mesh("Pass/Summit", "LookoutGrass", (lx, PASS_SUMMIT + PAD_TOP + 0.01, 0), (68, 0.02, 48), c["ground"], BOX)
    x0, x1 = PASS_END_X - 70, PASS_END_X
    for name, ax, az, bx, bz in (("RailNorth", x0, 25, x1, 25), ("RailSouth", x0, -25, x1, -25),
                                 ("RailWest", x0, -25, x0, 25), ("RailEastN", x1, 5.5, x1, 25),
                                 ("RailEastS", x1, -25, x1, -5.5)):
        wall(scene, "Pass/Summit", name, ax, az, bx, bz, 0.8, rail, base=PASS_SUMMIT, thickness=0.4)
    scene.marker("Pass/Summit", "Goal", (PASS_END_X - 20, PASS_SUMMIT + PAD_TOP, 0), -90)
    # The jump: a kicker across the summit road, heading west.
    j = JUMP
    top = PASS_SUMMIT + ROAD_TOP
    slope = math.degrees(math.atan2(j["height"], j["length"]))
    length = math.hypot(j["length"], j["height"])
    thick = 1.6
    # Centre so the top face runs from the road surface at start_x up to `height` at the end.
    mid_x = j["start_x"] - j["length"] / 2
    mid_y = top + j["height"] / 2
    ux, uy, uz = rotate((0, 1, 0), -90, -slope)
    scene.box("Pass/Jump", "Ramp", (mid_x - ux * thick / 2, mid_y - uy * thick / 2, -uz * thick / 2),
              (8.6, thick, length), "#ffcc00", yaw=-90, pitch=-slope)
    for k, z in enumerate((-2.5, 2.5)):
        scene.mesh("Pass/Jump", f"Stripe{k}", (mid_x, mid_y + 0.01, z), (1.0, 0.02, length), "#222222", BOX,
                   yaw=-90, pitch=-slope)
    # Safe points: the flat hairpins and the summit.
    for name, (x, z, yaw) in SAFE_POINTS:
        y = scene.surface_at(x, z)
        scene.marker("Pass/SafePoints", name, (x, y, z), yaw)
    # Pines on the gorge floor and the hills: low-poly cones as capsules.
    k = 0
    for x in range(-780, -210, 37):
        for z in range(-240, 241, 41):
            k += 1
            if (k * 13) % 5:
                continue
            if any(math.hypot(x - n["x"], z - n["z"]) < 16 for n in road.nodes) or x < PASS_END_X + 5 and abs(z) < 40:
                continue
            scene.model("Pass/Trees", f"Pine{k:03d}", (x, GORGE_FLOOR, z), "models/tree_pine.glb",
                        yaw=(k * 47) % 360, scale=(1.3, 1.3 + (k % 3) * 0.2, 1.3))
            if k % 2:
                scene.model("Pass/Rocks", f"Rock{k:03d}", (x + 6, GORGE_FLOOR, z + 5), "models/rock.glb",
                            yaw=(k * 71) % 360, scale=(1.5, 1.5, 1.5))
    return road


# --- Highway ---------------------------------------------------------------------------

GANTRY_X = 420.0
HIGHWAY_Z = -320.0


def build_highway(scene):
    c = COLORS["highway"]
    road = Road(scene, "Highway", [
        {"x": -560, "z": -480, "y": 0, "label": "WestCurve"},
        {"x": -560, "z": HIGHWAY_Z, "r": 120, "label_after": "Straight"},
        {"x": 640, "z": HIGHWAY_Z, "r": 150, "label": "EastCurve"},
        {"x": 640, "z": -480, "y": 0}], width=14, color=c["road"], kerb_color=c["kerb"],
        gaps=[(-560, -480, 10), (0, HIGHWAY_Z, 16), (640, -480, 10)])
    pad(scene, "Highway/Junction", "Depot", -15, 15, HIGHWAY_Z - 8, HIGHWAY_Z + 18, c["road"], top=ROAD_TOP)
    # Lane lines along the straight.
    for k in range(46):
        x = -430 + k * 20
        marking(scene, "Highway/Lines", f"Dash{k:02d}", x, HIGHWAY_Z, 8, 0.3, "#ffffff", top=ROAD_TOP)
    # The finish gantry across the straight.
    g = "Highway/FinishGantry"
    for side, z in (("South", HIGHWAY_Z - 9.5), ("North", HIGHWAY_Z + 9.5)):
        scene.box(g, f"Post{side}", (GANTRY_X, 4.0, z), (1.0, 8.0, 1.0), c["gantry"], tag="building")
    scene.box(g, "Beam", (GANTRY_X, 8.5, HIGHWAY_Z), (1.2, 1.4, 20.0), c["gantry"], tag="building")
    for k in range(8):
        scene.mesh(g, f"Check{k}", (GANTRY_X - 0.7, 8.5 + (0.35 if k % 2 else -0.35), HIGHWAY_Z - 8.75 + k * 2.5),
                   (0.1, 0.7, 2.5), "#ffffff" if k % 2 else "#111111", BOX)
    marking(scene, g, "Line", GANTRY_X, HIGHWAY_Z, 1.5, 14, "#ffffff", top=ROAD_TOP)
    scene.marker(g, "Finish", (GANTRY_X, ROAD_TOP, HIGHWAY_Z), 90)
    # Trees along the fields, clear of the road.
    k = 0
    for x in range(-180, 460, 33):
        for z in (-345, -365, -295, -275):
            k += 1
            if k % 3 == 0:
                scene.model("Highway/Trees", f"Tree{k:03d}", (x, 0.0, z),
                            "models/tree_round.glb" if k % 2 else "models/tree_pine.glb", yaw=(k * 53) % 360)
    # Direction signs beside the straight, facing the traffic of each side.
    for k, (x, z, yaw) in enumerate(((-300, HIGHWAY_Z - 11, 90), (150, HIGHWAY_Z + 11, -90),
                                     (300, HIGHWAY_Z - 11, 90))):
        scene.model("Highway/Signs", f"Sign{k}", (x, 0.0, z), "models/sign.glb", yaw=yaw)
    return road


# --- Quarry ----------------------------------------------------------------------------

# Flat from the yard's north edge, then 15% for 160 m, level before it turns onto the bench.
HAUL_POINTS = [
    {"x": -636, "z": -450, "y": 0, "label": "HaulRoad"},
    {"x": -636, "z": -470, "y": 0},
    {"x": -636, "z": -630, "y": BENCH_TOP},
    {"x": -636, "z": -650, "r": 20, "y": BENCH_TOP},
    {"x": -680, "z": -650, "y": BENCH_TOP},
]


def build_quarry(scene):
    c = COLORS["quarry"]
    pad(scene, "Quarry", "Yard", -760, -400, -780, -440, c["pad"], material=DIRT)
    scene.box("Quarry", "Bench", (-700, (BENCH_TOP + PAD_TOP) / 2, -670), (120, BENCH_TOP + PAD_TOP, 220), c["bench"])
    road = Road(scene, "Quarry", HAUL_POINTS, width=9, color=c["road"], kerb_color=c["berm"], kerb_height=0.5,
                floor=0.0, rock_color=c["bench"], gaps=[(-636, -452, 22), (-680, -650, 8)])
    berm = c["berm"]
    # Berms round the bench top, open where the haul road arrives; as tall as the gorge's
    # barriers, since the drop is as deep.
    wall(scene, "Quarry/BenchBerm", "North", -760, -560.7, -640, -560.7, RIM_RAIL_HEIGHT, berm, base=BENCH_TOP,
         thickness=1.2)
    wall(scene, "Quarry/BenchBerm", "West", -759.4, -780, -759.4, -560, RIM_RAIL_HEIGHT, berm, base=BENCH_TOP,
         thickness=1.2)
    wall(scene, "Quarry/BenchBerm", "South", -760, -779.4, -640, -779.4, RIM_RAIL_HEIGHT, berm, base=BENCH_TOP,
         thickness=1.2)
    wall(scene, "Quarry/BenchBerm", "EastNorth", -640.6, -628, -640.6, -560, RIM_RAIL_HEIGHT, berm, base=BENCH_TOP,
         thickness=1.2)
    wall(scene, "Quarry/BenchBerm", "EastSouth", -640.6, -780, -640.6, -660, RIM_RAIL_HEIGHT, berm, base=BENCH_TOP,
         thickness=1.2)
    marking(scene, "Quarry", "LoadingArea", -700, -650, 16, 12, "#ffcc00", top=BENCH_TOP + PAD_TOP)
    building(scene, "Quarry", "Crusher", -470, -660, 20, 16, 14, "#828282", "#f2994a")
    scene.mesh("Quarry", "Hopper", (-470, 17, -660), (10, 6, 10), "#bdbdbd", CYLINDER)
    for k, (x, z, d) in enumerate(((-560, -740, 16), (-520, -745, 12), (-600, -752, 10), (-430, -720, 14))):
        scene.mesh("Quarry/Piles", f"Pile{k}", (x, d / 4, z), (d, d / 2, d), "#c49a6c", 2)
    top = BENCH_TOP + PAD_TOP
    scene.model("Quarry/Machines", "Excavator", (-735, top, -690), "models/excavator.glb", yaw=40)
    scene.model("Quarry/Machines", "Dumper", (-722, top, -722), "models/dumper.glb", yaw=-20)
    scene.model("Quarry/Machines", "Conveyor", (-470, 0.0, -680), "models/conveyor.glb", yaw=0)
    for k, (x, z) in enumerate(((-420, -770), (-440, -760), (-750, -460), (-410, -470))):
        scene.model("Quarry/Rocks", f"Rock{k}", (x, 0.0, z), "models/rock.glb", yaw=k * 80, scale=(2, 2, 2))
    scene.marker("Quarry", "Goal", (-520, PAD_TOP, -600), 180)
    return road


# --- Factory ---------------------------------------------------------------------------

LOOP_POINTS = [
    {"x": 640, "z": -540, "y": 0, "label": "Loop"},
    {"x": 720, "z": -540, "r": 20},
    {"x": 720, "z": -760, "r": 20},
    {"x": 560, "z": -760, "r": 20},
    {"x": 560, "z": -540, "r": 20},
    {"x": 641, "z": -540, "y": 0},
]
HALL = (640.0, -650.0, 40.0, 60.0)  # centre x, z, size x, z


def build_factory(scene):
    c = COLORS["factory"]
    pad(scene, "Factory", "Yard", 480, 790, -790, -478, c["pad"])
    loop = Road(scene, "Factory/TrafficLoop", LOOP_POINTS, width=9, color=c["road"], kerb="none")
    Road(scene, "Factory/GateRoad", [{"x": 640, "z": -479, "y": 0}, {"x": 640, "z": -760, "y": 0}], width=9,
         color=c["road"], kerb="none")
    hx, hz, sx, sz = HALL
    h = "Factory/TransformerHall"
    height = 11.0
    for side, x in (("WestWall", hx - sx / 2), ("EastWall", hx + sx / 2)):
        scene.box(h, side, (x, height / 2, hz), (1.0, height, sz), c["hall"], tag="building")
    scene.box(h, "Roof", (hx, height + 0.5, hz), (sx + 2, 1.0, sz + 2), "#e0e0e0", tag="building")
    for k, z in enumerate((hz - sz / 2, hz + sz / 2)):
        scene.box(h, f"Lintel{k}", (hx, height - 1.0, z), (sx, 2.0, 1.0), c["hall"], tag="building")
    scene.mesh(h, "ZoneFloor", (hx, ROAD_TOP + 0.006, hz), (9, 0.01, 20), "#f2c94c", BOX)
    building(scene, "Factory", "Chimney", 760, -520, 6, 6, 40, "#eb5757")
    building(scene, "Factory", "Works", 520, -700, 50, 30, 14, "#bb6bd9", model="factory", yaw=90)
    for k in range(3):
        scene.model("Factory/TransformerYard", f"Transformer{k}", (500 + k * 9, PAD_TOP, -512),
                    "models/transformer.glb")
    building(scene, "Factory", "Store", 760, -700, 30, 40, 10, "#9b51e0", "#e0e0e0")
    marking(scene, "Factory", "HeavyZoneMark", 720, -650, 9, 40, "#f2994a", top=ROAD_TOP)
    return loop
