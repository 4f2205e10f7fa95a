"""Plane geometry for the world generator: filleted polylines, box poses, surface look-ups.

Axes: +X east, +Z north, +Y up. A yaw of 0 faces +Z, 90 faces +X. Pitch follows the
engine's Euler order (Z, then X, then Y): a positive X rotation tips +Z downwards, so a
road climbing along its direction has a negative pitch.
"""

import math

ARC_STEP_DEG = 12.0  # largest turn of one road piece inside a curve


def r3(v):
    """Rounds for the files: millimetres are plenty and keep the output stable."""
    out = round(v, 3)
    return 0.0 if out == 0 else out


def length2(ax, az, bx, bz):
    return math.hypot(bx - ax, bz - az)


def fillet_path(points):
    """Turns corner points into a drivable centre line.

    `points` are dicts with x, z, and optionally r (fillet radius at an inner corner),
    y (height anchored at the middle of that corner's arc, or at the point itself) and
    label / label_after (group names starting at the arc start / after the arc).
    Returns (nodes, anchors): nodes are dicts x, z, s (arc length), radius (of the arc
    the node's outgoing piece lies on, 0 on straights), label; anchors are (s, y).
    """
    nodes = []
    anchors = []
    label = points[0].get("label", "")

    def push(x, z, radius, lab):
        if nodes and length2(nodes[-1]["x"], nodes[-1]["z"], x, z) < 1e-3:
            nodes[-1]["radius"] = radius
            nodes[-1]["label"] = lab
            return
        s = 0.0 if not nodes else nodes[-1]["s"] + length2(nodes[-1]["x"], nodes[-1]["z"], x, z)
        nodes.append({"x": x, "z": z, "s": s, "radius": radius, "label": lab})

    p0 = points[0]
    push(p0["x"], p0["z"], 0.0, label)
    if "y" in p0:
        anchors.append((0.0, p0["y"]))
    for i in range(1, len(points) - 1):
        prev, cur, nxt = points[i - 1], points[i], points[i + 1]
        dinx, dinz = cur["x"] - prev["x"], cur["z"] - prev["z"]
        doutx, doutz = nxt["x"] - cur["x"], nxt["z"] - cur["z"]
        lin, lout = math.hypot(dinx, dinz), math.hypot(doutx, doutz)
        dinx, dinz, doutx, doutz = dinx / lin, dinz / lin, doutx / lout, doutz / lout
        turn = math.atan2(dinx * doutz - dinz * doutx, dinx * doutx + dinz * doutz)
        radius = cur.get("r", 0.0)
        label = cur.get("label", label)
        if abs(turn) < 1e-6 or radius <= 0:
            push(cur["x"], cur["z"], 0.0, label)
            if "y" in cur:
                anchors.append((nodes[-1]["s"], cur["y"]))
            label = cur.get("label_after", label)
            nodes[-1]["label"] = label
            continue
        t = radius * math.tan(abs(turn) / 2)
        ax, az = cur["x"] - dinx * t, cur["z"] - dinz * t
        bx, bz = cur["x"] + doutx * t, cur["z"] + doutz * t
        # The centre lies on the side the road turns to.
        nx, nz = -dinz, dinx
        if nx * doutx + nz * doutz < 0:
            nx, nz = -nx, -nz
        cx, cz = ax + nx * radius, az + nz * radius
        a0 = math.atan2(az - cz, ax - cx)
        v0x, v0z, v1x, v1z = ax - cx, az - cz, bx - cx, bz - cz
        sweep = math.atan2(v0x * v1z - v0z * v1x, v0x * v1x + v0z * v1z)
        pieces = max(2, 2 * math.ceil(abs(math.degrees(turn)) / ARC_STEP_DEG / 2))
        for k in range(pieces + 1):
            a = a0 + sweep * k / pieces
            push(cx + radius * math.cos(a), cz + radius * math.sin(a), radius if k < pieces else 0.0, label)
            if k == pieces // 2 and "y" in cur:
                anchors.append((nodes[-1]["s"], cur["y"]))
        # The piece leaving the arc's last node belongs to what follows the corner.
        label = cur.get("label_after", label)
        nodes[-1]["label"] = label
    pl = points[-1]
    push(pl["x"], pl["z"], 0.0, label)
    if "y" in pl:
        anchors.append((nodes[-1]["s"], pl["y"]))
    if not anchors:
        anchors = [(0.0, 0.0)]
    for n in nodes:
        n["y"] = interpolate(anchors, n["s"])
    return nodes, anchors


def check_fillets_fit(points, name):
    """A fillet longer than its legs would fold the road back on itself."""
    tangents = [0.0] * len(points)
    for i in range(1, len(points) - 1):
        prev, cur, nxt = points[i - 1], points[i], points[i + 1]
        dinx, dinz = cur["x"] - prev["x"], cur["z"] - prev["z"]
        doutx, doutz = nxt["x"] - cur["x"], nxt["z"] - cur["z"]
        turn = math.atan2(dinx * doutz - dinz * doutx, dinx * doutx + dinz * doutz)
        tangents[i] = cur.get("r", 0.0) * math.tan(abs(turn) / 2)
    for i in range(len(points) - 1):
        leg = length2(points[i]["x"], points[i]["z"], points[i + 1]["x"], points[i + 1]["z"])
        if tangents[i] + tangents[i + 1] > leg + 1e-6:
            raise ValueError(f"{name}: fillets at points {i} and {i + 1} do not fit their leg")


def interpolate(anchors, s):
    if s <= anchors[0][0]:
        return anchors[0][1]
    for (s0, y0), (s1, y1) in zip(anchors, anchors[1:]):
        if s <= s1:
            return y0 if s1 - s0 < 1e-9 else y0 + (y1 - y0) * (s - s0) / (s1 - s0)
    return anchors[-1][1]


def segment_pose(ax, ay, az, bx, by, bz):
    """Yaw, pitch (degrees) and 3D length of a straight piece from a to b."""
    dx, dy, dz = bx - ax, by - ay, bz - az
    horizontal = math.hypot(dx, dz)
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = -math.degrees(math.atan2(dy, horizontal))
    return yaw, pitch, math.sqrt(horizontal * horizontal + dy * dy)


def rotate(v, yaw_deg, pitch_deg):
    """Applies the engine's rotation (pitch about X, then yaw about Y) to a local vector."""
    x, y, z = v
    p, w = math.radians(pitch_deg), math.radians(yaw_deg)
    y, z = y * math.cos(p) - z * math.sin(p), y * math.sin(p) + z * math.cos(p)
    x, z = x * math.cos(w) + z * math.sin(w), -x * math.sin(w) + z * math.cos(w)
    return (x, y, z)


def unrotate(v, yaw_deg, pitch_deg):
    x, y, z = v
    p, w = math.radians(pitch_deg), math.radians(yaw_deg)
    x, z = x * math.cos(w) - z * math.sin(w), x * math.sin(w) + z * math.cos(w)
    y, z = y * math.cos(p) + z * math.sin(p), -y * math.sin(p) + z * math.cos(p)
    return (x, y, z)


class Solid:
    """A static box collider, kept so the generator can ask what lies under a point."""

    def __init__(self, path, center, size, yaw, pitch, tag):
        self.path, self.center, self.size, self.yaw, self.pitch, self.tag = path, center, size, yaw, pitch, tag
        hx, hz = size[0] / 2, size[2] / 2
        self.reach = math.hypot(hx, hz) + abs(size[1])

    def top_at(self, x, z):
        """Where a vertical ray down through (x, z) first meets the box, or None."""
        cx, cy, cz = self.center
        if abs(x - cx) > self.reach or abs(z - cz) > self.reach:
            return None
        high = cy + self.reach + 1.0
        o = unrotate((x - cx, high - cy, z - cz), self.yaw, self.pitch)
        d = unrotate((0.0, -1.0, 0.0), self.yaw, self.pitch)
        t_in, t_out = -math.inf, math.inf
        for axis in range(3):
            half = self.size[axis] / 2
            if abs(d[axis]) < 1e-12:
                if abs(o[axis]) > half:
                    return None
                continue
            t0, t1 = (-half - o[axis]) / d[axis], (half - o[axis]) / d[axis]
            t_in, t_out = max(t_in, min(t0, t1)), min(t_out, max(t0, t1))
        if t_in > t_out or t_out < 0:
            return None
        return high - t_in

    def footprint_distance(self, x, z):
        """Plan distance from (x, z) to this box's footprint (0 inside), ignoring pitch."""
        lx, _, lz = unrotate((x - self.center[0], 0, z - self.center[2]), self.yaw, 0)
        dx = max(0.0, abs(lx) - self.size[0] / 2)
        dz = max(0.0, abs(lz) - self.size[2] / 2)
        return math.hypot(dx, dz)
