// Opens a scene (the demo by default) in a desktop window.
//
//   haulroad_desktop_demo [--scene NAME] [--asset-root DIR] [--quality 0|1|2]
//                         (every option also as --name=value)
//                         [--click X,Y@FRAME ...] [--touch X,Y@FRAME ...] [--hold-up FRAME]
//                         [--script-window-events]
//                         [desktop options: --size WxH --frames N --screenshot FILE ...]
//
// --click presses and releases the left mouse button at window point X,Y, going down at
// frame FRAME and up one frame later, through SDL's event queue as a real click would.
// --touch puts a finger down at window point X,Y at frame FRAME and keeps it there.
// --hold-up presses the Up arrow at frame FRAME and keeps it down.
// At the end it prints where the object named "Truck" is, if there is one.
// --script-window-events presses F11 twice (fullscreen and back), makes the window lose
// and regain focus and then close itself, as a player switching away and clicking the
// close box would; it prints each focus change so a test can see the game was told.
// The desktop's own log lines ("desktop: ...") are printed at the end.
#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/option_parser.h"
#include "platform/core/world.h"
#include "platform/desktop/demo/demo_world.h"
#include "platform/desktop/desktop_app.h"
#include "platform/media/quality.h"

namespace {

/// Pushes window events into SDL's queue at fixed frames.
class WindowEventScript : public engine::Behaviour {
    HR_TYPE(WindowEventScript, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<WindowEventScript>&) {}
    void update() override {
        ++frame_;
        if (frame_ == 1 || frame_ == 2) pushKey(SDLK_F11, frame_ == 1);
        if (frame_ == 4 || frame_ == 5) pushKey(SDLK_F11, frame_ == 4);
        if (frame_ == 3) push(SDL_WINDOWEVENT_FOCUS_LOST);
        if (frame_ == 6) push(SDL_WINDOWEVENT_FOCUS_GAINED);
        if (frame_ == 9) push(SDL_WINDOWEVENT_CLOSE);
    }

  private:
    static void pushKey(SDL_Keycode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }
    static void push(Uint8 kind) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = kind;
        SDL_PushEvent(&e);
    }
    int frame_ = 0;
};

struct Click {
    int x = 0, y = 0, frame = 0;
    bool finger = false; // a touch that stays down, instead of a mouse click
    SDL_Keycode key = 0; // a key held down from `frame`, instead of either
};

/// Clicks the mouse at scripted frames.
class ClickScript : public engine::Behaviour {
    HR_TYPE(ClickScript, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<ClickScript>&) {}
    void update() override {
        ++frame_;
        for (const Click& c : clicks) {
            if (c.key && frame_ == c.frame) {
                SDL_Event e{};
                e.type = SDL_KEYDOWN;
                e.key.state = SDL_PRESSED;
                e.key.keysym.sym = c.key;
                SDL_PushEvent(&e);
            }
            if (c.key) continue;
            if (c.finger && frame_ == c.frame) touch(c);
            if (c.finger) continue;
            if (frame_ == c.frame) push(SDL_MOUSEBUTTONDOWN, c);
            if (frame_ == c.frame + 1) push(SDL_MOUSEBUTTONUP, c);
        }
    }
    std::vector<Click> clicks;

  private:
    static void push(Uint32 type, const Click& c) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = c.x;
        e.button.y = c.y;
        SDL_PushEvent(&e);
    }
    static void touch(const Click& c) {
        int w = 1, h = 1;
        if (SDL_Window* window = SDL_GL_GetCurrentWindow()) SDL_GetWindowSize(window, &w, &h);
        SDL_Event e{};
        e.type = SDL_FINGERDOWN;
        e.tfinger.fingerId = 1000 + c.x;
        e.tfinger.x = float(c.x) / float(w);
        e.tfinger.y = float(c.y) / float(h);
        e.tfinger.pressure = 1;
        SDL_PushEvent(&e);
    }
    int frame_ = 0;
};

bool parseClick(const std::string& text, Click& out) {
    const auto comma = text.find(',');
    const auto at = text.find('@');
    if (comma == std::string::npos || at == std::string::npos || at < comma) return false;
    long x = 0, y = 0, frame = 0;
    if (!engine::parseWholeNumber(text.substr(0, comma), x) ||
        !engine::parseWholeNumber(text.substr(comma + 1, at - comma - 1), y) ||
        !engine::parseWholeNumber(text.substr(at + 1), frame))
        return false;
    if (x < 0 || y < 0 || x > 16384 || y > 16384 || frame < 1 || frame > (1 << 30)) return false;
    out.x = static_cast<int>(x);
    out.y = static_cast<int>(y);
    out.frame = static_cast<int>(frame);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    engine::DesktopOptions options;
    std::string scene = "demo";
    std::string assetRoot;
    int quality = -1;
    int holdUpFrame = 0;
    bool scriptWindowEvents = false;
    std::vector<Click> clicks;
    auto clickReader = [&clicks](bool finger) {
        return [&clicks, finger](const std::string& v) -> std::string {
            Click c;
            if (!parseClick(v, c)) return "X and Y in the window, FRAME from 1";
            c.finger = finger;
            clicks.push_back(c);
            return {};
        };
    };
    engine::OptionParser parser;
    engine::addDesktopOptions(parser, options);
    parser.text("scene", scene)
        .text("asset-root", assetRoot)
        .integer("quality", quality, 0, 2)
        .integer("hold-up", holdUpFrame, 1, 1 << 30)
        .flag("script-window-events", scriptWindowEvents)
        .custom("click", "X,Y@FRAME", clickReader(false))
        .custom("touch", "X,Y@FRAME", clickReader(true));
    if (std::string error; !parser.parse(argc, argv, error)) {
        std::fprintf(stderr, "demo: %s\n%s", error.c_str(), engine::desktopOptionsHelp());
        return 2;
    }
    if (holdUpFrame > 0) {
        Click c;
        c.frame = holdUpFrame;
        c.key = SDLK_UP;
        clicks.push_back(c);
    }

    std::string error;
    auto world = demo::makeDemoWorld(scene, error, assetRoot);
    if (!world) {
        std::fprintf(stderr, "demo: %s\n", error.c_str());
        return 1;
    }
    if (quality >= 0) engine::qualityOf(*world).setLevel(quality);
    if (scriptWindowEvents) {
        world->types().add<WindowEventScript>();
        world->createObject("WindowEventScript")->addComponent<WindowEventScript>();
    }
    if (!clicks.empty()) {
        world->types().add<ClickScript>();
        world->createObject("ClickScript")->addComponent<ClickScript>()->clicks = clicks;
    }
    options.onFocusChanged = [](bool focused) {
        std::printf("focus %s\n", focused ? "gained" : "lost");
        std::fflush(stdout);
    };
    const int code = engine::runDesktop(*world, options);
    for (const auto& line : world->log().lines())
        if (line.text.rfind("desktop:", 0) == 0) std::printf("%s\n", line.text.c_str());
    std::printf("frames run: %llu\n", static_cast<unsigned long long>(world->time().frameCount()));
    if (const engine::GameObject* truck = world->findPath("Truck")) {
        const engine::Vec3 p = truck->transform().position();
        std::printf("truck at: %.3f %.3f %.3f\n", p.x, p.y, p.z);
    }
    return code;
}
