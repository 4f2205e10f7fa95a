// Activating the placed truck: the tuning reaches the controller and the nitro at once,
// the look-at camera turns to the truck, and the selected body only shows 0.1 s of game
// time later (held while the game is paused).
#include <gtest/gtest.h>

#include "common/lookat.h"
#include "platform/media/mesh_renderer.h"
#include "platform/vehicle/vehicle_controller.h"
#include "play/game_fixture.h"
#include "vehicle/bodies.h"
#include "vehicle/nos.h"
#include "vehicle/truck_switch_manager.h"
#include "vehicle/up_grade.h"

using namespace game;
using namespace testing_support;

namespace {

// The real truck prefab, waiting inactive for the level setup as in the gameplay scene.
const char* kWaitingTruck = R"({"objects": [
  {"name": "Trucks", "components": [{"type": "TruckSwitchManager", "fields": {
     "p1": {"ref": "truck"}, "ctarget": {"ref": "look"}, "body": {"ref": "truck/bodies"}}}]},
  {"id": "look", "name": "Look", "components": [{"type": "lookat"}]},
  {"name": "Ground", "tag": "env", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [200, 1, 200]}}]},
  {"prefab": "prefabs/truck.json", "id": "truck", "name": "Truck", "active": false, "position": [0, 0.6, 0]}
]})";

// The tuning values and the selected truck are statics that outlive each test's world. SetUp picks
// the four tuning values and TearDown zeroes them again, while the truck index is left to open().
struct Activation : ::testing::Test {
    GameWorld g;
    TruckSwitchManager* tsm = nullptr;
    void SetUp() override {
        UP_GRADE::SelectedHandling = 0.5f;
        UP_GRADE::SelectedAccerlaration = 0.6f;
        UP_GRADE::SelectedPower = 0.6f;
        UP_GRADE::SelectedNitro = 0.95f;
    }
    void TearDown() override {
        UP_GRADE::SelectedHandling = UP_GRADE::SelectedAccerlaration = UP_GRADE::SelectedPower =
            UP_GRADE::SelectedNitro = 0;
    }
    // The index is written before the load so that the scene start already sees it, and one frame
    // lets the manager take its truck. A test may call this repeatedly on one world, so tsm is
    // fetched again after each load.
    void open(int selectedTruck) {
        TruckSwitchManager::SELECTED_TRUCK = selectedTruck;
        ASSERT_EQ(g.load(kWaitingTruck), "");
        g.frames(1);
        tsm = TruckSwitchManager::instance.get();
        ASSERT_NE(tsm, nullptr);
    }
    /// The one body whose parts render, or -1 when none or several do.
    int shownBody() {
        // Reads each part's own enabled flag, so it also answers for a truck that is still
        // inactive. Null parts are skipped, and a result of k also means that every other body is
        // hidden.
        auto* b = g.at("Truck")->getComponent<bodies>();
        int shown = -1;
        for (int k = 0; k < static_cast<int>(b->myCarBodies.size()); ++k) {
            bool any = false;
            for (auto& part : b->myCarBodies[k].carParts)
                any = any || (part && part->enabled());
            if (!any) continue;
            if (shown != -1) return -1;
            shown = k;
        }
        return shown;
    }
};

} // namespace

TEST_F(Activation, TheTruckComesUpTunedFacedByTheCameraAndLogsItsIndex) {
    open(2);
    ASSERT_EQ(tsm->currentTruck.get(), g.at("Truck"));
    EXPECT_FALSE(g.at("Truck")->activeSelf()) << "the scene start only selects the truck";
    // No frame runs between this call and the checks below, so the camera target and the tuning
    // must be in place when it returns.
    tsm->activatetruck();
    EXPECT_TRUE(g.at("Truck")->activeSelf());
    EXPECT_EQ(g.at("Look")->getComponent<lookat>()->target.get(), g.at("Truck"));
    nos* n = g.at("Truck")->getComponent<nos>();
    EXPECT_EQ(tsm->mNos.get(), n);
    EXPECT_FLOAT_EQ(n->fillAmount, 0.0f) << "nitro 0.95 lies in the last band: no drain";
    auto* v = g.at("Truck")->getComponent<engine::VehicleController>();
    // Handling 0.5 sits on a shared bound and takes the lower band, hence 0.6 and 0.15. The engine
    // values are plain products: 3000 torque and 12000 RPM.
    EXPECT_FLOAT_EQ(v->steeringAssistLinear, 0.6f);
    EXPECT_FLOAT_EQ(v->steeringAssistAngular, 0.15f);
    EXPECT_FLOAT_EQ(v->engineTorque, 0.6f * 5000);
    EXPECT_FLOAT_EQ(v->maxEngineRPM, 0.6f * 20000);
    EXPECT_TRUE(g.world->log().contains("2")) << "the selected index alone";
}

TEST_F(Activation, TheSelectedBodyShowsATenthOfAGameSecondAfterActivation) {
    // Index 0 is left out because the prefab already shows that body, so a switch to it would look
    // like no switch.
    for (int selected : {1, 2, 3}) {
        SCOPED_TRACE(selected);
        open(selected);
        ASSERT_EQ(shownBody(), 0) << "the prefab starts on the first body";
        tsm->activatetruck();
        // Thirty frames are half a second, well past the delay, so a timer that ignored the time
        // scale would fail here.
        g.world->time().setTimeScale(0);
        g.frames(30);
        EXPECT_EQ(shownBody(), 0) << "the switch waits while the game is paused";
        g.world->time().setTimeScale(1);
        g.frames(3); // 0.05 s
        EXPECT_EQ(shownBody(), 0) << "not before 0.1 s";
        g.frames(5); // 0.133 s
        EXPECT_EQ(shownBody(), selected);
    }
}
