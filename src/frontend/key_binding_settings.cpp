/*
 * Shows the keys panel and lets each button ask the platform's key bindings to listen for its
 * action. Buttons get no callback: each reads the shared listening state every frame and sets its
 * label from it.
 */
#include "frontend/key_binding_settings.h"

#include "common/show.h"
#include "platform/core/game_object.h"
#include "platform/services/key_bindings.h"

namespace game {

void KeyBindingsPanel::reflect(engine::TypeBuilder<KeyBindingsPanel>& t) {
    t.field("keysPanel", &KeyBindingsPanel::keysPanel);
    t.op("OpenKeys", &KeyBindingsPanel::OpenKeys).op("CloseKeys", &KeyBindingsPanel::CloseKeys);
}

void KeyBindingsPanel::OpenKeys() {
    show(keysPanel, true);
}

void KeyBindingsPanel::CloseKeys() {
    // Ends a pending listen, so a key pressed after closing is not taken as a binding.
    engine::keyBindingsOf(world()).stopListening();
    show(keysPanel, false);
}

void KeyBindingsPanel::onDisable() {
    // Leaving the settings some other way must not leave the next key swallowed.
    engine::keyBindingsOf(world()).stopListening();
}

void KeyBindingButton::reflect(engine::TypeBuilder<KeyBindingButton>& t) {
    t.field("action", &KeyBindingButton::action).field("label", &KeyBindingButton::label);
    t.op("Listen", &KeyBindingButton::Listen);
}

void KeyBindingButton::Listen() {
    engine::keyBindingsOf(world()).listen(action);
}

void KeyBindingButton::update() {
    if (!label) return;
    const engine::KeyBindings& keys = engine::keyBindingsOf(world());
    // Just the action being listened for shows the prompt, or the problem text when there is one;
    // other labels show their current key.
    if (keys.listeningFor() == action)
        label->text = keys.problem().empty() ? "Press a key" : keys.problem();
    else
        label->text = keys.keyFor(action);
}

} // namespace game
