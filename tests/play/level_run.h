// Plays a level of the real gameplay scene in-process: placement, the objective panel
// closed, then the route bot at the wheel until the level ends.
#pragma once

#include <cstdlib>
#include <functional>
#include <string>

#include "game_fixture.h"
#include "platform/vehicle/route.h"
#include "play/game_manager.h"
#include "vehicle/up_grade.h"

namespace testing_support {

enum class Outcome { Running, Won, Failed, TimesUp };

inline const char* outcomeName(Outcome o) {
    switch (o) {
    case Outcome::Running:
        return "still running";
    case Outcome::Won:
        return "won";
    case Outcome::Failed:
        return "failed";
    case Outcome::TimesUp:
        return "time's up";
    }
    return "?";
}

struct LevelRun {
    GameWorld g;
    game::GameManager* gm = nullptr;
    int framesDriven = 0;

    /// Loads the gameplay scene for `levelIndex` with the first-run tuning of truck 0, as a
    /// fresh profile that came through the garage has it (`beforeLoad` may store what an
    /// earlier run left).
    explicit LevelRun(int levelIndex, float tuning = 0.4f,
                      const std::function<void(GameWorld&)>& beforeLoad = {}) {
        if (beforeLoad) beforeLoad(g);
        game::UP_GRADE::SelectedHandling = game::UP_GRADE::SelectedAccerlaration = tuning;
        game::UP_GRADE::SelectedPower = game::UP_GRADE::SelectedNitro = tuning;
        game::PlayerPositionManager::currentLevel = levelIndex;
        g.world->scenes().setBuildList(
            {"splash", "startMenu", "Garage", "LevelSelection", "Gameplay"});
        error = g.world->scenes().loadSceneNow("Gameplay");
        if (!error.empty()) return;
        gm = game::GameManager::instance.get();
        g.frames(40); // placement at 0.2 s, objective panel at 0.35 s
    }
    std::string error;

    void closeObjective() {
        if (gm) gm->readForGame();
    }
    Outcome outcome() const {
        if (!gm) return Outcome::Running;
        auto shown = [](const engine::Ref<engine::GameObject>& o) {
            return o && o->activeInHierarchy();
        };
        if (shown(gm->levelCompleteMenu)) return Outcome::Won;
        if (shown(gm->levelFailedMenu)) return Outcome::Failed;
        if (shown(gm->timesUp)) return Outcome::TimesUp;
        return Outcome::Running;
    }
    /// The bot drives the level's route until the level ends or `seconds` of frames pass.
    Outcome drive(float seconds) {
        engine::RouteBot bot;
        const int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames && outcome() == Outcome::Running; ++i, ++framesDriven) {
            if (auto* route = g.world->findObjectOfType<engine::Route>())
                bot.drive(*g.world, *route);
            g.frames(1);
        }
        engine::RouteBot::releaseInput(*g.world);
        return outcome();
    }
    engine::GameObject* truck() { return gm ? gm->ActivePlayers.get() : nullptr; }
};

} // namespace testing_support
