/*
 * Carries values between the dropdowns and the stored preferences. awake() loads each dropdown
 * from its key, and the handlers registered in reflect() write one dropdown each back through
 * store(). The position of an option is the stored value itself, so reordering the options of a
 * dropdown changes what existing saves mean.
 */
#include "frontend/setting_panel.h"

#include "common/saved_progress.h"
#include "common/show.h"
#include "common/stored.h"
#include "platform/core/game_object.h"

namespace game {

void SettingPanel::reflect(engine::TypeBuilder<SettingPanel>& t) {
    t.field("GenralPanel", &SettingPanel::GenralPanel)
        .field("mainPanel", &SettingPanel::mainPanel)
        .field("SoundOnoffDropDown", &SettingPanel::SoundOnoffDropDown)
        .field("MusicOnOffDropDown", &SettingPanel::MusicOnOffDropDown)
        .field("QualityDropDown", &SettingPanel::QualityDropDown)
        .field("DifficultyDropDown", &SettingPanel::DifficultyDropDown);
    t.op("SoundIndex", &SettingPanel::SoundIndex)
        .op("MusicIndex", &SettingPanel::MusicIndex)
        .op("QualityIndex", &SettingPanel::QualityIndex)
        .op("DifficultyIndex", &SettingPanel::DifficultyIndex)
        .op("BackBtn", &SettingPanel::BackBtn);
}

void SettingPanel::awake() {
    // Without notifying: showing the stored choice is not a new choice.
    auto load = [this](const engine::Ref<engine::Dropdown>& d, const char* key) {
        // A dropdown the scene leaves unset is skipped and the others still load.
        if (engine::Dropdown* dropdown = d.get())
            dropdown->setValueWithoutNotify(stored::getInt(world(), key));
    };
    load(SoundOnoffDropDown, keys::Sound);
    load(MusicOnOffDropDown, keys::Music);
    load(QualityDropDown, keys::Quality);
    load(DifficultyDropDown, keys::Difficulty);
}

void SettingPanel::store(const engine::Ref<engine::Dropdown>& d, const char* key) {
    engine::Dropdown* dropdown = d.get();
    // Without a dropdown nothing is written, so the earlier choice stays stored.
    if (!dropdown) return;
    stored::setInt(world(), key, dropdown->value());
    // Reads the value back so that the dropdown shows what storage now holds. It must not notify,
    // since a notification could lead back into the handler that called store().
    dropdown->setValueWithoutNotify(stored::getInt(world(), key));
}

// Position 0 stores 0, which SettingController takes as sound on; position 1 stores 1, which mutes
// the game.
void SettingPanel::SoundIndex() {
    store(SoundOnoffDropDown, keys::Sound);
}
void SettingPanel::MusicIndex() {
    store(MusicOnOffDropDown, keys::Music);
}
void SettingPanel::QualityIndex() {
    store(QualityDropDown, keys::Quality);
}
void SettingPanel::DifficultyIndex() {
    store(DifficultyDropDown, keys::Difficulty);
}

void SettingPanel::BackBtn() {
    gameObject()->setActive(false);
    show(mainPanel, true);
}

} // namespace game
