#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/physics/configurable_joint.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle/chase_camera.h"
#include "play/game_fixture.h"
#include "vehicle/recovery.h"
#include "vehicle/trailer_coupling.h"

using namespace game;
using namespace testing_support;

namespace {

// The trailer's eye (its kingpin) in its own axes, and the truck's coupling in the truck's.
const engine::Vec3 kEye{0, 1.0f, 6.3f};
const engine::Vec3 kTruckHitch{0, 1.0f, -4.3f};

// A waiting trailer (legs down, brake on) with its coupling trigger, arrow and boundary,
// and a kinematic stand-in truck that a test carries about: its coupling collider carries
// `hitchTag`. The ground under the trailer is tilted by `slopeDegrees`.
std::string couplingScene(const std::string& hitchTag, float slopeDegrees = 0) {
    return R"({"objects": [
  {"name": "Ground", "tag": "env", "rotation": [)" +
           std::to_string(slopeDegrees) + R"(, 0, 0], "position": [0, -0.5, 0],
   "components": [{"type": "BoxCollider", "fields": {"size": [400, 1, 400]}}]},
  {"name": "Camera", "components": [{"type": "ChaseCamera", "id": "chase",
    "fields": {"target": {"ref": "truck"}, "height": 7, "distance": 16}}]},
  {"id": "truck", "name": "Truck", "tag": "Player", "position": [0, 0, 40], "components": [
    {"type": "RigidBody", "fields": {"mass": 9000, "isKinematic": true}},
    {"type": "BoxCollider", "fields": {"size": [1, 1, 1], "center": [0, 2, 3]}}], "children": [
    {"name": "Hitch", "tag": ")" +
           hitchTag + R"(", "active": false, "position": [0, 1, -4.3],
     "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [0.6, 0.6, 0.6]}}]},
    {"id": "trailerPoint", "name": "TrailerPoint", "position": [0, 0, -10.6]}]},
  {"id": "trailer", "name": "Trailer", "tag": "Trailer", "components": [
    {"type": "RigidBody", "fields": {"mass": 6000}},
    {"type": "BoxCollider", "fields": {"size": [2.5, 2.6, 9], "center": [0, 2.25, 0]}},
    {"type": "ConfigurableJoint", "id": "joint", "fields": {"anchor": [0, 1, 6.3]}},
    {"type": "trailerAttached", "id": "attached", "fields": {"mCamera": {"ref": "chase"}, "height": 9, "distance": 24}},
    {"type": "TrailerParkingBrake", "fields": {"landingGear": {"ref": "legs"}}}], "children": [
    {"id": "legs", "name": "LandingGear"},
    {"name": "WheelL", "position": [-1.1, 0.5, -3], "components": [{"type": "WheelCollider",
      "fields": {"radius": 0.5, "suspensionDistance": 0.3, "suspensionSpring": 60000, "suspensionDamper": 6000}}]},
    {"name": "WheelR", "position": [1.1, 0.5, -3], "components": [{"type": "WheelCollider",
      "fields": {"radius": 0.5, "suspensionDistance": 0.3, "suspensionSpring": 60000, "suspensionDamper": 6000}}]},
    {"name": "Coupling", "position": [0, 1, 6.3], "components": [
      {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [2.4, 2, 3], "center": [0, 0, 0.6]}},
      {"type": "TruvexJoint", "fields": {"_ConfigurableJoint": {"ref": "joint"}, "TruckEngine": {"ref": "truck"},
        "parent": {"ref": "attached"}, "arrow": {"ref": "arrow"}, "trailerPoint": {"ref": "trailerPoint"},
        "trailer": {"ref": "trailer"}, "boundary": {"ref": "boundary"}}}]}]},
  {"id": "arrow", "name": "Arrow", "position": [0, 6, 6.3]},
  {"id": "boundary", "name": "Boundary"}
]})";
}

struct Coupling : ::testing::Test {
    GameWorld g;
    void load(const std::string& hitchTag, float slope = 0) {
        ASSERT_EQ(g.load(couplingScene(hitchTag, slope)), "");
        step(2);
    }
    // One physics step per frame, so a test sees the frame in which coupling happens.
    void step(int n) { g.frames(n, engine::GameTime::kFixedStep); }
    engine::GameObject* truck() { return g.at("Truck"); }
    engine::GameObject* trailer() { return g.at("Trailer"); }
    TruvexJoint* hitch() { return g.at("Trailer/Coupling")->getComponent<TruvexJoint>(); }
    engine::ChaseCamera* camera() { return g.at("Camera")->getComponent<engine::ChaseCamera>(); }
    /// Carries the truck, facing `yawDegrees`, so that its coupling sits on the trailer's eye.
    void backOntoTheEye(float yawDegrees) {
        const engine::Vec3 eye = trailer()->transform().transformPoint(kEye);
        const engine::Quat facing = engine::quatFromEulerDegrees({0, yawDegrees, 0});
        truck()->transform().setRotation(facing);
        truck()->transform().setPosition(eye - facing * kTruckHitch);
    }
};

// Whatever touches the coupling trigger is logged by its tag; only "Joint_01" couples.
TEST_F(Coupling, OnlyTheTrucksCouplingColliderCouples) {
    struct Case {
        const char* tag;
        bool couples;
    };
    for (const Case& c : {Case{"Player", false}, Case{"Untagged", false}, Case{"joint_01", false},
                          Case{"Joint_01", true}}) {
        SCOPED_TRACE(c.tag);
        GameWorld fresh;
        std::swap(g.world, fresh.world);
        std::swap(g.prefs, fresh.prefs);
        load(c.tag);
        // The level's trailer switches the truck's "Joint_01" collider on; here every
        // case's collider is switched on by hand.
        g.at("Truck/Hitch")->setActive(true);
        backOntoTheEye(0);
        step(3);
        EXPECT_TRUE(g.world->log().contains(std::string("name ==") + c.tag));
        EXPECT_EQ(hitch()->attached, c.couples);
        EXPECT_EQ(trailer()->getComponent<trailerAttached>()->attached, c.couples);
        EXPECT_EQ(g.at("Arrow") == nullptr, c.couples) << "the arrow goes on coupling only";
        EXPECT_EQ(g.active("Boundary"), !c.couples);
        EXPECT_EQ(camera()->height, c.couples ? 9.0f : 7.0f);
        EXPECT_EQ(camera()->distance, c.couples ? 24.0f : 16.0f);
        auto* joint = trailer()->getComponent<engine::ConfigurableJoint>();
        EXPECT_EQ(joint->connectedBody.get(),
                  c.couples ? truck()->getComponent<engine::RigidBody>() : nullptr);
        EXPECT_EQ(joint->isConnected(), c.couples);
    }
}

TEST_F(Coupling, TheLevelSwitchesOnTheTrucksCouplingCollider) {
    load("Joint_01");
    EXPECT_TRUE(g.active("Truck/Hitch"));
}

TEST_F(Coupling, TheTrailerSnapsExactlyOntoItsTowingPoseHoweverFarItRolled) {
    load("Joint_01");
    // Shoved well off its spot and round before the truck arrives at an angle.
    trailer()->transform().setPosition({3.5f, 0.2f, -7});
    trailer()->transform().setRotation(engine::quatFromEulerDegrees({0, 25, 0}));
    step(1);
    backOntoTheEye(40);
    const engine::Transform& point = g.at("Truck/TrailerPoint")->transform();
    for (int i = 0; i < 10 && !hitch()->attached; ++i)
        step(1);
    ASSERT_TRUE(hitch()->attached);
    EXPECT_LT(glm::distance(trailer()->transform().position(), point.position()), 0.01f);
    EXPECT_GT(std::abs(glm::dot(trailer()->transform().rotation(), point.rotation())), 0.9999f);
    // The eye now sits on the truck's coupling, and stays there under the joint.
    step(100);
    const engine::Vec3 eye = trailer()->transform().transformPoint(kEye);
    const engine::Vec3 coupling = truck()->transform().transformPoint(kTruckHitch);
    EXPECT_LT(glm::distance(eye, coupling), 0.1f);
}

TEST_F(Coupling, CouplesOnceAndASecondTouchDoesNotSnapTheTrailerAgain) {
    load("Joint_01");
    backOntoTheEye(0);
    step(3);
    ASSERT_TRUE(hitch()->attached);
    // Pull clear of the trigger and come back with the trailer turned on the joint.
    const engine::Vec3 was = truck()->transform().position();
    truck()->transform().setPosition(was + engine::Vec3(0, 0, 5));
    step(2);
    trailer()->transform().setRotation(engine::quatFromEulerDegrees({0, 10, 0}));
    truck()->transform().setPosition(was);
    step(2);
    EXPECT_LT(std::abs(glm::dot(trailer()->transform().rotation(),
                                g.at("Truck/TrailerPoint")->transform().rotation())),
              0.9999f)
        << "not snapped a second time";
}

TEST_F(Coupling, AnUncoupledTrailerStaysPutOnASlopeUntilCoupled) {
    load("Joint_01", 8.0f);
    const engine::Vec3 at = trailer()->transform().position();
    step(500); // ten seconds
    EXPECT_LT(glm::distance(trailer()->transform().position(), at), 0.01f);
    EXPECT_TRUE(g.active("Trailer/LandingGear"));
    backOntoTheEye(0);
    step(3);
    ASSERT_TRUE(hitch()->attached);
    EXPECT_FALSE(trailer()->getComponent<engine::RigidBody>()->isKinematic)
        << "coupled, the trailer rolls on its wheels";
    EXPECT_FALSE(g.active("Trailer/LandingGear")) << "its legs are wound up";
}

TEST(CouplingState, ALevelWithoutATrailerCountsAsNotCoupled) {
    GameWorld g;
    ASSERT_EQ(g.load(R"({"objects": [{"name": "Empty"}]})"), "");
    g.frames(2);
    EXPECT_FALSE(trailerCoupled(*g.world));
    EXPECT_EQ(TruvexJoint::instance.get(), nullptr);
}

} // namespace
