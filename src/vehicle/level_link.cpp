/*
 * Passes calls on to the hooks of one shared LevelLink, testing the hook before use because
 * calling an empty std::function throws.
 */
#include "vehicle/level_link.h"

namespace game {

LevelLink& levelLink() {
    // Built on the first call, so hooks can be plugged in from static initialisers without
    // depending on the order in which files are initialised.
    static LevelLink link;
    return link;
}

namespace level {

void failed() {
    if (levelLink().levelFailed) levelLink().levelFailed();
}
engine::GameObject* activePlayer() {
    return levelLink().activePlayer ? levelLink().activePlayer() : nullptr;
}
void showNitroButton() {
    if (levelLink().showNitroButton) levelLink().showNitroButton();
}
void putTruckOnStart(int levelIndex) {
    if (levelLink().putTruckOnStart) levelLink().putTruckOnStart(levelIndex);
}
engine::GameObject* startMarker(int levelIndex) {
    return levelLink().startMarker ? levelLink().startMarker(levelIndex) : nullptr;
}
void cancelPendingFalls(engine::World& world) {
    if (levelLink().cancelPendingFalls) levelLink().cancelPendingFalls(world);
}

} // namespace level
} // namespace game
