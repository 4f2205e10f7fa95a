// The game window and its OpenGL 3.3 core context.
#pragma once

#include <string>

struct SDL_Window;

namespace engine {

struct DesktopOptions;

class Window {
  public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Initialises SDL video, opens the window and makes its context current. False with
    /// a message for the player in `error` (no display, no OpenGL 3.3).
    bool open(const DesktopOptions& options, std::string& error);
    void close();
    bool isOpen() const { return window_ != nullptr; }

    /// Size of the drawable area in pixels (differs from the window size on high-DPI).
    int drawableWidth() const;
    int drawableHeight() const;
    bool fullscreen() const { return fullscreen_; }
    /// Switches between a desktop-sized borderless fullscreen and the window.
    void toggleFullscreen();
    /// The size the window has (or will have again) when not full screen, in screen
    /// units: what the game remembers for the next start.
    void windowedSize(int& width, int& height) const;
    void swap();

    SDL_Window* sdlWindow() const { return window_; }
    /// "llvmpipe (LLVM 15.0.6, 256 bits)" and the like, for the log.
    std::string rendererName() const;
    /// Why the window has no icon of ours, or "".
    const std::string& iconProblem() const { return iconProblem_; }

  private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    int windowedWidth_ = 0, windowedHeight_ = 0; // while full screen
    bool videoInitialised_ = false;
    std::string iconProblem_;
};

} // namespace engine
