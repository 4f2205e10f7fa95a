// A plain engine truck (no game behaviours) driven by the route bot along every level's
// route on the loaded county: it must reach the route's end without leaving the road.
// This is what proves the corners, grades and the jump suit a simple bot; the game's own
// truck and the level logic are tested with the gameplay scene.
#include <cmath>
#include <string>

#include "platform/engine_types.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle/route.h"
#include "platform/vehicle/vehicle_controller.h"
#include "world_fixture.h"

namespace haulroad_test {
namespace {

using engine::Vec3;
using nlohmann::json;

std::string truckScene(const Vec3& at, float yawDegrees) {
    const std::string wheel =
        R"("components": [ { "type": "WheelCollider", "fields": { "radius": 0.5, "suspensionDistance": 0.3,
           "suspensionSpring": 60000, "suspensionDamper": 6000 } } ] })";
    return R"({ "objects": [
  { "prefab": "prefabs/world.json" },
  { "id": "vehicles", "name": "Vehicles",
    "components": [ { "type": "VehicleManager", "fields": { "activePlayerVehicle": { "ref": "truck" } } } ] },
  { "id": "truck", "name": "Truck", "tag": "Player", "position": [)" +
           std::to_string(at.x) + ", " + std::to_string(at.y - 0.7f) + ", " + std::to_string(at.z) +
           R"(], "rotation": [0, )" + std::to_string(yawDegrees) + R"(, 0],
    "components": [
      { "type": "RigidBody", "fields": { "mass": 3000, "angularDrag": 0.1 } },
      { "type": "BoxCollider", "fields": { "size": [2.4, 1.4, 7], "center": [0, 1.2, 0] } },
      { "type": "VehicleController", "fields": {
          "engineTorque": 2000, "maxEngineRPM": 8000,
          "steeringAssistLinear": 0.5, "steeringAssistAngular": 0.16, "tractionAssist": 0.4,
          "centerOfMass": { "ref": "com" },
          "frontLeftWheel": { "ref": "wfl" }, "frontRightWheel": { "ref": "wfr" },
          "rearLeftWheel": { "ref": "wrl" }, "rearRightWheel": { "ref": "wrr" },
          "gearbox": { "speedShare": [0.2, 0.36, 0.55, 0.76, 1.0], "shiftSeconds": 0.3 } } } ],
    "children": [
      { "id": "com", "name": "CenterOfMass", "position": [0, 0.2, 0] },
      { "id": "wfl", "name": "WheelFL", "position": [-1.1, 0.5, 2.2], )" +
           wheel + R"(,
      { "id": "wfr", "name": "WheelFR", "position": [1.1, 0.5, 2.2], )" +
           wheel + R"(,
      { "id": "wrl", "name": "WheelRL", "position": [-1.1, 0.5, -2.0], )" +
           wheel + R"(,
      { "id": "wrr", "name": "WheelRR", "position": [1.1, 0.5, -2.0], )" +
           wheel + R"( ] } ] })";
}

struct DriveResult {
    bool arrived = false;
    float seconds = 0;
    float worstDrop = 0; // deepest the truck went below the route point it was heading for, m
    std::string error;
};

DriveResult driveRoute(const json& level) {
    DriveResult out;
    engine::WorldOptions options;
    options.assetRoot = HAULROAD_ASSET_DIR;
    engine::World world(options);
    engine::registerEngineTypes(world);
    out.error = world.scenes().loadSceneFromText(
        truckScene(vec3(level["start"]["position"]), level["start"]["yaw"].get<float>()), "drive");
    if (!out.error.empty()) return out;
    std::vector<Vec3> points;
    for (const json& p : level["route"])
        points.push_back(vec3(p));
    engine::GameObject* truck = world.find("Truck");
    engine::RouteBot bot;
    // The gameplay scene gives its route bot the same speed (45 km/h unless a level says).
    const float speedKmh = level.value("botSpeedKmh", 45.0f);
    const float step = engine::GameTime::kFixedStep;
    const int frames = static_cast<int>(level["timeSeconds"].get<float>() * 2.0f / step);
    for (int i = 0; i < frames && !bot.arrived(); ++i) {
        bot.drive(world, points, speedKmh, 12.0f, 6.0f);
        world.frame(step);
        const Vec3 target =
            points[static_cast<std::size_t>(std::min<int>(bot.nextPoint(), points.size() - 1))];
        out.worstDrop = std::max(out.worstDrop, target.y - truck->transform().position().y);
        out.seconds += step;
        if (out.worstDrop > 6.0f) break; // off the road and falling
    }
    out.arrived = bot.arrived();
    return out;
}

class LevelRouteDrive : public ::testing::TestWithParam<int> {};

TEST_P(LevelRouteDrive, TheBotTruckReachesTheEndOfTheRouteOnTheRoad) {
    const json layout = loadLayout();
    ASSERT_TRUE(layout.is_object());
    const json& level = layout["levels"][static_cast<std::size_t>(GetParam())];
    const DriveResult r = driveRoute(level);
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.arrived) << level["mission"] << ": stopped after " << r.seconds << " s";
    EXPECT_LT(r.worstDrop, 3.0f) << level["mission"] << ": the truck fell below the road";
    std::printf("level %d: %.0f m in %.1f s\n", GetParam() + 1, level["lengthMetres"].get<double>(),
                r.seconds);
}

INSTANTIATE_TEST_SUITE_P(AllLevels, LevelRouteDrive, ::testing::Range(0, 15));

} // namespace
} // namespace haulroad_test
