#include "app/bot_command.h"

#include <memory>
#include <string>

#include "app/level_bot.h"
#include "app/track_bot.h"
#include "platform/core/option_parser.h"
#include "platform/core/world.h"
#include "platform/headless/script_runner.h"
#include "platform/physics/rigid_body.h"
#include "play/game_manager.h"
#include "play/goal_triggers.h"

namespace app {

void addBotCommand(engine::ScriptRunner& runner) {
    // `fall`: the truck goes off the road into the level's first failure zone, as a
    // player who misses a bend (the route bot never does).
    runner.addCommand(
        "fall", [](engine::ScriptRunner& r, const std::vector<std::string>& a) -> std::string {
            if (!a.empty())
                return "expected `fall`, got " + std::to_string(a.size()) + " arguments";
            engine::World& world = r.world();
            auto* zone = world.findObjectOfType<game::levelFaild>();
            if (!zone) return "expected a level with a failure zone, got none";
            game::GameManager* gm = game::GameManager::instance.get();
            engine::GameObject* truck = gm ? gm->ActivePlayers.get() : nullptr;
            if (!truck) return "expected a truck in play, got none";
            truck->transform().setPosition(zone->transform().position() + engine::Vec3(0, 6, 0));
            if (auto* body = truck->getComponent<engine::RigidBody>()) body->setVelocity({0, 0, 0});
            return {};
        });
    runner.addCommand(
        "bot", [](engine::ScriptRunner& r, const std::vector<std::string>& a) -> std::string {
            float timeout = 600;
            if (a.size() > 1)
                return "expected `bot [TIMEOUT_S]`, got " + std::to_string(a.size()) + " arguments";
            if (a.size() == 1 && (!engine::parseFiniteNumber(a[0], timeout) || timeout < 0 ||
                                  timeout > engine::ScriptRunner::kMostSeconds))
                return "expected `bot [TIMEOUT_S]` (0 to " +
                       std::to_string(static_cast<int>(engine::ScriptRunner::kMostSeconds)) +
                       " s), got \"" + a[0] + "\"";
            engine::World& world = r.world();
            if (isTrackLevel(world)) return runTrackBot(r, timeout);
            std::string error;
            std::unique_ptr<LevelBot> bot = LevelBot::forLevel(world, error);
            if (!bot) return error;
            const bool ended = r.runFramesUntil([&] { return bot->drive(world); }, timeout);
            bot->release(world);
            // Running out of time is not a failure: a script may hand the wheel back mid-route
            // and go on with its own input; it checks the outcome with `expect`.
            if (!ended)
                world.log().info("bot stopped after " + std::to_string(static_cast<int>(timeout)) +
                                 " s at point " + std::to_string(bot->nextPoint()));
            return {};
        });
}

} // namespace app
