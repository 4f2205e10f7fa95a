/*
 * Sorts colliders into square cells on the x/z plane and keeps one static compound object per
 * cell. Adding and removing edit the compound's children and the matching collider list together,
 * then queue the cell in changed_. Bullet sees the result only when flush() works through that
 * queue, so queries made in between would use old bounds. Each collider stores its region and
 * child index, which lets removal and hit lookup work without a search.
 */
#include "platform/physics/static_regions.h"

#include <btBulletDynamicsCommon.h>
#include <cmath>

#include "platform/physics/collider.h"
#include "platform/physics/physics_tags.h"

namespace engine {

struct StaticRegion {
    btCompoundShape shape{true};
    btCollisionObject object;
    std::vector<Collider*> children; // in the compound's child order
    bool inWorld = false;
    // True exactly while the region waits in changed_, so several edits before a flush queue it
    // once.
    bool changed = false;
};

StaticRegions::StaticRegions(btDiscreteDynamicsWorld& world, btCollisionDispatcher& dispatcher)
    : world_(world), dispatcher_(dispatcher) {}

// Runs while the world and the listed colliders still exist. Clearing the links makes a later
// remove() on such a collider return at once.
StaticRegions::~StaticRegions() {
    for (auto& [key, r] : regions_) {
        if (r->inWorld) world_.removeCollisionObject(&r->object);
        for (Collider* c : r->children) {
            c->region_ = nullptr;
            c->regionChild_ = -1;
        }
    }
}

StaticRegion& StaticRegions::regionAt(const btTransform& worldPose) {
    const btVector3& at = worldPose.getOrigin();
    // Rounds down rather than toward zero: x = -10 falls in cell -1, not in cell 0 with x = 10.
    const auto cx = static_cast<std::int32_t>(std::floor(at.x() / kRegionSize));
    const auto cz = static_cast<std::int32_t>(std::floor(at.z() / kRegionSize));
    // The unsigned cast keeps a negative cz from sign-extending over cx: cells (1, -1) give
    // 0x00000001FFFFFFFF.
    const std::int64_t key = (static_cast<std::int64_t>(cx) << 32) | static_cast<std::uint32_t>(cz);
    auto& slot = regions_[key];
    if (!slot) {
        slot = std::make_unique<StaticRegion>();
        StaticRegion& r = *slot;
        r.object.setCollisionShape(&r.shape);
        r.object.setUserIndex(kRegionObjectTag);
        r.object.setUserPointer(&r);
        r.object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        // Never woken: its bounds are refreshed by hand when its children change.
        r.object.setActivationState(ISLAND_SLEEPING);
    }
    return *slot;
}

// The region object stays at the identity transform, so a world pose serves directly as the
// child's local pose. Only the origin picks the cell; a shape may reach past its edge. `c` must
// not be in a region already, as its links are overwritten.
void StaticRegions::add(Collider& c, const btTransform& worldPose) {
    StaticRegion& r = regionAt(worldPose);
    c.region_ = &r;
    c.regionChild_ = static_cast<int>(r.children.size());
    r.children.push_back(&c);
    r.shape.addChildShape(worldPose, c.shape_.get());
    if (!r.changed) {
        r.changed = true;
        changed_.push_back(&r);
    }
}

void StaticRegions::remove(Collider& c) {
    StaticRegion* r = c.region_;
    if (!r) return;
    const int i = c.regionChild_;
    // The compound moves its last child into the gap; the list follows it.
    r->shape.removeChildShapeByIndex(i);
    // With children A, B, C, D, removing index 1 puts D there and sets its regionChild_ to 1. When
    // the last child goes, nothing moved and the check below skips the update.
    r->children[static_cast<std::size_t>(i)] = r->children.back();
    r->children.pop_back();
    if (i < static_cast<int>(r->children.size()))
        r->children[static_cast<std::size_t>(i)]->regionChild_ = i;
    c.region_ = nullptr;
    c.regionChild_ = -1;
    if (!r->changed) {
        r->changed = true;
        changed_.push_back(r);
    }
}

void StaticRegions::flush() {
    for (StaticRegion* r : changed_) {
        r->changed = false;
        if (r->inWorld) {
            // Child indices may have moved: drop the contact algorithms built for the
            // old children along with their manifolds.
            world_.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(
                r->object.getBroadphaseHandle(), &dispatcher_);
        }
        // An emptied region leaves the world but stays in the map, ready for the next add() in its
        // cell.
        if (r->children.empty()) {
            if (r->inWorld) world_.removeCollisionObject(&r->object);
            r->inWorld = false;
            continue;
        }
        // Removing a child does not shrink the compound's bounds, so they are rebuilt before the
        // broadphase reads them.
        r->shape.recalculateLocalAabb();
        if (r->inWorld) {
            world_.updateSingleAabb(&r->object);
        } else {
            world_.addCollisionObject(&r->object, kGroupStatic, kMaskStatic);
            r->inWorld = true;
        }
    }
    changed_.clear();
}

// The region must be an object set up by regionAt(), since its user pointer is cast unchecked.
Collider* StaticRegions::colliderAt(const btCollisionObject& region, int childIndex) {
    const auto* r = static_cast<const StaticRegion*>(region.getUserPointer());
    if (childIndex < 0 || childIndex >= static_cast<int>(r->children.size())) return nullptr;
    return r->children[static_cast<std::size_t>(childIndex)];
}

std::size_t StaticRegions::regionCount() const {
    std::size_t n = 0;
    for (const auto& [key, r] : regions_)
        n += r->children.empty() ? 0 : 1;
    return n;
}

} // namespace engine
