// The county prefab loaded into a world with the engine's types, and the level layout
// that is meant to fit it.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/engine_types.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace haulroad_test {

inline engine::Vec3 vec3(const nlohmann::json& j) {
    return {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>()};
}

/// A world holding the county, built once per world.
struct LoadedCounty {
    std::unique_ptr<engine::World> world;
    std::string error;

    LoadedCounty() {
        engine::WorldOptions options;
        options.assetRoot = HAULROAD_ASSET_DIR;
        world = std::make_unique<engine::World>(options);
        engine::registerEngineTypes(*world);
        error = world->scenes().loadSceneFromText(
            R"({"objects": [{"prefab": "prefabs/world.json"}]})", "county");
        // Static colliders reach Bullet on the first physics step.
        world->frame(engine::GameTime::kFixedStep);
    }

    engine::PhysicsWorld& physics() const { return *engine::physicsOf(*world); }
};

/// Where a ray from `above` metres over a point first meets the world, looking down 6 m.
struct GroundProbe {
    bool hit = false;
    bool env = false;        // the collider is tagged "env"
    bool bareGround = false; // it is one of the ground tiles, not a road, yard or ramp
    float surfaceY = 0;
    std::string path;
};

inline std::string pathOf(const engine::GameObject& o) {
    std::string path = o.name();
    for (const engine::Transform* t = o.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

inline GroundProbe probe(const engine::PhysicsWorld& physics, const engine::Vec3& p,
                         float above = 5.0f) {
    GroundProbe out;
    const auto hit = physics.raycast(p + engine::Vec3(0, above, 0), engine::Vec3(0, -1, 0), 6.0f);
    if (!hit || !hit->collider) return out;
    const engine::GameObject& o = *hit->collider->gameObject();
    out.hit = true;
    out.env = o.compareTag("env");
    out.path = pathOf(o);
    out.bareGround = out.path.find("/Ground/") != std::string::npos;
    out.surfaceY = hit->point.y;
    return out;
}

inline nlohmann::json loadLayout() {
    std::ifstream in(std::string(HAULROAD_ASSET_DIR) + "/data/level_layout.json");
    return nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
}

} // namespace haulroad_test
