// A truck with four wheels, a trailer on its hitch and a chase camera, written as a scene
// file, loaded through the reflection tables and driven.
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"
#include "platform/media/camera.h"
#include "platform/physics/configurable_joint.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/wheel_collider.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"
#include "platform/vehicle/vehicle_types.h"

namespace haulroad_test {
namespace {

// Objects refer to each other by id, and a reference may come before its target: "vehicles" names
// "truck" ahead of the truck itself. A reference to an object can also fill a field that wants one
// of its components, as connectedBody does with the truck's body. Two tests depend on the layout:
// one finds the controller as the third component of the third object, another searches for the
// exact text of the engineTorque entry. Keep both when editing.
const char* kTruckScene = R"({ "objects": [
  { "id": "ground", "name": "Ground", "tag": "env", "position": [0, -0.5, 0],
    "components": [ { "type": "BoxCollider", "fields": { "size": [400, 1, 400] } } ] },
  { "id": "vehicles", "name": "Vehicles",
    "components": [ { "type": "VehicleManager", "fields": { "activePlayerVehicle": { "ref": "truck" } } } ] },
  { "id": "truck", "name": "Truck", "tag": "Player", "position": [0, 0.3, 0],
    "components": [
      { "type": "RigidBody", "fields": { "mass": 3000, "angularDrag": 0.1 } },
      { "type": "BoxCollider", "fields": { "size": [2.4, 1.4, 7], "center": [0, 1.2, 0] } },
      { "type": "VehicleController", "id": "controller", "fields": {
          "engineTorque": 2000, "maxEngineRPM": 8000,
          "steeringAssistLinear": 0.5, "steeringAssistAngular": 0.16, "tractionAssist": 0.4,
          "centerOfMass": { "ref": "com" },
          "frontLeftWheel": { "ref": "wfl" }, "frontRightWheel": { "ref": "wfr" },
          "rearLeftWheel": { "ref": "wrl" }, "rearRightWheel": { "ref": "wrr" },
          "frontLeftWheelModel": { "ref": "tfl" }, "frontRightWheelModel": { "ref": "tfr" },
          "rearLeftWheelModel": { "ref": "trl" }, "rearRightWheelModel": { "ref": "trr" },
          "gearbox": { "speedShare": [0.2, 0.36, 0.55, 0.76, 1.0], "shiftSeconds": 0.3 } } } ],
    "children": [
      { "id": "com", "name": "CenterOfMass", "position": [0, 0.2, 0] },
      { "id": "wfl", "name": "WheelFL", "position": [-1.1, 0.5, 2.2], "components": [ { "type": "WheelCollider",
          "fields": { "radius": 0.5, "suspensionDistance": 0.3, "suspensionSpring": 60000, "suspensionDamper": 6000 } } ] },
      { "id": "wfr", "name": "WheelFR", "position": [1.1, 0.5, 2.2], "components": [ { "type": "WheelCollider",
          "fields": { "radius": 0.5, "suspensionDistance": 0.3, "suspensionSpring": 60000, "suspensionDamper": 6000 } } ] },
      { "id": "wrl", "name": "WheelRL", "position": [-1.1, 0.5, -2.0], "components": [ { "type": "WheelCollider",
          "fields": { "radius": 0.5, "suspensionDistance": 0.3, "suspensionSpring": 60000, "suspensionDamper": 6000 } } ] },
      { "id": "wrr", "name": "WheelRR", "position": [1.1, 0.5, -2.0], "components": [ { "type": "WheelCollider",
          "fields": { "radius": 0.5, "suspensionDistance": 0.3, "suspensionSpring": 60000, "suspensionDamper": 6000 } } ] },
      { "id": "tfl", "name": "TyreFL" }, { "id": "tfr", "name": "TyreFR" },
      { "id": "trl", "name": "TyreRL" }, { "id": "trr", "name": "TyreRR" },
      { "id": "coupler", "name": "Coupler", "tag": "Joint_01", "position": [0, 1.0, -3.0],
        "components": [ { "type": "BoxCollider", "fields": { "size": [0.6, 0.6, 0.6], "isTrigger": true } } ] } ] },
  { "id": "trailer", "name": "Trailer", "tag": "Trailer", "position": [0, 0.3, -7.5],
    "components": [
      { "type": "RigidBody", "fields": { "mass": 2000 } },
      { "type": "BoxCollider", "fields": { "size": [2.4, 1.6, 10], "center": [0, 1.6, 0.5] } },
      { "type": "ConfigurableJoint", "id": "hitch", "fields": {
          "connectedBody": { "ref": "truck" }, "anchor": [0, 1.0, 5.5],
          "angularXMotion": 1, "angularXLimit": 20,
          "angularYMotion": 2,
          "angularZMotion": 1, "angularZLimit": 10 } } ],
    "children": [
      { "name": "TrailerWheelL", "position": [-1.1, 0.5, -3.5], "components": [ { "type": "WheelCollider",
          "fields": { "suspensionSpring": 60000, "suspensionDamper": 6000 } } ] },
      { "name": "TrailerWheelR", "position": [1.1, 0.5, -3.5], "components": [ { "type": "WheelCollider",
          "fields": { "suspensionSpring": 60000, "suspensionDamper": 6000 } } ] } ] },
  { "id": "chase", "name": "ChaseCamera",
    "components": [ { "type": "ChaseCamera", "fields": { "target": { "ref": "truck" }, "height": 5, "distance": 14 } } ],
    "children": [ { "name": "DrivingCamera",
      "components": [ { "type": "Camera", "fields": { "fieldOfView": 60, "depth": 1, "farClip": 800 } } ] } ] }
] })";

// The test framework builds a new fixture for each test, so every test loads the scene into an
// empty world.
class TruckScene : public ::testing::Test {
  protected:
    // The scene names its components by type, so the types have to be registered before a test
    // loads the text.
    TruckScene() {
        engine::registerPhysicsTypes(world);
        engine::registerVehicleTypes(world);
    }
    void run(float seconds) {
        // Rounds to whole frames of 0.02 s, so run(1.0f) gives 50 frames. The 0.5 guards against a
        // quotient slightly below a whole number.
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i)
            world.frame(0.02f);
    }
    engine::World world;
};

// Checks one reference of each kind: to a component through its object, to a plain object, to a
// wheel on a child and to a body on another root object.
TEST_F(TruckScene, LoadsWithEveryReferenceResolved) {
    // Loading returns an empty string on success and the error text otherwise, so a failure here
    // prints its reason. The assertion ends the test before the pointers below are used.
    ASSERT_EQ(world.scenes().loadSceneFromText(kTruckScene, "truck_scene"), "");
    auto* controller = world.findObjectOfType<engine::VehicleController>();
    ASSERT_NE(controller, nullptr);
    // The scene gives the id of the truck object, and the field ends up holding the controller on
    // it.
    EXPECT_EQ(engine::VehicleManager::find(world)->activePlayerVehicle.get(), controller);
    EXPECT_EQ(controller->centerOfMass->name(), "CenterOfMass");
    EXPECT_EQ(controller->rearRightWheel->gameObject()->name(), "WheelRR");
    EXPECT_EQ(controller->frontLeftWheelModel->name(), "TyreFL");
    EXPECT_FLOAT_EQ(controller->gearbox.shiftSeconds, 0.3f);
    auto* hitch = world.findObjectOfType<engine::ConfigurableJoint>();
    ASSERT_NE(hitch, nullptr);
    EXPECT_EQ(hitch->connectedBody->gameObject()->name(), "Truck");
    // The scene writes this enum as the number 2, so the test also pins the numeric value of Free.
    EXPECT_EQ(hitch->angularYMotion, engine::JointMotion::Free);
    // A path of names separated by slashes walks from parent to child.
    EXPECT_EQ(world.find("Truck/Coupler")->tag(), "Joint_01");
}

// Uses the scene text itself as the expected values: each field written for the controller is
// looked up by name in its type, written back to JSON from the live object and compared. A field
// added to the controller in the scene is therefore covered without touching the loop, provided
// one of the branches fits its kind.
TEST_F(TruckScene, FieldsReadBackAsWritten) {
    ASSERT_EQ(world.scenes().loadSceneFromText(kTruckScene, "truck_scene"), "");
    auto doc = nlohmann::json::parse(kTruckScene);
    // Index 2 is the truck after the ground and the vehicles object, and index 2 again is the
    // controller after the body and the box. The reference points into doc, which must outlive the
    // loop.
    const nlohmann::json& written = doc["objects"][2]["components"][2]["fields"];
    auto* controller = world.findObjectOfType<engine::VehicleController>();
    const engine::TypeInfo* type = controller->typeInfo();
    for (auto it = written.begin(); it != written.end(); ++it) {
        const engine::FieldInfo* f = type->field(it.key());
        // A name missing from the reflection table gives null; stopping here keeps the next line
        // from using it and reports which field it was.
        ASSERT_NE(f, nullptr) << it.key();
        const nlohmann::json back = f->write(*controller);
        // For references only the shape is compared, not the target. The loading test checks the
        // targets of several of them.
        if (it.value().is_object() && it.value().contains("ref")) {
            EXPECT_TRUE(back.is_object()) << it.key();
        } else if (it.key() == "gearbox") {
            // Exact equality holds because both sides are the float nearest to 0.3; a float passes
            // through JSON's double and back unchanged.
            EXPECT_EQ(back["shiftSeconds"].get<float>(), 0.3f);
            EXPECT_EQ(back["speedShare"].size(), 5u);
        } else {
            // What remains in the scene is plain numbers. An array or a string would make
            // get<float>() throw, so such a field needs a branch of its own.
            EXPECT_FLOAT_EQ(back.get<float>(), it.value().get<float>()) << it.key();
        }
    }
}

// The truck starts at z = 0 and is never steered, so its z position serves as the distance driven
// and the other objects can be checked as offsets from it.
TEST_F(TruckScene, DrivesAndTowsTheTrailerWithTheCameraBehind) {
    ASSERT_EQ(world.scenes().loadSceneFromText(kTruckScene, "truck_scene"), "");
    engine::GameObject* truck = world.find("Truck");
    engine::GameObject* trailer = world.find("Trailer");
    // One second for the springs to settle and the joint to connect before the throttle opens.
    run(1.0f);
    EXPECT_TRUE(world.findObjectOfType<engine::ConfigurableJoint>()->isConnected());
    world.input().setAxis("throttle", 0.8f);
    run(5.0f);
    const float travelled = truck->transform().position().z;
    EXPECT_GT(travelled, 15.0f);
    // 7.5 m is the spacing in the scene. A hitch that stretched or let go would leave the trailer
    // further back than the 0.5 m allowed.
    EXPECT_NEAR(trailer->transform().position().z, travelled - 7.5f, 0.5f) << "towed at the hitch";
    // The tyre models sit at their wheels.
    EXPECT_NEAR(world.find("Truck/TyreFL")->transform().position().z, travelled + 2.2f, 0.3f);
    // The driving camera is the view, behind and above the truck.
    auto view = engine::activeCameraView(world, 16.0f / 9.0f);
    // The view is optional, and the lines below dereference it, so an absent camera must end the
    // test here.
    ASSERT_TRUE(view.has_value());
    EXPECT_EQ(view->camera->gameObject()->name(), "DrivingCamera");
    // The scene asks for 14 m behind and 5 m up. The limits of 8 and 3 leave slack for where the
    // camera happens to be while the truck is moving.
    EXPECT_LT(view->position.z, travelled - 8.0f);
    EXPECT_GT(view->position.y, 3.0f);
}

// A number field given a string must fail the load with a message naming both the field and its
// object, and no controller may be left in the world afterwards.
TEST_F(TruckScene, ABadFieldIsRefusedWithItsPlace) {
    std::string text = kTruckScene;
    // The count 20 is the length of the searched text: 14 for the quoted name, 2 for the colon and
    // space, 4 for the number. If the scene's spelling changes, find() returns npos and replace()
    // throws.
    text.replace(text.find("\"engineTorque\": 2000"), 20, "\"engineTorque\": \"lots\"");
    const std::string error = world.scenes().loadSceneFromText(text, "truck_scene");
    EXPECT_NE(error.find("engineTorque"), std::string::npos) << error;
    EXPECT_NE(error.find("Truck"), std::string::npos) << error;
    EXPECT_EQ(world.findObjectOfType<engine::VehicleController>(), nullptr);
}

} // namespace
} // namespace haulroad_test
