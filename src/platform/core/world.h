// The world: every live object, the clock, the scheduler and the engine's services,
// reached through one context object so a test can run two worlds side by side.
//
// One frame, in order:
//   1. input events queued since the last frame become this frame's
//   2. start() of components that became live since the last frame
//   3. the physics steps due (scaled time / 0.02 s; none at time scale 0): each step
//      calls fixedUpdate() on every live component, then the systems step (the physics
//      world simulates and reports triggers and contacts)
//   4. update() on every live component
//   5. routines due, then delayed calls due
//   6. lateUpdate() on every live component
//   7. end of frame: objects and components destroyed this frame go, then a requested
//      scene switch happens
// Drawing (desktop) follows the frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/game_object.h"
#include "platform/core/game_time.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/core/scheduler.h"
#include "platform/core/type_registry.h"

namespace engine {

class Prefs;
class SceneManager;
class World;

/// An engine service that takes part in the frame: physics, the vehicle manager, audio.
class System {
  public:
    virtual ~System() = default;
    /// After the physics-step calls of one step.
    virtual void fixedStep(float /*stepSeconds*/) {}
    /// After lateUpdate, before the end of the frame.
    virtual void frameEnd() {}
};

struct WorldOptions {
    std::string assetRoot = ".";
    std::uint32_t seed = 12345;
};

class World {
  public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    GameTime& time() { return time_; }
    Input& input() { return input_; }
    Log& log() { return log_; }
    Random& random() { return random_; }
    Scheduler& scheduler() { return *scheduler_; }
    SceneManager& scenes() { return *scenes_; }
    AssetManager& assets() { return assets_; }
    TypeRegistry& types() { return types_; }
    /// The preference store, or null when the world runs without one.
    Prefs* prefs() const { return prefs_; }
    void setPrefs(Prefs* p) { prefs_ = p; }

    // Systems, found by type.
    template <class S, class... A> S& addSystem(A&&... args);
    template <class S> S* system() const;

    /// Runs one frame of `unscaledSeconds`.
    void frame(float unscaledSeconds);

    // Objects.
    /// A new active object at the root (or under `parent`), awake at once.
    GameObject* createObject(const std::string& name, Transform* parent = nullptr);
    /// Marks an object (and its subtree) for destruction at the end of this frame, or
    /// after `delaySeconds` of scaled time.
    void destroy(GameObject* object, float delaySeconds = 0);
    void destroy(Component* component);
    /// Keeps a root object (and its subtree) alive across scene loads.
    void dontDestroyOnLoad(GameObject* object);
    /// All objects in creation order, inactive ones included.
    const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }
    std::vector<GameObject*> roots() const;

    // Finding. These skip inactive objects unless said otherwise.
    /// By name, or by a slash path from a root ("Canvas/Panel/Button").
    GameObject* find(const std::string& nameOrPath) const;
    /// By a slash path from a root, inactive objects included.
    GameObject* findPath(const std::string& path) const;
    GameObject* findWithTag(const std::string& tag) const;
    std::vector<GameObject*> findObjectsWithTag(const std::string& tag) const;
    template <class T> T* findObjectOfType(bool includeInactive = false) const;
    template <class T> std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
    /// The same into `out` (cleared first), so a caller that keeps the list allocates
    /// nothing once it has grown.
    template <class T>
    void findObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const;
    /// Calls `visit(T*)` for each of them, in the same order, without building a list: for
    /// the renderers, which look every frame. `visit` returns false to stop early; it must not
    /// add or destroy components.
    template <class T, class Visit>
    void forEachObjectOfType(Visit&& visit, bool includeInactive = false) const;
    /// The first live component of a registered type (or a subtype of it).
    Component* findComponentOfType(const TypeInfo* type, bool includeInactive = false) const;

    // Used by scene loading and the component lifecycle.
    /// Builds an object without lifecycle calls; `activate` wakes it later.
    GameObject* createUnbuilt(const std::string& name, Transform* parent = nullptr);
    /// Wakes a tree built with createUnbuilt: onLoaded on all, then awake/onEnable in order.
    void activateBuilt(const std::vector<GameObject*>& roots);
    /// Destroys a tree that was built but never activated (a load that failed).
    void discardBuilt(const std::vector<GameObject*>& roots);
    /// Destroys every object not kept by dontDestroyOnLoad, at once.
    void destroySceneObjects();
    void registerComponent(Component* c);
    void onActiveChanged(GameObject& object);
    void onComponentEnabledChanged(Component& c);
    /// Keeps the name (or tag) index right after an object's name (or tag) changed.
    void onRenamed(GameObject& object, const std::string& oldValue, bool isTag);

  private:
    void setLive(Component& c, bool live);
    void awaken(GameObject& o);
    void refreshSubtree(GameObject& root);
    void runStarts();
    void processDestroyed();
    void destroyNow(GameObject& o);
    void destroyComponentNow(Component& c);
    template <class Fn> void forLive(const std::vector<Component*>& list, Fn&& fn);
    /// The first findable component of `type` (or a subtype) in creation order.
    Component* firstOfType(const TypeInfo* type, bool includeInactive) const;
    /// Live components of `type` (or a subtype) in creation order; null when there are none.
    const std::vector<Component*>* listOfType(const TypeInfo* type) const;
    using ObjectIndex = std::unordered_map<std::string, std::vector<GameObject*>>;
    static void indexInsert(ObjectIndex& index, const std::string& key, GameObject* o);
    static void indexErase(ObjectIndex& index, const std::string& key, GameObject* o);
    GameObject* firstIndexed(const ObjectIndex& index, const std::string& key) const;

    GameTime time_;
    Input input_;
    Log log_;
    Random random_;
    AssetManager assets_;
    TypeRegistry types_;
    Prefs* prefs_ = nullptr;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<std::pair<std::type_index, std::unique_ptr<System>>> systems_;

    std::vector<std::shared_ptr<GameObject>> objects_;
    std::vector<Component*> components_; // every component, in creation order
    // The components whose type overrides each per-frame moment, in creation order.
    std::vector<Component*> updaters_, fixedUpdaters_, lateUpdaters_;
    // Every component under its type and each of its base types, in creation order, for
    // finding by type without a scan of the world.
    std::unordered_map<const TypeInfo*, std::vector<Component*>> byType_;
    // Objects by name and by tag, in creation order.
    ObjectIndex byName_, byTag_;
    std::uint64_t nextCreationOrder_ = 0;
    std::uint64_t nextObjectOrder_ = 0;
    std::vector<Component*> startQueue_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    struct DelayedDestroy {
        std::weak_ptr<GameObject> object;
        double at;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<GameObject*> dueDestroys_; // scratch of a frame
    bool componentsDirty_ = false;
    struct ActivationLists {
        std::vector<GameObject*> subtree, woke, slept;
    };
    std::vector<ActivationLists> activationScratch_;
    std::size_t activationDepth_ = 0;
    // Subtrees being destroyed, one list per nesting level, and the queue being worked
    // through: kept so that destroying objects allocates nothing once they have grown.
    std::vector<std::vector<GameObject*>> destroyScratch_;
    std::size_t destroyDepth_ = 0;
    std::vector<GameObject*> destroying_;
    std::vector<Component*> destroyingComponents_;
    bool processingDestroyed_ = false;
};

template <class S, class... A> S& World::addSystem(A&&... args) {
    auto s = std::make_unique<S>(std::forward<A>(args)...);
    S& ref = *s;
    systems_.emplace_back(std::type_index(typeid(S)), std::move(s));
    return ref;
}

template <class S> S* World::system() const {
    for (const auto& [type, s] : systems_)
        if (type == std::type_index(typeid(S))) return static_cast<S*>(s.get());
    return nullptr;
}

/// Not destroyed, part of the world (not being loaded) and, unless inactive ones count,
/// active in the hierarchy: what the find functions return.
inline bool findable(const Component& c, bool includeInactive) {
    const GameObject* o = c.gameObject();
    if (c.isDestroyed() || o->isDestroyed() || o->isBuilding()) return false;
    return includeInactive || o->activeInHierarchy();
}

namespace detail {
template <class T, class = void> struct IsReflected : std::false_type {};
template <class T> struct IsReflected<T, std::void_t<decltype(T::kTypeName)>> : std::true_type {};
} // namespace detail

template <class T> T* World::findObjectOfType(bool includeInactive) const {
    if constexpr (detail::IsReflected<T>::value) {
        return static_cast<T*>(firstOfType(typeOf<T>(), includeInactive));
    } else {
        for (Component* c : components_) {
            if (c->isDestroyed() || (!includeInactive && !c->gameObject()->activeInHierarchy()))
                continue;
            if (auto* t = dynamic_cast<T*>(c)) return t;
        }
        return nullptr;
    }
}

template <class T> void World::findObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
    out.clear();
    if constexpr (detail::IsReflected<T>::value) {
        if (const std::vector<Component*>* list = listOfType(typeOf<T>()))
            for (Component* c : *list)
                if (findable(*c, includeInactive)) out.push_back(static_cast<T*>(c));
    } else {
        for (Component* c : components_) {
            if (c->isDestroyed() || (!includeInactive && !c->gameObject()->activeInHierarchy()))
                continue;
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        }
    }
}

template <class T, class Visit>
void World::forEachObjectOfType(Visit&& visit, bool includeInactive) const {
    if constexpr (detail::IsReflected<T>::value) {
        if (const std::vector<Component*>* list = listOfType(typeOf<T>()))
            for (Component* c : *list)
                if (findable(*c, includeInactive) && !visit(static_cast<T*>(c))) return;
    } else {
        for (Component* c : components_) {
            if (c->isDestroyed() || (!includeInactive && !c->gameObject()->activeInHierarchy()))
                continue;
            if (auto* t = dynamic_cast<T*>(c); t && !visit(t)) return;
        }
    }
}

template <class T> std::vector<T*> World::findObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    findObjectsOfType(out, includeInactive);
    return out;
}

} // namespace engine
