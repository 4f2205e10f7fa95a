"""The city bus the truck becomes in the bus levels, in the truck's axes (+Z forward, +X
the kerb side, y = 0 at the bottom of the wheels), kept in step with the cabin in
tools/scenegen/bus.py: 10.4 x 2.6 m, floor at 0.95 m, roof at 3.35 m, two door openings
on the right.

`bus` is the shell: "Body" (painted panels, white roof; wheel arches over the truck's
axles), "Glass" (windscreen and window bands, see-through so the seats show) and "Trim"
(bumpers, lamps, mirrors, the destination sign, the roof's air unit). `bus_door` is one
sliding leaf, centred on its origin as the door object the animator moves;
`bus_seat` one seat, its origin where a sitting passenger's feet go."""

from kit import box, cylinder, material, node, side_prism

LENGTH, WIDTH = 10.4, 2.6
FLOOR_Y, ROOF_Y = 0.95, 3.35
FRONT_DOOR_Z, BACK_DOOR_Z = 3.85, -0.65
DOOR_WIDTH = 1.1
# The truck's axles the bus rides on, and the spans the wheel arches leave open.
ARCHES = [(2.7 - 0.75, 2.7 + 0.75), (-2.7 - 0.75, -1.3 + 0.75)]
WINDOW_BOTTOM, WINDOW_TOP = 1.9, 3.1


def mats():
    return {
        "paint": material("BusPaint", "#f4b400", rough=0.35, metal=0.1),
        "stripe": material("BusStripe", "#d9480f", rough=0.4),
        "white": material("BusRoof", "#f8f9fa", rough=0.5),
        "glass": material("BusGlass", "#8fc6e8", rough=0.05, metal=0.2, alpha=0.55),
        "dark": material("BusTrim", "#2b2f36", rough=0.7),
        "lamp": material("BusHeadlamp", "#fff6d8", rough=0.2, emit=1.2),
        "red": material("BusTailLamp", "#e0201b", rough=0.3, emit=0.8),
        "sign": material("BusSign", "#ffb000", rough=0.3, emit=1.0),
        "grey": material("BusGrey", "#9aa1a9", rough=0.5, metal=0.4),
    }


def wall_segments(right):
    """Spans of a side wall along z: the right one leaves the door openings."""
    half = LENGTH / 2
    if not right:
        return [(-half, half)]
    d = DOOR_WIDTH / 2
    return [(-half, BACK_DOOR_Z - d), (BACK_DOOR_Z + d, FRONT_DOOR_Z - d), (FRONT_DOOR_Z + d, half)]


def skirt_segments(z0, z1):
    out, start = [], z0
    for a0, a1 in sorted(ARCHES):
        if a1 <= start or a0 >= z1:
            continue
        if a0 > start:
            out.append((start, a0))
        start = max(start, a1)
    if start < z1:
        out.append((start, z1))
    return out


def body(m):
    half, hw = LENGTH / 2, WIDTH / 2
    paint, trim, glass = [], [], []
    for s, right in ((-1, False), (1, True)):
        x = s * hw
        for z0, z1 in wall_segments(right):
            zc, zl = (z0 + z1) / 2, z1 - z0
            # Below the windows, the pillars between them, and the band above.
            paint.append(box((0.08, WINDOW_BOTTOM - FLOOR_Y, zl), (x, (WINDOW_BOTTOM + FLOOR_Y) / 2, zc), m["paint"]))
            paint.append(box((0.08, ROOF_Y - WINDOW_TOP, zl), (x, (ROOF_Y + WINDOW_TOP) / 2, zc), m["paint"]))
            glass.append(box((0.04, WINDOW_TOP - WINDOW_BOTTOM, zl), (x, (WINDOW_TOP + WINDOW_BOTTOM) / 2, zc),
                             m["glass"]))
            panes = max(1, round(zl / 1.5))
            for k in range(panes + 1):
                pz = z0 + k * zl / panes
                paint.append(box((0.1, WINDOW_TOP - WINDOW_BOTTOM, 0.1), (x, (WINDOW_TOP + WINDOW_BOTTOM) / 2,
                                                                          min(max(pz, z0 + 0.05), z1 - 0.05)),
                                 m["paint"]))
            paint.append(box((0.1, 0.18, zl), (x + s * 0.01, FLOOR_Y + 0.45, zc), m["stripe"]))
        # The skirt under the floor, open over the wheels.
        for z0, z1 in skirt_segments(-half, half):
            paint.append(box((0.08, 0.6, z1 - z0), (x, FLOOR_Y - 0.3, (z0 + z1) / 2), m["paint"]))
        for a0, a1 in ARCHES:
            paint.append(side_prism([(a0, FLOOR_Y - 0.6), (a0 + 0.25, FLOOR_Y + 0.05), (a1 - 0.25, FLOOR_Y + 0.05),
                                     (a1, FLOOR_Y - 0.6), (a1 - 0.08, FLOOR_Y - 0.6), (a1 - 0.3, FLOOR_Y - 0.04),
                                     (a0 + 0.3, FLOOR_Y - 0.04), (a0 + 0.08, FLOOR_Y - 0.6)], 0.1, m["dark"],
                                    centre_x=x))
    paint.append(box((WIDTH - 0.2, 0.1, LENGTH - 0.2), (0, FLOOR_Y - 0.5, 0), m["dark"]))
    # Front: panel under the windscreen; back: engine panel and rear window.
    paint.append(box((WIDTH, 1.0, 0.1), (0, FLOOR_Y + 0.05, half), m["paint"]))
    paint.append(box((WIDTH, 0.35, 0.1), (0, ROOF_Y - 0.17, half), m["paint"]))
    glass.append(box((WIDTH - 0.1, ROOF_Y - FLOOR_Y - 1.0, 0.04), (0, (ROOF_Y + FLOOR_Y + 1.1) / 2 - 0.17, half + 0.01),
                     m["glass"]))
    paint.append(box((WIDTH, 1.7, 0.1), (0, FLOOR_Y + 0.25, -half), m["paint"]))
    paint.append(box((WIDTH, 0.4, 0.1), (0, ROOF_Y - 0.2, -half), m["paint"]))
    glass.append(box((WIDTH - 0.3, 0.8, 0.04), (0, WINDOW_BOTTOM + 0.6, -half - 0.01), m["glass"]))
    # The roof with its edges rounded off and the air unit on top.
    paint.append(box((WIDTH + 0.04, 0.14, LENGTH + 0.04), (0, ROOF_Y + 0.07, 0), m["white"], bevel=0.05))
    node("Body", paint)
    node("Glass", glass)

    trim = [box((WIDTH + 0.1, 0.32, 0.22), (0, 0.75, half + 0.08), m["dark"], bevel=0.04),
            box((WIDTH + 0.1, 0.32, 0.22), (0, 0.75, -half - 0.08), m["dark"], bevel=0.04),
            box((1.6, 0.3, 0.05), (0, ROOF_Y - 0.17, half + 0.06), m["sign"]),
            box((1.6, 0.5, 2.4), (0, ROOF_Y + 0.38, -1.5), m["grey"], bevel=0.06),
            box((0.6, 0.16, 0.03), (0, 0.75, half + 0.2), m["white"])]
    for x in (-1, 1):
        trim.append(box((0.45, 0.2, 0.05), (x * (hw - 0.35), FLOOR_Y + 0.3, half + 0.05), m["lamp"]))
        trim.append(box((0.3, 0.45, 0.05), (x * (hw - 0.25), FLOOR_Y + 0.55, -half - 0.05), m["red"]))
        # Mirrors on arms reaching forward of the windscreen.
        trim.append(box((0.06, 0.06, 0.5), (x * (hw + 0.1), ROOF_Y - 0.3, half + 0.2), m["dark"]))
        trim.append(box((0.12, 0.5, 0.25), (x * (hw + 0.12), ROOF_Y - 0.6, half + 0.45), m["dark"], bevel=0.02))
    node("Trim", trim)


def build():
    body(mats())


def build_door():
    m = mats()
    h = ROOF_Y - FLOOR_Y - 0.1
    node("Leaf", [box((0.06, h, DOOR_WIDTH), (0, 0, 0), m["dark"]),
                  box((0.08, 1.3, DOOR_WIDTH - 0.3), (0, 0.35, 0), m["glass"]),
                  box((0.08, 0.5, DOOR_WIDTH - 0.3), (0, -0.75, 0), m["glass"]),
                  box((0.1, 0.04, DOOR_WIDTH - 0.2), (0, -0.3, 0), m["grey"])])


def build_seat():
    blue = material("SeatCloth", "#1c7ed6", rough=0.9)
    frame = material("SeatFrame", "#adb5bd", rough=0.4, metal=0.6)
    parts = [box((0.5, 0.12, 0.45), (0, 0.42, -0.05), blue),
             box((0.5, 0.6, 0.1), (0, 0.75, -0.3), blue),
             box((0.44, 0.05, 0.05), (0, 0.35, -0.05), frame),
             cylinder(0.03, 0.36, (0, 0.18, -0.05), frame, sides=6),
             box((0.36, 0.03, 0.3), (0, 0.015, -0.05), frame),
             # The grab rail on top of the back.
             cylinder(0.025, 0.46, (0, 1.1, -0.32), frame, axis="x", sides=6)]
    node("Seat", parts)
