/*
 * Runs the real truck prefab in a small flat scene to test its nitro and its body swaps. A pick-up
 * fills the bar, a press starts the boost, and while it runs the physics steps push the truck,
 * drain the bar and show the flame, with the camera widening its view until the bar is empty or
 * the button is released. The body tests check that a swap moves the wheels, the wheel models and
 * the flame over to the new body together, so the nitro always lights the flame of the body on
 * show. Each test gets a fresh world from the fixture, but the selected truck is static and
 * carries over between them.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/media/camera.h"
#include "platform/media/mesh_renderer.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/wheel_collider.h"
#include "platform/ui/image.h"
#include "platform/vehicle/vehicle_controller.h"
#include "play/game_fixture.h"
#include "play/game_manager.h"
#include "vehicle/bodies.h"
#include "vehicle/nos.h"

using namespace game;
using namespace testing_support;

namespace {

// The real truck prefab on flat ground, with the nitro's HUD pieces and camera.
const char* kTruckOnGround = R"({"objects": [
  {"id": "gm", "name": "GameManager", "components": [{"type": "GameManager", "fields": {
     "ActivePlayers": {"ref": "truck"}, "NOS_BTN": {"ref": "nitroButton"}, "NOS_IMG": {"ref": "nitroBar"}}}]},
  {"name": "Ground", "tag": "env", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [2000, 1, 2000]}}]},
  {"prefab": "prefabs/truck.json", "id": "truck", "name": "Truck", "position": [0, 0.6, 0], "overrides": [
     {"path": "", "type": "nos", "fields": {"drvChildCamera": {"ref": "lens"}, "fillImage": {"ref": "fill"}, "nosButton": {"ref": "nitroButton"}}}]},
  {"id": "lens", "name": "Lens", "components": [{"type": "Camera", "fields": {"fieldOfView": 60}}]},
  {"id": "nitroButton", "name": "NitroButton", "active": false},
  {"id": "nitroBar", "name": "NitroBar", "active": false, "children": [{"id": "fill", "name": "Fill", "components": [{"type": "Image", "fields": {"fillAmount": 1}}]}]},
  {"name": "Pickup", "active": false, "position": [0, 1, 0], "components": [{"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 2}},
     {"type": "rotateNitro", "fields": {"speed": 90}}]},
  {"name": "FarPickup", "position": [50, 1, 0], "components": [{"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 2}},
     {"type": "rotateNitro", "fields": {"speed": 90}}]},
  {"name": "Crate", "active": false, "position": [50, 1, 0], "components": [{"type": "RigidBody", "fields": {"mass": 50}},
     {"type": "BoxCollider", "fields": {"size": [1, 1, 1]}}]}
]})";

// The three pointers are borrowed from the world in g and are valid only as long as it lives.
struct TruckFixture : ::testing::Test {
    GameWorld g;
    nos* n = nullptr;
    engine::Image* fill = nullptr;
    engine::Camera* lens = nullptr;
    void SetUp() override {
        ASSERT_EQ(g.load(kTruckOnGround), "");
        // Two frames let the components start before the tests take hold of them and change their
        // state.
        g.frames(2);
        n = g.at("Truck")->getComponent<nos>();
        fill = g.at("NitroBar/Fill")->getComponent<engine::Image>();
        lens = g.at("Lens")->getComponent<engine::Camera>();
    }
    // Adding a half rounds to the nearest frame; plain truncation could lose one when a product
    // such as 4.8 * 60 lands just under 288.
    void seconds(float s) { g.frames(static_cast<int>(s * 60 + 0.5f)); }
};

} // namespace

TEST_F(TruckFixture, APickupRefillsTheBarShowsTheButtonAndWorksOnce) {
    fill->setFillAmount(0.3f);
    // The pick-up sits at the origin with a radius of 2, so switching it on overlaps the truck at
    // once, without any driving.
    g.at("Pickup")->setActive(true); // appears around the truck
    g.frames(3);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
    EXPECT_TRUE(g.active("NitroButton"));
    EXPECT_TRUE(g.active("NitroBar"));
    EXPECT_FALSE(g.at("Pickup")->activeSelf());
    fill->setFillAmount(0.3f);
    g.at("Pickup")->setActive(true);
    // The component is switched on again along with its object, so the only thing that keeps the
    // bar at 0.3 is that the truck has left.
    g.at("Pickup")->getComponent<rotateNitro>()->setEnabled(true);
    // At x = 80 the truck is 30 m from the other pick-up at x = 50 as well, so neither of them can
    // fill the bar.
    g.at("Truck")->transform().setPosition({80, 0.6f, 0}); // far away: nothing enters
    g.frames(3);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.3f);
}

TEST_F(TruckFixture, APickupIgnoresAnythingThatIsNotAVehicle) {
    fill->setFillAmount(0.3f);
    // The crate has a rigid body and a collider, so it does touch the trigger; it lacks only what
    // makes it a vehicle.
    g.at("Crate")->setActive(true); // drops into the far pick-up
    g.frames(3);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.3f);
    EXPECT_FALSE(g.active("NitroButton"));
    EXPECT_TRUE(g.at("FarPickup")->activeSelf());
    // This shows the pick-up was working all along: the same trigger that ignored the crate fills
    // the bar for the truck.
    g.at("Truck")->transform().setPosition({50, 0.6f, 0}); // the truck itself does count
    g.frames(3);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
    EXPECT_FALSE(g.at("FarPickup")->activeSelf());
}

TEST_F(TruckFixture, AFullBarLastsOneOverTheDrainSecondsThenHidesTheButton) {
    struct Case {
        float drain;
        float lastsSeconds;
    };
    // The bar runs from 1 to 0 at the drain rate, so 0.2 per second lasts 5 s and 0.17 about 5.9
    // s. The checks come 0.2 s before that moment and 0.2 s after it.
    for (const Case& c : {Case{0.2f, 5.0f}, Case{0.17f, 1 / 0.17f}}) {
        fill->setFillAmount(1);
        g.at("NitroButton")->setActive(true);
        // Two different things share a name here: fillAmount on the nitro component is the drain
        // per second, while fillAmount() on the image is how full the bar is.
        n->fillAmount = c.drain;
        n->pressForNos();
        seconds(c.lastsSeconds - 0.2f);
        EXPECT_TRUE(n->noss) << c.drain;
        EXPECT_GT(fill->fillAmount(), 0.0f) << c.drain;
        EXPECT_TRUE(n->nitros->activeSelf()) << "the flame shows while boosting";
        EXPECT_FLOAT_EQ(lens->fieldOfView, n->maxFieldOfView) << "the view widens to its limit";
        seconds(0.4f);
        EXPECT_FALSE(n->noss) << c.drain;
        EXPECT_EQ(fill->fillAmount(), 0.0f);
        EXPECT_FALSE(g.active("NitroButton"));
        EXPECT_FALSE(n->nitros->activeSelf());
        seconds(2);
        EXPECT_FLOAT_EQ(lens->fieldOfView, n->minFieldOfView) << "and narrows back to rest";
        // The press is matched with a release before the next case, which starts again with a full
        // bar and a visible button.
        n->releaseNos();
    }
}

TEST_F(TruckFixture, AZeroDrainNeverEmptiesAndReleasingKeepsTheFill) {
    // A drain of 0 makes the boost endless. Raising it to 0.2 while the button is still held takes
    // effect at once, so one more second leaves about 0.8.
    n->fillAmount = 0;
    n->pressForNos();
    seconds(20);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
    n->fillAmount = 0.2f;
    seconds(1);
    n->releaseNos();
    const float kept = fill->fillAmount();
    EXPECT_NEAR(kept, 0.8f, 0.01f);
    EXPECT_FALSE(n->nitros->activeSelf());
    seconds(1);
    n->pressForNos();
    // A new press carries on from what was left and does not refill the bar.
    EXPECT_FLOAT_EQ(fill->fillAmount(), kept);
    // This is the second press, and the torque is still 2 and not 4, so a press assigns the value
    // and does not add to it.
    for (auto& w : n->wheel_colliders)
        EXPECT_EQ(w->motorTorque, 2.0f) << "each press sets the wheels' torque once";
}

TEST_F(TruckFixture, BoostingPushesTheTruckForward) {
    auto* body = g.at("Truck")->getComponent<engine::RigidBody>();
    // With the engine off and the throttle untouched, the speed can only come from the nitro. The
    // zero drain keeps the push going for the full two seconds.
    g.at("Truck")->getComponent<engine::VehicleController>()->engineRunning = false;
    n->fillAmount = 0;
    n->pressForNos();
    seconds(2);
    EXPECT_GT(glm::dot(body->velocity(), g.at("Truck")->transform().forward()), 1.0f);
}

TEST_F(TruckFixture, ShowingABodyShowsOnlyItsPartsAndMovesTheWheels) {
    auto* b = g.at("Truck")->getComponent<bodies>();
    auto* v = g.at("Truck")->getComponent<engine::VehicleController>();
    b->changeCar_2(2);
    for (int k = 0; k < 5; ++k)
        for (auto& part : b->myCarBodies[k].carParts)
            EXPECT_EQ(part->enabled(), k == 2) << "body " << k;
    const auto& shown = b->myCarBodies[2];
    // The colliders are shared by all the bodies, so a swap has to move each one to the new body's
    // wheel point and give it that body's wheel model. Otherwise the truck would roll on wheels
    // that do not match the ones seen.
    for (std::size_t j = 0; j < b->wheelColldiers.size(); ++j) {
        const auto p = b->wheelColldiers[j]->transform().position();
        const auto want = shown.wheelPoints[j]->transform().position();
        EXPECT_NEAR(glm::distance(p, want), 0.0f, 1e-3f) << "wheel " << j;
        EXPECT_EQ(b->wheelColldiers[j]->wheelModel.get(), shown.wheelModels[j].get());
    }
    // The order of wheelModels matters: 0 is the front left, 3 the rear right, and 4 and 5 are the
    // extra rear pair, so entry 5 ends up as the second extra model.
    EXPECT_EQ(v->frontLeftWheelModel.get(), shown.wheelModels[0].get());
    EXPECT_EQ(v->rearRightWheelModel.get(), shown.wheelModels[3].get());
    ASSERT_EQ(v->extraRearWheelModels.size(), 2u);
    EXPECT_EQ(v->extraRearWheelModels[1].get(), shown.wheelModels[5].get());
    // The nitro component has to receive the new body's flame, or the next boost would light one
    // on a hidden body.
    EXPECT_EQ(n->nitros.get(), shown.nitro.get());

    // Valid indices run from 0 to 4, so these are the nearest wrong values on each side. Body 2
    // has to stay on show.
    b->changeCar_2(5);
    b->changeCar_2(-1);
    for (auto& part : b->myCarBodies[2].carParts)
        EXPECT_TRUE(part->enabled()) << "out-of-range indices change nothing";
}

TEST_F(TruckFixture, TheFlameFollowsTheBodySwapOnlyWhileItShows) {
    auto* b = g.at("Truck")->getComponent<bodies>();
    // The flame is lit directly, without a press. It must then go out on body 0 and come on at
    // body 1, while a swap made with the flame off must not light one.
    n->NosEffect(); // flame on
    b->changeCar_2(1);
    EXPECT_TRUE(b->myCarBodies[1].nitro->activeSelf());
    EXPECT_FALSE(b->myCarBodies[0].nitro->activeSelf());
    n->releaseNos(); // flame off
    b->changeCar_2(3);
    EXPECT_FALSE(b->myCarBodies[3].nitro->activeSelf());
}

TEST_F(TruckFixture, RandomSwapsNeverShowTheSelectedTrucksBodyNorTheFifth) {
    auto* b = g.at("Truck")->getComponent<bodies>();
    // The selected truck is excluded so that a swap always looks different from it. Of bodies 0 to
    // 3 that leaves 0, 2 and 3.
    TruckSwitchManager::SELECTED_TRUCK = 1;
    std::set<int> seen;
    // Sixty swaps make it very unlikely that one of the three allowed bodies never comes up.
    for (int i = 0; i < 60; ++i) {
        b->changeCar();
        seen.insert(b->index);
        EXPECT_TRUE(b->changeEffect->activeSelf()) << "each swap restarts the effect";
    }
    EXPECT_EQ(seen, (std::set<int>{0, 2, 3}));
}

TEST_F(TruckFixture, APressOnAnEmptyBarPushesOnceThenEndsTheBoostAndHidesTheButton) {
    auto* body = g.at("Truck")->getComponent<engine::RigidBody>();
    g.at("Truck")->getComponent<engine::VehicleController>()->engineRunning = false;
    fill->setFillAmount(0);
    g.at("NitroButton")->setActive(true);
    // The press does not look at the bar. The first physics step pushes and then finds the bar
    // empty, which ends the boost and hides the flame and the button.
    n->pressForNos();
    g.frames(2); // one physics step
    EXPECT_FALSE(n->noss);
    EXPECT_FALSE(g.active("NitroButton"));
    EXPECT_FALSE(n->nitros->activeSelf());
    EXPECT_EQ(fill->fillAmount(), 0.0f);
    EXPECT_GT(glm::dot(body->velocity(), g.at("Truck")->transform().forward()), 0.02f)
        << "the one step still pushed";
    // The view may have widened a little during that one step, so it is compared with its value
    // here and not with the resting one.
    const float fov = lens->fieldOfView;
    g.frames(10);
    EXPECT_LE(lens->fieldOfView, fov) << "no further boost: the view only narrows";
}

TEST_F(TruckFixture, TheVehiclesOwnBoostPushesThroughTheNitroWithoutDrainingTheBar) {
    auto* v = g.at("Truck")->getComponent<engine::VehicleController>();
    ASSERT_FALSE(n->nitros->activeSelf());
    // The vehicle has a boost store of its own, separate from the nitro bar. Filling it lets
    // boostInput work without pressForNos(), which is why noss stays false and the bar stays full
    // while the flame shows.
    v->boostReservoir = v->boostCapacity;
    v->throttleInput = 1;
    v->boostInput = 1;
    g.frames(3);
    EXPECT_TRUE(n->nitros->activeSelf()) << "the controller called the nitro's push";
    EXPECT_FALSE(n->noss);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
}
