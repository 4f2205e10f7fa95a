/*
 * Turns a binary glTF file into the game's textures, materials, meshes and node tree, and hands
 * out those pieces by name. Loading runs in one direction: tinygltf parses the file, then images,
 * materials, meshes and nodes are converted in that order, and the prefab is built from the
 * result. The helpers report trouble through an error string, and the first failure abandons the
 * whole model. Geometry is mirrored in X on the way, so positions, normals, triangle winding and
 * node transforms have to be changed together.
 */
#include "platform/models/model_asset.h"

#include <tiny_gltf.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "platform/core/world.h"
#include "platform/models/model_prefab.h"

namespace engine {

namespace {

/// Reads one accessor as `N` floats per element (normalised integers become 0..1).
template <int N>
bool readFloats(const tinygltf::Model& m, int accessorIndex, std::vector<float>& out,
                std::string& error) {
    if (accessorIndex < 0 || accessorIndex >= int(m.accessors.size())) {
        error = "an accessor index is out of range";
        return false;
    }
    const tinygltf::Accessor& a = m.accessors[std::size_t(accessorIndex)];
    const int components = tinygltf::GetNumComponentsInType(std::uint32_t(a.type));
    // Three components are accepted where four are wanted, for colours without alpha: the loop
    // below writes c = 0 to 2 and the fourth float keeps the 1 it was filled with, which is
    // opaque.
    if (components != N && !(N == 4 && components == 3)) {
        error = "accessor '" + a.name + "' has " + std::to_string(components) +
                " components, expected " + std::to_string(N);
        return false;
    }
    out.assign(a.count * N, 1.0f);
    if (a.bufferView < 0) return true; // all zeros in glTF; only sparse data fills it
    if (a.bufferView >= int(m.bufferViews.size()) ||
        m.bufferViews[std::size_t(a.bufferView)].buffer < 0 ||
        m.bufferViews[std::size_t(a.bufferView)].buffer >= int(m.buffers.size())) {
        error = "accessor '" + a.name + "' names a buffer the file does not have";
        return false;
    }
    const tinygltf::BufferView& view = m.bufferViews[std::size_t(a.bufferView)];
    const tinygltf::Buffer& buffer = m.buffers[std::size_t(view.buffer)];
    const int componentSize = tinygltf::GetComponentSizeInBytes(std::uint32_t(a.componentType));
    if (componentSize <= 0) {
        error = "accessor '" + a.name + "' has an unknown component type";
        return false;
    }
    // A byteStride of 0 means tightly packed, so three floats are 12 bytes apart; interleaved
    // vertex data gives its own, larger step.
    const std::size_t stride =
        view.byteStride ? view.byteStride : std::size_t(componentSize * components);
    const std::size_t start = view.byteOffset + a.byteOffset;
    // One past the last byte read. The last element needs only its own size, not a full stride:
    // 100 packed positions end at 99 * 12 + 12 = 1200 bytes after the start. An accessor without
    // elements skips the test below and gives an empty list.
    const std::size_t last =
        start + (a.count ? (a.count - 1) * stride : 0) + std::size_t(componentSize * components);
    if (a.count && (last > buffer.data.size() || last > view.byteOffset + view.byteLength)) {
        error = "accessor '" + a.name + "' reads past the end of its buffer";
        return false;
    }
    for (std::size_t i = 0; i < a.count; ++i) {
        const unsigned char* p = buffer.data.data() + start + i * stride;
        for (int c = 0; c < components; ++c) {
            const unsigned char* q = p + c * componentSize;
            float v = 0;
            switch (a.componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT:
                // Copied byte by byte because the offsets come from the file and q need not be
                // aligned for a float.
                std::memcpy(&v, q, 4);
                break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                v = a.normalized ? *q / 255.0f : float(*q);
                break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t s;
                std::memcpy(&s, q, 2);
                v = a.normalized ? s / 65535.0f : float(s);
                break;
            }
            default:
                error = "accessor '" + a.name + "' has a component type the game does not read";
                return false;
            }
            // One NaN or infinity here would spread through the bounds and the computed normals,
            // so the file is refused instead.
            if (!std::isfinite(v)) {
                error = "accessor '" + a.name + "' holds a number that is not finite";
                return false;
            }
            out[i * N + std::size_t(c)] = v;
        }
    }
    return true;
}

// Widens indices of one, two or four bytes to 32 bits. The values are not compared with a vertex
// count, which is unknown here; convertMesh does that before it uses them.
bool readIndices(const tinygltf::Model& m, int accessorIndex, std::vector<std::uint32_t>& out,
                 std::string& error) {
    if (accessorIndex < 0 || accessorIndex >= int(m.accessors.size())) {
        error = "an index accessor is out of range";
        return false;
    }
    const tinygltf::Accessor& a = m.accessors[std::size_t(accessorIndex)];
    if (a.bufferView < 0 || a.bufferView >= int(m.bufferViews.size())) {
        error = "an index accessor has no data";
        return false;
    }
    const tinygltf::BufferView& view = m.bufferViews[std::size_t(a.bufferView)];
    if (view.buffer < 0 || view.buffer >= int(m.buffers.size())) {
        error = "an index accessor names a buffer the file does not have";
        return false;
    }
    const tinygltf::Buffer& buffer = m.buffers[std::size_t(view.buffer)];
    const int size = tinygltf::GetComponentSizeInBytes(std::uint32_t(a.componentType));
    if (size != 1 && size != 2 && size != 4) {
        error = "indices must be unsigned bytes, shorts or ints";
        return false;
    }
    const std::size_t stride = view.byteStride ? view.byteStride : std::size_t(size);
    const std::size_t start = view.byteOffset + a.byteOffset;
    // Checked before resize and the copy loop, so a count larger than the data behind it is
    // refused before memory is set aside for it.
    if (a.count && start + (a.count - 1) * stride + std::size_t(size) > buffer.data.size()) {
        error = "indices read past the end of their buffer";
        return false;
    }
    out.resize(a.count);
    for (std::size_t i = 0; i < a.count; ++i) {
        const unsigned char* p = buffer.data.data() + start + i * stride;
        std::uint32_t v = 0;
        if (size == 1) v = *p;
        if (size == 2) {
            std::uint16_t s;
            std::memcpy(&s, p, 2);
            v = s;
        }
        if (size == 4) std::memcpy(&v, p, 4);
        out[i] = v;
    }
    return true;
}

/// glTF colours are linear; the game's colours (scene files, pictures) are sRGB.
float toSrgb(double linear) {
    const double c = std::clamp(linear, 0.0, 1.0);
    // The sRGB curve: a straight line near black, a power above it. Linear 0.5 becomes about
    // 0.735, so a colour passed on without this step would look too dark.
    return float(c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055);
}

std::shared_ptr<Texture> convertImage(const tinygltf::Image& image, std::string& error) {
    // The byte count is compared with width * height * component up front, since the copy loop
    // below indexes image.image without further tests. Grey pictures and those with 16 bits a
    // channel are refused.
    if (image.width <= 0 || image.height <= 0 || image.bits != 8 ||
        (image.component != 3 && image.component != 4) ||
        image.image.size() <
            std::size_t(image.width) * std::size_t(image.height) * std::size_t(image.component)) {
        error = "picture '" + image.name + "' is not 8-bit RGB or RGBA";
        return nullptr;
    }
    auto t = std::make_shared<Texture>();
    t->width = image.width;
    t->height = image.height;
    const std::size_t n = std::size_t(image.width) * std::size_t(image.height);
    std::vector<std::uint8_t>& out = t->editPixels();
    out.resize(n * 4);
    for (std::size_t i = 0; i < n; ++i) {
        // Spreads three channels to four: a missing alpha becomes 255, so an RGB picture is fully
        // opaque.
        for (int c = 0; c < 4; ++c)
            out[i * 4 + std::size_t(c)] =
                c < image.component ? image.image[i * std::size_t(image.component) + std::size_t(c)]
                                    : 255;
    }
    return t;
}

// Reduces a glTF metallic-roughness material to a colour, one texture and up to two float
// settings. `textures` must hold one entry per image of the file, in the file's order, because it
// is indexed by image number.
std::shared_ptr<Material> convertMaterial(const tinygltf::Material& gm,
                                          const std::vector<std::shared_ptr<Texture>>& textures,
                                          const tinygltf::Model& m) {
    auto mat = std::make_shared<Material>();
    const auto& pbr = gm.pbrMetallicRoughness;
    // Red, green and blue go through the sRGB curve; alpha is a coverage, not a light level, so it
    // is only clamped.
    if (pbr.baseColorFactor.size() == 4)
        mat->color = {toSrgb(pbr.baseColorFactor[0]), toSrgb(pbr.baseColorFactor[1]),
                      toSrgb(pbr.baseColorFactor[2]),
                      float(std::clamp(pbr.baseColorFactor[3], 0.0, 1.0))};
    // Only BLEND makes use of alpha as transparency here; in the other modes a stray alpha below 1
    // must not make the surface see-through.
    if (gm.alphaMode != "BLEND") mat->color.a = 1;
    // A glTF texture is a reference to an image, so two lookups are needed: the texture's index,
    // then its source. A missing or out-of-range index at either step leaves the material with its
    // plain colour.
    const int tex = pbr.baseColorTexture.index;
    if (tex >= 0 && tex < int(m.textures.size())) {
        const int source = m.textures[std::size_t(tex)].source;
        if (source >= 0 && source < int(textures.size()))
            mat->mainTexture = textures[std::size_t(source)];
    }
    // Smooth and metallic surfaces (glass, chrome, paint) get the renderer's highlight.
    const float gloss =
        float(std::clamp((1.0 - pbr.roughnessFactor) * 0.7 + pbr.metallicFactor * 0.3, 0.0, 1.0));
    // Roughness 0.5 without metal gives 0.5 * 0.7 = 0.35, and a fully rough metal 0.3. A fully
    // rough non-metal gives 0 and leaves the setting unset.
    if (gloss > 0.05f) mat->setFloat("glossiness", gloss);
    if (gm.emissiveFactor.size() == 3) {
        // The strongest channel becomes the strength, so the glow keeps no colour of its own:
        // (0.2, 0.8, 0) is stored as 0.8.
        const double e =
            std::max({gm.emissiveFactor[0], gm.emissiveFactor[1], gm.emissiveFactor[2]});
        if (e > 0.01) mat->setFloat("emission", float(e));
    }
    return mat;
}

// Adds one MeshPart to `out` for each triangle primitive. On failure the parts already converted
// stay in `out`, so the caller has to discard the mesh, as loadFile does.
bool convertMesh(const tinygltf::Model& m, const tinygltf::Mesh& gm, Mesh& out,
                 std::string& error) {
    for (const tinygltf::Primitive& p : gm.primitives) {
        if (p.mode != TINYGLTF_MODE_TRIANGLES) continue; // lines and points are not drawn
        auto pos = p.attributes.find("POSITION");
        if (pos == p.attributes.end()) {
            error = "mesh '" + gm.name + "' has a part without positions";
            return false;
        }
        std::vector<float> positions, normals, uvs, colors;
        if (!readFloats<3>(m, pos->second, positions, error)) return false;
        const std::size_t count = positions.size() / 3;
        // An attribute the part does not have counts as success and leaves its list empty, which
        // the code below reads as "not given". One that is present but unreadable fails the mesh.
        auto optional = [&](const char* name, auto reader, std::vector<float>& into) {
            auto it = p.attributes.find(name);
            if (it == p.attributes.end()) return true;
            return reader(m, it->second, into, error);
        };
        if (!optional("NORMAL", readFloats<3>, normals) ||
            !optional("TEXCOORD_0", readFloats<2>, uvs) ||
            !optional("COLOR_0", readFloats<4>, colors))
            return false;
        // The vertex loop indexes these lists by the position count, so a shorter one would be
        // read past its end.
        if ((!normals.empty() && normals.size() != count * 3) ||
            (!uvs.empty() && uvs.size() != count * 2) ||
            (!colors.empty() && colors.size() != count * 4)) {
            error = "mesh '" + gm.name + "' has attributes of different lengths";
            return false;
        }
        MeshPart part;
        // A primitive without a material carries -1 in tinygltf; it is given material 0, as later
        // code uses the number as an index.
        part.material = std::max(p.material, 0);
        part.vertices.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            ModelVertex& v = part.vertices[i];
            // Mirror X: right-handed file, left-handed game.
            v.position = {-positions[i * 3], positions[i * 3 + 1], positions[i * 3 + 2]};
            if (!normals.empty())
                v.normal = {-normals[i * 3], normals[i * 3 + 1], normals[i * 3 + 2]};
            if (!uvs.empty()) v.uv = {uvs[i * 2], uvs[i * 2 + 1]};
            if (!colors.empty())
                v.color = {toSrgb(colors[i * 4]), toSrgb(colors[i * 4 + 1]),
                           toSrgb(colors[i * 4 + 2]), colors[i * 4 + 3]};
        }
        if (p.indices >= 0) {
            if (!readIndices(m, p.indices, part.indices, error)) return false;
        } else {
            // Without an index list the vertices are taken in file order, three to a triangle: 6
            // vertices give 0 to 5, two triangles.
            part.indices.resize(count);
            for (std::size_t i = 0; i < count; ++i)
                part.indices[i] = std::uint32_t(i);
        }
        if (part.indices.size() % 3 != 0) {
            error = "mesh '" + gm.name + "' has a triangle list that does not divide by three";
            return false;
        }
        // This has to come before the normals are computed, because that loop uses the indices on
        // part.vertices unchecked.
        for (std::uint32_t index : part.indices)
            if (index >= count) {
                error = "mesh '" + gm.name + "' names a vertex it does not have";
                return false;
            }
        // The mirror turned the triangles inside out; turn them back.
        for (std::size_t t = 0; t < part.indices.size(); t += 3)
            std::swap(part.indices[t + 1], part.indices[t + 2]);
        // Done after the winding has been turned back, since the sign of the cross product follows
        // the order of the corners: computed earlier, the normals would point inwards.
        if (normals.empty()) {
            // Flat normals from the triangles, the game's low-poly look.
            for (std::size_t t = 0; t < part.indices.size(); t += 3) {
                ModelVertex& a = part.vertices[part.indices[t]];
                const ModelVertex& b = part.vertices[part.indices[t + 1]];
                const ModelVertex& c = part.vertices[part.indices[t + 2]];
                const Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
                // A triangle without area has a cross product of zero length, and normalising it
                // would divide by zero.
                if (glm::length(n) > 1e-12f) a.normal = glm::normalize(n);
            }
        }
        // Asked once positions and indices have their final values, and before the part is moved
        // away on the next line.
        part.closed = isClosedSurface(part);
        out.parts.push_back(std::move(part));
    }
    out.computeBounds();
    return true;
}

// Extras are free-form data, so anything other than an object with a string under "tag" gives an
// empty tag instead of failing the load.
std::string extrasTag(const tinygltf::Value& extras) {
    if (!extras.IsObject() || !extras.Has("tag")) return "";
    const tinygltf::Value& tag = extras.Get("tag");
    return tag.IsString() ? tag.Get<std::string>() : "";
}

bool endsWith(const std::string& s, const std::string& suffix) {
    // The length is tested first because the subtraction below is unsigned and would wrap for a
    // name shorter than the suffix.
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

std::shared_ptr<ModelAsset> ModelAsset::loadFile(const std::string& fullPath,
                                                 const std::string& assetPath, std::string& error) {
    std::error_code ec;
    // The error_code overload reports trouble by returning false instead of throwing. A missing
    // file gets its own message, apart from a damaged one.
    if (!std::filesystem::is_regular_file(fullPath, ec)) {
        error = "model file '" + assetPath + "' is missing";
        return nullptr;
    }
    tinygltf::TinyGLTF reader;
    tinygltf::Model m;
    std::string err, warn;
    if (!reader.LoadBinaryFromFile(&m, &err, &warn, fullPath)) {
        error = "model file '" + assetPath +
                "' is damaged: " + (err.empty() ? "not a glTF binary" : err);
        // The parser's text may end in line breaks, which would split the message wherever it is
        // shown.
        while (!error.empty() && (error.back() == '\n' || error.back() == ' '))
            error.pop_back();
        return nullptr;
    }
    auto model = std::make_shared<ModelAsset>();
    model->assetPath = assetPath;
    // Puts the asset path before the helper's reason. Its null result is returned at once by the
    // callers, and the half-built model goes with its last shared_ptr.
    auto fail = [&](const std::string& what) {
        error = "model file '" + assetPath + "': " + what;
        return nullptr;
    };
    std::string why;
    // Images come first because materials pick their textures from this list by image number. The
    // names given here, such as "#texture/0", have the form that part() takes after the "#".
    for (std::size_t i = 0; i < m.images.size(); ++i) {
        auto t = convertImage(m.images[i], why);
        if (!t) return fail(why);
        t->assetPath = assetPath + "#texture/" + std::to_string(i);
        model->textures.push_back(std::move(t));
    }
    for (std::size_t i = 0; i < m.materials.size(); ++i) {
        auto mat = convertMaterial(m.materials[i], model->textures, m);
        mat->assetPath = assetPath + "#material/" + std::to_string(i);
        model->materials.push_back(std::move(mat));
    }
    for (std::size_t i = 0; i < m.meshes.size(); ++i) {
        auto mesh = std::make_shared<Mesh>();
        if (!convertMesh(m, m.meshes[i], *mesh, why)) return fail(why);
        // Parts without a material carry 0, which would already be past the end of an empty list,
        // so a file with no materials skips this test.
        for (const MeshPart& part : mesh->parts)
            if (part.material >= int(m.materials.size()) && !m.materials.empty())
                return fail("mesh '" + m.meshes[i].name + "' names a material it does not have");
        mesh->assetPath = assetPath + "#mesh/" + std::to_string(i);
        model->meshes.push_back(std::move(mesh));
    }
    for (const tinygltf::Node& gn : m.nodes) {
        Node n;
        n.name = gn.name.empty() ? "Node" : gn.name;
        n.tag = extrasTag(gn.extras);
        n.mesh = gn.mesh;
        // The name decides: "wall_collider" marks a collider node, "collider_wall" does not.
        n.collider = endsWith(n.name, "_collider");
        // Only the upper end is tested, as a node without a mesh has a negative number and is
        // valid.
        if (n.mesh >= int(m.meshes.size()))
            return fail("node '" + n.name + "' names a missing mesh");
        Vec3 position(0.0f), scale(1.0f);
        Quat rotation(1, 0, 0, 0);
        // A node gives its transform as one matrix or as separate parts. glTF stores matrices by
        // column, as glm does, so the 16 numbers are taken as they stand. Skew and perspective are
        // computed but dropped, because a node holds only position, rotation and scale.
        if (gn.matrix.size() == 16) {
            glm::dmat4 mat = glm::make_mat4(gn.matrix.data());
            glm::dvec3 s(1.0), t(0.0), skew(0.0);
            glm::dquat r(1, 0, 0, 0);
            glm::dvec4 persp(0.0);
            glm::decompose(mat, s, r, t, skew, persp);
            position = Vec3(t);
            rotation = Quat(r);
            scale = Vec3(s);
        }
        if (gn.translation.size() == 3)
            position = {float(gn.translation[0]), float(gn.translation[1]),
                        float(gn.translation[2])};
        // glTF writes a quaternion as x, y, z, w, while this constructor takes w first.
        if (gn.rotation.size() == 4)
            rotation = Quat(float(gn.rotation[3]), float(gn.rotation[0]), float(gn.rotation[1]),
                            float(gn.rotation[2]));
        if (gn.scale.size() == 3)
            scale = {float(gn.scale[0]), float(gn.scale[1]), float(gn.scale[2])};
        // Mirror X: a position's x flips, a rotation's axis keeps x and flips y and z.
        n.position = {-position.x, position.y, position.z};
        // A quarter turn about Y, (w 0.707, y 0.707), becomes (w 0.707, y -0.707), the same turn
        // seen in the mirror. Scale needs no change, since mirroring an axis twice cancels out.
        n.rotation = glm::normalize(Quat(rotation.w, rotation.x, -rotation.y, -rotation.z));
        n.scale = scale;
        // Children may come later in the file than their parent, so they are checked against the
        // file's node count and not against model->nodes, which is still growing. They stay plain
        // indices into that list.
        for (int c : gn.children) {
            if (c < 0 || c >= int(m.nodes.size()))
                return fail("node '" + n.name + "' has a missing child");
            n.children.push_back(c);
        }
        model->nodes.push_back(std::move(n));
    }
    // A negative defaultScene means the file names none; the first scene is then used.
    const int sceneIndex = m.defaultScene >= 0 ? m.defaultScene : 0;
    if (sceneIndex < int(m.scenes.size())) {
        model->roots = m.scenes[std::size_t(sceneIndex)].nodes;
    } else {
        // No scene: every node that is nobody's child.
        std::vector<bool> isChild(model->nodes.size(), false);
        // The child numbers were range-checked while the nodes were read, so they can index
        // isChild directly.
        for (const Node& n : model->nodes)
            for (int c : n.children)
                isChild[std::size_t(c)] = true;
        for (std::size_t i = 0; i < isChild.size(); ++i)
            if (!isChild[i]) model->roots.push_back(int(i));
    }
    // The scene's list is copied straight from the file, so it is checked here, before the prefab
    // is built from the roots.
    for (int r : model->roots)
        if (r < 0 || r >= int(model->nodes.size())) return fail("the scene names a missing node");
    if (!buildModelPrefab(*model, why)) return fail(why);
    return model;
}

// The counterpart of the names set in loadFile: "mesh/2" splits into the kind "mesh" and the key
// "2" and gives the third mesh. An empty name stands for the whole model and gives the prefab.
std::shared_ptr<Asset> ModelAsset::part(const std::string& name, std::string& error) const {
    if (name.empty()) return prefab;
    auto pick = [&](const auto& list, const std::string& kind,
                    const std::string& key) -> std::shared_ptr<Asset> {
        int index = -1;
        auto [ptr, ec] = std::from_chars(key.data(), key.data() + key.size(), index);
        // The whole key has to be a number: "2x" stops before its end and an empty key does not
        // parse, so both become -1 and are reported as missing. A negative number fails the range
        // test below.
        if (ec != std::errc() || ptr != key.data() + key.size()) index = -1;
        if (index >= 0 && index < int(list.size())) return list[std::size_t(index)];
        error = "model file '" + assetPath + "' has no " + kind + " '" + key + "'";
        return nullptr;
    };
    auto slash = name.find('/');
    const std::string kind = name.substr(0, slash);
    // Without a slash the kind is the whole name and the key is empty, so plain "mesh" ends in the
    // error from pick.
    const std::string key = slash == std::string::npos ? "" : name.substr(slash + 1);
    if (kind == "mesh") return pick(meshes, kind, key);
    if (kind == "material") return pick(materials, kind, key);
    if (kind == "texture") return pick(textures, kind, key);
    error = "model file '" + assetPath + "' has no part '" + name + "'";
    return nullptr;
}

// Ties the ".glb" extension to ModelAsset::loadFile. The callback keeps a reference to the world's
// asset manager and asks for its root at each load, so the manager has to outlive it.
void registerModelAssets(World& world) {
    AssetManager& assets = world.assets();
    assets.registerContainer(
        ".glb",
        [&assets](const std::string& fullPath, std::string& error) -> std::shared_ptr<Asset> {
            // The asset path is the full path minus the asset folder.
            std::string path = fullPath;
            const std::string root = assets.root() + "/";
            // Searching backwards from position 0 finds the root only at the very start. With the
            // root "assets", "assets/cars/a.glb" becomes "cars/a.glb"; a path outside the root
            // stays whole.
            if (path.rfind(root, 0) == 0) path = path.substr(root.size());
            return ModelAsset::loadFile(fullPath, path, error);
        });
}

} // namespace engine
