/*
 * Cameras are placed in a bare world, and the tests check which one is chosen for the view, what
 * its matrices do to known points, and where the chase camera settles. Selection and matrices are
 * asked for directly, without running a frame. The chase camera moves during world.frame(), so its
 * tests step the world before they read its position.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/media/camera.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_types.h"

namespace haulroad_test {
namespace {

using engine::Vec3;
using engine::Vec4;

class CameraTest : public ::testing::Test {
  protected:
    CameraTest() { engine::registerVehicleTypes(world); }
    // Gives every camera its own object, so a test can switch off the component or the whole
    // object independently.
    engine::Camera* camera(const std::string& name, float depth) {
        auto* c = world.createObject(name)->addComponent<engine::Camera>();
        c->depth = depth;
        return c;
    }
    engine::World world;
};

TEST_F(CameraTest, TheViewIsTheEnabledCameraOnAnActiveObjectWithTheHighestDepth) {
    // With no camera in the world the result is an empty optional, which callers have to check
    // before using the view.
    EXPECT_FALSE(engine::activeCameraView(world, 1.5f).has_value());
    auto* low = camera("Low", 0);
    auto* high = camera("High", 2);
    // Off and Hidden both have a greater depth than High. One is ruled out by its disabled
    // component, the other by its inactive object, so depth alone would pick wrongly.
    auto* off = camera("Off", 5);
    off->setEnabled(false);
    auto* hidden = camera("Hidden", 9);
    hidden->gameObject()->setActive(false);
    EXPECT_EQ(engine::activeCamera(world), high);
    high->setEnabled(false);
    EXPECT_EQ(engine::activeCamera(world), low);
    hidden->gameObject()->setActive(true);
    EXPECT_EQ(engine::activeCamera(world), hidden);
}

TEST_F(CameraTest, ThePointAheadIsInFrontAndRightIsRight) {
    auto* c = camera("Cam", 0);
    c->transform().setPosition(Vec3(0, 0, -10)); // looking along +Z
    const auto view = engine::activeCameraView(world, 2.0f);
    ASSERT_TRUE(view.has_value());
    // The world origin lies 10 units ahead of the camera, so it lands at z = -10 in view space.
    const Vec4 ahead = view->view * Vec4(0, 0, 0, 1);
    EXPECT_NEAR(ahead.z, -10.0f, 1e-4f) << "OpenGL looks down -Z";
    // Dividing by w gives screen-relative coordinates. Their sign is enough to catch a mirrored
    // image, which the depth check above would miss.
    const Vec4 clip = view->projection * view->view * Vec4(1, 0, 0, 1);
    EXPECT_GT(clip.x / clip.w, 0.0f) << "world +X shows on the right";
    const Vec4 up = view->projection * view->view * Vec4(0, 1, 0, 1);
    EXPECT_GT(up.y / up.w, 0.0f);
}

TEST_F(CameraTest, WildSettingsStillGiveAFiniteProjection) {
    auto* c = camera("Cam", 0);
    c->fieldOfView = 0;
    c->nearClip = 0;
    c->farClip = -5;
    // A perspective matrix divides by the aspect ratio and by the tangent of half the field of
    // view. Both are 0 here, and the far plane lies before the near one.
    const engine::Mat4 p = c->projectionMatrix(0);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_TRUE(std::isfinite(p[i][j]));
}

TEST_F(CameraTest, ChaseCameraSitsBehindAndAboveItsTargetAtTheSetHeightAndDistance) {
    auto* target = world.createObject("Truck");
    target->transform().setPosition(Vec3(5, 0, 5));
    target->transform().setEulerAngles(Vec3(0, 90, 0)); // facing +X
    auto* chase = world.createObject("Chase")->addComponent<engine::ChaseCamera>();
    chase->target = target;
    chase->height = 3;
    chase->distance = 8;
    // One frame is enough for the exact position: the camera starts in place and does not ease in
    // from the origin. Facing +X, 8 behind x = 5 is x = -3.
    world.frame(0.02f);
    const Vec3 at = chase->transform().position();
    EXPECT_NEAR(at.x, 5.0f - 8.0f, 1e-3f);
    EXPECT_NEAR(at.y, 3.0f, 1e-3f);
    EXPECT_NEAR(at.z, 5.0f, 1e-3f);
    EXPECT_GT(chase->transform().forward().x, 0.9f) << "looking at the truck";
    // Towing a trailer: further back and higher; the camera eases there.
    chase->height = 6;
    chase->distance = 16;
    // 200 steps of 0.02 s give the easing 4 s. It approaches its goal gradually, hence the wider
    // tolerance below.
    for (int i = 0; i < 200; ++i)
        world.frame(0.02f);
    EXPECT_NEAR(chase->transform().position().x, 5.0f - 16.0f, 0.05f);
    EXPECT_NEAR(chase->transform().position().y, 6.0f, 0.05f);
    // Disabled, it stays where it is.
    chase->setEnabled(false);
    // Following this move would bring the camera to about x = 84 when settled, so a stay at -11
    // shows that it no longer follows.
    target->transform().setPosition(Vec3(100, 0, 0));
    world.frame(0.02f);
    EXPECT_NEAR(chase->transform().position().x, 5.0f - 16.0f, 0.05f);
}

} // namespace
} // namespace haulroad_test
