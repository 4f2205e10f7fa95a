// Vector and rotation types shared by the engine and the game.
#pragma once

#define GLM_FORCE_RADIANS
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// Linear RGBA colour, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

/// Rotation from Euler angles in degrees, applied Z, then X, then Y (yaw last), as scene
/// files write them.
Quat quatFromEulerDegrees(const Vec3& degrees);
/// The inverse of quatFromEulerDegrees.
Vec3 eulerDegreesFromQuat(const Quat& q);

/// Where a point or direction lies on the ground plane: its height dropped.
inline Vec3 flat(const Vec3& v) {
    return {v.x, 0.0f, v.z};
}

} // namespace engine
