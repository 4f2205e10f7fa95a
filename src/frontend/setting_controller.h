// The settings applier: lives across scenes, plays the background music and keeps the
// listener volume and the music in line with the stored "Sound" and "Music" choices
// every frame, muting everything while the game is paused. The stored "Quality" is
// applied once per run, when the surviving applier first starts.
//
// The music player is the scene's object tagged "BGMusic": in the menus the menu music
// keeper, in a level the level's music. The clip is chosen once, when the applier first
// starts (GamePlayClip if one is set, else MainManueClip), for the player it finds then;
// a player taken up later keeps the clip its own scene gave it. A player's first child
// may be the "music muted" marker the finish line shows while it silences the music.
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
    /// Found by the tag "BGMusic" when the applier starts, and again in a scene that has
    /// its own player once the previous one is gone.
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
    /// Takes the scene's player tagged "BGMusic" as the music, looped at BgMusicValume.
    bool takeMusicPlayer();
    bool duplicate_ = false;
};

} // namespace game
