// Procedural sounds, so the game has its engine hum, ticks, clicks, jingle and music
// without shipping recordings.
#include <cmath>
#include <cstdint>

#include "platform/media/audio_clip.h"

namespace engine::synth {

namespace {
constexpr int kRate = 44100;
constexpr float kTwoPi = 6.28318531f;

std::shared_ptr<AudioClip> blank(float seconds) {
    auto c = std::make_shared<AudioClip>();
    c->sampleRate = kRate;
    c->channels = 1;
    c->samples.assign(static_cast<std::size_t>(std::max(0.01f, seconds) * kRate), 0.0f);
    return c;
}

/// A note with a soft attack and an exponential tail, added into `c` at `startS`.
void addNote(AudioClip& c, float startS, float lengthS, float hz, float gain,
             float harmonics = 0.3f) {
    int start = static_cast<int>(startS * kRate);
    int n = static_cast<int>(lengthS * kRate);
    for (int i = 0; i < n && start + i < static_cast<int>(c.samples.size()); ++i) {
        float t = static_cast<float>(i) / kRate;
        float env = std::min(1.0f, t / 0.01f) * std::exp(-3.0f * t / lengthS);
        // Fade the last 5 ms so notes never click at their end.
        env *= std::min(1.0f, (lengthS - t) / 0.005f);
        float s = std::sin(kTwoPi * hz * t) + harmonics * std::sin(kTwoPi * 2 * hz * t);
        c.samples[start + i] += gain * env * s;
    }
}

float midiHz(int note) {
    return 440.0f * std::exp2((note - 69) / 12.0f);
}
} // namespace

std::shared_ptr<AudioClip> engineHum(float baseHz, float seconds) {
    auto c = blank(seconds);
    const float len = static_cast<float>(c->samples.size()) / kRate;
    // Whole cycles per clip so the loop point is seamless.
    const float f0 = std::max(1.0f, std::round(baseHz * len)) / len;
    const float firing = std::max(1.0f, std::round(baseHz * 0.5f * len)) / len;
    for (std::size_t i = 0; i < c->samples.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float pulse = 0.75f + 0.25f * std::sin(kTwoPi * firing * t);
        float s = std::sin(kTwoPi * f0 * t) + 0.5f * std::sin(kTwoPi * 2 * f0 * t) +
                  0.25f * std::sin(kTwoPi * 3 * f0 * t) + 0.12f * std::sin(kTwoPi * 5 * f0 * t);
        c->samples[i] = 0.22f * pulse * s;
    }
    return c;
}

std::shared_ptr<AudioClip> tick() {
    auto c = blank(0.05f);
    addNote(*c, 0, 0.05f, 1800, 0.5f, 0.1f);
    return c;
}

std::shared_ptr<AudioClip> click() {
    auto c = blank(0.03f);
    std::uint32_t noise = 22222;
    for (std::size_t i = 0; i < c->samples.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        noise = noise * 1664525u + 1013904223u;
        float n = (static_cast<float>(noise >> 8) / 8388608.0f) - 1.0f;
        float env = std::exp(-t / 0.004f);
        c->samples[i] = env * (0.35f * n + 0.4f * std::sin(kTwoPi * 1100 * t));
    }
    return c;
}

std::shared_ptr<AudioClip> crash() {
    // A thump under a burst of rattling metal that dies away.
    auto c = blank(0.5f);
    std::uint32_t noise = 90210;
    for (std::size_t i = 0; i < c->samples.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        noise = noise * 1664525u + 1013904223u;
        float n = (static_cast<float>(noise >> 8) / 8388608.0f) - 1.0f;
        float thump = std::sin(kTwoPi * (70 - 40 * t) * t) * std::exp(-t / 0.08f);
        float rattle = n * std::exp(-t / 0.12f) * (0.6f + 0.4f * std::sin(kTwoPi * 37 * t));
        c->samples[i] = std::min(1.0f, t / 0.002f) * (0.6f * thump + 0.4f * rattle);
    }
    return c;
}

std::shared_ptr<AudioClip> jingle() {
    auto c = blank(1.0f);
    const int notes[] = {72, 76, 79, 84}; // C, E, G, high C
    for (int i = 0; i < 3; ++i)
        addNote(*c, i * 0.14f, 0.2f, midiHz(notes[i]), 0.3f);
    addNote(*c, 0.42f, 0.58f, midiHz(notes[3]), 0.35f);
    addNote(*c, 0.42f, 0.58f, midiHz(notes[1]), 0.2f);
    return c;
}

std::shared_ptr<AudioClip> musicLoop(float seconds) {
    auto c = blank(seconds);
    const float bar = seconds / 4;
    // I - vi - IV - V, a pad per bar and a bass note on each beat.
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    for (int b = 0; b < 4; ++b) {
        for (int note : chords[b])
            addNote(*c, b * bar, bar, midiHz(note), 0.07f, 0.15f);
        for (int beat = 0; beat < 4; ++beat)
            addNote(*c, b * bar + beat * bar / 4, bar / 4, midiHz(chords[b][0] - 24), 0.16f, 0.4f);
    }
    return c;
}

std::shared_ptr<AudioClip> hornLoop(float seconds) {
    auto c = blank(seconds);
    const float len = static_cast<float>(c->samples.size()) / kRate;
    // An air horn's two reedy pipes a minor third apart, whole cycles per clip so it
    // loops for as long as the horn is held.
    const float pipes[2] = {std::round(185.0f * len) / len, std::round(220.0f * len) / len};
    for (std::size_t i = 0; i < c->samples.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        float s = 0;
        for (float hz : pipes)
            for (int h = 1; h <= 6; ++h)
                s += std::sin(kTwoPi * hz * h * t) / static_cast<float>(h);
        c->samples[i] = 0.12f * s;
    }
    return c;
}

std::shared_ptr<AudioClip> indicatorClick() {
    auto c = blank(0.04f);
    addNote(*c, 0, 0.04f, 2600, 0.35f, 0.2f);
    addNote(*c, 0.004f, 0.03f, 900, 0.2f, 0.0f);
    return c;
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
