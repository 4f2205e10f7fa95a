// The settings applier: lives across scenes, plays the background music and keeps the
// listener volume and the music in line with the stored "Sound" and "Music" choices
// every frame, muting everything while the game is paused. The stored "Quality" is
// applied once per run, when the surviving applier first starts.
//
// Scene shape: the applier's first child is the music player, tagged "BGMusic"; that
// child's own first child is the "music muted" marker the finish line shows while it
// silences the music. The button-press player is another child.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_source.h"

namespace game {

class SettingController : public engine::Behaviour {
    HR_TYPE(SettingController, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<SettingController>& t);

    /// The one live applier.
    static inline engine::Ref<SettingController> _Instance;

    engine::Ref<engine::GameObject> _SettingPanel; // kept for scene compatibility, unused
    /// Found by the tag "BGMusic" when the applier starts.
    engine::Ref<engine::AudioSource> BGMusic;
    std::shared_ptr<engine::AudioClip> MainManueClip;
    std::shared_ptr<engine::AudioClip> GamePlayClip;
    float BgMusicValume = 0.6f;
    engine::Ref<engine::AudioSource> OnButtonPressSource;
    std::shared_ptr<engine::AudioClip> ButtonPressClip;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void SoundOn();
    void SoundOff();
    void MusicOn();
    void MusicOff();
    /// The click of every button, unless "Sound" is off.
    void PlayOnButtonPress();

  private:
    void applySoundAndMusic();
    /// The menus' clip in menu scenes, the level clip in a level (when one is set).
    std::shared_ptr<engine::AudioClip> clipForScene(int buildIndex) const;
    void followScene();
    bool duplicate_ = false;
    int sceneIndex_ = -1;
};

} // namespace game
