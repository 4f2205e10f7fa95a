// A model read from a glTF 2.0 binary file (.glb): its meshes, materials, pictures and
// node tree. Scenes place it as a prefab ("prefab": "models/hauler.glb"): each node
// becomes a child object with its own name, so behaviours can find and move wheels,
// doors and turrets; a node with a mesh carries a MeshRenderer. A node whose name ends
// in "_collider" is not drawn: its triangles become a static MeshCollider instead. A
// node's glTF extras may give it a "tag".
//
// Parts, as "file#part": "" (the prefab), "mesh/N", "material/N", "texture/N", N being
// the index in the file.
//
// Axes: glTF is right-handed, the engine left-handed (+X right, +Y up, +Z forward); X is
// mirrored on load, so a model facing +Z in the file faces +Z in the game.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/math.h"
#include "platform/core/scene_file.h"
#include "platform/media/material.h"
#include "platform/media/mesh.h"
#include "platform/media/texture.h"

namespace engine {

class ModelAsset : public AssetContainer {
  public:
    struct Node {
        std::string name;
        std::string tag;
        Vec3 position{0.0f};
        Quat rotation{1, 0, 0, 0};
        Vec3 scale{1.0f};
        int mesh = -1;
        bool collider = false; // "_collider": physics only
        std::vector<int> children;
    };

    std::vector<Node> nodes;
    std::vector<int> roots; // the nodes of the file's scene
    std::vector<std::shared_ptr<Mesh>> meshes;
    std::vector<std::shared_ptr<Material>> materials;
    std::vector<std::shared_ptr<Texture>> textures;
    std::shared_ptr<PrefabAsset> prefab;

    /// Reads `fullPath`; `assetPath` ("models/x.glb") names the parts. Null with a
    /// message naming the file when it is missing or damaged.
    static std::shared_ptr<ModelAsset> loadFile(const std::string& fullPath,
                                                const std::string& assetPath, std::string& error);

    std::shared_ptr<Asset> part(const std::string& name, std::string& error) const override;
};

/// Lets scenes place .glb models (call once per world, after the media types).
void registerModelAssets(class World& world);

} // namespace engine
