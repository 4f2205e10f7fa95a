"""The object tree the generator writes, and the static boxes it remembers for checks."""

import json
import math

from geometry import Solid, r3, rotate, segment_pose, fillet_path, check_fillets_fit

BOX, CYLINDER, SPHERE, PLANE, WEDGE, CAPSULE = range(6)  # MeshRenderer.primitive

ROAD_TOP = 0.05  # road surfaces sit this far above the ground they cross
PAD_TOP = 0.03  # yards, squares and aprons: under the roads that cross them
MAX_SLAB = 25.0  # longest single road box, metres
GRID_CELL = 20.0  # cell of the look-up grid over the static boxes, metres


class Scene:
    def __init__(self, root_name):
        self.root = {"name": root_name, "children": []}
        self.groups = {"": self.root}
        self.solids = []
        self.count = 1
        self._grid = None  # cell -> solids, built on the first look-up after a change

    def group(self, path):
        """The group object at a slash path, made (with its parents) on first use."""
        if path in self.groups:
            return self.groups[path]
        parent_path, _, name = path.rpartition("/")
        parent = self.group(parent_path)
        node = {"name": name, "children": []}
        parent["children"].append(node)
        self.groups[path] = node
        self.count += 1
        return node

    def add(self, path, name, position, components, tag=None, rotation=None, children=None):
        node = {"name": name}
        if tag:
            node["tag"] = tag
        node["position"] = [r3(v) for v in position]
        if rotation and any(abs(a) > 1e-9 for a in rotation):
            node["rotation"] = [r3(a) for a in rotation]
        node["components"] = components
        self.group(path)["children"].append(node)
        self.count += 1
        return node

    def box(self, path, name, center, size, color, yaw=0.0, pitch=0.0, collider=True, tag="env",
            primitive=BOX, shadows=True):
        """A coloured box; with a collider it is static world geometry."""
        comps = [{"type": "MeshRenderer", "fields": mesh_fields(primitive, size, color, shadows)}]
        if collider:
            comps.append({"type": "BoxCollider", "fields": {"size": [r3(v) for v in size]}})
            self._grid = None
            self.solids.append(Solid(f"{self.root['name']}/{path}/{name}", center, size, yaw, pitch, tag))
        return self.add(path, name, center, comps, tag if collider else None, [pitch, yaw, 0.0])

    def mesh(self, path, name, center, size, color, primitive, yaw=0.0, pitch=0.0):
        """A decoration with no collider."""
        comps = [{"type": "MeshRenderer", "fields": mesh_fields(primitive, size, color, True)}]
        return self.add(path, name, center, comps, None, [pitch, yaw, 0.0])

    def marker(self, path, name, position, yaw=0.0):
        """An empty object that names a place for level scripts."""
        node = {"name": name, "position": [r3(v) for v in position]}
        if yaw:
            node["rotation"] = [0.0, r3(yaw), 0.0]
        self.group(path)["children"].append(node)
        self.count += 1
        return node

    def surface_at(self, x, z, tag="env", ground=True):
        """Highest top face of a static box with `tag` above (x, z), or None. With
        ground=False the bare ground tiles do not count: only roads, yards and ramps."""
        best = None
        for s in self._near(x, z):
            if tag and s.tag != tag:
                continue
            if not ground and "/Ground/" in s.path:
                continue
            y = s.top_at(x, z)
            if y is not None and (best is None or y > best):
                best = y
        return best

    def _near(self, x, z):
        if self._grid is None:
            self._grid = {}
            for s in self.solids:
                cx, _, cz = s.center
                for i in range(int((cx - s.reach) // GRID_CELL), int((cx + s.reach) // GRID_CELL) + 1):
                    for j in range(int((cz - s.reach) // GRID_CELL), int((cz + s.reach) // GRID_CELL) + 1):
                        self._grid.setdefault((i, j), []).append(s)
        return self._grid.get((int(x // GRID_CELL), int(z // GRID_CELL)), ())

    def write(self, path):
        """One object per line inside the tree: readable diffs, stable output."""
        with open(path, "w", encoding="utf-8") as f:
            write_node(f, self.root, 0)
            f.write("\n")


def mesh_fields(primitive, size, color, shadows):
    fields = {"primitive": primitive, "size": [r3(v) for v in size], "color": color}
    if not shadows:
        fields["castShadows"] = False
    return fields


def write_node(f, node, depth):
    pad = " " * depth
    children = node.get("children")
    head = {k: v for k, v in node.items() if k != "children"}
    if not children:
        f.write(pad + json.dumps(head, separators=(", ", ": ")))
        return
    text = json.dumps(head, separators=(", ", ": "))
    f.write(pad + text[:-1] + (", " if len(head) else "") + '"children": [\n')
    for i, c in enumerate(children):
        write_node(f, c, depth + 1)
        f.write(",\n" if i + 1 < len(children) else "\n")
    f.write(pad + "]}")


class Road:
    """A road built from corner points: boxes along the filleted centre line.

    Options: width (m), color, kerb ("both", "left", "right", "none"), kerb_color,
    kerb_height, gaps (list of (x, z, radius) where kerbs stop: junctions, gates),
    floor (y of the ground far below: elevated pieces get a rock support down to it),
    rock_color, widen (extra width in tight curves), tag.
    """

    def __init__(self, scene, path, points, width=8.0, color="#5a5f66", kerb="both", kerb_color="#eeeeee",
                 kerb_height=0.25, gaps=(), floor=None, rock_color="#8a6f5a", top=ROAD_TOP, thick=1.0):
        check_fillets_fit(points, path)
        self.scene, self.path, self.width = scene, path, width
        self.nodes, _ = fillet_path(points)
        for n in self.nodes:
            n["y"] += top
        self.segments = []
        nodes = self.nodes
        for i in range(len(nodes) - 1):
            a, b = nodes[i], nodes[i + 1]
            yaw, pitch, length = segment_pose(a["x"], a["y"], a["z"], b["x"], b["y"], b["z"])
            turn_in = turn_between(nodes, i) if i > 0 else 0.0
            turn_out = turn_between(nodes, i + 1) if i + 1 < len(nodes) - 1 else 0.0
            w = width + widen(a["radius"])
            ext_a = 0.3 + w / 2 * math.tan(math.radians(abs(turn_in)) / 2) if i > 0 else 0.0
            ext_b = 0.3 + w / 2 * math.tan(math.radians(abs(turn_out)) / 2) if i + 1 < len(nodes) - 1 else 0.0
            self.segments.append({"a": a, "b": b, "yaw": yaw, "pitch": pitch, "length": length, "w": w,
                                  "ext_a": ext_a, "ext_b": ext_b, "label": a["label"]})
        counters = {}
        for seg in self.segments:
            label = seg["label"]
            k = counters.get(label, 0)
            counters[label] = k + 1
            group = f"{path}/{label}" if label else path
            self._slab(seg, group, f"Road{k:02d}", color, thick)
            if floor is not None:
                self._support(seg, group, f"Rock{k:02d}", floor, rock_color, thick)
            for side in ("left", "right"):
                if kerb in (side, "both"):
                    self._kerb(seg, group, f"Kerb{k:02d}{side[0].upper()}", side, kerb_color, kerb_height, gaps)

    def _frame(self, seg, along, lateral, up):
        """A point in the segment's frame: metres along from a, to the right, and up."""
        a = seg["a"]
        fx, fy, fz = rotate((0, 0, 1), seg["yaw"], seg["pitch"])
        rx, ry, rz = rotate((1, 0, 0), seg["yaw"], seg["pitch"])
        ux, uy, uz = rotate((0, 1, 0), seg["yaw"], seg["pitch"])
        return (a["x"] + fx * along + rx * lateral + ux * up,
                a["y"] + fy * along + ry * lateral + uy * up,
                a["z"] + fz * along + rz * lateral + uz * up)

    def _slab(self, seg, group, name, color, thick):
        # Bullet's ray tests lose precision on very long thin boxes (a wheel ray can slip
        # through one), so a long piece is laid as several boxes of at most MAX_SLAB metres.
        start, end = -seg["ext_a"], seg["length"] + seg["ext_b"]
        pieces = max(1, math.ceil((end - start) / MAX_SLAB))
        step = (end - start) / pieces
        for k in range(pieces):
            a = start + k * step - (0.15 if k else 0.0)
            b = start + (k + 1) * step + (0.15 if k + 1 < pieces else 0.0)
            center = self._frame(seg, (a + b) / 2, 0, -thick / 2)
            piece = name if pieces == 1 else f"{name}_{k:02d}"
            self.scene.box(group, piece, center, (seg["w"], thick, b - a), self.color_for(seg, color),
                           seg["yaw"], seg["pitch"], shadows=False)

    def color_for(self, seg, color):
        return color

    def _support(self, seg, group, name, floor, color, thick):
        low = min(seg["a"]["y"], seg["b"]["y"])
        high = max(seg["a"]["y"], seg["b"]["y"])
        if low - floor < 1.0:
            return
        height = high - floor + 1.0
        length = seg["length"] + min(seg["ext_a"], seg["ext_b"], 0.3)
        center = self._frame(seg, seg["length"] / 2, 0, -thick - height / 2)
        self.scene.box(group, name, center, (seg["w"] + 1.0, height, length), color, seg["yaw"], seg["pitch"])

    def _kerb(self, seg, group, name, side, color, height, gaps):
        lateral = (seg["w"] / 2 + 0.25) * (1 if side == "right" else -1)
        # Kerbs stop at junctions and gates: keep the runs of 1 m steps clear of every gap.
        steps = max(1, int(math.ceil(seg["length"])))
        runs, start = [], None
        for k in range(steps + 1):
            t = seg["length"] * k / steps
            x, _, z = self._frame(seg, t, lateral, 0)
            free = all(math.hypot(x - gx, z - gz) > gr for gx, gz, gr in gaps)
            if free and start is None:
                start = t
            if (not free or k == steps) and start is not None:
                end = t
                if end - start > 0.9:
                    runs.append((start, end))
                start = None
        for j, (t0, t1) in enumerate(runs):
            # Close the joints on the outside of a curve, like the road pieces do.
            if t0 <= 0.0:
                t0 -= seg["ext_a"] * 1.2
            if t1 >= seg["length"] - 1e-6:
                t1 += seg["ext_b"] * 1.2
            center = self._frame(seg, (t0 + t1) / 2, lateral, (height - 0.3) / 2)
            self.scene.box(group, name if len(runs) == 1 else f"{name}{j}", center, (0.5, height + 0.3, t1 - t0),
                           color, seg["yaw"], seg["pitch"], shadows=False)


def turn_between(nodes, i):
    """Turn (degrees) at node i between the pieces that meet there."""
    a, b, c = nodes[i - 1], nodes[i], nodes[i + 1]
    h0 = math.atan2(b["x"] - a["x"], b["z"] - a["z"])
    h1 = math.atan2(c["x"] - b["x"], c["z"] - b["z"])
    d = math.degrees(h1 - h0)
    return (d + 180) % 360 - 180


def widen(radius):
    """Extra width on tight curves so a truck and trailer keep inside the kerbs."""
    if radius <= 0:
        return 0.0
    return max(0.0, (30.0 - radius) / 8.0)
