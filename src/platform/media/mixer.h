// The software mixer: every playing voice summed into interleaved stereo, scaled by its
// volume and by the global listener volume (0 silences everything).
//
// Desktop: call setDeviceActive(true) once an audio device is open, and from the audio
// callback call mix(out, frames, sampleRate) (float32 stereo). mix() locks, so the
// callback may run on SDL's audio thread. Headless never calls mix(): the mixer then
// advances the voices by the frame time instead, so clips still end on time.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/core/world.h"

namespace engine {

class AudioClip;

using VoiceId = std::uint32_t;

struct VoiceSettings {
    float volume = 1; // 0..1
    float pitch = 1;  // playback speed
    bool loop = false;
    bool mute = false;
};

class Mixer : public System {
  public:
    explicit Mixer(World& world) : world_(world) {}

    /// Starts a voice at the clip's start; 0 for a null or empty clip.
    VoiceId start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings);
    void stop(VoiceId id);
    void update(VoiceId id, const VoiceSettings& settings);
    bool isPlaying(VoiceId id) const;
    /// Seconds into the clip of a voice (0 when it is not playing).
    float voiceTime(VoiceId id) const;
    int voiceCount() const;
    void stopAll();

    /// The global listener volume, clamped to 0..1.
    float listenerVolume() const;
    void setListenerVolume(float v);

    /// Adds every voice into `out` (frames * 2 floats, overwritten) and advances them.
    void mix(float* interleavedStereo, int frames, int sampleRate);

    /// While suspended (a full-screen ad has the screen) nothing is heard and no voice
    /// moves on, so music and sounds resume where they were.
    void setSuspended(bool suspended);
    bool suspended() const;

    void setDeviceActive(bool active);
    bool deviceActive() const;
    /// Without a device, voices advance by the frame's unscaled time.
    void frameEnd() override;

  private:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        VoiceSettings settings;
        double position = 0; // clip frames
        bool finished = false;
    };
    void advance(Voice& v, double clipFrames);

    World& world_;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
    float listenerVolume_ = 1;
    bool deviceActive_ = false;
    bool suspended_ = false;
};

/// The world's mixer, added on first use.
Mixer& mixerOf(World& world);

} // namespace engine
