/*
 * Converts between Euler degrees and quaternions, using the same Y * X * Z product both ways so
 * that the angles keep their meaning.
 */
#include "platform/core/math.h"

namespace engine {

Quat quatFromEulerDegrees(const Vec3& d) {
    const Vec3 r = glm::radians(d);
    const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
    // The rightmost factor acts first: Z, then X, then Y.
    return qy * qx * qz;
}

Vec3 eulerDegreesFromQuat(const Quat& q) {
    // Decompose R = Ry * Rx * Rz.
    const glm::mat3 m = glm::mat3_cast(q);
    // m[col][row]; row 1, col 2 holds -sin(x).
    const float sx = -m[2][1];
    float x, y, z;
    // Near 90 degrees of pitch, yaw and roll turn about the same axis and only their combination
    // is known, so all of it goes to yaw: (90, 30, 10) comes back as about (90, 20, 0).
    if (sx > 0.9999f || sx < -0.9999f) {
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    } else {
        x = std::asin(sx);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    }
    return glm::degrees(Vec3(x, y, z));
}

} // namespace engine
