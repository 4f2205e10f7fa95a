"""The county's traffic: three kinds of car, each in its own axes (+Z forward, origin on
the ground in the middle, about 2.0 x 1.5 x 4.4 m like the cars' collider).

"Paint" is white so each car takes its colour from the scene; "Trim" holds glass, lamps,
bumpers and plates, "Wheels" the four wheels (traffic cars glide along their paths, the
wheels do not turn)."""

from kit import box, cylinder, material, node, side_prism

WIDTH = 1.9


def mats():
    return {
        "paint": material("CarPaint", "#ffffff", rough=0.3, metal=0.2),
        "glass": material("CarGlass", "#7fb2d6", rough=0.05, metal=0.3, alpha=0.85),
        "black": material("CarBlack", "#1f2226", rough=0.8),
        "chrome": material("CarChrome", "#d0d5db", rough=0.2, metal=0.8),
        "lamp": material("CarHeadlamp", "#fff6d8", rough=0.2, emit=1.0),
        "red": material("CarTailLamp", "#e0201b", rough=0.3, emit=0.7),
        "plate": material("CarPlate", "#f4f4f4", rough=0.6),
        "tyre": material("CarTyre", "#1b1d21", rough=0.95),
        "rim": material("CarRim", "#aeb4bb", rough=0.3, metal=0.6),
    }


def wheels(m, front, back, radius=0.34, track=0.82):
    parts = []
    for z in (front, back):
        for x in (-track, track):
            parts.append(cylinder(radius, 0.24, (x, radius, z), m["tyre"], axis="x", sides=12))
            parts.append(cylinder(radius * 0.6, 0.02, (x + (0.12 if x > 0 else -0.12), radius, z), m["rim"],
                                  axis="x", sides=8))
    node("Wheels", parts)


def lamps_and_bumpers(m, front, back, lamp_y, width=WIDTH):
    trim = [box((width + 0.04, 0.2, 0.16), (0, 0.42, front), m["black"], bevel=0.03),
            box((width + 0.04, 0.2, 0.16), (0, 0.42, back), m["black"], bevel=0.03),
            box((0.5, 0.12, 0.02), (0, 0.45, front + 0.09), m["plate"]),
            box((0.5, 0.12, 0.02), (0, 0.62, back - 0.02), m["plate"])]
    for x in (-1, 1):
        trim.append(box((0.38, 0.12, 0.04), (x * (width / 2 - 0.28), lamp_y, front - 0.06), m["lamp"]))
        trim.append(box((0.34, 0.14, 0.04), (x * (width / 2 - 0.24), lamp_y, back + 0.02), m["red"]))
    return trim


def greenhouse(m, profile, pillars, roof_y, roof_z, width=WIDTH):
    """Glass band over the body with the roof slab and the pillars between the panes."""
    trim = [side_prism(profile, width - 0.12, m["glass"])]
    paint = [box((width - 0.1, 0.06, roof_z[1] - roof_z[0]), (0, roof_y, (roof_z[0] + roof_z[1]) / 2), m["paint"])]
    for (z0, y0), (z1, y1) in pillars:
        for x in (-1, 1):
            paint.append(side_prism([(z0 - 0.06, y0), (z0 + 0.06, y0), (z1 + 0.06, y1), (z1 - 0.06, y1)], 0.05,
                                    m["paint"], centre_x=x * (width / 2 - 0.08)))
    return paint, trim


def sedan():
    m = mats()
    front, back = 2.2, -2.2
    paint = [side_prism([(back, 0.3), (front, 0.3), (front, 0.68), (front - 0.35, 0.86), (0.95, 0.95),
                         (-1.45, 0.95), (back, 0.88)], WIDTH, m["paint"])]
    p, trim = greenhouse(m, [(0.95, 0.95), (0.3, 1.4), (-0.9, 1.4), (-1.45, 0.95)],
                         [((0.95, 0.95), (0.3, 1.4)), ((-0.3, 0.95), (-0.3, 1.4)), ((-1.45, 0.95), (-0.9, 1.4))],
                         1.42, (-0.95, 0.35))
    paint += p
    trim += lamps_and_bumpers(m, front, back, 0.72)
    trim.append(box((0.7, 0.12, 0.03), (0, 0.55, front + 0.01), m["chrome"]))
    for x in (-1, 1):
        trim.append(box((0.1, 0.08, 0.18), (x * (WIDTH / 2 + 0.05), 1.0, 0.85), m["black"]))
    node("Paint", paint)
    node("Trim", trim)
    wheels(m, 1.35, -1.35)


def hatchback():
    m = mats()
    front, back = 1.9, -1.9
    paint = [side_prism([(back, 0.3), (front, 0.3), (front, 0.7), (front - 0.3, 0.88), (0.75, 0.98),
                         (back + 0.05, 0.98), (back, 0.9)], WIDTH - 0.1, m["paint"])]
    p, trim = greenhouse(m, [(0.75, 0.98), (0.15, 1.48), (back + 0.2, 1.48), (back + 0.08, 0.98)],
                         [((0.75, 0.98), (0.15, 1.48)), ((-0.5, 0.98), (-0.5, 1.48)),
                          ((back + 0.08, 0.98), (back + 0.2, 1.48))], 1.5, (back + 0.15, 0.2), width=WIDTH - 0.1)
    paint += p
    trim += lamps_and_bumpers(m, front, back, 0.78, width=WIDTH - 0.1)
    trim.append(box(((WIDTH - 0.1) * 0.8, 0.05, 0.4), (0, 1.53, back + 0.35), m["black"]))
    node("Paint", paint)
    node("Trim", trim)
    wheels(m, 1.2, -1.25, radius=0.32, track=0.78)


def van():
    m = mats()
    front, back = 2.2, -2.2
    paint = [side_prism([(back, 0.3), (front, 0.3), (front, 0.75), (front - 0.45, 1.0), (front - 1.0, 1.75),
                         (back, 1.75)], WIDTH, m["paint"])]
    trim = [side_prism([(front - 0.5, 1.08), (front - 1.0, 1.68), (front - 1.7, 1.68), (front - 1.7, 1.08)],
                       WIDTH + 0.02, m["glass"]),
            box((WIDTH - 0.3, 0.45, 0.03), (0, 1.4, back - 0.01), m["glass"]),
            # Sliding door's rail and handle on the kerb side, roof bars.
            box((0.03, 0.04, 1.6), (WIDTH / 2 + 0.01, 1.05, -0.6), m["black"]),
            box((0.03, 0.05, 0.2), (WIDTH / 2 + 0.01, 0.95, 0.0), m["chrome"])]
    for x in (-0.6, 0.6):
        trim.append(box((0.05, 0.06, 3.0), (x, 1.8, -0.6), m["chrome"]))
    trim += lamps_and_bumpers(m, front, back, 0.8)
    trim.append(box((0.9, 0.25, 0.03), (0, 0.62, front + 0.01), m["black"]))
    for x in (-1, 1):
        trim.append(box((0.1, 0.12, 0.2), (x * (WIDTH / 2 + 0.05), 1.3, front - 0.7), m["black"]))
    node("Paint", paint)
    node("Trim", trim)
    wheels(m, 1.45, -1.45, radius=0.36)


MODELS = {"car_sedan": sedan, "car_hatchback": hatchback, "car_van": van}
