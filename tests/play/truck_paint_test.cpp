/*
 * Checks two ways a component changes a material at run time: picking a texture from a stored
 * integer, and ramping a float property while a particle effect plays. The first test wires its
 * component in code before activating it, the second loads a JSON scene and steps frames. Both
 * judge the result by reading the material itself.
 */
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "platform/media/material.h"
#include "platform/media/mesh_renderer.h"
#include "platform/media/particle_system.h"
#include "vehicle/truck_paint.h"

using namespace game;
using namespace testing_support;

TEST(TruckPaint, TheStoredSelectionPicksTheTexture) {
    struct Case {
        int stored;
        int expected; // index of the texture shown; -1 keeps the original
    };
    // Three textures exist, so 0 and 2 are in range while 7 is past the end and must leave the new
    // material's null texture alone.
    for (const Case& c : {Case{0, 0}, Case{2, 2}, Case{7, -1}}) {
        GameWorld g;
        g.prefs->setInt("SlectedWeaponIndex", c.stored);
        auto material = std::make_shared<engine::Material>();
        std::vector<std::shared_ptr<engine::Texture>> textures;
        for (int i = 0; i < 3; ++i)
            textures.push_back(std::make_shared<engine::Texture>());
        auto* o = g.world->createUnbuilt("Truck");
        auto paint = std::make_shared<ChangeMaterialOfTruck>();
        paint->Trucktextues = textures;
        paint->TruckMaterial = material;
        o->addComponent(paint);
        g.world->activateBuilt({o});
        EXPECT_EQ(material->mainTexture, c.expected < 0 ? nullptr : textures[c.expected])
            << c.stored;
    }
}

TEST(TruckPaint, TheGlowRampsWhileTheEffectPlaysAndDropsBackWhenItStops) {
    GameWorld g;
    ASSERT_EQ(g.load(R"({"objects": [{"name": "Flame", "components": [
      {"type": "MeshRenderer"}, {"type": "ParticleSystem", "fields": {"duration": 10, "loop": false}},
      {"type": "C_Zu_matControl", "fields": {"prpName": "emission", "prpValueDynSpd": 0.5, "prpValueMax": 1}}]}]})"),
              "");
    auto* o = g.at("Flame");
    auto& mat = o->getComponent<engine::MeshRenderer>()->material();
    g.frames(61);
    EXPECT_NEAR(mat.getFloat("emission"), 0.5f, 0.03f) << "0.5 per second";
    // 181 frames at 0.5 per second would reach about 1.5 without a ceiling, so 1.0 proves the
    // clamp.
    g.frames(120);
    EXPECT_NEAR(mat.getFloat("emission"), 1.0f, 0.03f) << "it stops rising once past the ceiling";
    o->getComponent<engine::ParticleSystem>()->stop();
    o->getComponent<engine::ParticleSystem>()->clear();
    g.frames(2);
    EXPECT_EQ(mat.getFloat("emission"), 0.0f) << "back to its start when the effect stops";
}
