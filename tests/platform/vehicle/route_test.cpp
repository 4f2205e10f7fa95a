/*
 * Two kinds of driving are tested: a bot that steers the physical truck through the input axes,
 * and a follower that moves an object straight along a list of points. The bot has to be called
 * before each frame, since it sets the axes that the frame then acts on. RouteDriver does this
 * from within the scene, taking its points from a Route. The follower needs nothing but world
 * frames, so its positions can be worked out from speed and time and checked closely.
 */
#include <cmath>

#include "platform/vehicle/path_follower.h"
#include "platform/vehicle/route.h"
#include "truck_fixture.h"

namespace haulroad_test {
namespace {

TEST(RouteBot, DrivesAFourPointCourseAndStopsAtTheEnd) {
    TruckWorld t;
    t.settle();
    const std::vector<Vec3> course{{0, 0, 40}, {30, 0, 70}, {30, 0, 120}, {0, 0, 150}};
    engine::RouteBot bot;
    int passed = 0;
    float closestToSecond = 1e9f;
    // The limit is 120 s of world time, so a stuck bot ends the loop and the assertion names the
    // point it was heading for.
    while (!bot.finished() && t.world.time().time() < 120) {
        bot.drive(t.world, course, 40, 12, 5);
        t.world.frame(engine::GameTime::kFixedStep);
        passed = std::max(passed, bot.nextPoint());
        // Start and end both have x = 0, so a truck going straight to the end would pass this
        // point 30 m away.
        closestToSecond =
            std::min(closestToSecond, glm::length(t.truck->transform().position() - course[1]));
    }
    ASSERT_TRUE(bot.finished()) << "stuck at point " << bot.nextPoint();
    const Vec3 end = t.truck->transform().position();
    // The truck's height is dropped because the course points lie at y = 0.
    EXPECT_LT(glm::length(Vec3(end.x, 0, end.z) - course.back()), 5.0f);
    EXPECT_LT(closestToSecond, 6.0f) << "it went by the way points, not straight to the end";
    // The index of the last of four points: nextPoint() got that far and did not run past the end.
    EXPECT_EQ(passed, 3);
    EXPECT_LT(t.vehicle->speedKmh(), 1.0f);
    // Close to 1 means that the truck is still upright and did not roll over in a bend.
    EXPECT_GT(t.truck->transform().up().y, 0.95f);
    // Held there.
    for (int i = 0; i < 100; ++i) {
        // The bot is still called after it has finished, and must go on holding the truck.
        bot.drive(t.world, course, 40, 12, 5);
        t.world.frame(engine::GameTime::kFixedStep);
    }
    EXPECT_LT(glm::length(t.truck->transform().position() - end), 0.5f);
}

TEST(RouteBot, ARouteDriverDrivesTheSceneRouteThroughThePlayerInput) {
    TruckWorld t;
    GameObject* routeObject = t.world.createObject("Route");
    auto* route = routeObject->addComponent<engine::Route>();
    for (float z : {30.0f, 60.0f}) {
        GameObject* marker = t.world.createObject("Point", &routeObject->transform());
        marker->transform().setPosition(Vec3(0, 0, z));
        // The order of pushing is the order of driving.
        route->waypoints.push_back(marker);
    }
    auto* driver = routeObject->addComponent<engine::RouteDriver>();
    t.settle();
    t.run(30.0f);
    EXPECT_TRUE(driver->bot().finished());
    EXPECT_NEAR(t.truck->transform().position().z, 60.0f, 5.0f);
    // The bot drove by the axes, as the player does.
    EXPECT_EQ(t.world.input().axis("handbrake"), 1.0f);
    driver->setEnabled(false);
    // Disabling has to release the axes. A handbrake left at 1 would keep holding the truck under
    // the player.
    EXPECT_EQ(t.world.input().axis("handbrake"), 0.0f) << "control handed back";
}

TEST(RouteBot, WithoutAVehicleItLetsGoOfEverything) {
    TruckWorld t;
    engine::VehicleManager::of(t.world).setActivePlayerVehicle(nullptr);
    // Set beforehand, so that the check for 0 proves that the bot cleared the axis.
    t.world.input().setAxis("throttle", 1);
    engine::RouteBot bot;
    bot.drive(t.world, {{0, 0, 10}}, 30, 10, 4);
    EXPECT_EQ(t.world.input().axis("throttle"), 0.0f);
    EXPECT_FALSE(bot.finished());
}

// The path is a square with 10 m sides, so a closed lap is 40 m and takes 8 s at speed 5.
class PathFollowerTest : public ::testing::Test {
  protected:
    PathFollowerTest() {
        engine::registerVehicleTypes(world);
        car = world.createObject("Traffic");
        follower = car->addComponent<engine::PathFollower>();
        follower->points = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
        follower->speed = 5;
    }
    void run(float seconds) {
        // Adding 0.5 rounds to the nearest step. A quotient such as 49.999 would otherwise be cut
        // to 49 and leave the car short.
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i)
            world.frame(0.02f);
    }
    engine::World world;
    GameObject* car = nullptr;
    engine::PathFollower* follower = nullptr;
};

TEST_F(PathFollowerTest, LoopsRoundThePath) {
    run(1.0f); // 5 m along the first side
    EXPECT_NEAR(car->transform().position().x, 5.0f, 0.01f);
    EXPECT_NEAR(car->transform().forward().x, 1.0f, 1e-3f) << "facing the way it goes";
    // 5 m are already behind it, and 7 s at 5 m/s add the remaining 35.
    run(7.0f); // 40 m: once round, back at the start
    EXPECT_NEAR(glm::length(car->transform().position() - Vec3(0, 0, 0)), 0.0f, 0.02f);
    run(3.0f); // 15 m: half way up the second side
    EXPECT_NEAR(car->transform().position().x, 10.0f, 0.01f);
    EXPECT_NEAR(car->transform().position().z, 5.0f, 0.01f);
}

TEST_F(PathFollowerTest, ASpeedChangeTakesEffectAtOnce) {
    run(1.0f);
    follower->setSpeed(0); // traffic stops for the player
    const Vec3 stopped = car->transform().position();
    run(2.0f);
    // Exact equality, since at speed 0 not even a small drift is allowed.
    EXPECT_EQ(car->transform().position(), stopped);
    // Writes the field directly, without setSpeed(). From 5 m, half a second at 10 m/s reaches the
    // corner at x = 10.
    follower->speed = 10;
    run(0.5f);
    EXPECT_NEAR(car->transform().position().x, 10.0f, 0.01f);
}

TEST_F(PathFollowerTest, WithoutLoopItStopsAtTheLastPoint) {
    follower->loop = false;
    // 20 s would cover 100 m, while the open path is 30 m long, so the car has to stay at the end
    // for most of the run.
    run(20.0f);
    EXPECT_NEAR(glm::length(car->transform().position() - Vec3(0, 0, 10)), 0.0f, 0.01f);
}

TEST_F(PathFollowerTest, OnePointOrNoneDoesNotHang) {
    // A single point makes a path of no length, on which a loop that uses up the travelled
    // distance side by side would never finish.
    follower->points = {{3, 0, 0}};
    run(2.0f);
    EXPECT_EQ(car->transform().position(), Vec3(3, 0, 0));
    // With no points left, the car stays where it last was instead of going to the origin.
    follower->points.clear();
    run(0.5f);
    EXPECT_EQ(car->transform().position(), Vec3(3, 0, 0));
}

} // namespace
} // namespace haulroad_test
