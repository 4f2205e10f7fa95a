/*
 * Checks how InputRouter turns SDL events into named axes, named keys, widget presses and window
 * actions. Small builders make the events by hand and the tests pass them straight to the router,
 * so no window or SDL event queue takes part. The fixture joins a World, its UI system and a
 * router; after each event the tests read back the world's input or the Gas button. Held state
 * from key() and axis() shows at once, while keyDown() and keyUp() are read after a world frame.
 */
#include "platform/desktop/input_router.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/media/media_types.h"
#include "platform/prefs/prefs.h"
#include "platform/services/key_bindings.h"
#include "platform/ui/driving_controls.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_types.h"

namespace engine {
namespace {

// Only the key symbol is filled in, not the scancode, so the tests pin the mapping by symbol.
SDL_Event key(SDL_Keycode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event windowEvent(Uint8 kind) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    return e;
}

// Pass SDL_TOUCH_MOUSEID as which to imitate the mouse event SDL makes from a touch; the default 0
// stands for an ordinary mouse.
SDL_Event mouse(bool down, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window, so a test aiming at a pixel divides by
// the canvas size, as in 1175 / 1280.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The value is the raw 16-bit reading: a stick spans -32768 to 32767, a trigger 0 to 32767.
SDL_Event padAxis(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = Uint8(axis);
    e.caxis.value = value;
    return e;
}

SDL_Event padButton(SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = Uint8(button);
    return e;
}

// Two hold buttons on a 1280x720 canvas: "Gas" in the bottom-right corner (1100..1250 x
// 540..690 on screen) and a full-screen panel under it that takes no presses.
const char* kControls = R"({"objects": [
  {"name": "HUD", "components": [{"type": "RectTransform", "fields": {}}, {"type": "Canvas", "fields": {}}],
   "children": [
     {"name": "Gas", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                                             "anchoredPosition": [-30, 30], "sizeDelta": [150, 150]}},
        {"type": "Image", "fields": {}},
        {"type": "HoldButton", "fields": {"axis": "throttle"}}]}]}]})";

class InputRouterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        registerMediaTypes(world);
        registerUiTypes(world);
        // A failure here ends SetUp and googletest then skips the test body. gas() relies on that,
        // as it dereferences what it finds without a check.
        ASSERT_EQ(world.scenes().loadSceneFromText(kControls), "");
        // The layout and the router must agree on the size, or a touch fraction would become a
        // pixel away from the button laid out there.
        ui().setScreenSize({1280, 720});
        router.setDrawableSize({1280, 720});
    }
    UiSystem& ui() { return uiSystem(world); }
    HoldButton& gas() { return *world.find("HUD/Gas")->getComponent<HoldButton>(); }
    float axis(const char* name) { return world.input().axis(name); }

    // Declared before the router, which is built from the world's input and UI system: destruction
    // runs in reverse order, so the world outlives the router.
    World world;
    InputRouter router{world.input(), &uiSystem(world)};
};

// Each key is pressed and released alone, so the return to 0 shows that its own release is
// tracked. Steering is one signed axis, left -1 and right 1, while throttle and brake are
// separate.
TEST_F(InputRouterTest, KeysDriveTheNamedAxes) {
    struct Case {
        SDL_Keycode key;
        const char* axis;
        float value;
    };
    const Case cases[] = {
        {SDLK_UP, "throttle", 1},  {SDLK_w, "throttle", 1},  {SDLK_DOWN, "brake", 1},
        {SDLK_s, "brake", 1},      {SDLK_LEFT, "steer", -1}, {SDLK_a, "steer", -1},
        {SDLK_RIGHT, "steer", 1},  {SDLK_d, "steer", 1},     {SDLK_SPACE, "handbrake", 1},
        {SDLK_LSHIFT, "boost", 1}, {SDLK_RSHIFT, "boost", 1}};
    for (const Case& c : cases) {
        router.handle(key(c.key, true));
        EXPECT_EQ(axis(c.axis), c.value) << SDL_GetKeyName(c.key);
        router.handle(key(c.key, false));
        EXPECT_EQ(axis(c.axis), 0) << SDL_GetKeyName(c.key);
    }
}

// Left -1 and right 1 cancel to 0. A release must work the axis out again from the keys still
// held, since simply writing 0 would lose the other key.
TEST_F(InputRouterTest, OppositeSteeringKeysCancelAndTheHeldOneWinsOnRelease) {
    router.handle(key(SDLK_LEFT, true));
    router.handle(key(SDLK_d, true));
    EXPECT_EQ(axis("steer"), 0);
    router.handle(key(SDLK_LEFT, false));
    EXPECT_EQ(axis("steer"), 1) << "right is still held";
    // Arrow and letter for the same direction: letting one go keeps the other.
    router.handle(key(SDLK_RIGHT, true));
    router.handle(key(SDLK_d, false));
    EXPECT_EQ(axis("steer"), 1);
}

// Up writes throttle and nothing else. If every key event rewrote all axes, steer would fall from
// 0.4 to 0, because no steering key is held.
TEST_F(InputRouterTest, KeyRepeatsAndUnrelatedKeysLeaveOtherSourcesAlone) {
    // The on-screen steering wheel wrote the axis; typing must not reset it each time.
    world.input().setAxis("steer", 0.4f);
    router.handle(key(SDLK_UP, true));
    router.handle(key(SDLK_UP, true, /*repeat=*/true));
    router.handle(key(SDLK_x, true));
    EXPECT_FLOAT_EQ(axis("steer"), 0.4f) << "only the keyboard's own changes write axes";
    EXPECT_EQ(axis("throttle"), 1);
}

TEST_F(InputRouterTest, EscapeIsTheBackKeyAndReachesTheGameAsKeyDown) {
    router.handle(key(SDLK_ESCAPE, true));
    // The frame turns the press into an edge that keyDown can report; the release needs its own
    // frame for keyUp.
    world.frame(1.0f / 60);
    EXPECT_TRUE(world.input().keyDown("escape"));
    router.handle(key(SDLK_ESCAPE, false));
    world.frame(1.0f / 60);
    EXPECT_TRUE(world.input().keyUp("escape"));
}

// The return value tells the caller what to do with the window. Closing it and SDL_QUIT both give
// Quit, so leaving is a single case.
TEST_F(InputRouterTest, WindowEventsBecomeActions) {
    EXPECT_EQ(router.handle(key(SDLK_F11, true)), InputRouter::Action::ToggleFullscreen);
    EXPECT_EQ(router.handle(windowEvent(SDL_WINDOWEVENT_CLOSE)), InputRouter::Action::Quit);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(router.handle(quit), InputRouter::Action::Quit);
    EXPECT_EQ(router.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)),
              InputRouter::Action::FocusGained);
    EXPECT_EQ(router.handle(windowEvent(SDL_WINDOWEVENT_RESIZED)), InputRouter::Action::Resized);
}

TEST_F(InputRouterTest, LosingFocusLetsGoOfEverythingHeld) {
    // Keys released while another window has focus never come back as key-up events.
    router.handle(key(SDLK_UP, true));
    router.handle(key(SDLK_LEFT, true));
    router.handle(key(SDLK_SPACE, true));
    // Throttle now has two holders, the Up key and this press on Gas, and both must be dropped
    // before the axis can read 0.
    router.handle(mouse(true, 1175, 615));
    ASSERT_TRUE(gas().held());
    EXPECT_EQ(router.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)),
              InputRouter::Action::FocusLost);
    for (const char* a : {"throttle", "steer", "handbrake", "boost", "brake"})
        EXPECT_EQ(axis(a), 0) << a;
    EXPECT_FALSE(gas().held());
    EXPECT_EQ(ui().activePresses(), 0);
    // And nothing is stuck afterwards: a new press works again.
    router.handle(key(SDLK_UP, true));
    EXPECT_EQ(axis("throttle"), 1);
}

TEST_F(InputRouterTest, MousePressesTheWidgetUnderItAndOnlyThat) {
    router.handle(mouse(true, 600, 300)); // empty screen: nothing drives
    EXPECT_EQ(axis("throttle"), 0);
    router.handle(mouse(false, 600, 300));
    // The centre of Gas: (1100 + 1250) / 2 = 1175 and (540 + 690) / 2 = 615. Mouse y grows
    // downwards, while the scene's offset of 30 counts up from the bottom edge.
    router.handle(mouse(true, 1175, 615));
    EXPECT_TRUE(gas().held());
    EXPECT_EQ(axis("throttle"), 1);
    router.handle(mouse(false, 1175, 615));
    EXPECT_FALSE(gas().held());
    EXPECT_EQ(axis("throttle"), 0);
}

TEST_F(InputRouterTest, HighDpiMouseCoordinatesAreScaledToDrawablePixels) {
    // A window of 640x360 points drawn at 1280x720 pixels.
    router.setPointerScale({2, 2});
    // Scaled by 2 this is (1174, 614), inside the button; unscaled, it would miss Gas and hold
    // nothing.
    router.handle(mouse(true, 587, 307));
    EXPECT_TRUE(gas().held());
}

TEST_F(InputRouterTest, TouchesPressWidgetsAndTheirMouseEchoIsIgnored) {
    router.handle(finger(SDL_FINGERDOWN, 77, 1175.0f / 1280, 615.0f / 720));
    EXPECT_TRUE(gas().held());
    // SDL repeats the touch as a mouse press; counting it too would press twice.
    router.handle(mouse(true, 1175, 615, SDL_TOUCH_MOUSEID));
    EXPECT_EQ(ui().activePresses(), 1);
    router.handle(mouse(false, 1175, 615, SDL_TOUCH_MOUSEID));
    EXPECT_TRUE(gas().held()) << "the echo's release must not end the finger's press";
    router.handle(finger(SDL_FINGERUP, 77, 1175.0f / 1280, 615.0f / 720));
    EXPECT_FALSE(gas().held());
    EXPECT_EQ(ui().activePresses(), 0);
}

// The finger ids keep the presses apart. Finger 5 lands at (640, 360), off the button, so lifting
// it must not end the press that finger 9 holds on Gas.
TEST_F(InputRouterTest, TwoFingersAreTwoPointers) {
    router.handle(finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    router.handle(finger(SDL_FINGERDOWN, 9, 1175.0f / 1280, 615.0f / 720));
    EXPECT_TRUE(gas().held());
    router.handle(finger(SDL_FINGERUP, 5, 0.5f, 0.5f));
    EXPECT_TRUE(gas().held()) << "lifting the other finger keeps this press";
    router.handle(finger(SDL_FINGERUP, 9, 1175.0f / 1280, 615.0f / 720));
    EXPECT_FALSE(gas().held());
}

TEST_F(InputRouterTest, GamepadTriggersStickAndButtons) {
    router.handle(padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767));
    EXPECT_FLOAT_EQ(axis("throttle"), 1);
    // Half travel is 0.5 raw. The accepted band of 0.45 to 0.49 leaves that out, because the
    // travel past the dead zone is stretched over the whole range and reads a little lower.
    router.handle(padAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 16384));
    EXPECT_NEAR(axis("brake"), 0.47f, 0.02f);
    router.handle(padAxis(SDL_CONTROLLER_AXIS_LEFTX, -32768));
    EXPECT_FLOAT_EQ(axis("steer"), -1);
    // About 0.09 of full travel. It follows full left, so it must write 0; ignoring it as noise
    // would leave steer at -1.
    router.handle(padAxis(SDL_CONTROLLER_AXIS_LEFTX, 3000)); // resting drift
    EXPECT_EQ(axis("steer"), 0);
    router.handle(padButton(SDL_CONTROLLER_BUTTON_A, true));
    EXPECT_EQ(axis("handbrake"), 1);
    router.handle(padButton(SDL_CONTROLLER_BUTTON_X, true));
    EXPECT_EQ(axis("boost"), 1);
    router.handle(padButton(SDL_CONTROLLER_BUTTON_B, true));
    world.frame(1.0f / 60);
    EXPECT_TRUE(world.input().keyDown("escape"));
    router.handle(padButton(SDL_CONTROLLER_BUTTON_A, false));
    EXPECT_EQ(axis("handbrake"), 0);
}

// Readings inside the dead zone give 0 and the rest is stretched so that full travel still reaches
// 1. The second argument selects the trigger's smaller zone: 4000 gives 0 for a stick but more
// than 0 for a trigger. Since -32768 / 32767 lies just beyond -1, the result needs a clamp.
TEST(GamepadAxisValue, DeadZonesAndFullRange) {
    EXPECT_EQ(gamepadAxisValue(0, false), 0);
    EXPECT_EQ(gamepadAxisValue(4000, false), 0) << "inside the stick's dead zone";
    EXPECT_FLOAT_EQ(gamepadAxisValue(32767, false), 1);
    EXPECT_FLOAT_EQ(gamepadAxisValue(-32768, false), -1) << "the extra negative step is clamped";
    EXPECT_GT(gamepadAxisValue(4000, true), 0) << "triggers have a smaller dead zone";
    EXPECT_LT(gamepadAxisValue(20000, false), 20000 / 32767.0f) << "rescaled past the dead zone";
}

// The UI pointer may be null. Pointer events then give None, and releaseAll, which has no widget
// press to end, only has to return.
TEST(InputRouterWithoutUi, PointerEventsAreDroppedSafely) {
    World world;
    InputRouter router(world.input(), nullptr);
    EXPECT_EQ(router.handle(mouse(true, 10, 10)), InputRouter::Action::None);
    EXPECT_EQ(router.handle(finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f)), InputRouter::Action::None);
    router.releaseAll();
}

} // namespace
} // namespace engine

namespace engine {
namespace {

// One physical key can feed an axis and a named key at once: Up is throttle in the driving tests
// and ui_up here. Names need not match the key: R gives restart, and the name r comes from U.
TEST_F(InputRouterTest, LevelAndMenuKeysHaveTheirOwnNames) {
    const std::pair<SDL_Keycode, const char*> cases[] = {
        {SDLK_p, "pause"},         {SDLK_r, "restart"},    {SDLK_u, "r"},
        {SDLK_RETURN, "ui_press"}, {SDLK_TAB, "ui_next"},  {SDLK_UP, "ui_up"},
        {SDLK_DOWN, "ui_down"},    {SDLK_LEFT, "ui_left"}, {SDLK_RIGHT, "ui_right"}};
    for (const auto& [code, name] : cases) {
        router.handle(key(code, true));
        EXPECT_TRUE(world.input().key(name)) << name;
        router.handle(key(code, false));
        EXPECT_FALSE(world.input().key(name)) << name;
    }
    router.handle(padButton(SDL_CONTROLLER_BUTTON_START, true));
    EXPECT_TRUE(world.input().key("pause"));
    router.handle(padButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true));
    EXPECT_TRUE(world.input().key("ui_down"));
    router.handle(padButton(SDL_CONTROLLER_BUTTON_A, true));
    EXPECT_TRUE(world.input().key("ui_press"));
    // Pad buttons count as held just like keys, so releaseAll must clear them without any
    // button-up event.
    router.releaseAll();
    for (const char* name : {"pause", "ui_down", "ui_press"})
        EXPECT_FALSE(world.input().key(name)) << name;
}

// Fire is an axis that stays at 1 while held; grenade and repair are named keys. D-pad down
// carries two names, repair here and ui_down for menus.
TEST_F(InputRouterTest, TheArmouredRunsFireGrenadeAndRepairKeys) {
    router.handle(key(SDLK_f, true));
    EXPECT_EQ(axis("fire"), 1) << "held like the on-screen FIRE button";
    router.handle(key(SDLK_f, false));
    EXPECT_EQ(axis("fire"), 0);
    router.handle(padButton(SDL_CONTROLLER_BUTTON_RIGHTSTICK, true));
    EXPECT_EQ(axis("fire"), 1);
    router.handle(padButton(SDL_CONTROLLER_BUTTON_RIGHTSTICK, false));
    EXPECT_EQ(axis("fire"), 0);

    const std::pair<SDL_Keycode, const char*> keys[] = {{SDLK_g, "grenade"}, {SDLK_b, "repair"}};
    for (const auto& [code, name] : keys) {
        router.handle(key(code, true));
        world.frame(1.0f / 60);
        EXPECT_TRUE(world.input().keyDown(name)) << name;
        router.handle(key(code, false));
        world.frame(1.0f / 60);
        EXPECT_FALSE(world.input().key(name)) << name;
    }
    const std::pair<SDL_GameControllerButton, const char*> pad[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "grenade"}, {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "repair"}};
    for (const auto& [button, name] : pad) {
        router.handle(padButton(button, true));
        EXPECT_TRUE(world.input().key(name)) << name;
        router.handle(padButton(button, false));
        EXPECT_FALSE(world.input().key(name)) << name;
    }

    // Fire held while the window loses focus would never see its key-up.
    router.handle(key(SDLK_f, true));
    router.handle(key(SDLK_g, true));
    // Fire is an axis and grenade a named key, so this one call has to clear both kinds.
    router.releaseAll();
    EXPECT_EQ(axis("fire"), 0);
    EXPECT_FALSE(world.input().key("grenade"));
}

// Rebinding replaces the letter key of an action and leaves its arrow alone. After listen() names
// the action, the next key down becomes its key and is saved in the prefs.
TEST_F(InputRouterTest, RebindingMovesADrivingKeyAndTheArrowsStay) {
    auto prefs = Prefs::inMemory();
    world.setPrefs(prefs.get());
    KeyBindings& keys = keyBindingsOf(world);
    router.setBindings(&keys);

    // The settings wait for a key: I goes to the gas and drives nothing itself.
    keys.listen("throttle");
    router.handle(key(SDLK_i, true));
    router.handle(key(SDLK_i, false));
    EXPECT_EQ(keys.keyFor("throttle"), "I");
    EXPECT_EQ(prefs->getString("KeyBinding_throttle"), "I");
    EXPECT_EQ(axis("throttle"), 0);

    router.handle(key(SDLK_i, true));
    EXPECT_EQ(axis("throttle"), 1);
    router.handle(key(SDLK_i, false));
    EXPECT_EQ(axis("throttle"), 0);
    router.handle(key(SDLK_w, true));
    EXPECT_EQ(axis("throttle"), 0) << "W is no longer the gas";
    router.handle(key(SDLK_w, false));
    router.handle(key(SDLK_UP, true));
    EXPECT_EQ(axis("throttle"), 1) << "the arrows always drive";
    router.handle(key(SDLK_UP, false));

    // Escape while waiting leaves the binding alone and is not the back key.
    keys.listen("brake");
    router.handle(key(SDLK_ESCAPE, true));
    EXPECT_FALSE(world.input().key("escape"));
    EXPECT_EQ(keys.listeningFor(), "");
    EXPECT_EQ(keys.keyFor("brake"), "S");
    router.handle(key(SDLK_ESCAPE, false));
}

} // namespace
} // namespace engine
