// The headless `bot [TIMEOUT_S]` command: the route bot drives the current level's route
// until the level ends (won, failed or out of time) or the timeout passes; then it lets go
// of the controls and the script goes on.
#pragma once

namespace engine {
class ScriptRunner;
}

namespace app {
void addBotCommand(engine::ScriptRunner& runner);
}
