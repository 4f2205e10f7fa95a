// The keys a desktop player expects during a level: Escape, P or a gamepad's Start pause
// a running level and close the pause panel again; R restarts the level through the same
// loading overlay as the panels' replay button. The same on the armoured run, through its
// HUD's pause, resume and replay. Read at the end of every frame, in the window and in
// scripts alike.
#pragma once

#include "platform/core/world.h"

namespace app {

class LevelKeys : public engine::System {
  public:
    explicit LevelKeys(engine::World& world) : world_(world) {}
    void frameEnd() override;

  private:
    engine::World& world_;
};

/// Adds the level keys to a world (once), and keeps the menu focus away while a level
/// runs (the arrows drive then).
void addLevelKeys(engine::World& world);
/// A level is being played: its gameplay controller is live and time runs (on the armoured
/// run: its driving HUD is up and no result has been announced).
bool levelRunning(engine::World& world);

} // namespace app
