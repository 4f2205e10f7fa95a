// The truck shown in the garage is the truck driven: for each of the four trucks, the
// turntable's model and the body the truck object shows for it on the road are the same
// meshes, in the same places, in the same colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "platform/media/mesh_renderer.h"
#include "play/game_fixture.h"

using namespace testing_support;

namespace {

// One line per renderer under `root`: its shape, size, colour and pose relative to root.
std::vector<std::string> meshesUnder(engine::GameObject* root, const std::string& skip = "") {
    std::vector<std::string> out;
    const engine::Transform& frame = root->transform();
    const engine::Quat inv = glm::inverse(frame.rotation());
    std::vector<engine::GameObject*> todo{root};
    while (!todo.empty()) {
        engine::GameObject* o = todo.back();
        todo.pop_back();
        if (!skip.empty() && o->name() == skip) continue;
        for (engine::Transform* c : o->transform().children())
            todo.push_back(&c->gameObject());
        auto* m = o->getComponent<engine::MeshRenderer>();
        if (!m) continue;
        const engine::Vec3 p = inv * (o->transform().position() - frame.position());
        const engine::Vec3 up = inv * o->transform().up();
        std::ostringstream line;
        line.precision(3);
        line << std::fixed << static_cast<int>(m->primitive) << " size " << m->size.x << " "
             << m->size.y << " " << m->size.z << " colour " << m->color.r << " " << m->color.g
             << " " << m->color.b << " at " << p.x << " " << p.y << " " << p.z << " up " << up.x
             << " " << up.y << " " << up.z;
        out.push_back(line.str());
    }
    std::sort(out.begin(), out.end());
    return out;
}

engine::GameObject* childStartingWith(engine::GameObject* parent, const std::string& prefix) {
    for (engine::Transform* c : parent->transform().children())
        if (c->gameObject().name().rfind(prefix, 0) == 0) return &c->gameObject();
    return nullptr;
}

} // namespace

TEST(GarageModel, EachOfTheFourTrucksInTheGarageIsTheBodyDrivenForIt) {
    GameWorld garage;
    garage.world->scenes().setBuildList({"splash", "startMenu", "Garage"});
    ASSERT_EQ(garage.world->scenes().loadSceneNow("Garage"), "");
    GameWorld road;
    ASSERT_EQ(road.load(R"({"objects": [{"prefab": "prefabs/truck.json", "name": "Truck"}]})"), "");
    for (int t = 0; t < 4; ++t) {
        engine::GameObject* shown = garage.at("Turntable/Truck" + std::to_string(t));
        ASSERT_NE(shown, nullptr) << t;
        engine::GameObject* driven =
            childStartingWith(road.at("Truck"), "Body" + std::to_string(t) + "_");
        ASSERT_NE(driven, nullptr) << t;
        const auto inGarage = meshesUnder(shown);
        const auto onRoad = meshesUnder(driven, "NitroFlame");
        EXPECT_GT(inGarage.size(), 10u) << t;
        EXPECT_EQ(inGarage, onRoad) << "truck " << t;
        if (t > 0) {
            const auto other =
                meshesUnder(childStartingWith(road.at("Truck"), "Body0_"), "NitroFlame");
            EXPECT_NE(inGarage, other) << "truck " << t << " is its own truck, not the first";
        }
    }
}
