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
