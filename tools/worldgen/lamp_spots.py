"""Where the street lamps stand: the town's streets, and the roads of the levels driven
at dusk and sunset. The county places the lamp models from here and writes the list into
the level layout, where the gameplay scene finds the lamps it lights on those levels."""

import math

# The levels (by index) driven with the sun low: tools/scenegen/gameplay.py's LEVEL_LIGHT
# gives them their light and checks it against this list.
LAMP_LEVELS = (10, 12, 13)
# Along those routes: a lamp every this many metres, this far to the side of the route.
ROUTE_SPACING = 45.0
ROUTE_OFFSET = 8.5
# A lamp is left out nearer than this to any route (its pole would stand in the way) or
# to another lamp (two routes running side by side).
ROUTE_CLEAR = 6.0
LAMP_CLEAR = 20.0

# The lamp head (its glowing panel) in the lamp model's own axes: the arm reaches +Z.
HEAD = (0.0, 6.8, 1.5)


def street_lamp_spots():
    """(x, z, yaw in degrees) of every lamp along East Street and Main Street."""
    spots = [(x, 300 + side * 7.5) for x in range(50, 401, 40) for side in (-1, 1) if not 120 < x < 200]
    spots += [(side * 7.5, z) for z in range(335, 416, 40) for side in (-1, 1)]
    out = []
    for x, z in spots:
        # The lamp's arm reaches over the street: East Street runs along x, Main Street along z.
        if x >= 50:
            yaw = 0.0 if z < 300 else 180.0
        else:
            yaw = 90.0 if x < 0 else -90.0
        out.append((x, z, yaw))
    return out


def route_lamp_spots(route, taken, stands):
    """(x, z, yaw) of lamps along `route` (a list of (x, z)), to its right, arms over the
    road. `taken` holds the spots already used (it grows); `stands(x, z, rx, rz)` says
    whether a pole may stand at (x, z) beside the route point (rx, rz)."""
    out = []
    walked = ROUTE_SPACING / 2
    for (ax, az), (bx, bz) in zip(route, route[1:]):
        length = math.hypot(bx - ax, bz - az)
        if length < 1e-6:
            continue
        dx, dz = (bx - ax) / length, (bz - az) / length
        nx, nz = dz, -dx  # the right-hand side of the way driven
        while walked <= length:
            rx, rz = ax + dx * walked, az + dz * walked
            x, z = rx + nx * ROUTE_OFFSET, rz + nz * ROUTE_OFFSET
            walked += ROUTE_SPACING
            if not stands(x, z, rx, rz) or any(math.hypot(x - tx, z - tz) < LAMP_CLEAR for tx, tz in taken):
                continue
            # The arm (the model's +Z) reaches back over the road.
            yaw = math.degrees(math.atan2(-nx, -nz))
            taken.append((x, z))
            out.append((round(x, 2), round(z, 2), round(yaw, 2)))
        walked -= length
    return out
