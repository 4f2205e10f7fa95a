// Where the sun's shadow map looks: around what the camera sees near it, steady while the
// camera turns and moves, reaching up toward the sun for tall casters.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "platform/desktop/shadow_map.h"

namespace {

using engine::Mat4;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

const Vec3 kSun = glm::normalize(Vec3(0.4f, -0.8f, 0.45f));
constexpr float kDistance = 40;
constexpr int kMapSize = 1024;

Mat4 projection() {
    return glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 1000.0f);
}

Mat4 cameraAt(Vec3 eye, float yawDegrees) {
    const float yaw = glm::radians(yawDegrees);
    const Vec3 ahead(std::sin(yaw), -0.35f, std::cos(yaw));
    return glm::lookAt(eye, eye + ahead, Vec3(0, 1, 0));
}

Vec3 lightNdc(const engine::SunShadowFit& fit, Vec3 world) {
    const Vec4 p = fit.lightViewProjection * Vec4(world, 1);
    return Vec3(p) / p.w;
}

bool inside(Vec3 ndc) {
    return std::fabs(ndc.x) <= 1.0001f && std::fabs(ndc.y) <= 1.0001f &&
           std::fabs(ndc.z) <= 1.0001f;
}

struct SeenPoint {
    Vec3 world;
    float depth;
};

/// Points across the screen at several depths up to the shadow distance.
std::vector<SeenPoint> pointsSeen(const Mat4& view) {
    const Mat4 toWorld = glm::inverse(projection() * view);
    std::vector<SeenPoint> points;
    for (float depth : {0.5f, 5.0f, 20.0f, kDistance})
        for (float x : {-1.0f, -0.3f, 0.6f, 1.0f})
            for (float y : {-1.0f, 0.0f, 1.0f}) {
                const Vec4 clip = projection() * Vec4(0, 0, -depth, 1);
                const Vec4 p = toWorld * Vec4(x, y, clip.z / clip.w, 1);
                points.push_back({Vec3(p) / p.w, depth});
            }
    return points;
}

TEST(SunShadowFit, HoldsEveryPointTheCameraSeesWithinTheShadowDistance) {
    const Vec3 eye(10, 6, -20);
    const Mat4 view = cameraAt(eye, 30);
    const auto fit = engine::fitSunShadow(view, projection(), kSun, kDistance, kMapSize);
    for (const SeenPoint& seen : pointsSeen(view))
        EXPECT_TRUE(inside(lightNdc(fit, seen.world)))
            << "depth " << seen.depth << " at " << seen.world.x << "," << seen.world.y << ","
            << seen.world.z;
    // Far beyond it, the map does not spend texels.
    EXPECT_FALSE(inside(lightNdc(fit, eye + Vec3(0, 0, 400))));
}

/// The map texel a world point's depth is read from.
Vec2 texelOf(const engine::SunShadowFit& fit, Vec3 world) {
    const Vec3 ndc = lightNdc(fit, world);
    return (Vec2(ndc) * 0.5f + 0.5f) * float(kMapSize);
}

TEST(SunShadowFit, DrawsOnlyTheTexelsTheViewReadsWithRoomForTheSoftEdge) {
    for (float yaw : {0.0f, 30.0f, 45.0f, 100.0f, 200.0f}) {
        const Vec3 eye(10, 6, -20);
        const Mat4 view = cameraAt(eye, yaw);
        const auto fit = engine::fitSunShadow(view, projection(), kSun, kDistance, kMapSize);
        // Every point seen within the shadow distance, a soft edge's reach around it
        // (three texels) inside the drawn part.
        for (const SeenPoint& seen : pointsSeen(view)) {
            const Vec2 t = texelOf(fit, seen.world);
            const float depth = seen.depth;
            EXPECT_GE(t.x - 3, float(fit.usedX)) << yaw << " " << depth;
            EXPECT_GE(t.y - 3, float(fit.usedY)) << yaw << " " << depth;
            EXPECT_LE(t.x + 3, float(fit.usedX + fit.usedWidth)) << yaw << " " << depth;
            EXPECT_LE(t.y + 3, float(fit.usedY + fit.usedHeight)) << yaw << " " << depth;
        }
        EXPECT_GE(fit.usedX, 0);
        EXPECT_GE(fit.usedY, 0);
        EXPECT_LE(fit.usedX + fit.usedWidth, kMapSize);
        EXPECT_LE(fit.usedY + fit.usedHeight, kMapSize);
        // The point of it: the bounding sphere's square is well over what the view reads.
        EXPECT_LT(fit.usedWidth * fit.usedHeight, kMapSize * kMapSize * 3 / 4) << yaw;
    }
}

TEST(SunShadowFit, ReachesTowardTheSunForTallCasters) {
    const Vec3 eye(0, 6, 0);
    const auto fit =
        engine::fitSunShadow(cameraAt(eye, 0), projection(), kSun, kDistance, kMapSize);
    // The top of a 60 m crane standing in view throws its shadow into view.
    const Vec3 ground = eye + Vec3(0, -6, 15);
    const Vec3 craneTop = ground - kSun * 80.0f;
    const Vec3 ndc = lightNdc(fit, craneTop);
    EXPECT_LE(std::fabs(ndc.z), 1.0001f) << "within the depth range";
}

TEST(SunShadowFit, SizeHoldsWhileTheCameraTurns) {
    const Vec3 eye(0, 6, 0);
    const auto first =
        engine::fitSunShadow(cameraAt(eye, 0), projection(), kSun, kDistance, kMapSize);
    for (float yaw : {17.0f, 45.0f, 133.0f, 271.0f}) {
        const auto turned =
            engine::fitSunShadow(cameraAt(eye, yaw), projection(), kSun, kDistance, kMapSize);
        EXPECT_FLOAT_EQ(turned.texelMetres, first.texelMetres) << yaw;
    }
    EXPECT_GT(first.texelMetres, 0);
    EXPECT_LT(first.texelMetres, 0.2f) << "fine enough for a truck's wheels";
}

TEST(SunShadowFit, MovesInWholeTexelsSoEdgesDoNotCrawl) {
    const Vec3 eye(3, 6, 7);
    const auto a = engine::fitSunShadow(cameraAt(eye, 20), projection(), kSun, kDistance, kMapSize);
    const float texelNdc = 2.0f / kMapSize;
    for (float step : {0.013f, 0.07f, 0.31f, 1.7f}) {
        const auto b = engine::fitSunShadow(cameraAt(eye + Vec3(step, 0, step * 0.6f), 20),
                                            projection(), kSun, kDistance, kMapSize);
        // A fixed point of the world lands a whole number of texels away.
        const Vec3 p(5, 0, 12);
        const Vec3 d = (lightNdc(b, p) - lightNdc(a, p)) / texelNdc;
        EXPECT_NEAR(d.x, std::round(d.x), 0.02f) << step;
        EXPECT_NEAR(d.y, std::round(d.y), 0.02f) << step;
    }
}

} // namespace
