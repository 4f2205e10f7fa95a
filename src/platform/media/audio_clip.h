// Sound data: decoded WAV or Ogg Vorbis files, or clips generated from a tiny recipe
// file (*.synth, JSON: {"kind": "click"}) so the game ships sounds without recordings.
//
// Desktop: nothing; the Mixer reads the samples.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/assets.h"

namespace engine {

class AudioClip : public Asset {
  public:
    /// Fills the samples of a clip made on demand; they arrive sized to the clip, silent.
    using Maker = std::function<void(std::vector<float>& samples)>;

    int sampleRate = 44100;
    int channels = 1; // 1 or 2

    AudioClip() = default;
    /// A clip of `frames` frames whose samples `make` writes the first time they are
    /// needed: a synthesised sound costs nothing in a run that never plays it (headless).
    AudioClip(int sampleRate, int channels, std::size_t frames, Maker make);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// The samples, interleaved, -1..1; made here the first time when made on demand.
    /// Safe to call from the audio thread and the game's at once.
    const std::vector<float>& samples() const;
    /// The samples to write; for loaders and tests, never while the clip plays.
    std::vector<float>& editSamples();
    /// Whether the samples exist yet (a clip made on demand before it is first needed).
    bool samplesMade() const;

    int frames() const {
        const std::size_t n = pendingSize_ ? pendingSize_ : samples_.size();
        return channels > 0 ? static_cast<int>(n) / channels : 0;
    }
    float lengthSeconds() const {
        return sampleRate > 0 ? static_cast<float>(frames()) / sampleRate : 0;
    }

    /// Loads .wav, .ogg or .synth by extension; null with `error` naming the file on failure.
    static std::shared_ptr<AudioClip> loadFile(const std::string& path, std::string& error);
    /// Parses a RIFF/WAVE file in memory (PCM 8/16/24/32-bit or 32-bit float).
    static std::shared_ptr<AudioClip> parseWav(const std::vector<unsigned char>& bytes,
                                               std::string& error);

  private:
    mutable std::vector<float> samples_;
    mutable Maker make_;
    mutable std::once_flag made_;
    mutable std::atomic<bool> madeYet_{false};
    // The sample count of a clip made on demand (fixed before it is made), else 0.
    std::size_t pendingSize_ = 0;
};

/// Procedural clips, mono at 44.1 kHz, made on demand (their samples are synthesised when
/// first needed).
namespace synth {
/// A low, looping diesel hum with harmonics (loops seamlessly).
std::shared_ptr<AudioClip> engineHum(float baseHz = 55, float seconds = 1);
/// A short countdown tick.
std::shared_ptr<AudioClip> tick();
/// A truck's air horn, a seamless loop held as long as the horn is.
std::shared_ptr<AudioClip> hornLoop(float seconds = 0.5f);
/// The relay click of the indicators.
std::shared_ptr<AudioClip> indicatorClick();
/// A button click.
std::shared_ptr<AudioClip> click();
/// A crunch of a hit, for collisions.
std::shared_ptr<AudioClip> crash();
/// A rising three-note win jingle.
std::shared_ptr<AudioClip> jingle();
/// A calm looping music bed (a chord progression with a bass line).
std::shared_ptr<AudioClip> musicLoop(float seconds = 8);
/// The clip a recipe kind names ("engine", "tick", "click", "crash", "jingle", "music",
/// "horn", "indicator"); null
/// if unknown.
std::shared_ptr<AudioClip> byKind(const std::string& kind);
} // namespace synth

} // namespace engine
