// The desktop game loop: a window, the world's frames on real time, the 3D view and the
// UI drawn each frame, keyboard/gamepad/mouse/touch in, sound out.
//
//   engine::DesktopOptions options;            // or addDesktopOptions() on a parser
//   options.onFocusChanged = [&](bool focused) { if (!focused) pauseTheGame(); };
//   return engine::runDesktop(world, options);
//
// The loop ends when the window closes, Services::quit() is called, or after
// options.frames frames. Without a display it prints one line saying so and how to run
// headless, and returns 2.
#pragma once

#include "platform/desktop/desktop_options.h"

namespace engine {

class World;

/// 0 on a normal end; 2 without a display (or OpenGL 3.3); 1 when the renderer could not
/// start or a requested screenshot could not be saved.
int runDesktop(World& world, const DesktopOptions& options);

} // namespace engine
