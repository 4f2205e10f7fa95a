// The route bot on the browser page: the page's tests (and a curious player, from the
// browser's console: Module._haulroad_bot(1)) hand it the wheel; it drives each level of
// the level track from its start to its end, as the `bot` script command does.
#pragma once

namespace engine {
class World;
}

namespace app {
void addPageBot(engine::World& world);
}
