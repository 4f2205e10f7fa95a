/*
 * Turns stored choices into mixer and player state by polling, so code that writes a preference
 * need not call anything here. awake() settles the single instance, makes it persistent and hooks
 * the click of the whole UI; start() takes a player, gives it a clip and sets the quality level;
 * update() reapplies sound and music. For both of those choices 0 means on and any other value
 * off.
 */
#include "frontend/setting_controller.h"

#include "common/saved_progress.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/media/mixer.h"
#include "platform/media/quality.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"

namespace game {

namespace {
// A missing key, or a world without preferences, reads as 0: sound on, music on, quality level 0.
int storedInt(engine::World& world, const char* key) {
    return world.prefs() ? world.prefs()->getInt(key, 0) : 0;
}
} // namespace

void SettingController::reflect(engine::TypeBuilder<SettingController>& t) {
    t.field("_SettingPanel", &SettingController::_SettingPanel)
        .field("BGMusic", &SettingController::BGMusic)
        .field("MainManueClip", &SettingController::MainManueClip)
        .field("GamePlayClip", &SettingController::GamePlayClip)
        .field("BgMusicValume", &SettingController::BgMusicValume)
        .field("OnButtonPressSource", &SettingController::OnButtonPressSource)
        .field("ButtonPressClip", &SettingController::ButtonPressClip);
    t.op("SoundOn", &SettingController::SoundOn)
        .op("SoundOff", &SettingController::SoundOff)
        .op("MusicOn", &SettingController::MusicOn)
        .op("MusicOff", &SettingController::MusicOff)
        .op("PlayOnButtonPress", &SettingController::PlayOnButtonPress);
}

void SettingController::awake() {
    if (_Instance && _Instance.get() != this) {
        // destroy() takes effect at the end of the frame, so start() and update() can still reach
        // a duplicate; the flag keeps it away from the player and the mixer.
        duplicate_ = true;
        world().destroy(gameObject());
        return;
    }
    _Instance = this;
    world().dontDestroyOnLoad(gameObject());
    // Every button of every scene clicks through the applier, so "Sound" off silences
    // them all without each scene binding the click.
    engine::uiSystem(world()).onAnyClick =
        [self = engine::Ref<SettingController>(this)](engine::Button&) {
            // The handler holds a Ref instead of a bare `this`, so a click that comes after the
            // controller is gone finds null and does nothing.
            if (SettingController* s = self.get()) s->PlayOnButtonPress();
        };
}

void SettingController::onDestroy() {
    // A duplicate must not unhook the click, which belongs to the surviving instance.
    if (duplicate_ || _Instance.get() != this) return;
    _Instance.reset();
    if (auto* ui = world().system<engine::UiSystem>()) ui->onAnyClick = nullptr;
}

void SettingController::start() {
    if (duplicate_) return; // going at the end of this frame
    // The clip has to be in place before applySoundAndMusic(), which may start the player at once.
    if (takeMusicPlayer()) BGMusic->clip = GamePlayClip ? GamePlayClip : MainManueClip;
    applySoundAndMusic();
    engine::qualityOf(world()).setLevel(storedInt(world(), keys::Quality));
}

void SettingController::update() {
    if (duplicate_) return;
    // The player found first is the menu music keeper's, which leaves with the menus; from
    // then on each scene's own player (the level's music, a later menu's keeper) is taken,
    // with the clip that scene gave it, so the music choice keeps governing what plays.
    if (!BGMusic) takeMusicPlayer();
    applySoundAndMusic();
}

bool SettingController::takeMusicPlayer() {
    engine::GameObject* tagged = world().findWithTag("BGMusic");
    engine::AudioSource* music = tagged ? tagged->getComponent<engine::AudioSource>() : nullptr;
    // Overwritten even when nothing was found, so a failed search leaves it empty and update()
    // searches again in the next frame.
    BGMusic = music;
    if (!music) return false;
    music->playOnAwake = true;
    music->loop = true;
    music->volume = BgMusicValume;
    return true;
}

void SettingController::applySoundAndMusic() {
    const bool paused = time().timeScale() == 0;
    if (storedInt(world(), keys::Sound) == 0 && !paused)
        SoundOn();
    else
        SoundOff();

    const int musicChoice = storedInt(world(), keys::Music);
    // While paused with music chosen, neither branch runs: the player keeps its state, unheard at
    // listener volume 0, and needs no new play() on resuming.
    if (musicChoice == 0 && !paused)
        MusicOn();
    else if (musicChoice != 0)
        MusicOff();
}

void SettingController::SoundOn() {
    auto& mixer = engine::mixerOf(world());
    // Called every frame, so the mixer is written only when the value differs.
    if (mixer.listenerVolume() != 1) mixer.setListenerVolume(1);
}

void SettingController::SoundOff() {
    auto& mixer = engine::mixerOf(world());
    if (mixer.listenerVolume() != 0) mixer.setListenerVolume(0);
}

void SettingController::MusicOn() {
    engine::AudioSource* music = BGMusic.get();
    // Runs every frame, hence the isPlaying() test against repeated play() calls; a player that is
    // inactive or disabled is left alone.
    if (music && music->isActiveAndEnabled() && !music->isPlaying()) music->play();
}

void SettingController::MusicOff() {
    engine::AudioSource* music = BGMusic.get();
    if (music && music->isPlaying()) music->stop();
}

void SettingController::PlayOnButtonPress() {
    // Tested at the click itself, so with sound off no shot is started at all, rather than one
    // played at volume 0.
    if (storedInt(world(), keys::Sound) != 0) return;
    if (engine::AudioSource* source = OnButtonPressSource.get())
        if (ButtonPressClip) source->playOneShot(ButtonPressClip);
}

} // namespace game
