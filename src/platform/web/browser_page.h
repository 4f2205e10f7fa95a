// Joins the game to the web page it runs in (the browser build only):
//   - the profile folder lives on the browser's storage (IndexedDB): the page loads it
//     before the game starts, and each commit of the preference store is copied back at
//     once, so a reload or a killed browser loses nothing committed. Storage that is full
//     or refused (private mode) is told to the player once, and the game plays on.
//   - links open in a new browser tab, after the same checks as on the desktop;
//   - the internet counts as reachable while the browser says it is online;
//   - the browser's back gesture is the game's back key, and a hidden page calls
//     `onHidden` (a running level pauses).
// The page's own script (page.js) calls the exported haulroad_* functions below.
#pragma once

#include <functional>

namespace engine {
class Prefs;
class World;
} // namespace engine

namespace engine::web {

void joinPage(World& world, Prefs& prefs, std::function<void()> onHidden);

} // namespace engine::web
