// A scene object: name, tag, active flag, transform and components.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace engine {

class World;

class GameObject : public std::enable_shared_from_this<GameObject> {
  public:
    GameObject(World& world, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    World& world() const { return world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void setName(std::string n);
    const std::string& tag() const { return tag_; }
    void setTag(std::string t);
    bool compareTag(const std::string& t) const { return tag_ == t; }
    /// Slash-separated names from the root, e.g. "Canvas/PausePanel/Resume".
    std::string path() const;
    /// Order of creation in the world (lower is older).
    std::uint64_t creationOrder() const { return creationOrder_; }
    /// The id the scene file gave this object ("" for objects made at run time).
    const std::string& sceneId() const { return sceneId_; }
    void setSceneId(std::string id) { sceneId_ = std::move(id); }

    /// The object's own flag; it is active in the hierarchy only when every ancestor is too.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activating wakes components (awake, then enabled); deactivating disables them and
    /// stops their routines. Takes effect at once.
    void setActive(bool active);

    /// Marked for destruction; the object goes at the end of the frame.
    bool isPendingDestroy() const { return pendingDestroy_; }
    bool isDestroyed() const { return destroyed_; }
    /// Being built by a scene load; not part of the world until it is activated.
    bool isBuilding() const { return building_; }
    /// Survives scene loads (set by World::dontDestroyOnLoad on the root).
    bool isPersistent() const;

    // Components.
    template <class T, class... A> T* addComponent(A&&... args);
    /// Adds an already-built component (as scene loading does).
    Component* addComponent(std::shared_ptr<Component> c);
    template <class T> T* getComponent() const;
    template <class T> std::vector<T*> getComponents() const;
    /// This object first, then descendants depth-first.
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    /// The same, added to `out` (a caller that asks often keeps its list and allocates
    /// nothing once it has grown).
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T> T* getComponentInParent() const;
    /// By registered type name (or a base type's name).
    Component* getComponent(const std::string& typeName) const;
    Component* getComponent(const TypeInfo* type) const;
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  private:
    friend class World;
    friend class Transform;
    void onParentChanged(bool wasActiveInHierarchy);
    void tellParentChanged();
    void refreshActiveInHierarchy();
    void collectSubtree(std::vector<GameObject*>& out);

    World& world_;
    Transform transform_;
    std::string name_;
    std::string tag_ = "Untagged";
    std::string sceneId_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false; // set when the world activates the object
    bool pendingDestroy_ = false;
    bool destroyed_ = false;
    bool persistent_ = false;
    bool building_ = false;           // being loaded: no lifecycle calls yet
    std::uint64_t creationOrder_ = 0; // the world's name and tag index keep this order
    std::vector<std::shared_ptr<Component>> components_;
};

template <class T, class... A> T* GameObject::addComponent(A&&... args) {
    auto c = std::make_shared<T>(std::forward<A>(args)...);
    T* raw = c.get();
    addComponent(std::shared_ptr<Component>(std::move(c)));
    return raw;
}

template <class T> T* GameObject::getComponent() const {
    for (const auto& c : components_)
        if (!c->isDestroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (!c->isDestroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T> T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Transform* c : transform_.children())
        if (T* t = c->gameObject().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    getComponentsInChildren(out, includeInactive);
    return out;
}

template <class T>
void GameObject::getComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
        if (!c->isDestroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* c : transform_.children())
        c->gameObject().getComponentsInChildren(out, includeInactive);
}

template <class T> T* GameObject::getComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (T* c = t->gameObject().getComponent<T>()) return c;
    return nullptr;
}

} // namespace engine
