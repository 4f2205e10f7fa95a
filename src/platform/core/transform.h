// Position, rotation and scale of an object, local to its parent, and the hierarchy.
//
// The world pose is cached: a change of the local pose (or of the parent) marks the
// object and its subtree stale, and the next read recomputes it from the parent's cached
// pose. Reading a pose is constant time however deep the object sits; moving an object
// costs a walk over its subtree only when that subtree was read since the last move.
#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"

namespace engine {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    // Hierarchy. Children keep their order; the first child is index 0.
    Transform* parent() const { return parent_; }
    /// Re-parents; with `keepWorldPose` the object stays where it is in the world.
    /// Refuses (returns false) a parent inside this object's own subtree.
    bool setParent(Transform* parent, bool keepWorldPose = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    /// The child at `index`, or nullptr when out of range.
    Transform* child(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    /// A descendant by slash-separated names ("Panel/Button"), inactive ones included.
    Transform* find(const std::string& path) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    Transform* root();
    bool isChildOf(const Transform* ancestor) const;

    // Local pose.
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& p) {
        localPosition_ = p;
        markStale();
    }
    void setLocalRotation(const Quat& q) {
        localRotation_ = glm::normalize(q);
        markStale();
    }
    void setLocalScale(const Vec3& s) {
        localScale_ = s;
        markStale();
    }
    Vec3 localEulerAngles() const { return eulerDegreesFromQuat(localRotation_); }
    void setLocalEulerAngles(const Vec3& degrees) {
        localRotation_ = quatFromEulerDegrees(degrees);
        markStale();
    }

    // World pose.
    Vec3 position() const { return Vec3(world().localToWorld[3]); }
    Quat rotation() const { return world().rotation; }
    Vec3 lossyScale() const { return world().scale; }
    void setPosition(const Vec3& p);
    void setRotation(const Quat& q);
    void setPositionAndRotation(const Vec3& p, const Quat& q);
    Vec3 eulerAngles() const { return eulerDegreesFromQuat(rotation()); }
    void setEulerAngles(const Vec3& degrees) { setRotation(quatFromEulerDegrees(degrees)); }

    Mat4 localToWorld() const { return world().localToWorld; }
    Mat4 worldToLocal() const;
    Vec3 transformPoint(const Vec3& p) const;
    Vec3 inverseTransformPoint(const Vec3& p) const;
    Vec3 transformDirection(const Vec3& d) const { return rotation() * d; }
    Vec3 inverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }
    /// +Z, +X and +Y of this object in the world.
    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

    void translate(const Vec3& worldDelta) { setPosition(position() + worldDelta); }
    /// Rotates by Euler degrees about the object's own axes.
    void rotate(const Vec3& localDegrees) {
        setLocalRotation(localRotation_ * quatFromEulerDegrees(localDegrees));
    }
    /// Turns +Z toward `worldPoint`, keeping `up` up.
    void lookAt(const Vec3& worldPoint, const Vec3& up = Vec3(0, 1, 0));

  private:
    friend class World;
    void detachFromParent();
    /// The world pose, recomputed first when stale.
    struct WorldPose {
        Mat4 localToWorld{1.0f};
        Quat rotation{1, 0, 0, 0};
        Vec3 scale{1.0f};
    };
    const WorldPose& world() const {
        if (stale_) refreshWorld();
        return world_;
    }
    void refreshWorld() const;
    /// Marks this object and its subtree stale. A stale object's subtree is stale too
    /// (a pose is only refreshed after its parent's), so the walk stops at one.
    void markStale() {
        if (!stale_) markSubtreeStale();
    }
    void markSubtreeStale();

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    mutable WorldPose world_;
    mutable Mat4 worldToLocal_{1.0f};
    mutable bool stale_ = true;
    mutable bool inverseStale_ = true;
};

} // namespace engine
