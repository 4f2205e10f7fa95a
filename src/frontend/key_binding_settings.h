// The settings' driving-keys section: a "KEYS" button on the settings card opens a panel
// with one button per driving action showing its key; pressing one (click, Enter or a
// gamepad's A) waits for the next key and binds it, Escape leaves it as it was. The
// choice is stored at once (engine::KeyBindings) and drives from the next key press.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"

namespace game {

/// On the settings panel: opens and closes the keys panel.
class KeyBindingsPanel : public engine::Behaviour {
    HR_TYPE(KeyBindingsPanel, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<KeyBindingsPanel>& t);

    engine::Ref<engine::GameObject> keysPanel;

    void OpenKeys();
    void CloseKeys();
    void onDisable() override;
};

/// On one key button: `action` is one of engine::KeyBindings::kActions.
class KeyBindingButton : public engine::Behaviour {
    HR_TYPE(KeyBindingButton, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<KeyBindingButton>& t);

    std::string action;
    engine::Ref<engine::Text> label;

    void Listen();
    void update() override;
};

} // namespace game
