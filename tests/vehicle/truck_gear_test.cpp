// The gear indicator: a lever (scroll bar) and one image per position, driven only by the
// two gear controls and set to the up position when the scene starts.
#include <gtest/gtest.h>

#include "platform/ui/scrollbar.h"
#include "play/game_fixture.h"
#include "vehicle/gear_manager.h"

using namespace game;
using namespace testing_support;

namespace {

// Lever half-way and both images on, so the scene start has something to put right.
const char* kGearPanel = R"({"objects": [
  {"name": "Gears", "components": [{"type": "gearManager", "fields": {
     "gearSlider": {"ref": "lever"}, "imagee": [{"ref": "up"}, {"ref": "down"}]}}]},
  {"id": "lever", "name": "Lever", "components": [{"type": "Scrollbar", "fields": {"value": 0.5}}]},
  {"id": "up", "name": "UpImage", "components": [{"type": "Image"}]},
  {"id": "down", "name": "DownImage", "components": [{"type": "Image"}]}
]})";

struct GearPanel : ::testing::Test {
    GameWorld g;
    gearManager* gears = nullptr;
    void SetUp() override {
        ASSERT_EQ(g.load(kGearPanel), "");
        g.frames(1);
        gears = g.at("Gears")->getComponent<gearManager>();
    }
    float lever() { return g.at("Lever")->getComponent<engine::Scrollbar>()->value(); }
};

} // namespace

TEST_F(GearPanel, TheSceneStartsInTheUpPositionWithOnlyTheFirstImage) {
    EXPECT_EQ(lever(), 0.0f);
    EXPECT_TRUE(g.active("UpImage"));
    EXPECT_FALSE(g.active("DownImage"));
}

TEST_F(GearPanel, EachControlSetsItsPositionAndASecondPressChangesNothing) {
    struct Press {
        bool down; // gearDown, else gearUp
        float lever;
        bool upShown, downShown;
    };
    const Press presses[] = {{true, 1, false, true},
                             {true, 1, false, true},
                             {false, 0, true, false},
                             {false, 0, true, false}};
    for (const Press& p : presses) {
        if (p.down)
            gears->gearDown();
        else
            gears->gearUp();
        g.frames(1);
        EXPECT_EQ(lever(), p.lever);
        EXPECT_EQ(g.active("UpImage"), p.upShown);
        EXPECT_EQ(g.active("DownImage"), p.downShown);
    }
}
