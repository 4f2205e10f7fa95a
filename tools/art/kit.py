"""Building blocks for the model scripts, in the game's axes.

Blender is Z-up and its glTF exporter turns that into glTF's Y-up; the game mirrors X on
load. So every helper here takes game coordinates: x right, y up, z forward (metres) and
converts them, and a model built with these helpers faces +Z in the game."""

import math

import bpy
import bmesh


def to_blender(p):
    x, y, z = p
    return (-x, -z, y)


def size_to_blender(s):
    x, y, z = s
    return (x, z, y)


_materials = {}


def material(name, color, rough=0.6, metal=0.0, emit=0.0, alpha=1.0):
    """A Principled material; colours are sRGB hex like the scene files ("#e03131")."""
    key = name
    if key in _materials:
        return _materials[key]
    m = bpy.data.materials.new(name)
    m.use_nodes = True
    bsdf = m.node_tree.nodes["Principled BSDF"]
    rgb = srgb_to_linear(color)
    bsdf.inputs["Base Color"].default_value = (*rgb, 1.0)
    bsdf.inputs["Roughness"].default_value = rough
    bsdf.inputs["Metallic"].default_value = metal
    if emit > 0:
        bsdf.inputs["Emission"].default_value = (*rgb, 1.0)
        bsdf.inputs["Emission Strength"].default_value = emit
    if alpha < 1:
        bsdf.inputs["Alpha"].default_value = alpha
        m.blend_method = "BLEND"
    _materials[key] = m
    return m


def srgb_to_linear(color):
    color = color.lstrip("#")
    out = []
    for i in range(3):
        c = int(color[i * 2:i * 2 + 2], 16) / 255.0
        out.append(c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4)
    return tuple(out)


def _finish(obj, mat, bevel=0.0, segments=2):
    obj.data.materials.append(mat)
    if bevel > 0:
        mod = obj.modifiers.new("Bevel", "BEVEL")
        mod.width = bevel
        mod.segments = segments
        mod.limit_method = "ANGLE"
    return obj


def box(size, at, mat, bevel=0.0, rot=(0, 0, 0)):
    """A box of `size` (x, y, z) centred on `at`; `rot` in degrees about the game's x, y, z."""
    bpy.ops.mesh.primitive_cube_add(size=1.0, location=to_blender(at))
    o = bpy.context.active_object
    o.scale = size_to_blender(size)
    o.rotation_euler = (math.radians(-rot[0]), math.radians(-rot[2]), math.radians(rot[1]))
    bpy.ops.object.transform_apply(location=False, rotation=True, scale=True)
    return _finish(o, mat, bevel)


def cylinder(radius, length, at, mat, axis="y", sides=16, bevel=0.0, radius2=None):
    """A cylinder (a cone with radius2) along the game's `axis`, centred on `at`."""
    if radius2 is None:
        bpy.ops.mesh.primitive_cylinder_add(vertices=sides, radius=radius, depth=length,
                                            location=to_blender(at))
    else:
        bpy.ops.mesh.primitive_cone_add(vertices=sides, radius1=radius, radius2=radius2, depth=length,
                                        location=to_blender(at))
    o = bpy.context.active_object
    # Blender's cylinder stands along its Z, which is the game's y.
    if axis == "x":
        o.rotation_euler = (0, math.radians(90), 0)
    elif axis == "z":
        o.rotation_euler = (math.radians(90), 0, 0)
    bpy.ops.object.transform_apply(location=False, rotation=True, scale=True)
    return _finish(o, mat, bevel)


def sphere(radius, at, mat, scale=(1, 1, 1), subdivisions=2):
    bpy.ops.mesh.primitive_ico_sphere_add(subdivisions=subdivisions, radius=radius, location=to_blender(at))
    o = bpy.context.active_object
    o.scale = size_to_blender(scale)
    bpy.ops.object.transform_apply(location=False, rotation=True, scale=True)
    return _finish(o, mat)


def prism(points, height, base_y, mat, axis_z=None):
    """A shape extruded up from a floor outline of game (x, z) points."""
    mesh = bpy.data.meshes.new("prism")
    bm = bmesh.new()
    bottom = [bm.verts.new(to_blender((x, base_y, z))) for x, z in points]
    top = [bm.verts.new(to_blender((x, base_y + height, z))) for x, z in points]
    bm.faces.new(bottom)
    bm.faces.new(list(reversed(top)))
    n = len(points)
    for i in range(n):
        j = (i + 1) % n
        bm.faces.new([bottom[i], bottom[j], top[j], top[i]])
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    bm.to_mesh(mesh)
    bm.free()
    o = bpy.data.objects.new("prism", mesh)
    bpy.context.collection.objects.link(o)
    return _finish(o, mat)


def side_prism(points, width, mat, centre_x=0.0):
    """A shape drawn in the game's side view (z, y points) and extruded across x."""
    mesh = bpy.data.meshes.new("side")
    bm = bmesh.new()
    left = [bm.verts.new(to_blender((centre_x - width / 2, y, z))) for z, y in points]
    right = [bm.verts.new(to_blender((centre_x + width / 2, y, z))) for z, y in points]
    bm.faces.new(left)
    bm.faces.new(list(reversed(right)))
    n = len(points)
    for i in range(n):
        j = (i + 1) % n
        bm.faces.new([left[i], left[j], right[j], right[i]])
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    bm.to_mesh(mesh)
    bm.free()
    o = bpy.data.objects.new("side", mesh)
    bpy.context.collection.objects.link(o)
    return _finish(o, mat)


def polygons(points, faces, mat, inside):
    """A mesh from game points and faces (lists of indices into `points`) for shapes the
    primitives cannot give cheaply. Each face is turned to face away from `inside(centre)`,
    a point behind it, so open surfaces are lit on the side that shows."""
    def sub(a, b):
        return tuple(a[i] - b[i] for i in range(3))

    def cross(a, b):
        return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])

    mesh = bpy.data.meshes.new("poly")
    bm = bmesh.new()
    verts = [bm.verts.new(to_blender(p)) for p in points]
    for f in faces:
        pts = [points[i] for i in f]
        centre = tuple(sum(p[i] for p in pts) / len(pts) for i in range(3))
        normal = (0.0, 0.0, 0.0)
        for k in range(len(pts)):  # Newell's normal: right for any simple polygon
            normal = tuple(normal[i] + c for i, c in enumerate(cross(pts[k], pts[(k + 1) % len(pts)])))
        away = sub(centre, inside(centre))
        # Game axes are left-handed against Blender's (x is mirrored), which flips the turn.
        if sum(normal[i] * away[i] for i in range(3)) > 0:
            f = list(reversed(f))
        bm.faces.new([verts[i] for i in f])
    bm.to_mesh(mesh)
    bm.free()
    o = bpy.data.objects.new("poly", mesh)
    bpy.context.collection.objects.link(o)
    return _finish(o, mat)


def node(name, parts, parent=None, at=(0, 0, 0)):
    """Joins `parts` into one object called `name` (one node of the model, one mesh with
    a part per material) whose origin is `at`; parented under `parent` if given."""
    parts = [p for p in parts if p is not None]
    for p in parts:
        bpy.context.view_layer.objects.active = p
        p.select_set(True)
        for m in p.modifiers:
            bpy.ops.object.modifier_apply(modifier=m.name)
        p.select_set(False)
    bpy.ops.object.select_all(action="DESELECT")
    for p in parts:
        p.select_set(True)
    bpy.context.view_layer.objects.active = parts[0]
    if len(parts) > 1:
        bpy.ops.object.join()
    o = bpy.context.active_object
    o.name = name
    o.data.name = name
    bpy.context.scene.cursor.location = to_blender(at)
    bpy.ops.object.origin_set(type="ORIGIN_CURSOR")
    bpy.context.scene.cursor.location = (0, 0, 0)
    # Low-poly: every face flat.
    for poly in o.data.polygons:
        poly.use_smooth = False
    bpy.ops.object.select_all(action="DESELECT")
    if parent is not None:
        o.parent = parent
        o.matrix_parent_inverse = parent.matrix_world.inverted()
    return o


def empty(name, at=(0, 0, 0), parent=None):
    o = bpy.data.objects.new(name, None)
    bpy.context.collection.objects.link(o)
    o.location = to_blender(at)
    if parent is not None:
        o.parent = parent
    return o


def reset():
    bpy.ops.wm.read_factory_settings(use_empty=True)
    _materials.clear()


def export(path):
    bpy.ops.export_scene.gltf(filepath=path, export_format="GLB", export_apply=True,
                              export_extras=True, export_yup=True, export_materials="EXPORT",
                              export_colors=False, export_cameras=False, export_lights=False,
                              export_animations=False)


def dome(radius, height, at, mats, segments=12, rings=4):
    """A canopy: the top of a squashed sphere, open underneath, its gores taking `mats`
    in turn round the rim."""
    mesh = bpy.data.meshes.new("dome")
    bm = bmesh.new()
    cx, cy, cz = at
    top = bm.verts.new(to_blender((cx, cy + height, cz)))
    ringv = []
    for r in range(1, rings + 1):
        a = (math.pi / 2) * r / rings
        row = []
        for k in range(segments):
            t = 2 * math.pi * k / segments
            row.append(bm.verts.new(to_blender((cx + math.sin(a) * radius * math.cos(t), cy + math.cos(a) * height,
                                                cz + math.sin(a) * radius * math.sin(t)))))
        ringv.append(row)
    faces = []
    for k in range(segments):
        j = (k + 1) % segments
        faces.append((k, bm.faces.new([top, ringv[0][k], ringv[0][j]])))
        for r in range(rings - 1):
            faces.append((k, bm.faces.new([ringv[r][k], ringv[r + 1][k], ringv[r + 1][j], ringv[r][j]])))
    for k, f in faces:
        f.material_index = k % len(mats)
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    bm.to_mesh(mesh)
    bm.free()
    o = bpy.data.objects.new("dome", mesh)
    bpy.context.collection.objects.link(o)
    for m in mats:
        o.data.materials.append(m)
    return o


def strut(a, b, thick, mat, width=None):
    """A square bar from game point `a` to game point `b` (lines, braces, arms)."""
    ax, ay, az = a
    bx, by, bz = b
    d = (bx - ax, by - ay, bz - az)
    length = math.sqrt(sum(c * c for c in d)) or 1e-6
    f = tuple(c / length for c in d)
    # Two directions across the bar, neither along it.
    up = (0.0, 1.0, 0.0) if abs(f[1]) < 0.9 else (1.0, 0.0, 0.0)
    s = (f[1] * up[2] - f[2] * up[1], f[2] * up[0] - f[0] * up[2], f[0] * up[1] - f[1] * up[0])
    n = math.sqrt(sum(c * c for c in s))
    s = tuple(c / n for c in s)
    u = (s[1] * f[2] - s[2] * f[1], s[2] * f[0] - s[0] * f[2], s[0] * f[1] - s[1] * f[0])
    hs, hu = (width or thick) / 2, thick / 2
    mesh = bpy.data.meshes.new("strut")
    bm = bmesh.new()
    corners = [(-1, -1), (1, -1), (1, 1), (-1, 1)]
    ends = []
    for p in (a, b):
        ends.append([bm.verts.new(to_blender(tuple(p[i] + cs * hs * s[i] + cu * hu * u[i] for i in range(3))))
                     for cs, cu in corners])
    bm.faces.new(ends[0])
    bm.faces.new(list(reversed(ends[1])))
    for i in range(4):
        j = (i + 1) % 4
        bm.faces.new([ends[0][i], ends[0][j], ends[1][j], ends[1][i]])
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    bm.to_mesh(mesh)
    bm.free()
    o = bpy.data.objects.new("strut", mesh)
    bpy.context.collection.objects.link(o)
    return _finish(o, mat)
