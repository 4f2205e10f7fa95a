// The settings panel: four dropdowns (sound, music, graphics quality, difficulty) whose
// positions are stored as they are chosen; "Quality" takes effect at the next launch.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/dropdown.h"

namespace game {

class SettingPanel : public engine::Behaviour {
    HR_TYPE(SettingPanel, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<SettingPanel>& t);

    engine::Ref<engine::GameObject> GenralPanel; // kept for scene compatibility, unused
    engine::Ref<engine::GameObject> mainPanel;
    engine::Ref<engine::Dropdown> SoundOnoffDropDown, MusicOnOffDropDown, QualityDropDown,
        DifficultyDropDown;

    void awake() override;

    void SoundIndex();
    void MusicIndex();
    void QualityIndex();
    void DifficultyIndex();
    void BackBtn();

  private:
    void store(const engine::Ref<engine::Dropdown>& dropdown, const char* key);
};

} // namespace game
