// How a moving object meets a region of merged static colliders. Bullet's compound
// algorithms drop a child pair (its algorithm and manifold) the step the two children's
// bounds part and build a new one when they meet again, and its compound-against-convex
// algorithm looks at every child of the region each step. A truck rolling over the
// county's road pieces and kerbs meets and leaves children all the time, so most of that
// work was building and tearing down pairs. Here the region's tree is asked for the
// children each child of the mover touches, and a pair that parts is emptied (so no
// stale point stays) but kept for a while, ready for when the two meet again. The
// contacts are the ones Bullet's own algorithms make: the same child pairs, tested by
// the same algorithms, each with a manifold of its own. Internal to the physics world.
#pragma once

#include <btBulletCollisionCommon.h>

namespace engine {

class StaticRegionAlgorithm : public btActivatingCollisionAlgorithm {
  public:
    /// Steps a child pair is kept after the two children's bounds parted.
    static constexpr int kKeptSteps = 30;

    StaticRegionAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                          const btCollisionObjectWrapper* body0,
                          const btCollisionObjectWrapper* body1);
    ~StaticRegionAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0,
                          const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                          btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    /// Whether the pair of `a` and `b` is one for this algorithm: one of them a region of
    /// static colliders, the other a convex shape or a compound of convex shapes.
    static bool handles(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b);
    /// Child pairs alive now (met lately or touching), for tests.
    int childPairCount() const { return pairs_.size(); }

  private:
    struct ChildPair {
        int mover;  // child of the mover, -1 when it is not a compound
        int region; // child of the region
        btCollisionAlgorithm* algorithm;
        unsigned metAt; // the step its bounds last overlapped
    };
    friend struct RegionLeafVisitor;

    void meet(const btCollisionObjectWrapper& region, const btCollisionObjectWrapper& mover,
              bool regionFirst, int moverChild, int regionChild, const btDispatcherInfo& info,
              btManifoldResult& result);
    void destroy(ChildPair& pair);

    btAlignedObjectArray<ChildPair> pairs_;
    btAlignedObjectArray<const btDbvtNode*> stack_;
    btManifoldArray manifolds_;
    const btCollisionShape* moverShape_ = nullptr;
    unsigned step_ = 0;
};

} // namespace engine
