#include "platform/physics/static_region_algorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "platform/physics/physics_tags.h"

namespace engine {

// The dispatcher makes every algorithm in one pool whose blocks fit the largest of
// Bullet's own; this one must fit too.
static_assert(sizeof(StaticRegionAlgorithm) <= sizeof(btCompoundCompoundCollisionAlgorithm));

namespace {

bool isRegion(const btCollisionObjectWrapper* w) {
    return w->getCollisionObject()->getUserIndex() == kRegionObjectTag;
}

bool convexOrCompound(const btCollisionShape* s) {
    return s->isConvex() || s->isCompound();
}

// A child's shape at its place in the world, as Bullet's compound algorithms pass it.
struct ChildWrapper {
    btTransform world;
    btCollisionObjectWrapper wrapper;
    ChildWrapper(const btCollisionObjectWrapper& parent, const btCompoundShape& shape, int child)
        : world(parent.getWorldTransform() * shape.getChildTransform(child)),
          wrapper(&parent, shape.getChildShape(child), parent.getCollisionObject(), world, -1,
                  child) {}
};

} // namespace

// Hands each region child whose bounds overlap the query's to the algorithm.
struct RegionLeafVisitor : btDbvt::ICollide {
    StaticRegionAlgorithm& algorithm;
    const btCollisionObjectWrapper& region;
    const btCollisionObjectWrapper& mover;
    bool regionFirst;
    int moverChild;
    const btDispatcherInfo& info;
    btManifoldResult& result;

    RegionLeafVisitor(StaticRegionAlgorithm& a, const btCollisionObjectWrapper& r,
                      const btCollisionObjectWrapper& m, bool first, int child,
                      const btDispatcherInfo& i, btManifoldResult& out)
        : algorithm(a), region(r), mover(m), regionFirst(first), moverChild(child), info(i),
          result(out) {}

    void Process(const btDbvtNode* leaf) override {
        algorithm.meet(region, mover, regionFirst, moverChild, leaf->dataAsInt, info, result);
    }
};

StaticRegionAlgorithm::StaticRegionAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                             const btCollisionObjectWrapper* body0,
                                             const btCollisionObjectWrapper* body1)
    : btActivatingCollisionAlgorithm(ci, body0, body1) {
    const btCollisionObjectWrapper* mover = isRegion(body0) ? body1 : body0;
    moverShape_ = mover->getCollisionShape();
}

StaticRegionAlgorithm::~StaticRegionAlgorithm() {
    for (int i = 0; i < pairs_.size(); ++i)
        destroy(pairs_[i]);
}

bool StaticRegionAlgorithm::handles(const btCollisionObjectWrapper* a,
                                    const btCollisionObjectWrapper* b) {
    const bool regionA = isRegion(a), regionB = isRegion(b);
    if (regionA == regionB) return false;
    const btCollisionObjectWrapper* region = regionA ? a : b;
    const btCollisionObjectWrapper* mover = regionA ? b : a;
    return region->getCollisionShape()->isCompound() &&
           static_cast<const btCompoundShape*>(region->getCollisionShape())->getDynamicAabbTree() &&
           convexOrCompound(mover->getCollisionShape());
}

void StaticRegionAlgorithm::destroy(ChildPair& pair) {
    if (!pair.algorithm) return;
    pair.algorithm->~btCollisionAlgorithm();
    m_dispatcher->freeCollisionAlgorithm(pair.algorithm);
    pair.algorithm = nullptr;
}

void StaticRegionAlgorithm::meet(const btCollisionObjectWrapper& region,
                                 const btCollisionObjectWrapper& mover, bool regionFirst,
                                 int moverChild, int regionChild, const btDispatcherInfo& info,
                                 btManifoldResult& result) {
    const auto& regionShape = *static_cast<const btCompoundShape*>(region.getCollisionShape());
    const ChildWrapper regionPart(region, regionShape, regionChild);
    // A mover that is a compound meets with the child's shape in its place; a convex one
    // as it is.
    const btCollisionObjectWrapper* moverPart = &mover;
    alignas(ChildWrapper) unsigned char moverStorage[sizeof(ChildWrapper)];
    if (moverChild >= 0) {
        const auto& moverShape = *static_cast<const btCompoundShape*>(mover.getCollisionShape());
        moverPart = &(new (moverStorage) ChildWrapper(mover, moverShape, moverChild))->wrapper;
    }
    const btCollisionObjectWrapper* part0 = regionFirst ? &regionPart.wrapper : moverPart;
    const btCollisionObjectWrapper* part1 = regionFirst ? moverPart : &regionPart.wrapper;

    ChildPair* pair = nullptr;
    for (int i = 0; i < pairs_.size(); ++i) {
        if (pairs_[i].mover == moverChild && pairs_[i].region == regionChild) {
            pair = &pairs_[i];
            break;
        }
    }
    if (!pair) {
        ChildPair made;
        made.mover = moverChild;
        made.region = regionChild;
        made.algorithm =
            m_dispatcher->findAlgorithm(part0, part1, nullptr, BT_CONTACT_POINT_ALGORITHMS);
        pairs_.push_back(made);
        pair = &pairs_[pairs_.size() - 1];
    }
    pair->metAt = step_;
    if (pair->algorithm) {
        // The result speaks of the children while they are tested, as with Bullet's own
        // compound algorithms: contacts then name the child each point belongs to.
        const btCollisionObjectWrapper* saved0 = result.getBody0Wrap();
        const btCollisionObjectWrapper* saved1 = result.getBody1Wrap();
        result.setBody0Wrap(part0);
        result.setBody1Wrap(part1);
        if (regionFirst) {
            result.setShapeIdentifiersA(-1, regionChild);
            if (moverChild >= 0) result.setShapeIdentifiersB(-1, moverChild);
        } else {
            if (moverChild >= 0) result.setShapeIdentifiersA(-1, moverChild);
            result.setShapeIdentifiersB(-1, regionChild);
        }
        pair->algorithm->processCollision(part0, part1, info, &result);
        result.setBody0Wrap(saved0);
        result.setBody1Wrap(saved1);
    }
    if (moverPart != &mover) reinterpret_cast<ChildWrapper*>(moverStorage)->~ChildWrapper();
}

void StaticRegionAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                             const btCollisionObjectWrapper* body1,
                                             const btDispatcherInfo& info,
                                             btManifoldResult* result) {
    const bool regionFirst = isRegion(body0);
    const btCollisionObjectWrapper& region = regionFirst ? *body0 : *body1;
    const btCollisionObjectWrapper& mover = regionFirst ? *body1 : *body0;
    const auto* regionShape = static_cast<const btCompoundShape*>(region.getCollisionShape());
    const btDbvt* tree = regionShape->getDynamicAabbTree();
    ++step_;

    // A mover given a new shape starts afresh (its children are other children now).
    if (mover.getCollisionShape() != moverShape_) {
        for (int i = 0; i < pairs_.size(); ++i)
            destroy(pairs_[i]);
        pairs_.resize(0);
        moverShape_ = mover.getCollisionShape();
    }

    // Points already held are brought up to date before the children are tested again,
    // as Bullet's compound algorithms do.
    for (int i = 0; i < pairs_.size(); ++i) {
        if (!pairs_[i].algorithm) continue;
        manifolds_.resize(0);
        pairs_[i].algorithm->getAllContactManifolds(manifolds_);
        for (int m = 0; m < manifolds_.size(); ++m) {
            if (!manifolds_[m]->getNumContacts()) continue;
            result->setPersistentManifold(manifolds_[m]);
            result->refreshContactPoints();
            result->setPersistentManifold(nullptr);
        }
    }

    // Each child of the mover asks the region's tree which children its bounds overlap,
    // in the region's own frame (where the tree's bounds are).
    const btVector3 threshold(result->m_closestPointDistanceThreshold,
                              result->m_closestPointDistanceThreshold,
                              result->m_closestPointDistanceThreshold);
    // Regions stand at the origin, unturned: their frame is the world's.
    const btTransform& regionWorld = region.getWorldTransform();
    const bool regionAtOrigin = regionWorld == btTransform::getIdentity();
    auto query = [&](const btCollisionShape& shape, const btTransform& world, int moverChild) {
        btVector3 lo, hi;
        if (regionAtOrigin)
            shape.getAabb(world, lo, hi);
        else
            shape.getAabb(regionWorld.inverseTimes(world), lo, hi);
        lo -= threshold;
        hi += threshold;
        RegionLeafVisitor visitor(*this, region, mover, regionFirst, moverChild, info, *result);
        tree->collideTVNoStackAlloc(tree->m_root, btDbvtVolume::FromMM(lo, hi), stack_, visitor);
    };
    if (mover.getCollisionShape()->isCompound()) {
        const auto* moverShape = static_cast<const btCompoundShape*>(mover.getCollisionShape());
        for (int c = 0; c < moverShape->getNumChildShapes(); ++c)
            query(*moverShape->getChildShape(c),
                  mover.getWorldTransform() * moverShape->getChildTransform(c), c);
    } else {
        query(*mover.getCollisionShape(), mover.getWorldTransform(), -1);
    }

    // Pairs whose bounds parted this step hold no points (Bullet would have dropped them);
    // those apart for long are dropped.
    for (int i = 0; i < pairs_.size();) {
        ChildPair& pair = pairs_[i];
        if (pair.metAt == step_) {
            ++i;
            continue;
        }
        if (step_ - pair.metAt > static_cast<unsigned>(kKeptSteps)) {
            destroy(pair);
            pairs_.swap(i, pairs_.size() - 1);
            pairs_.pop_back();
            continue;
        }
        if (pair.algorithm) {
            manifolds_.resize(0);
            pair.algorithm->getAllContactManifolds(manifolds_);
            for (int m = 0; m < manifolds_.size(); ++m)
                manifolds_[m]->clearManifold();
        }
        ++i;
    }
}

void StaticRegionAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    for (int i = 0; i < pairs_.size(); ++i)
        if (pairs_[i].algorithm) pairs_[i].algorithm->getAllContactManifolds(manifolds);
}

} // namespace engine
