/*
 * Checks what follows a fall from the pass road in level 3: an ignored rescue offer fails the
 * level, while an accepted one returns the truck to its safe point. The fixture first drives until
 * a safe point is stored, and each test then calls fall() and steps frames to the offer. Both
 * paths depend on that stored position and on the level's live singletons.
 */
#include <gtest/gtest.h>

#include "ads/ad_manager.h"
#include "level_run.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle/vehicle_controller.h"
#include "play/goal_triggers.h"
#include "play/time_manager.h"
#include "vehicle/recovery.h"

using namespace testing_support;

namespace {

// Level 3 driven by the bot until it has passed its first safe point, then dropped over
// the first failure zone below the pass road.
struct PassFixture : ::testing::Test {
    std::unique_ptr<LevelRun> run;
    game::resetpoint* safe = nullptr;
    engine::Vec3 safePosition{0};

    void SetUp() override {
        run = std::make_unique<LevelRun>(2);
        ASSERT_EQ(run->error, "");
        run->closeObjective();
        safe = run->truck()->getComponent<game::resetpoint>();
        engine::RouteBot bot;
        // The bot gets at most 7200 frames, two minutes at 60 frames a second, so a missed safe
        // point ends in a failed assertion and not an endless loop.
        for (int i = 0; i < 60 * 120 && !safe->CloestTransform.set; ++i) {
            bot.drive(*run->g.world, *run->g.world->findObjectOfType<engine::Route>());
            run->g.frames(1);
        }
        engine::RouteBot::releaseInput(*run->g.world);
        ASSERT_TRUE(safe->CloestTransform.set) << "the bot reaches a safe point";
        safePosition = safe->CloestTransform.position;
        EXPECT_TRUE(run->g.active("Canvas/reset")) << "the safe point offers its reset";
    }

    void fall() {
        auto* zone = run->g.world->findObjectOfType<game::levelFaild>();
        ASSERT_NE(zone, nullptr);
        auto* body = run->truck()->getComponent<engine::RigidBody>();
        // Starting 6 units above the zone makes the truck enter it by falling, and clearing the
        // velocity keeps the speed of the drive from carrying it past.
        const engine::Vec3 over = zone->transform().position() + engine::Vec3(0, 6, 0);
        run->truck()->transform().setPosition(over);
        body->setVelocity({0, 0, 0});
        // The log line marks the moment of the fall, so the frame counts in the tests start there.
        // The wait ends after 600 frames, or 10 s.
        for (int i = 0; i < 600 && !run->g.world->log().contains("12121Truck"); ++i)
            run->g.frames(1);
        ASSERT_TRUE(run->g.world->log().contains("12121Truck")) << "the truck falls into the zone";
    }
    int adsAsked(int id) {
        auto* ads = game::AdManager::Instance(*run->g.world);
        return ads ? static_cast<int>(std::count(ads->requested.begin(), ads->requested.end(), id))
                   : -1;
    }
};

} // namespace

TEST_F(PassFixture, AFallOpensTheRescueOfferAndLettingItRunOutFailsTheLevelOnce) {
    // The shipped level carries the run-wide mediation; it records what it was asked.
    auto* ads = game::AdManager::Instance(*run->g.world);
    ASSERT_NE(ads, nullptr);
    fall();
    // 110 frames are about 1.8 s and the next 12 bring it to just over 2 s, which brackets the
    // delay from both sides.
    run->g.frames(110);
    EXPECT_FALSE(run->g.active("Canvas/RescuePanel"));
    run->g.frames(12);
    ASSERT_TRUE(run->g.active("Canvas/RescuePanel"))
        << "two seconds after the fall the rescue is offered";
    EXPECT_TRUE(game::rewardedTimer::instance->istrue);
    run->g.frames(60 * 5);
    EXPECT_FALSE(run->g.active("Canvas/RescuePanel"));
    EXPECT_EQ(run->outcome(), Outcome::Failed);
    // Game time is set running again so that a second failure still waiting would have three
    // seconds to show up as another request with id 3.
    run->g.world->time().setTimeScale(1);
    run->g.frames(60 * 3);
    EXPECT_EQ(std::count(ads->requested.begin(), ads->requested.end(), 3), 1)
        << "the level fails once";
}

TEST_F(PassFixture, AWatchedVideoPutsTheTruckBackOnTheSafePointAndTheLevelGoesOn) {
    fall();
    run->g.frames(125);
    ASSERT_TRUE(run->g.active("Canvas/RescuePanel"));
    game::rewardedTimer::instance->watch_btnclicked();
    EXPECT_FALSE(run->g.active("Canvas/RescuePanel"));
    // The tight bound checks the placement itself; the 3 unit bound a second later leaves room for
    // the truck to settle.
    EXPECT_LT(glm::distance(run->truck()->transform().position(), safePosition), 0.5f);
    run->g.frames(60);
    EXPECT_TRUE(run->truck()->getComponent<engine::VehicleController>()->canControl);
    EXPECT_LT(glm::distance(run->truck()->transform().position(), safePosition), 3.0f)
        << "it stays on the road";
    EXPECT_EQ(run->outcome(), Outcome::Running) << "the level goes on";
    EXPECT_FALSE(game::TimeManager::isTimerPaused);
    // And it can still be won from there.
    EXPECT_EQ(run->drive(game::TimeManager::maxTime + 5), Outcome::Won);
}
