// A real window with the desktop renderer and the UI drawn over it, for the benchmarks
// that time drawn frames. Opened without vsync (they measure the work, not the display's
// refresh) and drawn at the world's current quality level. Needs a display: run the
// benchmark under `xvfb-run -a -s "-screen 0 1280x720x24"`.
//
//   DrawnWindow window;
//   if (!window.open(world, error)) ...
//   window.pollEvents(); world.frame(dt); window.draw3d(); window.drawUi(); window.present();
#pragma once

#include <memory>
#include <string>

namespace engine {
class GlRenderer;
class TextureCache;
class UiRenderer;
class Window;
class World;
} // namespace engine

class DrawnWindow {
  public:
    DrawnWindow();
    ~DrawnWindow();
    DrawnWindow(const DrawnWindow&) = delete;
    DrawnWindow& operator=(const DrawnWindow&) = delete;

    /// Opens the window and starts the renderers for `world`; false with the reason.
    bool open(engine::World& world, std::string& error);
    /// Drains the window's events, as a frame of the game would.
    void pollEvents();
    /// The 3D view of the world's active camera.
    void draw3d();
    /// The UI of the world's canvases over it.
    void drawUi();
    /// Shows the frame and waits until it is drawn, so the next one is timed alone.
    void present();

    engine::GlRenderer& renderer() { return *renderer_; }
    /// The GL renderer's own name and the quality level drawn.
    std::string label() const;

  private:
    engine::World* world_ = nullptr;
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::TextureCache> textures_;
    std::unique_ptr<engine::GlRenderer> renderer_;
    std::unique_ptr<engine::UiRenderer> ui_;
    int width_ = 0, height_ = 0;
};
