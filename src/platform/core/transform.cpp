/*
 * Keeps the object tree and turns local poses into world poses on demand. Setters write local
 * values and mark the subtree stale; a later read runs refreshWorld, which asks the parent first
 * and so climbs only to the nearest fresh ancestor. World setters convert their argument through
 * the parent and then use the local setters. setParent relinks the tree, then restores the world
 * pose if asked.
 */
#include "platform/core/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"

namespace engine {

Transform* Transform::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[index];
}

Transform* Transform::find(const std::string& path) const {
    const Transform* at = this;
    std::size_t start = 0;
    while (at && start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* c : at->children_) {
            if (!c->gameObject().isDestroyed() && c->gameObject().name() == part) {
                next = c;
                break;
            }
        }
        at = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(at == this ? nullptr : at);
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    // The erase comes first, so size() is already the last valid slot: with three children, index
    // 5 is clamped to 2 and lands at the end.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

bool Transform::isChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

void Transform::detachFromParent() {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    parent_ = nullptr;
    markSubtreeStale();
}

void Transform::markSubtreeStale() {
    stale_ = true;
    for (Transform* c : children_)
        c->markStale();
}

void Transform::refreshWorld() const {
    // T * R * S, built directly rather than through three matrix products.
    Mat4 local = glm::mat4_cast(localRotation_);
    local[0] *= localScale_.x;
    local[1] *= localScale_.y;
    local[2] *= localScale_.z;
    local[3] = Vec4(localPosition_, 1.0f);
    if (parent_) {
        const WorldPose& up = parent_->world();
        world_.localToWorld = up.localToWorld * local;
        world_.rotation = up.rotation * localRotation_;
        // Scale is multiplied axis by axis, so it is only approximate when a rotated child sits
        // under a parent with uneven scale; localToWorld carries the exact shape.
        world_.scale = up.scale * localScale_;
    } else {
        world_.localToWorld = local;
        world_.rotation = localRotation_;
        world_.scale = localScale_;
    }
    stale_ = false;
    inverseStale_ = true;
}

Mat4 Transform::worldToLocal() const {
    const WorldPose& w = world();
    if (inverseStale_) {
        worldToLocal_ = glm::inverse(w.localToWorld);
        inverseStale_ = false;
    }
    return worldToLocal_;
}

bool Transform::setParent(Transform* parent, bool keepWorldPose) {
    if (parent == parent_) return true;
    // isChildOf counts the object itself, so this also refuses making it its own parent; a loop
    // would keep root() and refreshWorld() from ever ending.
    if (parent && parent->isChildOf(this)) return false;
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    const bool wasActive = owner_.activeInHierarchy();
    detachFromParent();
    parent_ = parent;
    if (parent) parent->children_.push_back(this);
    // An object that had no parent was skipped by detachFromParent, and the reads above left it
    // fresh, so it has to be marked here.
    markSubtreeStale();
    if (keepWorldPose) {
        setPositionAndRotation(worldPos, worldRot);
        const Vec3 ps = parent ? parent->lossyScale() : Vec3(1);
        // A world scale of 6 under a parent scale of 2 gives a local 3. An axis the parent scales
        // to 0 cannot be undone, so it takes the world value and avoids a division by zero.
        setLocalScale(Vec3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                           ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                           ps.z != 0 ? worldScale.z / ps.z : worldScale.z));
    }
    owner_.onParentChanged(wasActive);
    return true;
}

void Transform::setPosition(const Vec3& p) {
    setLocalPosition(parent_ ? Vec3(parent_->worldToLocal() * Vec4(p, 1)) : p);
}

void Transform::setRotation(const Quat& q) {
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::setPositionAndRotation(const Vec3& p, const Quat& q) {
    setPosition(p);
    setRotation(q);
}

Vec3 Transform::transformPoint(const Vec3& p) const {
    return Vec3(localToWorld() * Vec4(p, 1));
}
Vec3 Transform::inverseTransformPoint(const Vec3& p) const {
    return Vec3(worldToLocal() * Vec4(p, 1));
}

void Transform::lookAt(const Vec3& worldPoint, const Vec3& up) {
    Vec3 dir = worldPoint - position();
    if (glm::dot(dir, dir) < 1e-12f) return;
    dir = glm::normalize(dir);
    Vec3 u = up;
    // Looking almost straight along up leaves no usable sideways axis, so a dir of (0, 1, 0) with
    // the default up uses +Z instead.
    if (std::abs(glm::dot(dir, glm::normalize(u))) > 0.9999f) u = Vec3(0, 0, 1);
    // quatLookAt looks down -Z; our forward is +Z.
    setRotation(glm::quatLookAtLH(dir, u));
}

} // namespace engine
