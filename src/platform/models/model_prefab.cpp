/*
 * Turns a loaded model's node tree into the JSON document of a prefab. The builder starts at each
 * root, and the writer makes one object per visited node, recursing into children and attaching a
 * mesh renderer or a mesh collider. One writer serves all roots, because it holds the ids already
 * used and the nodes on the current path. Meshes, materials and asset paths must be in place
 * first, since they are copied into the document.
 */
#include "platform/models/model_prefab.h"

#include <filesystem>
#include <set>

#include "platform/models/model_asset.h"

namespace engine {

namespace {

using nlohmann::json;

class PrefabWriter {
  public:
    PrefabWriter(const ModelAsset& model) : model_(model), onPath_(model.nodes.size(), false) {}

    // Only the nodes from the root down to this one are marked, so two parents may share a child,
    // which is then written twice under different ids. A failure leaves the marks set, so the
    // writer must not be used after it.
    bool node(int index, json& out, std::string& error) {
        if (onPath_[std::size_t(index)]) {
            error = "node '" + model_.nodes[std::size_t(index)].name + "' contains itself";
            return false;
        }
        onPath_[std::size_t(index)] = true;
        const ModelAsset::Node& n = model_.nodes[std::size_t(index)];
        out = json::object();
        out["name"] = n.name;
        out["id"] = uniqueId(n.name);
        if (!n.tag.empty()) out["tag"] = n.tag;
        out["position"] = {n.position.x, n.position.y, n.position.z};
        // Written x, y, z, w, although Quat's constructor takes w first.
        out["rotation"] = {n.rotation.x, n.rotation.y, n.rotation.z, n.rotation.w};
        out["scale"] = {n.scale.x, n.scale.y, n.scale.z};
        if (n.mesh >= 0)
            out["components"] = json::array({n.collider ? collider(n.mesh) : renderer(n.mesh)});
        if (!n.children.empty()) {
            json children = json::array();
            for (int c : n.children) {
                json child;
                if (!node(c, child, error)) return false;
                children.push_back(std::move(child));
            }
            out["children"] = std::move(children);
        }
        onPath_[std::size_t(index)] = false;
        return true;
    }

  private:
    // Three nodes named "wheel" get the ids "wheel", "wheel_2" and "wheel_3"; their names stay
    // equal.
    std::string uniqueId(const std::string& name) {
        std::string id = name;
        for (int k = 2; !ids_.insert(id).second; ++k)
            id = name + "_" + std::to_string(k);
        return id;
    }

    // The model's whole material list goes in, in order, so a position in it equals the index in
    // model_.materials.
    json renderer(int mesh) const {
        json materials = json::array();
        for (const auto& m : model_.materials)
            materials.push_back(m->assetPath);
        return {{"type", "MeshRenderer"},
                {"fields",
                 {{"mesh", model_.meshes[std::size_t(mesh)]->assetPath},
                  {"materials", std::move(materials)}}}};
    }

    json collider(int mesh) const {
        json vertices = json::array(), triangles = json::array();
        int base = 0;
        for (const MeshPart& part : model_.meshes[std::size_t(mesh)]->parts) {
            for (const ModelVertex& v : part.vertices)
                vertices.push_back({v.position.x, v.position.y, v.position.z});
            for (std::uint32_t i : part.indices)
                triangles.push_back(base + int(i));
            // Indices count within their own part, so they are shifted by the vertices before it:
            // after a part of 4 vertices, index 0 becomes 4.
            base += int(part.vertices.size());
        }
        return {
            {"type", "MeshCollider"},
            {"fields", {{"vertices", std::move(vertices)}, {"triangles", std::move(triangles)}}}};
    }

    const ModelAsset& model_;
    std::vector<bool> onPath_;
    std::set<std::string> ids_;
};

} // namespace

bool buildModelPrefab(ModelAsset& model, std::string& error) {
    PrefabWriter writer(model);
    json root = json::object();
    root["name"] = std::filesystem::path(model.assetPath).stem().string();
    json children = json::array();
    for (int r : model.roots) {
        json child;
        if (!writer.node(r, child, error)) return false;
        children.push_back(std::move(child));
    }
    root["children"] = std::move(children);
    // Set only after every root succeeded, so a failure leaves model.prefab as it was.
    model.prefab = std::make_shared<PrefabAsset>();
    model.prefab->root = std::move(root);
    model.prefab->assetPath = model.assetPath;
    return true;
}

} // namespace engine
