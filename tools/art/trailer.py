"""The box trailer of the trailer levels, in the trailer's own axes (+Z forward, origin on
the ground under the middle of the box, as tools/scenegen/trailer_levels.py places it).

"Body" is the box with its ribs, doors and lamps, "Frame" the chassis under it with the
mudguards over the one axle and the side guards, "Drawbar" the A-frame out to the eye
where the truck couples. The landing legs are a model of their own (`trailer_legs`): the
parking brake hides them when the trailer is coupled. The wheels are the trucks' wheel
model, placed by the scene where the wheel colliders are."""

from kit import box, cylinder, material, node, side_prism, strut

# Kept in step with tools/scenegen/trailer_levels.py (box, eye, axle).
LENGTH, WIDTH, HEIGHT = 9.0, 2.5, 2.6
BOTTOM = 0.95
EYE_Z, EYE_Y = LENGTH / 2 + 1.8, 1.0
AXLE_Z, WHEEL_RADIUS = -3.2, 0.5
LEGS_Z = LENGTH / 2 - 1.0


def mats():
    return {
        "paint": material("TrailerPaint", "#1971c2", rough=0.4, metal=0.1),
        "white": material("TrailerWhite", "#f1f3f5", rough=0.5),
        "alloy": material("Alloy", "#c3c9d0", rough=0.3, metal=0.7),
        "dark": material("Frame", "#2b2f36", rough=0.8),
        "rubber": material("Rubber", "#1b1d21", rough=0.9),
        "red": material("TailLamp", "#e0201b", rough=0.3, emit=0.8),
        "amber": material("Marker", "#ffa41b", rough=0.3, emit=0.6),
        "yellow": material("Warning", "#ffd43b", rough=0.5),
    }


def body(m):
    top = BOTTOM + HEIGHT
    mid = BOTTOM + HEIGHT / 2
    back, front = -LENGTH / 2, LENGTH / 2
    parts = [box((WIDTH, HEIGHT, LENGTH), (0, mid, 0), m["paint"], bevel=0.04)]
    # A white band along each side and a white roof.
    for s in (-1, 1):
        parts.append(box((0.03, 0.55, LENGTH - 0.5), (s * (WIDTH / 2 + 0.01), mid + 0.45, 0), m["white"]))
    parts.append(box((WIDTH - 0.1, 0.04, LENGTH - 0.1), (0, top + 0.01, 0), m["white"]))
    # Alloy ribs down the sides, top and bottom rails, corner posts.
    for k in range(9):
        z = back + 0.5 + k * (LENGTH - 1.0) / 8
        for s in (-1, 1):
            parts.append(box((0.05, HEIGHT - 0.2, 0.07), (s * (WIDTH / 2 + 0.025), mid, z), m["alloy"]))
    for s in (-1, 1):
        for y in (BOTTOM + 0.06, top - 0.06):
            parts.append(box((0.07, 0.12, LENGTH), (s * (WIDTH / 2 + 0.03), y, 0), m["alloy"]))
        for z in (back, front):
            parts.append(box((0.12, HEIGHT, 0.12), (s * (WIDTH / 2 - 0.02), mid, z), m["alloy"]))
    # Rear doors: two leaves, hinges and lock bars.
    parts.append(box((0.05, HEIGHT - 0.2, 0.05), (0, mid, back - 0.04), m["dark"]))
    for x in (-0.45, 0.45):
        parts.append(box((0.05, HEIGHT - 0.3, 0.05), (x, mid, back - 0.05), m["alloy"]))
        parts.append(box((0.14, 0.08, 0.08), (x + 0.06, BOTTOM + 1.2, back - 0.07), m["dark"]))
    for x in (-1.15, 1.15):
        for y in (BOTTOM + 0.4, mid, top - 0.4):
            parts.append(box((0.1, 0.14, 0.05), (x, y, back - 0.04), m["dark"]))
    # Marker lamps along the roof edge and at the rear corners.
    for s in (-1, 1):
        for z in (back + 0.3, 0.0, front - 0.3):
            parts.append(box((0.04, 0.08, 0.14), (s * (WIDTH / 2 + 0.05), top - 0.15, z), m["amber"]))
        parts.append(box((0.12, 0.1, 0.04), (s * (WIDTH / 2 - 0.12), top - 0.08, back - 0.05), m["red"]))
    node("Body", parts)


def frame(m):
    y = BOTTOM - 0.15
    back, front = -LENGTH / 2, LENGTH / 2
    parts = []
    for x in (-0.45, 0.45):
        parts.append(box((0.16, 0.3, LENGTH - 0.2), (x, y, 0), m["dark"]))
    for z in (front - 0.5, LEGS_Z, 0.5, AXLE_Z + 0.9, AXLE_Z - 0.9):
        parts.append(box((WIDTH - 0.2, 0.12, 0.12), (0, y + 0.05, z), m["dark"]))
    # Axle, springs and mudguards over the wheels.
    parts.append(cylinder(0.07, WIDTH - 0.2, (0, WHEEL_RADIUS, AXLE_Z), m["dark"], axis="x", sides=8))
    for s in (-1, 1):
        parts.append(box((0.12, 0.35, 1.2), (s * 0.7, WHEEL_RADIUS + 0.2, AXLE_Z), m["dark"]))
        parts.append(side_prism([(AXLE_Z - 0.7, BOTTOM - 0.05), (AXLE_Z - 0.55, BOTTOM + 0.1),
                                 (AXLE_Z + 0.55, BOTTOM + 0.1), (AXLE_Z + 0.7, BOTTOM - 0.05)],
                                0.6, m["rubber"], centre_x=s * 1.05))
        # Side guard between the legs and the wheels, striped.
        z0, z1 = AXLE_Z + 0.8, LEGS_Z - 0.5
        parts.append(box((0.04, 0.08, z1 - z0), (s * (WIDTH / 2 - 0.05), BOTTOM - 0.3, (z0 + z1) / 2), m["alloy"]))
        parts.append(box((0.04, 0.08, z1 - z0), (s * (WIDTH / 2 - 0.05), BOTTOM - 0.55, (z0 + z1) / 2), m["alloy"]))
        # Spare wheel carrier and a toolbox on the left.
    parts.append(cylinder(0.42, 0.3, (0, BOTTOM - 0.45, 0.6), m["rubber"], axis="y", sides=12))
    parts.append(box((0.5, 0.45, 0.9), (-0.95, BOTTOM - 0.35, -0.6), m["dark"], bevel=0.03))
    # Underrun bar with lamps and a yellow-striped bumper at the tail.
    parts.append(box((WIDTH - 0.1, 0.18, 0.14), (0, 0.55, back - 0.1), m["yellow"]))
    for x in (-0.9, 0.9):
        parts.append(box((0.12, 0.45, 0.1), (x, 0.75, back - 0.08), m["dark"]))
        parts.append(box((0.45, 0.16, 0.05), (x, BOTTOM + 0.12, back - 0.08), m["red"]))
        parts.append(box((0.16, 0.16, 0.05), (x * 0.65, BOTTOM + 0.12, back - 0.08), m["amber"]))
    node("Frame", parts)


def drawbar(m):
    """Two arms meeting at the eye, with the ring the truck's coupling takes."""
    front = LENGTH / 2
    parts = []
    for s in (-1, 1):
        x0, z0 = s * 0.55, front - 0.2
        x1, z1 = s * 0.08, EYE_Z - 0.25
        parts.append(strut((x0, EYE_Y + 0.05, z0), (x1, EYE_Y + 0.05, z1), 0.16, m["dark"], width=0.14))
    parts.append(box((1.3, 0.18, 0.18), (0, EYE_Y + 0.05, front - 0.15), m["dark"]))
    parts.append(cylinder(0.18, 0.12, (0, EYE_Y, EYE_Z), m["alloy"], axis="y", sides=12))
    parts.append(box((0.2, 0.1, 0.4), (0, EYE_Y, EYE_Z - 0.3), m["alloy"]))
    # Air and light lines looping from the box to the eye.
    parts.append(box((0.04, 0.04, EYE_Z - front), (0.12, EYE_Y + 0.18, (front + EYE_Z) / 2), m["red"]))
    parts.append(box((0.04, 0.04, EYE_Z - front), (-0.12, EYE_Y + 0.18, (front + EYE_Z) / 2), m["yellow"]))
    node("Drawbar", parts)


def build():
    m = mats()
    body(m)
    frame(m)
    drawbar(m)


def build_legs():
    """Both landing legs, their feet on the ground, with the crank between them."""
    m = mats()
    parts = []
    for x in (-0.9, 0.9):
        parts.append(box((0.18, 0.75, 0.18), (x, BOTTOM - 0.45, LEGS_Z), m["alloy"]))
        parts.append(box((0.13, 0.5, 0.13), (x, 0.3, LEGS_Z), m["dark"]))
        parts.append(box((0.36, 0.06, 0.3), (x, 0.03, LEGS_Z), m["dark"]))
    parts.append(box((1.8, 0.05, 0.05), (0, 0.7, LEGS_Z), m["dark"]))
    parts.append(box((0.05, 0.05, 0.35), (1.05, 0.7, LEGS_Z + 0.12), m["dark"]))
    parts.append(box((0.05, 0.2, 0.05), (1.05, 0.6, LEGS_Z + 0.3), m["yellow"]))
    node("Legs", parts)


def build_wheel():
    """Twin tyres on one hub, axle along X, centre at the origin (radius 0.5 m): lighter
    than the trucks' wheel, two of them carry the trailer."""
    import math
    m = mats()
    rim = material("TrailerRim", "#c3c9d0", rough=0.3, metal=0.6)
    tyres = []
    for x in (-0.14, 0.14):
        tyres.append(cylinder(WHEEL_RADIUS, 0.24, (x, 0, 0), m["rubber"], axis="x", sides=16))
    # Tread ribs across both tyres.
    for k in range(16):
        a = 2 * math.pi * (k + 0.5) / 16
        r = WHEEL_RADIUS + 0.005
        tyres.append(strut((-0.25, math.sin(a) * r, math.cos(a) * r), (0.25, math.sin(a) * r, math.cos(a) * r), 0.03,
                           m["rubber"], width=0.05))
    node("Tyre", tyres)
    hub = [cylinder(0.3, 0.52, (0, 0, 0), rim, axis="x", sides=12),
           cylinder(0.12, 0.58, (0, 0, 0), m["dark"], axis="x", sides=8)]
    node("Rim", hub)
