/*
 * Builds a JSON scene with fifteen markers, fifteen item groups and one parked truck, then checks
 * where the placement controller puts the truck and what it leaves in the world. Each test picks a
 * level through the static PlayerPositionManager::currentLevel before loading, runs frames until
 * the delayed set-up is over, and looks objects up by name. The level is static and outlives a
 * world, so every test sets it itself. One fixture helper holds the checks for a level that was
 * placed properly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game_fixture.h"
#include "platform/vehicle/vehicle_controller.h"
#include "play/player_position_manager.h"
#include "vehicle/up_grade.h"

using namespace game;
using namespace testing_support;

namespace {

constexpr int kLevels = 15;

// Even marker 0 stands off the origin, at (0, 2, -5), so a truck that was never moved cannot pass
// for one placed on the first level.
engine::Vec3 markerPosition(int i) {
    return {10.0f * i, 2, -5};
}
float markerYawDegrees(int i) {
    return 10.0f * i;
}

// Fifteen start markers and item groups, a parked (inactive) truck under its holder and
// the truck controller that activates it. `placement` adds fields to the placement
// controller.
std::string placementScene(const std::string& placement = "") {
    // Markers and groups are appended behind fixed entries of the object array, so each starts
    // with a comma. The two reference lists fill arrays of their own, so their first entry has
    // none. A non-empty `placement` also follows another field and must bring its own leading
    // comma.
    std::string markers, groups, markerRefs, groupRefs;
    for (int i = 0; i < kLevels; ++i) {
        const std::string n = std::to_string(i);
        const engine::Vec3 p = markerPosition(i);
        markers += R"(,{"id": "m)" + n + R"(", "name": "Marker)" + n + R"(", "position": [)" +
                   std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z) +
                   R"(], "rotation": [0, )" + std::to_string(markerYawDegrees(i)) + ", 0]}";
        groups += R"(,{"id": "g)" + n + R"(", "name": "Items)" + n + R"(", "active": false})";
        markerRefs += std::string(i ? "," : "") + R"({"ref": "m)" + n + R"("})";
        groupRefs += std::string(i ? "," : "") + R"({"ref": "g)" + n + R"("})";
    }
    return R"({"objects": [
  {"name": "Placement", "components": [{"type": "PlayerPositionManager", "fields": {
    "playerPositions": [)" +
           markerRefs + R"(], "levelItems": [)" + groupRefs +
           R"(], "playerHolder": {"ref": "holder"}, "blockOut": {"ref": "block"})" + placement +
           R"(}}]},
  {"name": "Trucks", "components": [{"type": "TruckSwitchManager", "fields": {"p1": {"ref": "truck"}}}]},
  {"id": "block", "name": "BlockOut", "active": false},
  {"id": "holder", "name": "Holder", "children": [
    {"id": "truck", "name": "Truck", "tag": "Player", "active": false, "components": [
      {"type": "RigidBody", "fields": {"isKinematic": true}}, {"type": "VehicleController"}]}]})" +
           markers + groups + "]}";
}

struct PlacementFixture : ::testing::Test {
    GameWorld g;
    // The handling choice is static as well; setting it before each test keeps the tuning
    // independent of the order in which tests run.
    void SetUp() override { UP_GRADE::SelectedHandling = 0.75f; }
    void load(const std::string& placement = "") {
        ASSERT_EQ(g.load(placementScene(placement)), "");
    }
    // Counts sixty frames to the second. Adding a half rounds to the nearest frame, so a product
    // just under a whole number does not lose one: 0.15 gives 9 frames and 0.25 gives 15.
    void seconds(float s) { g.frames(static_cast<int>(s * 60 + 0.5f)); }
    engine::GameObject* truck() { return g.at("Holder/Truck"); }
    engine::GameObject* marker(int i) { return g.at("Marker" + std::to_string(i)); }
    engine::GameObject* group(int i) { return g.at("Items" + std::to_string(i)); }

    // The placed level: truck on its marker, awake, tuned; only its marker and group left.
    void expectPlacedOn(int level) {
        const engine::Transform& t = truck()->transform();
        EXPECT_NEAR(glm::distance(t.position(), markerPosition(level)), 0.0f, 1e-3f);
        const engine::Quat want = engine::quatFromEulerDegrees({0, markerYawDegrees(level), 0});
        // A quaternion and its negative describe the same rotation, hence the absolute value of
        // the dot product. The tolerance of 1e-4 allows a turn of about 1.6 degrees.
        EXPECT_NEAR(std::abs(glm::dot(t.rotation(), want)), 1.0f, 1e-4f) << "and faces its way";
        EXPECT_TRUE(truck()->activeSelf()) << "the selected truck is activated";
        EXPECT_NE(truck()->getComponent<engine::VehicleController>()->steeringAssistLinear, 0.5f)
            << "and gets its handling";
        // Markers are only switched off, so they can still be found and dereferenced; a destroyed
        // group is recognised by its lookup returning null.
        for (int i = 0; i < kLevels; ++i) {
            EXPECT_EQ(marker(i)->activeSelf(), i == level) << "marker " << i;
            if (i == level) {
                ASSERT_NE(group(i), nullptr);
                EXPECT_TRUE(group(i)->activeSelf()) << "the level's items are shown";
            } else {
                EXPECT_EQ(group(i), nullptr) << "item group " << i << " is destroyed";
            }
        }
        EXPECT_FALSE(g.at("BlockOut")->activeSelf());
    }
};

class PlacementOfLevel : public PlacementFixture, public ::testing::WithParamInterface<int> {};

} // namespace

TEST_P(PlacementOfLevel, TheTruckStandsOnTheLevelsMarkerAfterAFifthOfASecondBehindTheOverlay) {
    const int level = GetParam();
    PlayerPositionManager::currentLevel = level;
    load();
    seconds(0.15f);
    EXPECT_TRUE(g.at("BlockOut")->activeSelf()) << "the overlay covers the set-up";
    EXPECT_FALSE(truck()->activeSelf());
    // Looks at a group that placement will remove, not the level's own. The modulo wraps level 14
    // round to group 0.
    EXPECT_NE(group((level + 1) % kLevels), nullptr) << "nothing removed yet";
    // Six more frames make fifteen in all, so the set-up has to happen between the ninth and the
    // fifteenth.
    seconds(0.1f);
    expectPlacedOn(level);
}

INSTANTIATE_TEST_SUITE_P(FirstMiddleLast, PlacementOfLevel, ::testing::Values(0, 7, 14));

TEST_F(PlacementFixture, TestingModeSetsUpItsOwnLevelWhateverTheSelectionChose) {
    PlayerPositionManager::currentLevel = 9;
    load(R"(, "testing": true, "num": 3)");
    EXPECT_EQ(PlayerPositionManager::currentLevel, 3) << "replaced at creation";
    seconds(0.25f);
    expectPlacedOn(3);
}

TEST_F(PlacementFixture, ALevelBeyondTheMarkersMovesNothingActivatesNothingAndHidesEveryMarker) {
    // One past the last valid index, 14.
    PlayerPositionManager::currentLevel = kLevels;
    load();
    seconds(0.25f);
    EXPECT_NEAR(glm::length(truck()->transform().position()), 0.0f, 1e-4f);
    EXPECT_FALSE(truck()->activeSelf());
    for (int i = 0; i < kLevels; ++i) {
        EXPECT_FALSE(marker(i)->activeSelf()) << "marker " << i;
        EXPECT_NE(group(i), nullptr) << "item group " << i << " is kept";
    }
    EXPECT_FALSE(g.at("BlockOut")->activeSelf()) << "the overlay still lifts";
}

TEST_F(PlacementFixture, PlacingAgainPutsTheTruckBackOnTheStartMarkerAndRetunesIt) {
    PlayerPositionManager::currentLevel = 5;
    load();
    seconds(0.25f);
    auto* vehicle = truck()->getComponent<engine::VehicleController>();
    const float tuned = vehicle->steeringAssistLinear;
    truck()->transform().setPosition({300, 4, 300});
    // A value unlike the tuned one, so that the comparison below fails unless the second placement
    // writes the handling again.
    vehicle->steeringAssistLinear = 0.99f;
    PlayerPositionManager::instance->setPlayerPosition(PlayerPositionManager::currentLevel);
    EXPECT_NEAR(glm::distance(truck()->transform().position(), markerPosition(5)), 0.0f, 1e-3f);
    EXPECT_EQ(vehicle->steeringAssistLinear, tuned);
    // Position and handling are checked straight after the call; the extra frame lets a removal
    // that takes effect later show up in the lookup.
    g.frames(1);
    ASSERT_NE(group(5), nullptr) << "the level's own items survive a second placement";
    EXPECT_TRUE(group(5)->activeSelf());
}
