// The driving keys the player chose in the settings, kept in the preference store (one
// string key per action, the key's name as SDL writes it, e.g. "W", "Space", "Left Shift").
// The arrow keys always drive as well, so a player can never bind themselves out of the
// truck; the keys the game itself answers to (Escape, Enter, Tab, P, R, U, Q, E, F11, the
// arrows, the cab's keys and the armoured run's F, G and B) cannot be taken.
//
// Binding is a small conversation: the settings' key button calls listen(action), the
// desktop hands the next key pressed to offerKey(), and the button shows the result.
#pragma once

#include <array>
#include <string>

#include "platform/core/world.h"

namespace engine {

class KeyBindings : public System {
  public:
    /// The actions a key can be bound to, in the order the settings list them.
    static constexpr std::array<const char*, 6> kActions = {"throttle", "brake",     "left",
                                                            "right",    "handbrake", "boost"};

    explicit KeyBindings(World& world) : world_(world) {}

    /// The key bound to `action` ("" for an unknown action).
    std::string keyFor(const std::string& action) const;
    /// The action `keyName` is bound to, or "".
    std::string actionFor(const std::string& keyName) const;
    /// The preference key that stores an action's key ("KeyBinding_throttle").
    static std::string prefKey(const std::string& action);
    static std::string defaultKey(const std::string& action);
    /// True for keys the game answers to itself.
    static bool reserved(const std::string& keyName);

    /// The next key offered goes to `action`.
    void listen(const std::string& action);
    void stopListening() { listening_.clear(); }
    const std::string& listeningFor() const { return listening_; }
    /// A key went down while listening: binds it (true), or refuses it with a reason in
    /// problem() and keeps listening; Escape stops listening. False when not listening
    /// (the key then drives as usual).
    bool offerKey(const std::string& keyName);
    /// Why the last offered key was refused, or "".
    const std::string& problem() const { return problem_; }

    /// Binds `keyName` to `action` and stores it; a key bound to another action before
    /// swaps places with it, so no key ever drives two ways.
    bool bind(const std::string& action, const std::string& keyName);

  private:
    World& world_;
    std::string listening_;
    std::string problem_;
};

KeyBindings& keyBindingsOf(World& world);

} // namespace engine
