/*
 * Turns scene and prefab JSON into a tree of game objects and components in a World. Objects are
 * created depth first in document order, and their ids are registered and fields read on the way;
 * deferred work runs in finish(), once the whole tree exists. A prefab instance builds the
 * prefab's own JSON under an id prefix, then lays the instance's values, overrides and extra
 * children on top. Bad input throws, and the entry points discard what was built and report a
 * text. instantiatePrefab activates its result, while buildScene leaves that to its caller.
 */
#include "platform/core/scene_file.h"

#include <unordered_map>

#include "platform/core/field_codec.h"
#include "platform/core/text_file.h"
#include "platform/core/world.h"

namespace engine {

namespace {

using nlohmann::json;

// The depth counts the prefab instances around an object: sixteen may nest inside each other and
// the seventeenth is refused. Without the limit a prefab that contains itself would recurse until
// the stack ran out.
constexpr int kMaxPrefabDepth = 16;
// Objects nested deeper than this are refused: every pass over a scene walks the tree, and a
// file nesting thousands deep would overflow the stack of the first one.
constexpr int kMaxNesting = 200;

// Holds the state of one build: the ids seen so far, the current id prefix and the place being
// read. Each build gets a fresh builder, so ids clash only within one scene or one instantiated
// prefab.
class SceneBuilder : public LoadContext {
  public:
    SceneBuilder(World& world, const std::string& fileName) : world_(world) { file = fileName; }

    // Inside a prefab instance the prefixed id wins over the bare one. With the scope "lamp/",
    // "bulb" is looked up as "lamp/bulb" and then as "bulb", so a prefab can also refer to an
    // object of the outer scene. Scopes in between are not tried: from "a/b/" the lookup goes
    // straight to the bare id. An unknown id gives null.
    std::shared_ptr<GameObject> objectById(const std::string& id) const override {
        if (!idScope.empty()) {
            auto it = objects_.find(idScope + id);
            if (it != objects_.end()) return it->second;
        }
        auto it = objects_.find(id);
        return it == objects_.end() ? nullptr : it->second;
    }
    std::shared_ptr<Component> componentById(const std::string& id) const override {
        if (!idScope.empty()) {
            auto it = components_.find(idScope + id);
            if (it != components_.end()) return it->second;
        }
        auto it = components_.find(id);
        return it == components_.end() ? nullptr : it->second;
    }
    AssetManager& assets() const override { return world_.assets(); }

    // Does not let a standard exception out: each one ends as result.error with no roots left. On
    // success the error stays empty.
    SceneBuild build(const json& doc) {
        SceneBuild result;
        try {
            if (!doc.is_object()) fail("a scene file holds an object with an \"objects\" array");
            // Unknown keys are refused so that a misspelt one shows up as an error instead of
            // being silently dropped.
            for (auto it = doc.begin(); it != doc.end(); ++it)
                if (it.key() != "objects" && it.key() != "comment")
                    fail("unknown key '" + it.key() + "'");
            if (!doc.contains("objects") || !doc["objects"].is_array())
                fail("a scene file needs an \"objects\" array");
            for (const auto& o : doc["objects"])
                buildObject(o, nullptr, "", 0, &result.roots);
            finish();
        } catch (const ContentError& e) {
            // The objects must be discarded before the list is cleared, as the list is what names
            // them.
            world_.discardBuilt(result.roots);
            result.roots.clear();
            result.error = e.what();
        } catch (const json::exception& e) {
            // The JSON library's message does not know the place in the scene, so location() is
            // put in front; a ContentError's text is used as it stands.
            world_.discardBuilt(result.roots);
            result.roots.clear();
            result.error = location() + ": " + e.what();
        } catch (const std::exception& e) {
            // Anything else a bad file can provoke (an allocation that cannot be met, a
            // library's own error) refuses the file in the same way.
            world_.discardBuilt(result.roots);
            result.roots.clear();
            result.error = location() + ": " + e.what();
        }
        return result;
    }

    /// Builds one prefab instance; the root is returned unbuilt.
    GameObject* buildPrefab(const json& prefabRoot, Transform* parent,
                            std::vector<GameObject*>& roots) {
        // Exceptions pass through to instantiatePrefab, which discards what is in roots by then.
        GameObject* o = buildObject(prefabRoot, parent, "", 0, &roots);
        finish();
        return o;
    }

  private:
    // Runs once after the last object. The paths are cleared first so that the object read last is
    // not taken for the place of the deferred work.
    void finish() {
        fieldPath.clear();
        objectPath.clear();
        runDeferred();
    }

    static std::string joinPath(const std::string& parentPath, const std::string& name) {
        return parentPath.empty() ? name : parentPath + "/" + name;
    }

    // Objects and components share one set of ids, so both maps are checked. An id here already
    // carries its instance prefix.
    void registerId(const std::string& id, const std::shared_ptr<GameObject>& o) {
        if (id.empty()) return;
        if (objects_.count(id) || components_.count(id)) fail("duplicate id '" + id + "'");
        objects_[id] = o;
    }

    // Absent keys leave the transform untouched. That matters for prefab instances, whose root is
    // read twice: once from the prefab and once from the instance, which replaces only what it
    // names.
    void readPose(const json& j, GameObject& o) {
        Transform& t = o.transform();
        if (j.contains("position")) {
            FieldScope s(*this, "position");
            Vec3 p;
            FieldCodec<Vec3>::read(j["position"], p, *this);
            t.setLocalPosition(p);
        }
        if (j.contains("rotation")) {
            FieldScope s(*this, "rotation");
            Quat q;
            FieldCodec<Quat>::read(j["rotation"], q, *this);
            t.setLocalRotation(q);
        }
        if (j.contains("scale")) {
            FieldScope s(*this, "scale");
            Vec3 sc;
            FieldCodec<Vec3>::read(j["scale"], sc, *this);
            t.setLocalScale(sc);
        }
    }

    void readHeader(const json& j, GameObject& o) {
        if (j.contains("name")) {
            if (!j["name"].is_string()) fail("\"name\" must be a string");
            o.setName(j["name"].get<std::string>());
        }
        if (j.contains("tag")) {
            if (!j["tag"].is_string()) fail("\"tag\" must be a string");
            o.setTag(j["tag"].get<std::string>());
        }
        if (j.contains("active")) {
            if (!j["active"].is_boolean()) fail("\"active\" must be true or false");
            o.setActive(j["active"].get<bool>());
        }
        readPose(j, o);
    }

    // Sets only the fields listed, so overrides can call it again on a component that is already
    // filled. Names are looked up in the type and its bases.
    void readFields(Component& c, const json& fields) {
        if (!fields.is_object()) fail("\"fields\" of " + c.typeName() + " must be an object");
        const TypeInfo* info = c.typeInfo();
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            // The scope opens before the lookup, so that the error for an unknown field can name
            // it, as in "GameManager.howManyLevels".
            FieldScope s(*this, info->name + "." + it.key());
            const FieldInfo* f = info->field(it.key());
            if (!f) fail("unknown field");
            f->read(c, it.value(), *this);
        }
    }

    void buildComponent(const json& j, GameObject& o) {
        if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
            fail("each component needs a \"type\" string");
        for (auto it = j.begin(); it != j.end(); ++it) {
            const auto& k = it.key();
            if (k != "type" && k != "id" && k != "enabled" && k != "fields" && k != "comment")
                fail("unknown key '" + k + "' in component");
        }
        const std::string type = j["type"].get<std::string>();
        const TypeInfo* info = world_.types().find(type);
        // An abstract type is registered without a create function, so it is refused here as well.
        if (!info || !info->create) fail("unknown component type '" + type + "'");
        auto obj = info->create();
        // Data assets are reflected objects too, and this cast keeps them from being attached as
        // components.
        auto comp = std::dynamic_pointer_cast<Component>(obj);
        if (!comp) fail("'" + type + "' is not a component");
        if (j.contains("enabled")) {
            if (!j["enabled"].is_boolean()) fail("\"enabled\" must be true or false");
            comp->setEnabled(j["enabled"].get<bool>());
        }
        if (j.contains("id")) {
            if (!j["id"].is_string()) fail("component \"id\" must be a string");
            const std::string id = idScope + j["id"].get<std::string>();
            if (objects_.count(id) || components_.count(id)) fail("duplicate id '" + id + "'");
            components_[id] = comp;
            comp->setSceneId(id);
        }
        o.addComponent(comp);
        if (j.contains("fields")) readFields(*comp, j["fields"]);
    }

    // An empty path means the instance's root; other paths are searched from that root. "enabled"
    // and "fields" apply to the component named by "type", while "active" applies to the object
    // and needs no type.
    void applyOverride(const json& ov, GameObject& root) {
        if (!ov.is_object())
            fail("each override is an object with \"path\", \"type\" and \"fields\"");
        const std::string path = ov.value("path", "");
        GameObject* target = &root;
        if (!path.empty()) {
            Transform* t = root.transform().find(path);
            if (!t) fail("override path '" + path + "' names no object in the prefab");
            target = &t->gameObject();
        }
        // Errors below should name the overridden object. A throw skips the restore at the end,
        // which leaves objectPath on that object.
        const std::string saved = objectPath;
        objectPath = target->path();
        if (ov.contains("type")) {
            const std::string type = ov["type"].is_string() ? ov["type"].get<std::string>() : "";
            Component* c = target->getComponent(type);
            if (!c) fail("override names component '" + type + "', which the object does not have");
            if (ov.contains("enabled")) {
                if (!ov["enabled"].is_boolean()) fail("\"enabled\" must be true or false");
                c->setEnabled(ov["enabled"].get<bool>());
            }
            if (ov.contains("fields")) readFields(*c, ov["fields"]);
        }
        if (ov.contains("active")) {
            if (!ov["active"].is_boolean()) fail("\"active\" must be true or false");
            target->setActive(ov["active"].get<bool>());
        }
        objectPath = saved;
    }

    // Counts the buildObject calls in progress. The destructor does the counting down because
    // fail() can leave buildObject at many points.
    struct NestingScope {
        explicit NestingScope(int& n) : n_(n) { ++n_; }
        ~NestingScope() { --n_; }
        int& n_;
    };

    // Builds one object and everything under it, and hands prefab instances to buildInstance. Only
    // top-level objects get a roots list; children pass null, since they are reached through their
    // parent.
    GameObject* buildObject(const json& j, Transform* parent, const std::string& parentPath,
                            int depth, std::vector<GameObject*>* roots) {
        NestingScope nested(nesting_);
        if (nesting_ > kMaxNesting) {
            // The object's own name has not been read yet, so the error points at its parent. With
            // the limit at 200, the 201st level is refused. An instance counts twice, once for
            // itself and once for the prefab's root.
            objectPath = parentPath;
            fail("objects nest more than " + std::to_string(kMaxNesting) + " deep");
        }
        if (!j.is_object()) fail("each object is a JSON object");
        const std::string name =
            j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "";
        objectPath = joinPath(parentPath, name.empty() ? "(unnamed)" : name);
        // Instances leave before the key check because they accept other keys: "overrides" but not
        // "components".
        if (j.contains("prefab")) return buildInstance(j, parent, parentPath, depth, roots);

        for (auto it = j.begin(); it != j.end(); ++it) {
            const auto& k = it.key();
            if (k != "id" && k != "name" && k != "tag" && k != "active" && k != "position" &&
                k != "rotation" && k != "scale" && k != "components" && k != "children" &&
                k != "comment")
                fail("unknown key '" + k + "'");
        }
        GameObject* o = world_.createUnbuilt(name.empty() ? "GameObject" : name, parent);
        // Recorded before anything else can fail, so that a build broken off halfway still
        // discards this object.
        if (roots) roots->push_back(o);
        if (j.contains("id")) {
            if (!j["id"].is_string()) fail("\"id\" must be a string");
            // Inside an instance with id "lamp", the id "bulb" becomes "lamp/bulb".
            const std::string id = idScope + j["id"].get<std::string>();
            registerId(id, o->shared_from_this());
            o->setSceneId(id);
        }
        readHeader(j, *o);
        // Building children moves objectPath on, so this object's path is kept aside for its
        // components and children.
        const std::string myPath = objectPath;
        if (j.contains("components")) {
            if (!j["components"].is_array()) fail("\"components\" must be an array");
            for (const auto& c : j["components"]) {
                objectPath = myPath;
                buildComponent(c, *o);
            }
        }
        buildChildren(j, *o, myPath, depth);
        return o;
    }

    // Serves plain objects and prefab instances alike. The depth is passed on unchanged, because
    // ordinary children do not count as prefab nesting.
    void buildChildren(const json& j, GameObject& o, const std::string& myPath, int depth) {
        if (!j.contains("children")) return;
        if (!j["children"].is_array()) {
            objectPath = myPath;
            fail("\"children\" must be an array");
        }
        for (const auto& c : j["children"])
            buildObject(c, &o.transform(), myPath, depth, nullptr);
    }

    // Builds the prefab's root in the prefab's own scope and file, then returns to the outer scope
    // to apply the header, overrides and children, in that order. The ids in those parts therefore
    // belong to the file that places the instance.
    GameObject* buildInstance(const json& j, Transform* parent, const std::string& parentPath,
                              int depth, std::vector<GameObject*>* roots) {
        if (depth >= kMaxPrefabDepth)
            fail("prefabs nest too deep (a prefab that contains itself?)");
        if (!j["prefab"].is_string()) fail("\"prefab\" must be an asset path");
        for (auto it = j.begin(); it != j.end(); ++it) {
            const auto& k = it.key();
            if (k != "prefab" && k != "id" && k != "name" && k != "tag" && k != "active" &&
                k != "position" && k != "rotation" && k != "scale" && k != "overrides" &&
                k != "children" && k != "comment")
                fail("unknown key '" + k + "' in prefab instance");
        }
        const std::string prefabPath = j["prefab"].get<std::string>();
        std::string error;
        auto prefab = world_.assets().load<PrefabAsset>(prefabPath, &error);
        if (!prefab) fail(error);

        // Without an id the instance is numbered by a counter that runs through the whole build,
        // giving prefixes such as "#1/" and "#2/", so that anonymous instances stay apart too.
        const std::string instanceId =
            j.contains("id") && j["id"].is_string() ? j["id"].get<std::string>() : "";
        const std::string savedScope = idScope;
        const std::string savedFile = file;
        // Inner ids live under the instance's id so two instances do not collide.
        idScope = savedScope +
                  (instanceId.empty() ? "#" + std::to_string(++anonymousInstances_) : instanceId) +
                  "/";
        // While the prefab's JSON is read, the current file is the prefab and not the scene that
        // places it.
        file = prefabPath;
        // The roots list is passed down, so the nested call records a top-level instance and this
        // method must not add it again.
        GameObject* o = buildObject(prefab->root, parent, parentPath, depth + 1, roots);
        file = savedFile;
        idScope = savedScope;

        objectPath = o->path();
        if (!instanceId.empty()) {
            // The instance id names the instance's root from outside.
            const std::string id = idScope + instanceId;
            // If the prefab gave its root an id, the root is now registered twice: as "lamp/base"
            // from inside and as "lamp" from outside. The scene id becomes the outer one.
            registerId(id, o->shared_from_this());
            o->setSceneId(id);
        }
        // Values given on the instance replace those from the prefab; absent ones keep the
        // prefab's.
        readHeader(j, *o);
        const std::string myPath = o->path();
        // Overrides come after the header, so an "active" override on the root wins over the
        // instance's own "active". They come before the children, so their paths cannot reach
        // objects that the instance adds.
        if (j.contains("overrides")) {
            if (!j["overrides"].is_array()) fail("\"overrides\" must be an array");
            const std::string instScope = idScope;
            for (const auto& ov : j["overrides"]) {
                objectPath = myPath;
                applyOverride(ov, *o);
            }
            idScope = instScope;
        }
        buildChildren(j, *o, myPath, depth);
        return o;
    }

    World& world_;
    // Both maps are keyed by the full id, prefix included, and share ownership of their targets
    // until the builder goes away.
    std::unordered_map<std::string, std::shared_ptr<GameObject>> objects_;
    std::unordered_map<std::string, std::shared_ptr<Component>> components_;
    int anonymousInstances_ = 0;
    int nesting_ = 0;
};

} // namespace

// The returned roots are built but not activated. On failure the list is empty and the error says
// why.
SceneBuild buildScene(World& world, const json& doc, const std::string& fileName) {
    SceneBuilder b(world, fileName);
    return b.build(doc);
}

// When parsing throws, the assignment never happens, so out keeps its earlier value.
bool parseSceneText(const std::string& text, const std::string& fileName, json& out,
                    std::string& error) {
    try {
        out = json::parse(text);
        return true;
    } catch (const json::exception& e) {
        // Parse errors, and numbers too large to hold (1e400) which the parser reports as
        // out of range.
        error = "file '" + fileName + "': malformed JSON: " + e.what();
        return false;
    }
}

// Returns null after logging the reason when the prefab cannot be loaded or built. The prefab's
// root is built with an empty id scope, so its ids carry no prefix; the fresh builder keeps them
// from clashing with those of an earlier copy.
GameObject* instantiatePrefab(World& world, const std::string& prefabPath, Transform* parent) {
    std::string error;
    auto prefab = world.assets().load<PrefabAsset>(prefabPath, &error);
    if (!prefab) {
        world.log().error(error);
        return nullptr;
    }
    SceneBuilder b(world, prefabPath);
    std::vector<GameObject*> roots;
    try {
        GameObject* o = b.buildPrefab(prefab->root, parent, roots);
        // Renamed before activation, so code that runs on activation sees the final name, such as
        // "Lamp(Clone)".
        o->setName(o->name() + "(Clone)");
        world.activateBuilt({o});
        return o;
    } catch (const std::exception& e) {
        // roots already holds the object even if buildPrefab threw before returning it.
        world.discardBuilt(roots);
        world.log().error(e.what());
        return nullptr;
    }
}

// Gives the asset manager its loader for PrefabAsset, the type that buildInstance and
// instantiatePrefab ask for.
void registerSceneAssets(World& world) {
    world.assets().registerLoader<PrefabAsset>(
        [](const std::string& fullPath, std::string& error) -> std::shared_ptr<Asset> {
            std::string text, why;
            if (!readTextFile(fullPath, text, &why)) {
                error = "prefab file '" + fullPath + "' " + why;
                return nullptr;
            }
            auto p = std::make_shared<PrefabAsset>();
            if (!parseSceneText(text, fullPath, p->root, error)) return nullptr;
            // Only the outer shape is checked on loading. Keys and values are checked by
            // buildObject each time the prefab is built.
            if (!p->root.is_object()) {
                error = "file '" + fullPath + "': a prefab file holds one object";
                return nullptr;
            }
            return p;
        });
}

} // namespace engine
