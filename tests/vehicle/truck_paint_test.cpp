/*
 * Checks that the paint index stored in the preferences ends up as a texture on the truck's
 * material, and that a material's glow value follows its particle effect. The first two tests use
 * tiny worlds with known numbers, and the last one loads the real Gameplay scene and then a level
 * run. The preference has to be written before the paint component wakes, because the texture is
 * chosen at that point.
 */
#include <gtest/gtest.h>

#include "platform/media/material.h"
#include "platform/media/mesh_renderer.h"
#include "platform/media/particle_system.h"
#include "play/game_fixture.h"
#include "play/level_run.h"
#include "vehicle/truck_paint.h"

using namespace game;
using namespace testing_support;

TEST(TruckPaint, TheStoredSelectionPicksTheTexture) {
    struct Case {
        int stored;
        int expected; // index of the texture shown; -1 keeps the original
    };
    // With three textures, 0 and 2 are valid picks. 7 is past the end, so the fresh material keeps
    // its null texture.
    for (const Case& c : {Case{0, 0}, Case{2, 2}, Case{7, -1}}) {
        GameWorld g;
        g.prefs->setInt("SlectedWeaponIndex", c.stored);
        auto material = std::make_shared<engine::Material>();
        std::vector<std::shared_ptr<engine::Texture>> textures;
        for (int i = 0; i < 3; ++i)
            textures.push_back(std::make_shared<engine::Texture>());
        // The object is created unbuilt so that the textures, material and preference are all set
        // before the component wakes in activateBuilt. The check follows without a frame, so the
        // paint must go on during that call.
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
    // A duration of 10 without looping keeps the effect playing through the 181 frames below,
    // about 3 s, so only the explicit stop can end it.
    ASSERT_EQ(g.load(R"({"objects": [{"name": "Flame", "components": [
      {"type": "MeshRenderer"}, {"type": "ParticleSystem", "fields": {"duration": 10, "loop": false}},
      {"type": "C_Zu_matControl", "fields": {"prpName": "emission", "prpValueDynSpd": 0.5, "prpValueMax": 1}}]}]})"),
              "");
    auto* o = g.at("Flame");
    auto& mat = o->getComponent<engine::MeshRenderer>()->material();
    g.frames(61);
    EXPECT_NEAR(mat.getFloat("emission"), 0.5f, 0.03f) << "0.5 per second";
    // By now an unlimited ramp would have reached about 1.5. The tolerance leaves room for the
    // last step, which may land slightly above 1.
    g.frames(120);
    EXPECT_NEAR(mat.getFloat("emission"), 1.0f, 0.03f) << "it stops rising once past the ceiling";
    o->getComponent<engine::ParticleSystem>()->stop();
    o->getComponent<engine::ParticleSystem>()->clear();
    g.frames(2);
    // Two frames at the ramp's speed would take off only about 0.017, so an exact 0 means the
    // value is reset and not faded out.
    EXPECT_EQ(mat.getFloat("emission"), 0.0f) << "back to its start when the effect stops";
}

// The shipped truck: every body's cab and load wear the paint job the store selected,
// and a body's nitro flame carries the glow that ramps with it.
TEST(TruckPaint, TheShippedTruckWearsTheStoredPaintAndItsFlameGlows) {
    // The position in this list is the stored index, so the order must match the truck's own
    // texture list.
    const char* paints[] = {"textures/paint0_plain.png",    "textures/paint1_stripes.png",
                            "textures/paint2_checker.png",  "textures/paint3_diagonal.png",
                            "textures/paint4_dots.png",     "textures/paint5_camo.png",
                            "textures/paint6_chevrons.png", "textures/paint7_fade.png"};
    for (const int stored : {0, 3, 7}) {
        GameWorld g;
        g.prefs->setInt("SlectedWeaponIndex", stored);
        g.world->scenes().setBuildList(
            {"splash", "startMenu", "Garage", "LevelSelection", "Gameplay"});
        ASSERT_EQ(g.world->scenes().loadSceneNow("Gameplay"), "");
        std::string error;
        // The comparison below is by texture object, not by file name, so this load must return
        // the same instance that the scene uses.
        const auto want = g.world->assets().load<engine::Texture>(paints[stored], &error);
        ASSERT_TRUE(want) << error;
        g.frames(30); // placement wakes the truck at 0.2 s; the paint goes on then
        auto* paint = g.world->findObjectOfType<ChangeMaterialOfTruck>();
        ASSERT_TRUE(paint) << "the truck is placed and active";
        ASSERT_EQ(paint->Trucktextues.size(), 8u) << "one texture per selectable paint";
        int painted = 0;
        // The argument true brings in inactive children as well, since the bodies that are not
        // selected must be painted too.
        for (auto* r : paint->gameObject()->getComponentsInChildren<engine::MeshRenderer>(true)) {
            const std::string& name = r->gameObject()->name();
            if (name != "Cab" && name != "Load") continue;
            // A body's painted shell is a model mesh; its paint is the first part's material.
            ASSERT_TRUE(r->mesh && !r->mesh->parts.empty()) << name;
            const engine::Material& worn = r->partMaterial(r->mesh->parts.front().material);
            EXPECT_EQ(worn.mainTexture, want) << name << " with paint " << stored;
            ++painted;
        }
        // Without this count the loop would pass even if no renderer matched the two names.
        EXPECT_EQ(painted, 10) << "cab and load of each of the five bodies";
    }

    LevelRun run(0);
    ASSERT_EQ(run.error, "");
    run.closeObjective(); // the clock runs: the flame plays
    auto* glow = run.g.world->findObjectOfType<C_Zu_matControl>(true);
    ASSERT_TRUE(glow) << "the nitro flames carry their glow";
    // The flame is switched on directly, so the test needs no nitro input.
    glow->gameObject()->setActive(true);
    run.g.frames(20);
    auto* renderer = glow->gameObject()->getComponent<engine::MeshRenderer>();
    ASSERT_TRUE(renderer);
    // At the 0.5 per second used in the test above, 20 frames would add only about 0.17.
    EXPECT_GT(renderer->activeMaterial().getFloat("emission"), 0.3f);
}
