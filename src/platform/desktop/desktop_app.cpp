#include "platform/desktop/desktop_app.h"

#include <epoxy/gl.h>

#include <SDL.h>

#include <algorithm>
#include <coroutine>
#include <cstdio>
#include <exception>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/core/world.h"
#include "platform/desktop/audio_out.h"
#include "platform/desktop/frame_stats.h"
#include "platform/desktop/gl_renderer.h"
#include "platform/desktop/input_router.h"
#include "platform/desktop/quality_governor.h"
#include "platform/desktop/screenshot.h"
#include "platform/desktop/start_quality.h"
#include "platform/desktop/texture_cache.h"
#include "platform/desktop/ui_renderer.h"
#include "platform/desktop/window.h"
#include "platform/media/mixer.h"
#include "platform/media/quality.h"
#include "platform/services/key_bindings.h"
#include "platform/services/services.h"
#include "platform/ui/ui_focus.h"
#include "platform/ui/ui_system.h"

namespace engine {

namespace {

RenderQuality renderQualityOf(World& world, int drawnLevel) {
    QualitySettings& q = qualityOf(world);
    const int index = std::clamp(drawnLevel, 0, int(q.levels().size()) - 1);
    const QualityLevel& level = q.levels()[index];
    RenderQuality out;
    out.resolutionScale = level.resolutionScale;
    out.shadows = level.shadows;
    out.drawDistanceMetres = level.drawDistance;
    out.msaaSamples = level.msaaSamples;
    out.shadowMapSize = level.shadowMapSize;
    out.shadowDistanceMetres = level.shadowDistance;
    out.shadowTaps = level.shadowSoftness;
    out.filterEdges = level.filterEdges;
    out.depthPrepass = level.depthPrepass;
    out.mirrorDrawDistanceMetres = level.mirrorDrawDistance;
    out.mirrorFitsScreen = level.mirrorFitsScreen;
    // Rounder wheels on the better levels (the best comes first in the list).
    const int rank = int(q.levels().size()) - 1 - index;
    out.roundSegments = 10 + 6 * std::clamp(rank, 0, 3);
    return out;
}

// One line for the player: the log prints it when it echoes, otherwise we do.
void say(World& world, Log::Level level, const std::string& message) {
    if (!world.log().echoes(level)) std::fprintf(stderr, "haulroad: %s\n", message.c_str());
    world.log().write(level, message);
}

void fail(World& world, const std::string& message) {
    say(world, Log::Level::Error, message);
}

/// The pieces that live as long as the window; destroyed before it (GL objects first).
struct DesktopSession {
    explicit DesktopSession(World& world) : router(world.input(), &uiSystem(world)) {
        router.setBindings(&keyBindingsOf(world));
    }
    TextureCache textures;
    GlRenderer renderer{textures};
    UiRenderer ui{textures};
    InputRouter router;
    AudioOut audio;
};

struct FrameLoop {
    struct promise_type {
        int exitCode = 0;
        FrameLoop get_return_object() {
            return {std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_value(int code) { exitCode = code; }
        void unhandled_exception() { std::terminate(); }
    };
    std::coroutine_handle<promise_type> handle;
};

/// The frames of one session, a coroutine so that its state lives in the heap-held
/// coroutine frame: in the browser the page's loop resumes it once per frame after
/// runDesktop has returned to the page; on the desktop runDesktop resumes it in a loop.
FrameLoop playFrames(World& world, DesktopOptions options) {
    Window window;
    std::string error;
    if (!window.open(options, error)) {
        fail(world, error);
        co_return 2;
    }
    world.log().info("desktop: " + window.rendererName());
    if (!window.iconProblem().empty()) world.log().warning(window.iconProblem());

    int exitCode = 0;
    {
        DesktopSession session(world);
        if (!session.renderer.init(error) || !session.ui.init(options.fontPath, error)) {
            fail(world, "the renderer could not start: " + error);
            co_return 1;
        }
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            world.log().warning(std::string("no gamepad support: ") + SDL_GetError());

        Mixer& mixer = mixerOf(world);
        std::string audioMessage;
        if (session.audio.open(
                [&mixer](float* out, int frames, int rate) { mixer.mix(out, frames, rate); },
                audioMessage)) {
            mixer.setDeviceActive(true);
            world.log().info(audioMessage);
        } else {
            say(world, Log::Level::Warning, audioMessage);
        }

        Services& services = servicesOf(world);
#ifndef __EMSCRIPTEN__
        services.useSystemOpener(); // the browser page opens links itself
#endif
        services.shareHandler = [](const std::string& text) {
            return SDL_SetClipboardText(text.c_str()) == 0;
        };
        UiSystem& ui = uiSystem(world);

        FrameStats stats;
        // Fixed-step runs (scripts, screenshots) draw the chosen level as it is, so their
        // pictures do not depend on the machine's speed.
        const bool adaptQuality = !options.script && options.fixedFrameSeconds <= 0;
        QualityGovernor governor(int(qualityOf(world).levels().size()));
        StartQuality startQuality(world, adaptQuality ? options.qualityKey : std::string());
        Uint64 last = SDL_GetPerformanceCounter();
        const double tick = 1.0 / double(SDL_GetPerformanceFrequency());
        bool running = true;
        bool saved = options.screenshotPath.empty();
        int frame = 0;
        int countedFrames = 0; // toward options.frames: those after a script
        // A notice for the player stays this long (real time) after it was told.
        constexpr double kNoticeSeconds = 5.0;
        int noticesSeen = services.playerNoticeCount();
        double noticeLeft = 0;
        // One frame: events, the world (`fixedStep` seconds, or real time when 0), drawing.
        auto runFrame = [&](float fixedStep, bool counted) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                switch (session.router.handle(event)) {
                case InputRouter::Action::Quit:
                    running = false;
                    break;
                case InputRouter::Action::ToggleFullscreen:
                    window.toggleFullscreen();
                    world.log().info(window.fullscreen() ? "desktop: fullscreen on"
                                                         : "desktop: fullscreen off");
                    break;
                case InputRouter::Action::FocusGained:
                case InputRouter::Action::FocusLost: {
                    const bool focused = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                    world.log().info(focused ? "desktop: window focused"
                                             : "desktop: window lost focus");
                    if (options.onFocusChanged) options.onFocusChanged(focused);
                    break;
                }
                default:
                    break;
                }
            }
            if (!running) return;

            const int width = window.drawableWidth(), height = window.drawableHeight();
            int windowW = 0, windowH = 0;
            SDL_GetWindowSize(window.sdlWindow(), &windowW, &windowH);
            if (windowW > 0 && windowH > 0)
                session.router.setPointerScale(
                    {float(width) / float(windowW), float(height) / float(windowH)});
            session.router.setDrawableSize({float(width), float(height)});
            if (width > 0 && height > 0) ui.setScreenSize({float(width), float(height)});

            const Uint64 now = SDL_GetPerformanceCounter();
            const double elapsed = frame == 0 ? 1.0 / 60.0 : double(now - last) * tick;
            last = now;
            if (frame > 0) stats.add(elapsed);
            QualitySettings& quality = qualityOf(world);
            if (startQuality.measuring() && frame > 0) {
                // The first start's own measuring decides the level; the governor's
                // stepping would spoil what it measures.
                startQuality.addFrame(elapsed, options.inPlay && options.inPlay());
            } else if (adaptQuality && frame > 0) {
                const int before = governor.drawnLevel(quality.level());
                governor.addFrame(elapsed, quality.level());
                const int after = governor.drawnLevel(quality.level());
                if (after != before)
                    world.log().info("desktop: frames too slow at " +
                                     quality.levels()[before].name + ", drawing " +
                                     quality.levels()[after].name);
            }
            world.frame(fixedStep > 0 ? fixedStep : float(elapsed));
            if (services.quitRequested()) running = false;

            const bool lastFrame =
                counted && options.frames > 0 && ++countedFrames >= options.frames;
            if (width > 0 && height > 0) {
                session.renderer.setQuality(
                    renderQualityOf(world, governor.drawnLevel(qualityOf(world).level())));
                session.renderer.draw(world, width, height);
                UiOverlay overlay;
                ScreenRect ring;
                if (uiFocus(world).ringVisible(ring)) {
                    overlay.showFocus = true;
                    overlay.focusX = ring.x, overlay.focusY = ring.y;
                    overlay.focusW = ring.w, overlay.focusH = ring.h;
                }
                if (services.playerNoticeCount() != noticesSeen) {
                    noticesSeen = services.playerNoticeCount();
                    noticeLeft = kNoticeSeconds;
                }
                noticeLeft -= elapsed;
                if (noticeLeft > 0) overlay.notice = services.playerNotice();
                session.ui.draw(ui.buildFrame(), width, height, overlay);
                if ((lastFrame || !running) && !saved) {
                    saved = true;
                    if (!savePng(readFramebuffer(width, height), options.screenshotPath, error)) {
                        fail(world, error);
                        exitCode = 1;
                    } else {
                        world.log().info("desktop: screenshot saved to " + options.screenshotPath);
                    }
                }
                window.swap();
            } else {
                SDL_Delay(10); // minimised: nothing to draw, do not spin
            }
            if (frame % 120 == 119) session.textures.collect();
            ++frame;
            if (lastFrame) running = false;
        };

        // A script plays first, at its own fixed step, drawn as it goes; after it the
        // game runs on as usual (or for options.frames more frames).
        if (options.script) {
            const int scriptCode = options.script([&](float step) {
                runFrame(options.fixedFrameSeconds > 0 ? options.fixedFrameSeconds : step, false);
                return running;
            });
            if (scriptCode != 0) {
                exitCode = scriptCode;
                running = false;
            }
        }
        // One frame each time the loop is resumed: the page's loop in the browser.
        while (running) {
            runFrame(options.fixedFrameSeconds, true);
            if (running) co_await std::suspend_always{};
        }

        // Asked for: on stdout for scripts. Otherwise only in the log (which the game may
        // echo to stderr), so the line is never shown twice.
        if (options.printFrameStats)
            std::printf("desktop frame time: %s\n", stats.summary().c_str());
        else
            world.log().info("desktop frame time: " + stats.summary());
        const RenderStats& drawn = session.renderer.stats();
        world.log().info(
            "desktop: last frame drew " + std::to_string(drawn.meshesDrawn) + " meshes (" +
            std::to_string(drawn.meshesCulled) + " culled, " + std::to_string(drawn.shadowsDrawn) +
            " shadows), " + std::to_string(drawn.modelsDrawn) + " models (" +
            std::to_string(drawn.modelsCulled) + " culled), " + std::to_string(drawn.particles) +
            " particles, " + std::to_string(session.ui.nodesDrawn()) + " widgets, " +
            std::to_string(drawn.drawCalls) + " 3D draw calls");
        // The device thread stops before the mixer can go away.
        session.audio.close();
        mixer.setDeviceActive(false);
        services.shareHandler = nullptr;
        ui.cancelAll();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    if (options.onWindowClosed) {
        int w = 0, h = 0;
        window.windowedSize(w, h);
        options.onWindowClosed(w, h, window.fullscreen());
    }
    window.close();
    co_return exitCode;
}

} // namespace

int runDesktop(World& world, const DesktopOptions& options) {
#ifdef __EMSCRIPTEN__
    // The page's loop resumes the session once per frame (at the display's rate); the
    // session lives on in its coroutine frame. The loop is set up without unwinding the
    // stack to the page (which, with WebAssembly's own exceptions, would run the callers'
    // destructors): main returns, and the world it made lives on (see main).
    static FrameLoop session = playFrames(world, options);
    if (session.handle.done()) return session.handle.promise().exitCode;
    emscripten_set_main_loop(
        [] {
            session.handle.resume();
            if (session.handle.done()) emscripten_cancel_main_loop();
        },
        0, false);
    return 0;
#else
    FrameLoop session = playFrames(world, options);
    while (!session.handle.done())
        session.handle.resume();
    const int exitCode = session.handle.promise().exitCode;
    session.handle.destroy();
    return exitCode;
#endif
}

} // namespace engine
