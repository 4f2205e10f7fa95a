// The bot of the difficulty track: it drives the armoured truck at each enemy in turn,
// firing whenever the turret has one in reach and ramming what stands in its way, then
// through the level's tasks (the radar's next target) to the helicopter. It steers round
// mines it knows of and uses a health box when the armour runs low.
#pragma once

#include <string>

namespace engine {
class ScriptRunner;
class World;
} // namespace engine

namespace app {

/// The level of the difficulty track has a HUD to be driven by this bot.
bool isTrackLevel(engine::World& world);
/// Drives until the level is won or lost or `timeoutSeconds` of game time pass; "" or
/// an error text for the script.
std::string runTrackBot(engine::ScriptRunner& runner, float timeoutSeconds);

} // namespace app
