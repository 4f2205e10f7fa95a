// The shipped garage's workshop panel: its toggle slides it on and off the screen, and
// paging to a locked truck retracts it, without ever sweeping a closed panel across the
// screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "frontend/frontend_fixture.h"
#include "platform/media/animator.h"
#include "platform/ui/rect_transform.h"
#include "vehicle/truck_selection.h"
#include "vehicle/up_grade.h"

namespace {

constexpr float kOffScreenX = 420; // the closed panel's place in the scene
constexpr float kOnScreenX = -30;

struct ShippedGarage : ::testing::Test {
    frontend_test::ShippedWorld shipped;
    std::unique_ptr<engine::World>& world = shipped.world;
    game::vehicleLockManager* garage = nullptr;
    game::upgradeButton* toggle = nullptr;

    void SetUp() override {
        ASSERT_EQ(world->scenes().loadSceneNow("Garage"), "");
        frames(2);
        garage = game::vehicleLockManager::instance.get();
        toggle = game::upgradeButton::instance.get();
        ASSERT_NE(garage, nullptr);
        ASSERT_NE(toggle, nullptr);
        ASSERT_TRUE(toggle->anim);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world->frame(1.0f / 60);
    }
    float panelX() {
        return world->findPath("Canvas/Workshop")
            ->getComponent<engine::RectTransform>()
            ->anchoredPosition.x;
    }
    /// The panel's left-most place over the next half second.
    float leftMostOverHalfASecond() {
        float x = panelX();
        for (int i = 0; i < 30; ++i) {
            frames(1);
            x = std::min(x, panelX());
        }
        return x;
    }
};

} // namespace

TEST_F(ShippedGarage, AClosedPanelStaysOffScreenWhenALockedTruckIsShown) {
    EXPECT_FLOAT_EQ(panelX(), kOffScreenX);
    garage->moveRight(); // truck 1, locked on a fresh store
    EXPECT_FLOAT_EQ(leftMostOverHalfASecond(), kOffScreenX);
    garage->moveLeft();
    EXPECT_FLOAT_EQ(leftMostOverHalfASecond(), kOffScreenX);
}

TEST_F(ShippedGarage, TheToggleOpensAndClosesThePanelAndALockedTruckRetractsIt) {
    struct Step {
        const char* what;
        void (*act)(ShippedGarage&);
        float endX;
    };
    const Step steps[] = {
        {"toggle opens", [](ShippedGarage& f) { f.toggle->upGrageCall(); }, kOnScreenX},
        {"toggle closes", [](ShippedGarage& f) { f.toggle->upGrageCall(); }, kOffScreenX},
        {"toggle opens again", [](ShippedGarage& f) { f.toggle->upGrageCall(); }, kOnScreenX},
        {"a locked truck retracts it", [](ShippedGarage& f) { f.garage->moveRight(); },
         kOffScreenX},
        {"back on the owned truck it stays closed", [](ShippedGarage& f) { f.garage->moveLeft(); },
         kOffScreenX},
        {"and the toggle opens it", [](ShippedGarage& f) { f.toggle->upGrageCall(); }, kOnScreenX},
    };
    for (const Step& s : steps) {
        s.act(*this);
        frames(30);
        EXPECT_NEAR(panelX(), s.endX, 0.5f) << s.what;
    }
}
