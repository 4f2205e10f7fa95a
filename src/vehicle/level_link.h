// What the truck's own pieces (nitro pick-ups, the rescue offer, slow-motion zones) need
// of the level being played. Level play sits above the truck and plugs itself in when its
// types are registered; with nothing plugged in (the garage, a truck-only test) every call
// does nothing and every question answers null, as if the level had no controller.
#pragma once

#include <functional>

namespace engine {
class GameObject;
class World;
} // namespace engine

namespace game {

struct LevelLink {
    /// Ends the level as failed (the rescue offer ran out).
    std::function<void()> levelFailed;
    /// The level's truck object, or null.
    std::function<engine::GameObject*()> activePlayer;
    /// Shows the HUD's nitro button and icon (a nitro pick-up was taken).
    std::function<void()> showNitroButton;
    /// Puts the truck back on the start of `level`, as the level's placement does.
    std::function<void(int level)> putTruckOnStart;
    /// The start marker of `level`, or null.
    std::function<engine::GameObject*(int level)> startMarker;
    /// Forgets a fall whose rescue offer has not opened yet (the truck was put back).
    std::function<void(engine::World&)> cancelPendingFalls;
};

/// The process's link; level play fills it in.
LevelLink& levelLink();

namespace level {
void failed();
engine::GameObject* activePlayer();
void showNitroButton();
void putTruckOnStart(int levelIndex);
engine::GameObject* startMarker(int levelIndex);
void cancelPendingFalls(engine::World& world);
} // namespace level

} // namespace game
