// Sound data: decoded WAV or Ogg Vorbis files, or clips generated from a tiny recipe
// file (*.synth, JSON: {"kind": "click"}) so the game ships sounds without recordings.
//
// Desktop: nothing; the Mixer reads the samples.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/assets.h"

namespace engine {

class AudioClip : public Asset {
  public:
    int sampleRate = 44100;
    int channels = 1;           // 1 or 2
    std::vector<float> samples; // interleaved, -1..1

    int frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
    float lengthSeconds() const {
        return sampleRate > 0 ? static_cast<float>(frames()) / sampleRate : 0;
    }

    /// Loads .wav, .ogg or .synth by extension; null with `error` naming the file on failure.
    static std::shared_ptr<AudioClip> loadFile(const std::string& path, std::string& error);
    /// Parses a RIFF/WAVE file in memory (PCM 8/16/24/32-bit or 32-bit float).
    static std::shared_ptr<AudioClip> parseWav(const std::vector<unsigned char>& bytes,
                                               std::string& error);
};

/// Procedural clips, mono at 44.1 kHz.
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
