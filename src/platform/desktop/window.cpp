#include "platform/desktop/window.h"

#include <epoxy/gl.h>

#include <SDL.h>

#include <stb/stb_image.h>

#include <memory>

#include "platform/desktop/desktop_options.h"

namespace engine {

namespace {

/// Gives the window the game's icon; a missing or unreadable picture leaves SDL's own
/// (the game runs on, the reason goes to `problem`).
void setIcon(SDL_Window* window, const std::string& path, std::string& problem) {
    if (path.empty()) return;
    int w = 0, h = 0, channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load(path.c_str(), &w, &h, &channels, 4),
                                                     stbi_image_free);
    if (!pixels) {
        problem = "no window icon: cannot read " + path;
        return;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.get(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        problem = std::string("no window icon: ") + SDL_GetError();
        return;
    }
    SDL_SetWindowIcon(window, surface); // SDL copies the pixels
    SDL_FreeSurface(surface);
}

} // namespace

Window::~Window() {
    close();
}

bool Window::open(const DesktopOptions& options, std::string& error) {
    // Without a Wayland session, probing for one only prints a confusing line of its own.
#ifndef __EMSCRIPTEN__ // the browser has one driver, its canvas
    if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("WAYLAND_DISPLAY"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display found (") + SDL_GetError() +
                "); run with --headless, or start an X server (xvfb-run -a ...)";
        return false;
    }
    videoInitialised_ = true;
    // With no display SDL falls back to its offscreen driver; that is for tests that ask
    // for it by name, not for a player who started the game without a screen.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const std::string chosen = driver ? driver : "";
    if ((chosen == "offscreen" || chosen == "dummy") && !(asked && chosen == asked)) {
        error = "no display found; run with --headless, or start an X server (xvfb-run -a ...)";
        close();
        return false;
    }

#ifdef __EMSCRIPTEN__
    // WebGL 2: OpenGL ES 3.0 in the browser.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8); // shadows darken each pixel once

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!window_) {
        error = std::string("could not open a window: ") + SDL_GetError();
        close();
        return false;
    }
    fullscreen_ = options.fullscreen;
    windowedWidth_ = options.width;
    windowedHeight_ = options.height;
    setIcon(window_, options.iconPath, iconProblem_);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // Adaptive vsync first (tears instead of stalling on a late frame), then plain vsync.
    if (options.vsync) {
        if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    return true;
}

void Window::close() {
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoInitialised_ = false;
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void Window::toggleFullscreen() {
    if (!window_) return;
    const bool want = !fullscreen_;
    if (want) SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    if (SDL_SetWindowFullscreen(window_, want ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        fullscreen_ = want;
}

void Window::windowedSize(int& width, int& height) const {
    width = windowedWidth_;
    height = windowedHeight_;
    if (window_ && !fullscreen_) SDL_GetWindowSize(window_, &width, &height);
}

void Window::swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

std::string Window::rendererName() const {
    if (!context_) return {};
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return std::string(name ? name : "?") + ", OpenGL " + (version ? version : "?");
}

} // namespace engine
