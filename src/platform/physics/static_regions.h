// The county's static colliders, merged: every solid static collider (box, sphere,
// capsule) becomes a child of one compound shape per square region of the map, so Bullet
// holds a few dozen objects instead of thousands and its per-step passes over all
// objects stay short. Each child still names its own collider (its object, its tag) for
// ray hits and contacts. Meshes, height fields and triggers keep objects of their own.
// Internal to the physics world.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btDiscreteDynamicsWorld;
class btTransform;

namespace engine {

class Collider;
struct StaticRegion;

class StaticRegions {
  public:
    /// Edge of a region, metres.
    static constexpr float kRegionSize = 128.0f;

    StaticRegions(btDiscreteDynamicsWorld& world, btCollisionDispatcher& dispatcher);
    ~StaticRegions();
    StaticRegions(const StaticRegions&) = delete;
    StaticRegions& operator=(const StaticRegions&) = delete;

    /// Adds `c`'s built shape at `worldPose` to the region it stands in.
    void add(Collider& c, const btTransform& worldPose);
    /// Takes `c` out of its region (nothing when it is in none).
    void remove(Collider& c);
    /// Brings changed regions up to date in Bullet; call before stepping or casting.
    void flush();

    /// The collider of child `childIndex` of a region object, or null.
    static Collider* colliderAt(const btCollisionObject& region, int childIndex);
    /// Regions holding at least one collider.
    std::size_t regionCount() const;

  private:
    StaticRegion& regionAt(const btTransform& worldPose);

    btDiscreteDynamicsWorld& world_;
    btCollisionDispatcher& dispatcher_;
    std::unordered_map<std::int64_t, std::unique_ptr<StaticRegion>> regions_;
    std::vector<StaticRegion*> changed_;
};

} // namespace engine
