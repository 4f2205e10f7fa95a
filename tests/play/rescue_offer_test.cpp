// The rescue offer on the real gameplay scene, with what may open over it: the pause (the
// window lost focus) and time's up. Their buttons are pressed as a player does, with the
// pointer on the screen.
#include <gtest/gtest.h>

#include "app/focus_pause.h"
#include "level_run.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_system.h"
#include "play/time_manager.h"
#include "vehicle/recovery.h"

using namespace testing_support;

namespace {

struct RescueOffer : ::testing::Test {
    LevelRun run{0};
    game::rewardedTimer* rescue = nullptr;

    void SetUp() override {
        ASSERT_EQ(run.error, "");
        run.closeObjective();
        run.g.frames(5);
        rescue = game::rewardedTimer::instance.get();
        ASSERT_NE(rescue, nullptr);
        // What the failure zone does two seconds after a fall.
        rescue->istrue = true;
        run.gm->watchvideo_panel->setActive(true);
        run.g.frames(30);
        ASSERT_TRUE(rescue->istrue);
    }
    bool rescueShown() { return run.gm->watchvideo_panel->activeInHierarchy(); }

    /// A click with the mouse on the middle of the widget at `path`.
    void press(const std::string& path) {
        engine::GameObject* target = run.g.at(path);
        ASSERT_NE(target, nullptr) << path;
        ASSERT_TRUE(target->activeInHierarchy()) << path;
        auto& ui = engine::uiSystem(*run.g.world);
        engine::ScreenRect rect;
        ASSERT_TRUE(engine::screenRectOf(*target, ui.screenSize(), rect)) << path;
        const engine::Vec2 at = rect.center();
        ui.pointerDown(at.x, at.y);
        run.g.frames(1);
        ui.pointerUp(at.x, at.y);
        run.g.frames(1);
    }
};

} // namespace

TEST_F(RescueOffer, APauseOverTheOfferHoldsItAndResumeGivesItBack) {
    app::pauseForFocusLoss(*run.g.world);
    ASSERT_TRUE(run.gm->pauseMenu->activeInHierarchy());
    const float left = rescue->timee;
    run.g.frames(60);
    EXPECT_EQ(rescue->timee, left) << "the offer waits while the game is paused";
    EXPECT_TRUE(rescueShown());

    press("Canvas/PausePanel/Card/Resume");
    EXPECT_FALSE(run.gm->pauseMenu->activeInHierarchy());
    EXPECT_EQ(run.g.world->time().timeScale(), 1.0f);
    EXPECT_TRUE(rescueShown());
    run.g.frames(30);
    EXPECT_LT(rescue->timee, left) << "and counts on after the resume";
}

TEST_F(RescueOffer, TimesUpClosesTheOfferAndReplayStartsTheLevelAgain) {
    game::TimeManager::maxTime = 0.2f;
    run.g.frames(30);
    ASSERT_TRUE(run.gm->timesUp->activeInHierarchy());
    EXPECT_FALSE(rescueShown());
    EXPECT_FALSE(rescue->istrue);

    press("Canvas/TimesUpPanel/Card/Replay");
    EXPECT_TRUE(run.gm->restartLoading->activeInHierarchy());
}
