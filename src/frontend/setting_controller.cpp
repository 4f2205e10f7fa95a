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
// Menu scenes have build indices 0 to 3; anything after them is a level.
constexpr int kLastMenuBuildIndex = 3;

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
            if (SettingController* s = self.get()) s->PlayOnButtonPress();
        };
}

void SettingController::onDestroy() {
    if (duplicate_ || _Instance.get() != this) return;
    _Instance.reset();
    if (auto* ui = world().system<engine::UiSystem>()) ui->onAnyClick = nullptr;
}

void SettingController::start() {
    if (duplicate_) return; // going at the end of this frame
    if (engine::GameObject* tagged = world().findWithTag("BGMusic"))
        BGMusic = tagged->getComponent<engine::AudioSource>();
    if (engine::AudioSource* music = BGMusic.get()) {
        music->playOnAwake = true;
        music->loop = true;
        music->volume = BgMusicValume;
        sceneIndex_ = scenes().activeBuildIndex();
        music->clip = clipForScene(sceneIndex_);
    }
    applySoundAndMusic();
    engine::qualityOf(world()).setLevel(storedInt(world(), keys::Quality));
}

void SettingController::update() {
    if (duplicate_) return;
    followScene();
    applySoundAndMusic();
}

std::shared_ptr<engine::AudioClip> SettingController::clipForScene(int buildIndex) const {
    if (buildIndex > kLastMenuBuildIndex && GamePlayClip) return GamePlayClip;
    return MainManueClip ? MainManueClip : GamePlayClip;
}

void SettingController::followScene() {
    const int index = scenes().activeBuildIndex();
    if (index == sceneIndex_) return;
    sceneIndex_ = index;
    engine::AudioSource* music = BGMusic.get();
    if (!music) return;
    auto clip = clipForScene(index);
    if (clip == music->clip) return;
    // A level has its own tune and the menus theirs; the new one starts from its top.
    const bool wasPlaying = music->isPlaying();
    music->clip = clip;
    if (wasPlaying) music->play();
}

void SettingController::applySoundAndMusic() {
    const bool paused = time().timeScale() == 0;
    if (storedInt(world(), keys::Sound) == 0 && !paused)
        SoundOn();
    else
        SoundOff();

    const int musicChoice = storedInt(world(), keys::Music);
    if (musicChoice == 0 && !paused)
        MusicOn();
    else if (musicChoice != 0)
        MusicOff();
}

void SettingController::SoundOn() {
    auto& mixer = engine::mixerOf(world());
    if (mixer.listenerVolume() != 1) mixer.setListenerVolume(1);
}

void SettingController::SoundOff() {
    auto& mixer = engine::mixerOf(world());
    if (mixer.listenerVolume() != 0) mixer.setListenerVolume(0);
}

void SettingController::MusicOn() {
    engine::AudioSource* music = BGMusic.get();
    if (music && music->isActiveAndEnabled() && !music->isPlaying()) music->play();
}

void SettingController::MusicOff() {
    engine::AudioSource* music = BGMusic.get();
    if (music && music->isPlaying()) music->stop();
}

void SettingController::PlayOnButtonPress() {
    if (storedInt(world(), keys::Sound) != 0) return;
    if (engine::AudioSource* source = OnButtonPressSource.get())
        if (ButtonPressClip) source->playOneShot(ButtonPressClip);
}

} // namespace game
