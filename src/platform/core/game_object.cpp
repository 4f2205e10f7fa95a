#include "platform/core/game_object.h"

#include "platform/core/world.h"

#include <utility>

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : world_(world), transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::setName(std::string n) {
    if (n == name_) return;
    std::string old = std::exchange(name_, std::move(n));
    world_.onRenamed(*this, old, false);
}

void GameObject::setTag(std::string t) {
    if (t == tag_) return;
    std::string old = std::exchange(tag_, std::move(t));
    world_.onRenamed(*this, old, true);
}

std::string GameObject::path() const {
    std::string p = name_;
    for (const Transform* t = transform_.parent(); t; t = t->parent())
        p = t->gameObject().name() + "/" + p;
    return p;
}

bool GameObject::isPersistent() const {
    const Transform* t = &transform_;
    while (t->parent())
        t = t->parent();
    return t->gameObject().persistent_;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    activeSelf_ = active;
    if (!building_) world_.onActiveChanged(*this);
}

void GameObject::onParentChanged(bool wasActiveInHierarchy) {
    if (building_ || destroyed_) return;
    world_.onActiveChanged(*this);
    // Switched on or off by the move, the subtree's components found their ancestors
    // afresh in onEnable; staying active, they are told, so that what they looked up the
    // hierarchy can follow. (The subtree's own flags did not change, so either all of its
    // live components stayed live or none did.)
    if (wasActiveInHierarchy && activeInHierarchy_) tellParentChanged();
}

void GameObject::tellParentChanged() {
    if (!activeInHierarchy_ || destroyed_) return;
    // Index loops: a component told here may add components or children.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->isActiveAndEnabled()) c->onTransformParentChanged();
    }
    for (std::size_t i = 0; i < transform_.children().size(); ++i)
        transform_.children()[i]->gameObject().tellParentChanged();
}

Component* GameObject::addComponent(std::shared_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    components_.push_back(std::move(c));
    world_.registerComponent(raw);
    return raw;
}

Component* GameObject::getComponent(const TypeInfo* type) const {
    if (!type) return nullptr;
    for (const auto& c : components_)
        if (!c->isDestroyed() && c->typeInfo()->isA(type)) return c.get();
    return nullptr;
}

Component* GameObject::getComponent(const std::string& typeName) const {
    for (const auto& c : components_) {
        if (c->isDestroyed()) continue;
        for (const TypeInfo* t = c->typeInfo(); t; t = t->base)
            if (t->name == typeName) return c.get();
    }
    return nullptr;
}

void GameObject::collectSubtree(std::vector<GameObject*>& out) {
    out.push_back(this);
    for (Transform* c : transform_.children())
        c->gameObject().collectSubtree(out);
}

} // namespace engine
