// Conversions between the engine's GLM types and Bullet's. Internal to physics.
#pragma once

#include <btBulletDynamicsCommon.h>

#include "platform/core/math.h"

namespace engine::physics_detail {

inline btVector3 toBt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline Vec3 toVec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat toQuat(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform toBt(const Vec3& p, const Quat& q) {
    return btTransform(toBt(q), toBt(p));
}

} // namespace engine::physics_detail
