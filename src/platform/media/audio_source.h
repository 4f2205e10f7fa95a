// A sound player on an object: one main clip (music, engine hum) plus one-shots.
//
// Desktop: nothing; the Mixer plays the voices.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/media/audio_clip.h"
#include "platform/media/mixer.h"

namespace engine {

class AudioSource : public Behaviour {
    HR_TYPE(AudioSource, Behaviour)

  public:
    static void reflect(TypeBuilder<AudioSource>& t) {
        t.field("clip", &AudioSource::clip)
            .field("volume", &AudioSource::volume)
            .field("pitch", &AudioSource::pitch)
            .field("loop", &AudioSource::loop)
            .field("mute", &AudioSource::mute)
            .field("playOnAwake", &AudioSource::playOnAwake);
        t.op("play", &AudioSource::play).op("stop", &AudioSource::stop);
    }

    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    /// Plays the clip each time the source becomes active and enabled.
    bool playOnAwake = true;

    /// Plays the clip from its start (restarting it if it was playing).
    void play();
    void stop();
    bool isPlaying() const;
    /// Seconds into the main clip.
    float playbackTime() const;
    /// Plays `oneShot` once on top of the main clip at volume * volumeScale.
    void playOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override { stop(); }
    void lateUpdate() override;
    void describe(nlohmann::json& out) const override;

  private:
    VoiceSettings settings() const;
    Mixer* mixer() const;
    VoiceId voice_ = 0;
};

} // namespace engine
