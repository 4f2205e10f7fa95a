/*
 * Maps each driving action to a key name, looked up in the preference store on every call rather
 * than cached here. keyFor() resolves an action, and actionFor() inverts it by asking keyFor()
 * about each action in turn. listen() arms a capture; offerKey() then filters the next key and
 * passes an acceptable one to bind(), which writes to the store.
 */
#include "platform/services/key_bindings.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/prefs/prefs.h"

namespace engine {

namespace {
bool known(const std::string& action) {
    return std::find(KeyBindings::kActions.begin(), KeyBindings::kActions.end(), action) !=
           KeyBindings::kActions.end();
}
} // namespace

// Saved choices are found by this exact text, so changing the prefix or an action's name would
// orphan them.
std::string KeyBindings::prefKey(const std::string& action) {
    return "KeyBinding_" + action;
}

std::string KeyBindings::defaultKey(const std::string& action) {
    if (action == "throttle") return "W";
    if (action == "brake") return "S";
    if (action == "left") return "A";
    if (action == "right") return "D";
    if (action == "handbrake") return "Space";
    if (action == "boost") return "Left Shift";
    return {};
}

bool KeyBindings::reserved(const std::string& keyName) {
    static const char* const kReserved[] = {
        "Escape", "Return", "Keypad Enter", "Tab",      "P",       "R", "U", "Q", "E", "F11",
        "Up",     "Down",   "Left",         "Right",    "AC Back", "C", "H", "L", ",", ".",
        "X",      "Z",      "PageUp",       "PageDown", "F",       "G", "B"};
    return std::any_of(std::begin(kReserved), std::end(kReserved),
                       [&](const char* k) { return keyName == k; });
}

std::string KeyBindings::keyFor(const std::string& action) const {
    if (!known(action)) return {};
    const std::string fallback = defaultKey(action);
    if (!world_.prefs()) return fallback;
    const std::string stored = world_.prefs()->getString(prefKey(action), fallback);
    // A damaged or hand-edited value falls back to the default rather than to no key.
    return stored.empty() || reserved(stored) ? fallback : stored;
}

// The first match in kActions order wins. An empty name matches nothing, because every action has
// a non-empty default.
std::string KeyBindings::actionFor(const std::string& keyName) const {
    for (const char* action : kActions)
        if (keyFor(action) == keyName) return action;
    return {};
}

// An unknown action leaves listening off, cancelling any capture in progress.
void KeyBindings::listen(const std::string& action) {
    problem_.clear();
    listening_ = known(action) ? action : std::string();
}

bool KeyBindings::offerKey(const std::string& keyName) {
    if (listening_.empty()) return false;
    if (keyName == "Escape") {
        listening_.clear();
        problem_.clear();
        return true;
    }
    if (keyName.empty() || reserved(keyName)) {
        problem_ = (keyName.empty() ? std::string("That key") : keyName) + " is taken by the game";
        // The key is consumed, but listening_ stays set so the player can try another.
        return true;
    }
    bind(listening_, keyName);
    listening_.clear();
    return true;
}

bool KeyBindings::bind(const std::string& action, const std::string& keyName) {
    if (!known(action) || keyName.empty() || reserved(keyName)) return false;
    problem_.clear();
    Prefs* prefs = world_.prefs();
    if (!prefs) return false;
    // Both lookups must come before the writes, which change what they return. From the defaults,
    // binding "S" to throttle finds old "W" and other "brake", so brake gets "W" and throttle gets
    // "S".
    const std::string old = keyFor(action);
    const std::string other = actionFor(keyName);
    if (!other.empty() && other != action) prefs->setString(prefKey(other), old);
    prefs->setString(prefKey(action), keyName);
    world_.log().info("key binding: " + action + " = " + keyName);
    return true;
}

KeyBindings& keyBindingsOf(World& world) {
    if (auto* k = world.system<KeyBindings>()) return *k;
    return world.addSystem<KeyBindings>(world);
}

} // namespace engine
