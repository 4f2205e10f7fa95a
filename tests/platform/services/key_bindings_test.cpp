/*
 * Checks the key bindings of a world that stores its choices in a memory-only preferences store.
 * The tests change bindings through the service or by writing KeyBinding_ entries straight into
 * the store, then read them back by action and by key. They cover defaults, swaps, reserved keys
 * and stored values that cannot be used.
 */
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/prefs/prefs.h"
#include "platform/services/key_bindings.h"

using namespace engine;

namespace {

struct Fixture {
    std::unique_ptr<Prefs> prefs = Prefs::inMemory();
    World world;
    KeyBindings& keys;
    // The comma expression attaches the store before the bindings are fetched. prefs and world are
    // declared before keys, so both exist by then.
    Fixture() : keys((world.setPrefs(prefs.get()), keyBindingsOf(world))) {}
};

TEST(KeyBindings, DefaultsThenStoredChoicesAndSwaps) {
    Fixture f;
    EXPECT_EQ(f.keys.keyFor("throttle"), "W");
    EXPECT_EQ(f.keys.keyFor("boost"), "Left Shift");
    EXPECT_EQ(f.keys.actionFor("Space"), "handbrake");
    EXPECT_EQ(f.keys.keyFor("fly"), "");

    // Taking a key another action had swaps the two, so no key drives two ways.
    ASSERT_TRUE(f.keys.bind("throttle", "S"));
    EXPECT_EQ(f.keys.keyFor("throttle"), "S");
    EXPECT_EQ(f.keys.keyFor("brake"), "W");
    // The action that lost its key is written to the store too, not just the one that was bound.
    EXPECT_EQ(f.prefs->getString("KeyBinding_brake"), "W");

    // A second world on the same store (the next start) reads the same.
    World next;
    next.setPrefs(f.prefs.get());
    EXPECT_EQ(keyBindingsOf(next).keyFor("throttle"), "S");
}

TEST(KeyBindings, ReservedKeysAndDamagedValuesAreRefused) {
    Fixture f;
    for (const char* taken :
         {"Escape", "Return", "Tab", "P", "R", "U", "Up", "F11", "F", "G", "B", ""})
        EXPECT_FALSE(f.keys.bind("left", taken)) << taken;
    EXPECT_EQ(f.keys.keyFor("left"), "A");

    f.keys.listen("left");
    // offerKey returns true when listening used up the key, even if the key was refused. The
    // accepted J ends the listening, so K is no longer taken.
    EXPECT_TRUE(f.keys.offerKey("P"));
    EXPECT_EQ(f.keys.problem(), "P is taken by the game");
    EXPECT_EQ(f.keys.listeningFor(), "left") << "still waiting for a usable key";
    EXPECT_TRUE(f.keys.offerKey("J"));
    EXPECT_EQ(f.keys.keyFor("left"), "J");
    EXPECT_FALSE(f.keys.offerKey("K")) << "not listening: the key drives as usual";

    f.prefs->setString("KeyBinding_right", "Escape"); // edited by hand
    EXPECT_EQ(f.keys.keyFor("right"), "D");
    f.prefs->setString("KeyBinding_right", "");
    EXPECT_EQ(f.keys.keyFor("right"), "D");
}

TEST(KeyBindings, AKeyBoundBeforeTheGameTookItDrivesWithItsDefaultAgain) {
    Fixture f;
    f.prefs->setString("KeyBinding_boost", "F"); // an earlier version let F be taken
    EXPECT_EQ(f.keys.keyFor("boost"), "Left Shift");
    // The lookup by key has to ignore the unusable entry as well, or F would still trigger boost.
    EXPECT_EQ(f.keys.actionFor("F"), "") << "F fires now";
}

} // namespace
