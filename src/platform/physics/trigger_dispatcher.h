// Bullet's collision dispatcher, with two changes. A moving object meeting a region of
// merged static colliders is handed to StaticRegionAlgorithm, which keeps its child pairs
// between meetings. A trigger's box meeting another box is only asked whether the two
// overlap: Bullet's box-box test clips faces for up to eight contact points, which a
// trigger never uses; the pair is reported as one point at the least penetrating axis
// (its depth negative), present exactly while the boxes overlap, touching included, as
// Bullet's test reports it. Every other pair goes to Bullet's own algorithms. Internal to
// the physics world.
#pragma once

#include <btBulletCollisionCommon.h>

namespace engine {

class TriggerDispatcher : public btCollisionDispatcher {
  public:
    explicit TriggerDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {}

    btCollisionAlgorithm* findAlgorithm(const btCollisionObjectWrapper* body0,
                                        const btCollisionObjectWrapper* body1,
                                        btPersistentManifold* sharedManifold,
                                        ebtDispatcherQueryType queryType) override;
};

/// How far two boxes overlap along the axis where they overlap least, by the separating
/// axis test: negative or zero while they touch or overlap (minus the depth), positive when
/// they are apart (a lower bound of the gap). `normalOnB` points from box B toward box A.
/// Half extents in each box's own axes.
btScalar boxSeparation(const btTransform& a, const btVector3& halfA, const btTransform& b,
                       const btVector3& halfB, btVector3& normalOnB);

} // namespace engine
