"""The cab seen from the driver's seat and the side mirrors, in the truck's axes as
tools/scenegen/cab.py places them: `cab_interior` (dashboard with its instrument hood and
console, the steering wheel on its column, the windscreen pillars and roof edge) and
`mirror_housing` (one mirror on its arm, origin at the glass, the arm reaching to -x: the
right-hand mirror; the left one is the same model mirrored)."""

import math

from kit import box, cylinder, material, node, side_prism, strut


def build_interior():
    plastic = material("DashPlastic", "#343a40", rough=0.85)
    dark = material("DashDark", "#1b1f2a", rough=0.7)
    trim = material("CabLining", "#495057", rough=0.8)
    metal = material("DashMetal", "#adb5bd", rough=0.3, metal=0.7)
    lamp = material("DashLamp", "#8ce99a", rough=0.3, emit=0.8)
    # The dashboard: a slab sloping up towards the windscreen, the hood over the dials.
    dash = [side_prism([(3.3, 1.8), (3.8, 1.8), (3.8, 2.2), (3.5, 2.25), (3.3, 2.1)], 2.2, plastic),
            box((0.75, 0.16, 0.25), (-0.55, 2.3, 3.45), dark),
            box((0.7, 0.22, 0.03), (-0.55, 2.24, 3.33), dark),
            box((0.35, 0.6, 0.4), (0.05, 1.55, 3.45), plastic),
            box((0.3, 0.1, 0.03), (0.05, 2.05, 3.28), lamp)]
    for x in (-0.95, 0.45, 0.85):
        dash.append(box((0.22, 0.08, 0.03), (x, 2.12, 3.29), metal))
    node("Dashboard", dash)
    # The wheel leans back towards the driver on its column.
    tilt = math.radians(28)
    centre = (-0.55, 2.3, 3.2)
    ring = []
    for k in range(12):
        a0, a1 = 2 * math.pi * k / 12, 2 * math.pi * (k + 1) / 12

        def on_ring(a):
            x, r = math.cos(a) * 0.26, math.sin(a) * 0.26
            return (centre[0] + x, centre[1] + r * math.cos(tilt), centre[2] + r * math.sin(tilt))

        ring.append(strut(on_ring(a0), on_ring(a1), 0.045, dark))
    for a in (0.0, math.pi, 1.5 * math.pi):
        x, r = math.cos(a) * 0.24, math.sin(a) * 0.24
        ring.append(strut(centre, (centre[0] + x, centre[1] + r * math.cos(tilt), centre[2] + r * math.sin(tilt)),
                          0.03, plastic, width=0.06))
    ring.append(cylinder(0.06, 0.05, centre, metal, axis="z", sides=8))
    ring.append(strut((centre[0], centre[1] - 0.05, centre[2] + 0.05), (centre[0], 1.95, 3.55), 0.08, plastic))
    node("SteeringWheel", ring)
    node("Pillars", [box((0.12, 1.0, 0.12), (-1.12, 2.72, 3.82), trim),
                     box((0.12, 1.0, 0.12), (1.12, 2.72, 3.82), trim),
                     box((2.3, 0.14, 0.2), (0, 3.15, 3.8), trim),
                     box((0.6, 0.1, 0.2), (-0.5, 3.05, 3.7), trim)])


def build_mirror():
    body = material("MirrorBody", "#212529", rough=0.6)
    glass = material("MirrorGlass", "#c9d3dc", rough=0.05, metal=0.9)
    node("Housing", [box((0.28, 0.5, 0.12), (0, 0, 0.08), body, bevel=0.03),
                     strut((-0.1, 0.18, 0.08), (-0.26, 0.2, 0.05), 0.05, body),
                     strut((-0.1, -0.18, 0.08), (-0.26, -0.2, 0.05), 0.05, body)])
    node("Glass", [box((0.24, 0.44, 0.02), (0, 0, 0.01), glass)])


MODELS = {"cab_interior": build_interior, "mirror_housing": build_mirror}
