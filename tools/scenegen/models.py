"""What the generators need to know about a model file (assets/models/*.glb, built by
tools/art): its node and material names, read from the file's JSON chunk."""

import json
import os
import struct

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))


def glb_json(asset_path):
    with open(os.path.join(ROOT, "assets", asset_path), "rb") as f:
        magic, _version, _length = struct.unpack("<III", f.read(12))
        if magic != 0x46546C67:
            raise ValueError(f"{asset_path} is not a glTF binary")
        size, kind = struct.unpack("<II", f.read(8))
        if kind != 0x4E4F534A:
            raise ValueError(f"{asset_path} does not start with its JSON chunk")
        return json.loads(f.read(size))


def material_names(asset_path):
    return [m.get("name", "") for m in glb_json(asset_path).get("materials", [])]


def node_names(asset_path):
    return [n.get("name", "") for n in glb_json(asset_path).get("nodes", []) if "mesh" in n]


def materials_with(asset_path, replace):
    """The model's own material list, with the materials named in `replace` swapped for
    the given asset paths (the truck paint for "Paint")."""
    return [replace.get(name, f"{asset_path}#material/{i}") for i, name in enumerate(material_names(asset_path))]


def triangle_count(asset_path):
    """Triangles the model draws (its drawn nodes; `_collider` nodes are not drawn)."""
    doc = glb_json(asset_path)
    total = 0
    for n in doc.get("nodes", []):
        if "mesh" not in n or n.get("name", "").endswith("_collider"):
            continue
        for prim in doc["meshes"][n["mesh"]]["primitives"]:
            if prim.get("mode", 4) != 4:
                raise ValueError(f"{asset_path}: only triangle lists are drawn")
            if "indices" in prim:
                total += doc["accessors"][prim["indices"]]["count"] // 3
            else:
                total += doc["accessors"][prim["attributes"]["POSITION"]]["count"] // 3
    return total


def bounds(asset_path):
    """The drawn nodes' box in game axes, ((min x, y, z), (max x, y, z)): glTF keeps the
    game's y and z and mirrors x. Node offsets count; the models' nodes are not turned."""
    doc = glb_json(asset_path)
    lo, hi = [float("inf")] * 3, [float("-inf")] * 3
    for n in doc.get("nodes", []):
        if "mesh" not in n or n.get("name", "").endswith("_collider"):
            continue
        t = n.get("translation", [0, 0, 0])
        for prim in doc["meshes"][n["mesh"]]["primitives"]:
            acc = doc["accessors"][prim["attributes"]["POSITION"]]
            for i in range(3):
                lo[i] = min(lo[i], acc["min"][i] + t[i])
                hi[i] = max(hi[i], acc["max"][i] + t[i])
    return (-hi[0], lo[1], lo[2]), (-lo[0], hi[1], hi[2])
