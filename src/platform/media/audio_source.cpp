/*
 * Plays a clip through the world's Mixer and keeps the handle of one voice in voice_, where 0
 * means none. play() and stop() replace or end that voice, and lateUpdate() passes it the current
 * fields each frame. One-shots are started without keeping a handle. Without an object or a Mixer,
 * the playback calls do nothing.
 */
#include "platform/media/audio_source.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace engine {

Mixer* AudioSource::mixer() const {
    return gameObject() ? world().system<Mixer>() : nullptr;
}

VoiceSettings AudioSource::settings() const {
    VoiceSettings s;
    s.volume = std::clamp(volume, 0.0f, 1.0f);
    s.pitch = pitch;
    s.loop = loop;
    s.mute = mute;
    return s;
}

void AudioSource::play() {
    Mixer* m = mixer();
    if (!m) return;
    // The old voice ends first; once its handle is overwritten, this source could no longer stop
    // it.
    if (voice_) m->stop(voice_);
    voice_ = 0;
    if (!clip) return;
    voice_ = m->start(clip, settings());
}

void AudioSource::stop() {
    if (Mixer* m = mixer(); m && voice_) m->stop(voice_);
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    Mixer* m = mixer();
    // voice_ keeps its number after a sound ends by itself, so the mixer has to be asked.
    return m && voice_ && m->isPlaying(voice_);
}

float AudioSource::playbackTime() const {
    Mixer* m = mixer();
    return m && voice_ ? m->voiceTime(voice_) : 0;
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    Mixer* m = mixer();
    if (!m || !oneShot || !isActiveAndEnabled()) return;
    VoiceSettings s = settings();
    // No handle is kept, so stop() could not end a looping one-shot.
    s.loop = false;
    // Volume 0.8 scaled by 0.5 gives 0.4; scaled by 2 it is held at 1.
    s.volume = std::clamp(s.volume * volumeScale, 0.0f, 1.0f);
    m->start(std::move(oneShot), s);
}

void AudioSource::onEnable() {
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::lateUpdate() {
    // Fields are plain members the game writes directly; hand them to the voice here.
    if (Mixer* m = mixer(); m && voice_) m->update(voice_, settings());
}

void AudioSource::describe(nlohmann::json& out) const {
    out["playing"] = isPlaying();
    out["clip"] = clip ? clip->assetPath : std::string();
    out["volume"] = volume;
    out["mute"] = mute;
}

} // namespace engine
