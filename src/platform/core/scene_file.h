// Scene and prefab files.
//
//   { "objects": [ OBJECT, ... ] }
//
//   OBJECT = { "id": "gm", "name": "GameManager", "tag": "Player", "active": true,
//              "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],
//              "components": [ { "type": "GameManager", "id": "gmc", "enabled": true,
//                                "fields": { "howManyLevels": 15, "pauseMenu": {"ref": "pause"} } }
//                                ],
//              "children": [ OBJECT, ... ] }
//
//   A prefab instance is an OBJECT with "prefab": "prefabs/truck.json" (a file holding one
//   OBJECT); its own "name", "tag", "active", pose and "children" apply on top, and
//   "overrides": [ { "path": "Body/Wheel", "type": "WheelCollider", "fields": {...} } ]
//   set fields of components inside it ("enabled": false switches one off). Ids inside
//   an instance are "instanceId/innerId" from outside it. A model file ("models/x.glb")
//   is placed the same way: its nodes are the prefab's objects (see models/model_asset.h).
//
// Loading builds every object, then resolves references, then (on activation) calls
// onLoaded on all components, then awake/onEnable in file order. Any error refuses the
// whole file with one message naming the file, the object and the field.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/assets.h"

namespace engine {

class GameObject;
class Transform;
class World;

/// A prefab file, parsed once.
class PrefabAsset : public Asset {
  public:
    nlohmann::json root;
};

struct SceneBuild {
    std::vector<GameObject*> roots; // built, not yet activated
    std::string error;              // empty on success
    bool ok() const { return error.empty(); }
};

/// Builds the objects of a parsed scene document without waking them. On error nothing
/// remains in the world.
SceneBuild buildScene(World& world, const nlohmann::json& doc, const std::string& fileName);

/// Parses scene text; on failure returns false with a message naming the file.
bool parseSceneText(const std::string& text, const std::string& fileName, nlohmann::json& out,
                    std::string& error);

/// Instantiates a prefab at run time under `parent` (or at the root); the copy is named
/// "<name>(Clone)" and is awake when this returns. Null (and a log line) on error.
GameObject* instantiatePrefab(World& world, const std::string& prefabPath,
                              Transform* parent = nullptr);

/// Registers the core's asset loaders (prefabs) with a world.
void registerSceneAssets(World& world);

} // namespace engine
