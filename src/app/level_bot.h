// The bot that plays a level of the level track, one frame at a time: the route bot, with
// the bus stops and the cargo's gentle driving on top, or the towing bot on a trailer
// level. The script's `bot` command runs it until the level ends; the browser page runs
// it from its frame loop.
#pragma once

#include <memory>
#include <string>

namespace engine {
class World;
}

namespace app {

class LevelBot {
  public:
    /// A bot for the level in play; null with `error` when the level has no route.
    static std::unique_ptr<LevelBot> forLevel(engine::World& world, std::string& error);
    ~LevelBot();

    /// Sets this frame's controls; true once the level has ended (won, failed, time's up).
    bool drive(engine::World& world);
    /// Lets go of the controls.
    void release(engine::World& world);
    /// The route point it drives toward (for the log when it is stopped early).
    int nextPoint() const;

  private:
    struct Drivers;
    explicit LevelBot(bool towing);
    bool towing_;
    std::unique_ptr<Drivers> drivers_;
};

/// "won", "failed", "time's up", "no level", or "" while the level runs.
std::string levelOutcome();

} // namespace app
