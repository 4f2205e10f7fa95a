/*
 * Lets a bot drive the towing levels in the simulated world and measures how the truck and trailer
 * behave. TowedRun joins a level run with the bot: each frame the bot steers along the level's
 * route, then the world advances. One test couples, tows and parks while it records the worst
 * hitch gap, lift, rocking and tilt; the other sends the coupled pair back to a checkpoint and
 * drives on to the end. The objective has to be closed before driving starts, and the trailer is
 * reached through the static hitch instance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/trailer_bot.h"
#include "level_run.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle/chase_camera.h"
#include "play/parking.h"
#include "vehicle/recovery.h"
#include "vehicle/trailer_coupling.h"

using namespace testing_support;

namespace {

// The eye of the shipped trailer in its axes and the coupling in the truck's, metres.
const engine::Vec3 kEye{0, 1.0f, 6.3f};
// Each point is in its own object's axes, and the two meet when coupled. On a straight pull the
// trailer's origin is therefore 6.3 + 4.3 = 10.6 m behind the truck's.
const engine::Vec3 kTruckHitch{0, 1.0f, -4.3f};

struct TowedRun {
    LevelRun run;
    app::TowingBot bot;
    // `level` counts from 0: 3 is Level 4 and 10 is Level 11.
    explicit TowedRun(int level) : run(level) {}

    game::TruvexJoint* hitch() { return game::TruvexJoint::instance.get(); }
    engine::GameObject* trailer() { return hitch() ? hitch()->trailer.get() : nullptr; }
    // Distance between the two coupling points in world space, 0 for a perfect hitch. It needs a
    // trailer, as the pointer is not checked.
    float hitchGap() {
        const engine::Vec3 eye = trailer()->transform().transformPoint(kEye);
        return glm::distance(eye, run.truck()->transform().transformPoint(kTruckHitch));
    }
    /// One frame with the bot at the wheel.
    void drive() {
        if (auto* route = run.g.world->findObjectOfType<engine::Route>())
            bot.drive(*run.g.world, *route);
        run.g.frames(1);
    }
    // Tests the condition before each frame and once more after the last, and gives up when the
    // level has been won or lost. A condition that is never true simply drives for the given time.
    template <class Until> bool driveUntil(float seconds, Until until) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (until()) return true;
            if (run.outcome() != Outcome::Running) return false;
            drive();
        }
        return until();
    }
};

TEST(TrailerLevels, Level4TheBotCouplesTowsWithoutJitterOrLiftAndParks) {
    TowedRun t(3);
    ASSERT_EQ(t.run.error, "");
    t.run.closeObjective();
    ASSERT_NE(t.hitch(), nullptr);
    EXPECT_FALSE(t.hitch()->attached);
    ASSERT_TRUE(t.driveUntil(60, [&] { return t.hitch()->attached; })) << "the bot couples";
    auto* camera = t.run.g.world->findObjectOfType<engine::ChaseCamera>();
    EXPECT_EQ(camera->height, 12.0f) << "the chase camera takes the towing height";
    EXPECT_EQ(camera->distance, 30.0f);
    auto* truckBody = t.run.truck()->getComponent<engine::RigidBody>();
    auto* trailerBody = t.trailer()->getComponent<engine::RigidBody>();
    auto* judge = t.run.g.world->findObjectOfType<game::ParkingManager>();
    ASSERT_NE(judge, nullptr);
    float worstGap = 0, worstLift = 0, worstSpin = 0, lowestUp = 1;
    // 1 << 30 stands for "not parked yet": it is above any frame number reached here, so the `min`
    // below keeps the first frame in which the judge reports a finish.
    int frames = 0, parkedAfter = 1 << 30;
    for (; frames < 60 * 120 && t.run.outcome() == Outcome::Running; ++frames) {
        t.drive();
        if (frames < 30) continue; // the snap settles on its springs
        // Parked, the judge loads and freezes the truck: that bounce is not the towing.
        if (judge->isFinish) parkedAfter = std::min(parkedAfter, frames);
        if (parkedAfter < frames) continue;
        worstGap = std::max(worstGap, t.hitchGap());
        worstLift = std::max(worstLift, truckBody->velocity().y);
        // Jitter shows as the trailer rocking about its length or across it.
        const engine::Vec3 spin =
            glm::inverse(t.trailer()->transform().rotation()) * trailerBody->angularVelocity();
        worstSpin = std::max({worstSpin, std::abs(spin.x), std::abs(spin.z)});
        lowestUp = std::min(
            {lowestUp, t.run.truck()->transform().up().y, t.trailer()->transform().up().y});
    }
    EXPECT_GT(parkedAfter, 60 * 20) << "towed a good way before parking";
    EXPECT_EQ(t.run.outcome(), Outcome::Won);
    EXPECT_LT(worstGap, 0.05f) << "the hitch does not stretch";
    EXPECT_LT(worstLift, 0.5f) << "the trailer never lifts the truck";
    EXPECT_LT(worstSpin, 0.3f) << "no rocking, rad/s";
    // The y part of the up vector is the cosine of the tilt, so 0.97 allows about 14 degrees.
    EXPECT_GT(lowestUp, 0.97f);
}

TEST(TrailerLevels, Level11CheckpointResetPutsTruckAndTrailerBackCoupledAndUpright) {
    TowedRun t(10);
    ASSERT_EQ(t.run.error, "");
    t.run.closeObjective();
    auto* resets = t.run.g.world->findObjectOfType<game::resetPlayer>();
    ASSERT_TRUE(t.driveUntil(90, [&] {
        return t.hitch()->attached && resets->currentCheckPoint.set;
    })) << "coupled, the bot passes a checkpoint";
    const game::SavedPose checkpoint = resets->currentCheckPoint;
    // Drives on for 6 s so that the reset has a real distance to cover, which the next check
    // confirms.
    t.driveUntil(6, [] { return false; });
    ASSERT_GT(glm::distance(t.run.truck()->transform().position(), checkpoint.position), 20.0f);
    // The bot's last throttle and steering would otherwise stay applied and push the truck off the
    // checkpoint during the 120 frames that follow.
    engine::RouteBot::releaseInput(*t.run.g.world);
    resets->resetMe();
    // Checked without a frame in between: the reset itself moves both bodies, and physics has had
    // no chance to shift them.
    EXPECT_LT(glm::distance(t.run.truck()->transform().position(), checkpoint.position), 1e-3f);
    const engine::Transform& point = t.hitch()->trailerPoint->transform();
    EXPECT_LT(glm::distance(t.trailer()->transform().position(), point.position()), 1e-3f)
        << "the trailer comes along on its towing pose";
    EXPECT_TRUE(t.hitch()->attached);
    t.run.g.frames(120);
    EXPECT_LT(t.hitchGap(), 0.15f);
    EXPECT_GT(t.run.truck()->transform().up().y, 0.97f);
    EXPECT_GT(t.trailer()->transform().up().y, 0.97f);
    EXPECT_LT(glm::distance(t.run.truck()->transform().position(), checkpoint.position), 1.5f)
        << "standing where it was put";
    // And the level goes on from there: the bot tows the trailer to the lookout.
    t.bot = app::TowingBot();
    t.driveUntil(360, [] { return false; });
    EXPECT_EQ(t.run.outcome(), Outcome::Won) << outcomeName(t.run.outcome());
}

} // namespace
