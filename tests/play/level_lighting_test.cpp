// Each level of the one county gets its light: day for most, a low sun for the sunset
// run and the dusk levels, exactly one set-up live so the renderer picks that one.
#include <gtest/gtest.h>

#include "level_run.h"
#include "platform/core/game_object.h"
#include "platform/media/light.h"
#include "play/level_lighting.h"

namespace {

struct LevelLight {
    int levelIndex;
    const char* preset;
};

TEST(LevelLightingOfTheCounty, EachLevelLightsItsOwnSetUpAndOnlyThatOne) {
    for (const LevelLight c :
         {LevelLight{0, "Day"}, LevelLight{10, "Dusk"}, LevelLight{12, "Sunset"},
          LevelLight{13, "Dusk"}, LevelLight{14, "Day"}}) {
        testing_support::LevelRun run(c.levelIndex);
        ASSERT_EQ(run.error, "") << c.levelIndex;
        const auto lights = run.g.world->findObjectsOfType<engine::Light>();
        ASSERT_EQ(lights.size(), 1u) << "level " << c.levelIndex;
        EXPECT_EQ(lights[0]->gameObject()->name(), c.preset) << "level " << c.levelIndex;
        const auto skies = run.g.world->findObjectsOfType<engine::RenderSettings>();
        ASSERT_EQ(skies.size(), 1u) << "level " << c.levelIndex;
        EXPECT_EQ(skies[0]->gameObject(), lights[0]->gameObject());
        // Day light comes from high up; the sunset and dusk sun stands low.
        const float height = -lights[0]->direction().y;
        if (std::string(c.preset) == "Day")
            EXPECT_GT(height, 0.6f) << c.levelIndex;
        else
            EXPECT_LT(height, 0.3f) << c.levelIndex;
        EXPECT_GT(height, 0.05f) << "still above the horizon, casting shadows";
        // The town's lamps burn when the sun is low and stay dark by day.
        auto* lighting = run.g.world->findObjectOfType<game::LevelLighting>();
        ASSERT_NE(lighting, nullptr);
        engine::GameObject* lamps = lighting->streetLamps.get();
        ASSERT_NE(lamps, nullptr);
        EXPECT_EQ(lamps->activeInHierarchy(), std::string(c.preset) != "Day") << c.levelIndex;
        EXPECT_GT(lamps->transform().childCount(), 10) << "every lamp of the town";
    }
}

TEST(LevelLightingOfTheCounty, LevelsOutsideTheDataOrBadIndicesGetTheDay) {
    game::LevelLighting lighting;
    lighting.presets.resize(2);
    lighting.presetOfLevel = {1, 7, -1};
    EXPECT_EQ(lighting.presetFor(0), 1);
    EXPECT_EQ(lighting.presetFor(1), 0) << "a set-up that is not there";
    EXPECT_EQ(lighting.presetFor(2), 0);
    EXPECT_EQ(lighting.presetFor(3), 0) << "past the list";
    EXPECT_EQ(lighting.presetFor(-1), 0);
}

} // namespace
