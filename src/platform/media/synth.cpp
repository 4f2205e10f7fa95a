// Procedural sounds, so the game has its engine hum, ticks, clicks, jingle and music
// without shipping recordings.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/media/audio_clip.h"

namespace engine::synth {

namespace {
constexpr int kRate = 44100;
constexpr float kTwoPi = 6.28318531f;
constexpr double kTwoPiExact = 6.283185307179586;

std::size_t sampleCount(float seconds) {
    return static_cast<std::size_t>(std::max(0.01f, seconds) * kRate);
}

/// A clip of `seconds` whose samples `fill` writes (into silence) when first needed.
std::shared_ptr<AudioClip> later(float seconds, AudioClip::Maker fill) {
    return std::make_shared<AudioClip>(kRate, 1, sampleCount(seconds), std::move(fill));
}

/// A sine oscillator that turns a unit phasor by a fixed angle each sample: a few
/// multiplies instead of a call to sin per sample per harmonic, which made the music the
/// slowest part of starting the game (in the browser above all). In double precision it
/// stays within 1e-10 of the true sine over the longest note.
struct Phasor {
    double cos = 1, sin = 0;
    double stepCos, stepSin;
    explicit Phasor(double hz)
        : stepCos(std::cos(kTwoPiExact * hz / kRate)), stepSin(std::sin(kTwoPiExact * hz / kRate)) {
    }
    void step() {
        const double c = cos * stepCos - sin * stepSin;
        sin = sin * stepCos + cos * stepSin;
        cos = c;
    }
    /// sin(h * phase) for h = 1..count, by the Chebyshev recurrence from the phasor.
    template <int count> void harmonics(double (&out)[count]) const {
        out[0] = sin;
        if constexpr (count > 1) out[1] = 2 * sin * cos;
        for (int h = 2; h < count; ++h)
            out[h] = 2 * cos * out[h - 1] - out[h - 2];
    }
};

/// A note with a soft attack and an exponential tail, added into `out` at `startS`.
void addNote(std::vector<float>& out, float startS, float lengthS, float hz, float gain,
             float harmonics = 0.3f) {
    int start = static_cast<int>(startS * kRate);
    int n = static_cast<int>(lengthS * kRate);
    Phasor tone(hz);
    // exp(-3 t / length), one constant factor per sample.
    const double decay = std::exp(-3.0 / (static_cast<double>(lengthS) * kRate));
    double tail = 1;
    for (int i = 0; i < n && start + i < static_cast<int>(out.size()); ++i) {
        float t = static_cast<float>(i) / kRate;
        float env = std::min(1.0f, t / 0.01f) * static_cast<float>(tail);
        // Fade the last 5 ms so notes never click at their end.
        env *= std::min(1.0f, (lengthS - t) / 0.005f);
        double partial[2];
        tone.harmonics(partial);
        float s = static_cast<float>(partial[0] + harmonics * partial[1]);
        out[start + i] += gain * env * s;
        tone.step();
        tail *= decay;
    }
}

float midiHz(int note) {
    return 440.0f * std::exp2((note - 69) / 12.0f);
}
} // namespace

std::shared_ptr<AudioClip> engineHum(float baseHz, float seconds) {
    const float len = static_cast<float>(sampleCount(seconds)) / kRate;
    // Whole cycles per clip so the loop point is seamless.
    const float f0 = std::max(1.0f, std::round(baseHz * len)) / len;
    const float firing = std::max(1.0f, std::round(baseHz * 0.5f * len)) / len;
    return later(seconds, [f0, firing](std::vector<float>& out) {
        Phasor tone(f0), firingTone(firing);
        for (float& sample : out) {
            double h[5];
            tone.harmonics(h);
            const double pulse = 0.75 + 0.25 * firingTone.sin;
            const double s = h[0] + 0.5 * h[1] + 0.25 * h[2] + 0.12 * h[4];
            sample = static_cast<float>(0.22 * pulse * s);
            tone.step();
            firingTone.step();
        }
    });
}

std::shared_ptr<AudioClip> tick() {
    return later(0.05f, [](std::vector<float>& out) { addNote(out, 0, 0.05f, 1800, 0.5f, 0.1f); });
}

std::shared_ptr<AudioClip> click() {
    return later(0.03f, [](std::vector<float>& out) {
        std::uint32_t noise = 22222;
        for (std::size_t i = 0; i < out.size(); ++i) {
            float t = static_cast<float>(i) / kRate;
            noise = noise * 1664525u + 1013904223u;
            float n = (static_cast<float>(noise >> 8) / 8388608.0f) - 1.0f;
            float env = std::exp(-t / 0.004f);
            out[i] = env * (0.35f * n + 0.4f * std::sin(kTwoPi * 1100 * t));
        }
    });
}

std::shared_ptr<AudioClip> crash() {
    // A thump under a burst of rattling metal that dies away.
    return later(0.5f, [](std::vector<float>& out) {
        std::uint32_t noise = 90210;
        for (std::size_t i = 0; i < out.size(); ++i) {
            float t = static_cast<float>(i) / kRate;
            noise = noise * 1664525u + 1013904223u;
            float n = (static_cast<float>(noise >> 8) / 8388608.0f) - 1.0f;
            float thump = std::sin(kTwoPi * (70 - 40 * t) * t) * std::exp(-t / 0.08f);
            float rattle = n * std::exp(-t / 0.12f) * (0.6f + 0.4f * std::sin(kTwoPi * 37 * t));
            out[i] = std::min(1.0f, t / 0.002f) * (0.6f * thump + 0.4f * rattle);
        }
    });
}

std::shared_ptr<AudioClip> jingle() {
    return later(1.0f, [](std::vector<float>& out) {
        const int notes[] = {72, 76, 79, 84}; // C, E, G, high C
        for (int i = 0; i < 3; ++i)
            addNote(out, i * 0.14f, 0.2f, midiHz(notes[i]), 0.3f);
        addNote(out, 0.42f, 0.58f, midiHz(notes[3]), 0.35f);
        addNote(out, 0.42f, 0.58f, midiHz(notes[1]), 0.2f);
    });
}

std::shared_ptr<AudioClip> musicLoop(float seconds) {
    return later(seconds, [seconds](std::vector<float>& out) {
        const float bar = seconds / 4;
        // I - vi - IV - V, a pad per bar and a bass note on each beat.
        const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
        for (int b = 0; b < 4; ++b) {
            for (int note : chords[b])
                addNote(out, b * bar, bar, midiHz(note), 0.07f, 0.15f);
            for (int beat = 0; beat < 4; ++beat)
                addNote(out, b * bar + beat * bar / 4, bar / 4, midiHz(chords[b][0] - 24), 0.16f,
                        0.4f);
        }
    });
}

std::shared_ptr<AudioClip> hornLoop(float seconds) {
    const float len = static_cast<float>(sampleCount(seconds)) / kRate;
    // An air horn's two reedy pipes a minor third apart, whole cycles per clip so it
    // loops for as long as the horn is held.
    const float pipes[2] = {std::round(185.0f * len) / len, std::round(220.0f * len) / len};
    return later(seconds, [low = pipes[0], high = pipes[1]](std::vector<float>& out) {
        Phasor pipe[2] = {Phasor(low), Phasor(high)};
        for (float& sample : out) {
            double s = 0;
            for (Phasor& p : pipe) {
                double h[6];
                p.harmonics(h);
                for (int k = 0; k < 6; ++k)
                    s += h[k] / (k + 1);
                p.step();
            }
            sample = static_cast<float>(0.12 * s);
        }
    });
}

std::shared_ptr<AudioClip> indicatorClick() {
    return later(0.04f, [](std::vector<float>& out) {
        addNote(out, 0, 0.04f, 2600, 0.35f, 0.2f);
        addNote(out, 0.004f, 0.03f, 900, 0.2f, 0.0f);
    });
}

std::shared_ptr<AudioClip> byKind(const std::string& kind) {
    if (kind == "horn") return hornLoop();
    if (kind == "indicator") return indicatorClick();
    if (kind == "engine") return engineHum();
    if (kind == "tick") return tick();
    if (kind == "click") return click();
    if (kind == "crash") return crash();
    if (kind == "jingle") return jingle();
    if (kind == "music") return musicLoop();
    return nullptr;
}

} // namespace engine::synth
