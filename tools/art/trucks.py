"""The five truck bodies and the wheel they share.

Each body file holds, in the truck's own axes (origin on the ground between the axles,
+Z forward, the same frame as the truck prefab): "Cab" and "Load" (the painted shell,
whose material the paint store swaps), "CabTrim" (glass, lights, grille, mirrors,
bumper, steps), "LoadTrim" and "Chassis" (frame, tanks, mudguards, exhausts)."""

from truck_stacks import EXHAUST_STACKS
from kit import box, cylinder, material, node, polygons, prism, side_prism, sphere

WHEEL_Y = 0.55
WHEEL_RADIUS = 0.55
AXLES = [2.7, -1.3, -2.7]


def mats():
    return {
        "paint": material("Paint", "#ffffff", rough=0.35, metal=0.1),
        "glass": material("Glass", "#9fd3f5", rough=0.05, metal=0.2),
        "dark": material("Frame", "#2b2f36", rough=0.8),
        "black": material("Rubber", "#1b1d21", rough=0.9),
        "chrome": material("Chrome", "#d8dde3", rough=0.15, metal=0.9),
        "lamp": material("Headlamp", "#fff6d8", rough=0.2, emit=1.2),
        "amber": material("Indicator", "#ffa41b", rough=0.3, emit=0.6),
        "red": material("TailLamp", "#e0201b", rough=0.3, emit=0.8),
        "grey": material("Trim", "#8a929c", rough=0.5, metal=0.4),
        "plate": material("Plate", "#f4f4f4", rough=0.6),
    }


def chassis(m, length=7.8, extra=()):
    parts = [box((1.1, 0.35, length), (0, 0.95, -0.05), m["dark"], bevel=0.03)]
    for z in (1.55, -0.35):
        parts.append(box((2.2, 0.18, 0.18), (0, 0.95, z), m["dark"]))
    # Fuel tank and battery box between the axles, steps down the side.
    parts.append(cylinder(0.32, 1.3, (1.0, 0.85, 0.6), m["chrome"], axis="z", sides=14))
    parts.append(box((0.5, 0.5, 0.9), (-1.0, 0.85, 0.6), m["dark"], bevel=0.03))
    # Mudguards over every wheel, arched.
    for z in AXLES:
        for x in (-1.15, 1.15):
            parts.append(side_prism([(z - 0.75, 1.05), (z - 0.55, 1.3), (z + 0.55, 1.3), (z + 0.75, 1.05)],
                                    0.55, m["black"], centre_x=x))
    # Rear lights and bumper bar.
    end = -0.05 - length / 2
    parts.append(box((2.4, 0.2, 0.15), (0, 0.8, end), m["dark"]))
    for x in (-0.95, 0.95):
        parts.append(box((0.35, 0.16, 0.06), (x, 0.95, end - 0.05), m["red"]))
        parts.append(box((0.16, 0.16, 0.06), (x * 0.72, 0.95, end - 0.05), m["amber"]))
    parts.extend(extra)
    return node("Chassis", parts)


def cab_over(m, front=3.9, height=2.1, roof=0.0, width=2.45):
    """A flat-nosed cab over the front axle. Returns (paint parts, trim parts)."""
    length = 2.3
    zc = front - length / 2
    y0 = 1.15
    paint = [box((width, height, length), (0, y0 + height / 2, zc), m["paint"], bevel=0.12)]
    if roof > 0:
        # Wind deflector: a wedge rising backwards over the cab.
        paint.append(side_prism([(front - 0.5, y0 + height), (zc - length / 2 + 0.1, y0 + height),
                                 (zc - length / 2 + 0.1, y0 + height + roof),
                                 (zc - 0.2, y0 + height + roof)], width - 0.15, m["paint"]))
    trim = [
        box((width - 0.3, height * 0.38, 0.06), (0, y0 + height * 0.7, front + 0.01), m["glass"]),
        box((0.06, height * 0.32, length * 0.42), (-width / 2 - 0.01, y0 + height * 0.72, front - 0.55), m["glass"]),
        box((0.06, height * 0.32, length * 0.42), (width / 2 + 0.01, y0 + height * 0.72, front - 0.55), m["glass"]),
        # Grille and bumper.
        box((width * 0.55, height * 0.3, 0.08), (0, y0 + height * 0.28, front + 0.02), m["chrome"]),
        box((width + 0.1, 0.38, 0.3), (0, 0.95, front + 0.1), m["grey"], bevel=0.05),
        box((0.6, 0.18, 0.03), (0, 0.95, front + 0.27), m["plate"]),
    ]
    for x in (-1, 1):
        trim.append(box((0.42, 0.22, 0.06), (x * (width / 2 - 0.35), y0 + 0.35, front + 0.03), m["lamp"]))
        trim.append(box((0.16, 0.14, 0.06), (x * (width / 2 - 0.08), y0 + 0.35, front + 0.03), m["amber"]))
        # Mirror on an arm, sticking out beside the windscreen.
        trim.append(box((0.35, 0.06, 0.06), (x * (width / 2 + 0.17), y0 + height * 0.8, front - 0.15), m["dark"]))
        trim.append(box((0.08, 0.42, 0.22), (x * (width / 2 + 0.36), y0 + height * 0.72, front - 0.15),
                        m["dark"], bevel=0.02))
        trim.append(box((0.02, 0.36, 0.17), (x * (width / 2 + 0.41), y0 + height * 0.72, front - 0.15), m["chrome"]))
        # Steps under the door.
        trim.append(box((0.3, 0.06, 0.5), (x * (width / 2 - 0.1), 0.75, front - 0.8), m["grey"]))
        # Marker lamps along the roof edge.
        trim.append(box((0.14, 0.07, 0.07), (x * 0.5, y0 + height + 0.02, front - 0.05), m["amber"]))
    return paint, trim


def conventional_cab(m, front=4.35, bonnet=1.35, height=2.0, width=2.4):
    """A cab behind a long bonnet. Returns (paint parts, trim parts)."""
    cab_len = 1.9
    cab_front = front - bonnet
    y0 = 1.15
    paint = [
        box((width, height, cab_len), (0, y0 + height / 2, cab_front - cab_len / 2), m["paint"], bevel=0.12),
        # The bonnet slopes down to the grille.
        side_prism([(cab_front, y0), (front, y0), (front, y0 + 0.95), (cab_front, y0 + 1.15)], width - 0.25,
                   m["paint"]),
    ]
    trim = [
        box((width - 0.3, height * 0.4, 0.06), (0, y0 + height * 0.72, cab_front + 0.01), m["glass"], rot=(0, 0, 0)),
        box((0.06, height * 0.34, cab_len * 0.5), (-width / 2 - 0.01, y0 + height * 0.72, cab_front - 0.6), m["glass"]),
        box((0.06, height * 0.34, cab_len * 0.5), (width / 2 + 0.01, y0 + height * 0.72, cab_front - 0.6), m["glass"]),
        box((width - 0.6, 0.8, 0.08), (0, y0 + 0.45, front + 0.02), m["chrome"]),
        box((width + 0.1, 0.38, 0.3), (0, 0.95, front + 0.15), m["grey"], bevel=0.05),
        box((0.6, 0.18, 0.03), (0, 0.95, front + 0.32), m["plate"]),
    ]
    for x in (-1, 1):
        trim.append(cylinder(0.17, 0.08, (x * (width / 2 - 0.3), y0 + 0.6, front + 0.03), m["lamp"], axis="z",
                             sides=12))
        trim.append(box((0.14, 0.12, 0.06), (x * (width / 2 - 0.1), y0 + 0.3, front + 0.03), m["amber"]))
        trim.append(box((0.35, 0.06, 0.06), (x * (width / 2 + 0.17), y0 + height * 0.8, cab_front - 0.1), m["dark"]))
        trim.append(box((0.08, 0.42, 0.22), (x * (width / 2 + 0.36), y0 + height * 0.72, cab_front - 0.1),
                        m["dark"], bevel=0.02))
        trim.append(box((0.02, 0.36, 0.17), (x * (width / 2 + 0.41), y0 + height * 0.72, cab_front - 0.1),
                        m["chrome"]))
        trim.append(box((0.3, 0.06, 0.5), (x * (width / 2 - 0.1), 0.75, cab_front - 0.9), m["grey"]))
        # An air intake stack beside the cab.
        trim.append(cylinder(0.1, 1.4, (x * (width / 2 - 0.05), y0 + height + 0.2, cab_front - cab_len + 0.15),
                             m["chrome"], sides=10))
    return paint, trim


def exhausts(m, kind):
    z, top, x, radius = EXHAUST_STACKS[kind]
    out = []
    for s in (-1, 1):
        out.append(cylinder(radius, top - 1.2, (s * x, 1.2 + (top - 1.2) / 2, z), m["chrome"], sides=12))
    return out


def box_body(m, length=5.2, height=2.7, z=-1.2, y0=1.15):
    paint = [box((2.5, height, length), (0, y0 + height / 2, z), m["paint"], bevel=0.05)]
    trim = []
    # Ribs down the sides and a rear door frame with hinges.
    for k in range(6):
        zz = z - length / 2 + 0.3 + k * (length - 0.6) / 5
        for x in (-1.26, 1.26):
            trim.append(box((0.05, height - 0.1, 0.08), (x, y0 + height / 2, zz), m["grey"]))
    trim.append(box((2.5, 0.12, 0.06), (0, y0 + 0.06, z - length / 2 - 0.03), m["grey"]))
    trim.append(box((0.05, height - 0.2, 0.06), (0, y0 + height / 2, z - length / 2 - 0.03), m["dark"]))
    for x in (-0.55, 0.55):
        trim.append(box((0.06, 2.0, 0.05), (x, y0 + height / 2, z - length / 2 - 0.04), m["chrome"]))
    return paint, trim


def flatbed(m, length=5.2, z=-1.2):
    deck_y = 1.35
    paint = [box((2.5, 0.3, length), (0, deck_y, z), m["paint"], bevel=0.03),
             box((2.5, 1.3, 0.15), (0, deck_y + 0.8, z + length / 2 - 0.1), m["paint"], bevel=0.03)]
    trim = []
    for k in range(7):
        zz = z - length / 2 + 0.2 + k * (length - 0.4) / 6
        for x in (-1.2, 1.2):
            trim.append(box((0.1, 0.7, 0.1), (x, deck_y + 0.5, zz), m["grey"]))
    for x in (-1.2, 1.2):
        trim.append(box((0.08, 0.08, length), (x, deck_y + 0.82, z), m["grey"]))
    # Planks across the deck.
    for k in range(10):
        trim.append(box((2.4, 0.02, 0.06), (0, deck_y + 0.16, z - length / 2 + 0.3 + k * 0.5), m["dark"]))
    return paint, trim


def tank(m, length=5.0, z=-1.2):
    y = 2.4
    paint = [cylinder(1.15, length, (0, y, z), m["paint"], axis="z", sides=24)]
    for s in (-1, 1):
        paint.append(sphere(1.15, (0, y, z + s * length / 2), m["paint"], scale=(1, 1, 0.3), subdivisions=3))
    trim = [box((0.7, 0.06, length * 0.8), (0, y + 1.17, z), m["grey"]),
            box((0.9, 0.25, 0.5), (0, y + 1.2, z + 0.8), m["chrome"])]
    for k in range(4):
        zz = z - length / 2 + 0.6 + k * (length - 1.2) / 3
        trim.append(cylinder(1.19, 0.12, (0, y, zz), m["chrome"], axis="z", sides=24))
    # A ladder up the back.
    for x in (-0.3, 0.3):
        trim.append(box((0.06, 2.2, 0.06), (x, 2.2, z - length / 2 - 0.35), m["grey"]))
    for k in range(6):
        trim.append(box((0.6, 0.05, 0.05), (0, 1.3 + k * 0.35, z - length / 2 - 0.35), m["grey"]))
    trim.append(box((2.2, 0.5, length - 0.4), (0, 1.35, z), m["dark"]))
    return paint, trim


def tipper(m, length=5.2, z=-1.2):
    y0 = 1.25
    # The bin: wider at the top, its floor rising at the back for the tipping look.
    paint = [side_prism([(z - length / 2, y0 + 0.3), (z + length / 2, y0), (z + length / 2, y0 + 1.9),
                         (z - length / 2 - 0.4, y0 + 1.9)], 2.5, m["paint"])]
    trim = [box((2.55, 0.12, length + 0.4), (0, y0 + 1.95, z - 0.2), m["grey"]),
            box((2.2, 0.4, length), (0, y0 - 0.1, z), m["dark"])]
    for k in range(5):
        zz = z - length / 2 + 0.4 + k * (length - 0.8) / 4
        for x in (-1.27, 1.27):
            trim.append(box((0.05, 1.7, 0.12), (x, y0 + 1.0, zz), m["grey"]))
    # Canopy over the cab roof.
    trim.append(box((2.5, 0.1, 1.0), (0, y0 + 2.0, z + length / 2 + 0.4), m["grey"]))
    trim.append(cylinder(0.14, 1.6, (0, y0 + 0.6, z + length / 2 - 0.2), m["chrome"], axis="y", sides=10))
    return paint, trim


def phantom_cab(m):
    """The special fifth body: low, wedge-nosed, with a spoiler and twin stacks."""
    y0 = 1.15
    front = 4.1
    paint = [side_prism([(front, y0), (front + 0.1, y0 + 0.7), (front - 1.0, y0 + 2.1), (front - 2.4, y0 + 2.1),
                         (front - 2.4, y0)], 2.5, m["paint"])]
    paint.append(side_prism([(front - 2.4, y0 + 2.1), (front - 1.3, y0 + 2.1), (front - 2.4, y0 + 2.9)], 2.3,
                            m["paint"]))
    trim = [side_prism([(front - 0.05, y0 + 0.85), (front - 0.95, y0 + 2.0), (front - 1.15, y0 + 1.95),
                        (front - 0.3, y0 + 0.85)], 2.2, m["glass"]),
            box((0.06, 0.5, 1.0), (-1.26, y0 + 1.55, front - 1.7), m["glass"]),
            box((0.06, 0.5, 1.0), (1.26, y0 + 1.55, front - 1.7), m["glass"]),
            box((2.6, 0.3, 0.35), (0, 0.9, front + 0.1), m["dark"], bevel=0.05)]
    for x in (-1, 1):
        trim.append(box((0.7, 0.1, 0.06), (x * 0.75, y0 + 0.45, front + 0.06), m["lamp"]))
        trim.append(box((0.5, 0.06, 0.06), (x * 0.75, y0 + 0.3, front + 0.06), m["amber"]))
        trim.append(box((0.35, 0.05, 0.05), (x * 1.42, y0 + 1.7, front - 1.0), m["dark"]))
        trim.append(box((0.06, 0.3, 0.3), (x * 1.6, y0 + 1.7, front - 1.0), m["chrome"]))
    return paint, trim


def build_body(kind):
    m = mats()
    if kind == "hauler":
        cab, cab_trim = cab_over(m, roof=0.55)
        load, load_trim = box_body(m)
        extra = exhausts(m, kind)
    elif kind == "ranger":
        cab, cab_trim = conventional_cab(m)
        load, load_trim = flatbed(m, length=4.8, z=-1.45)
        extra = exhausts(m, kind)
    elif kind == "titan":
        cab, cab_trim = cab_over(m, height=1.9)
        load, load_trim = tank(m)
        extra = exhausts(m, kind)
    elif kind == "nomad":
        cab, cab_trim = conventional_cab(m, bonnet=1.6, height=2.1)
        load, load_trim = tipper(m, length=4.6, z=-1.55)
        extra = exhausts(m, kind)
    else:
        cab, cab_trim = phantom_cab(m)
        load, load_trim = box_body(m, length=5.0, height=2.2, z=-1.3)
        fin = side_prism([(-3.8, 3.35), (-2.6, 3.35), (-3.6, 4.6), (-3.9, 4.6)], 0.25, m["paint"])
        load.append(fin)
        extra = exhausts(m, kind)
    node("Cab", cab)
    node("CabTrim", cab_trim)
    node("Load", load)
    node("LoadTrim", load_trim)
    chassis(m, extra=extra)


# The wheel: a phone-sized budget (six per truck) that still shows tread and a rim.
WHEEL_SIDES = 14
TYRE_WIDTH = 0.45
TREAD_DEPTH = 0.035
BEAD_RADIUS = 0.34  # where the tyre's sidewall meets the rim
HUB_RADIUS = 0.12


def _ring(radius, x, sides=WHEEL_SIDES, turn=0.0):
    import math
    return [(x, math.sin(2 * math.pi * (k + turn) / sides) * radius,
             math.cos(2 * math.pi * (k + turn) / sides) * radius) for k in range(sides)]


def _band(points, a, b, n):
    """Quads joining ring a and ring b (each n points, starting at index a and b)."""
    return [[a + k, a + (k + 1) % n, b + (k + 1) % n, b + k] for k in range(n)]


def _tyre(black):
    """The tyre: a body of WHEEL_SIDES flat treads and sidewalls, with staggered lugs, one
    per tread, on alternate halves of its width (the silhouette shows the tread)."""
    import math
    half = TYRE_WIDTH / 2
    body_r = WHEEL_RADIUS - TREAD_DEPTH
    n = WHEEL_SIDES
    points = _ring(body_r, -half) + _ring(body_r, half) + _ring(BEAD_RADIUS, -half) + _ring(BEAD_RADIUS, half)
    faces = _band(points, 0, n, n) + _band(points, 0, 2 * n, n) + _band(points, n, 3 * n, n)
    parts = [polygons(points, faces, black, lambda c: (0.0, 0.0, 0.0))]
    # Lugs: boxes sunk a little into the body (their floor never shows), each reaching just
    # past the middle so the two rows read as one zig-zag band.
    for k in range(n):
        side = 1 if k % 2 else -1
        x0, x1 = (-0.03, half) if side > 0 else (-half, 0.03)
        a0 = 2 * math.pi * (k + 0.2) / n
        a1 = 2 * math.pi * (k + 0.8) / n
        corners = []
        for r in (body_r - 0.01, WHEEL_RADIUS):
            for a in (a0, a1):
                for x in (x0, x1):
                    corners.append((x, math.sin(a) * r, math.cos(a) * r))
        centre = tuple(sum(c[i] for c in corners) / 8 for i in range(3))
        # corner index: r * 4 + a * 2 + x
        faces = [[4, 5, 7, 6], [0, 1, 5, 4], [2, 3, 7, 6], [0, 2, 6, 4], [1, 3, 7, 5]]
        parts.append(polygons(corners, faces, black, lambda _c, c=centre: c))
    return parts


def _rim(rim_mat, hub):
    """Each side: a lip stepping in from the bead to a dished face, a six-sided hub standing
    out of it and six bolt heads on the hub."""
    import math
    half = TYRE_WIDTH / 2
    n = WHEEL_SIDES
    rim, hubs = [], []
    for s in (-1, 1):
        face_x, hub_x = s * 0.165, s * 0.235
        points = _ring(BEAD_RADIUS, s * half) + _ring(0.3, face_x) + _ring(HUB_RADIUS, face_x, 6)
        faces = _band(points, 0, n, n)
        # The dish: the lip's inner ring down to the hub's six corners.
        for k in range(n):
            j = int(k * 6 / n)
            faces.append([n + k, n + (k + 1) % n, 2 * n + (int((k + 1) * 6 / n) % 6)])
            if int((k + 1) * 6 / n) != j:
                faces.append([n + k, 2 * n + (int((k + 1) * 6 / n) % 6), 2 * n + j])
        rim.append(polygons(points, faces, rim_mat, lambda c, s=s: (c[0] - s, c[1], c[2])))
        hub_points = _ring(HUB_RADIUS, face_x, 6) + _ring(HUB_RADIUS * 0.85, hub_x, 6)
        hub_faces = _band(hub_points, 0, 6, 6) + [list(range(6, 12))]
        hubs.append(polygons(hub_points, hub_faces, hub, lambda c: (0.0, 0.0, 0.0)))
        for k in range(6):
            a = 2 * math.pi * (k + 0.5) / 6
            y, z = math.sin(a) * 0.07, math.cos(a) * 0.07
            tip = (hub_x + s * 0.02, y, z)
            base = [(hub_x, y + 0.02 * math.sin(a + t), z + 0.02 * math.cos(a + t)) for t in (0, 2.1, 4.2)]
            rim.append(polygons(base + [tip], [[0, 1, 3], [1, 2, 3], [2, 0, 3]], rim_mat,
                                lambda c, y=y, z=z: (hub_x, y, z)))
    return rim, hubs


def build_wheel():
    """One wheel, axle along X, centre at the origin: a tyre with tread lugs and a rim with
    a hub and bolts ("Rim" is white so the truck can tint it)."""
    black = material("Tyre", "#1c1d20", rough=0.95)
    rim_mat = material("Rim", "#ffffff", rough=0.3, metal=0.6)
    hub = material("Hub", "#3a3f46", rough=0.5, metal=0.5)
    node("Tyre", _tyre(black))
    rim, hubs = _rim(rim_mat, hub)
    node("Rim", rim + hubs)
