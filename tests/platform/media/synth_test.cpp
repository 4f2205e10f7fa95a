// The synthesised sounds are made with oscillators that step a phasor instead of calling
// sin per sample; these tests hold them to the plain per-sample formulas they replaced, so
// what a player hears stays what it was.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/world.h"
#include "platform/media/audio_clip.h"
#include "platform/media/media_types.h"
#include "platform/media/mixer.h"

namespace {

using engine::AudioClip;
using engine::Mixer;
using engine::World;
namespace synth = engine::synth;

// Builds reference sounds sample by sample with std::sin, compares the clips of engine::synth with
// them, and then checks when a clip's samples come into being. The reference functions share their
// names with the tested ones, so the synth:: prefix alone tells the two apart. Note-based sounds
// are summed by addNote into a silent buffer from blank, while the hum and the horn write each
// sample directly. The last two tests play clips through the mixer, first without and then with an
// active device.
constexpr int kRate = 44100;
constexpr float kTwoPi = 6.28318531f;

// The floor of 0.01 s keeps the buffer from being empty when the length is zero or negative; the
// cast drops any part of a sample.
std::vector<float> blank(float seconds) {
    return std::vector<float>(static_cast<std::size_t>(std::max(0.01f, seconds) * kRate), 0.0f);
}

// Adds to what is already in the buffer, so notes may overlap to form chords. A note that runs
// past the end is cut there; only that end is checked, so startS must not be negative.
void addNote(std::vector<float>& out, float startS, float lengthS, float hz, float gain,
             float harmonics = 0.3f) {
    int start = static_cast<int>(startS * kRate);
    int n = static_cast<int>(lengthS * kRate);
    for (int i = 0; i < n && start + i < static_cast<int>(out.size()); ++i) {
        float t = static_cast<float>(i) / kRate;
        // Rises over the first 10 ms while decaying, down to exp(-3), about 5 percent, by the end
        // of the note.
        float env = std::min(1.0f, t / 0.01f) * std::exp(-3.0f * t / lengthS);
        // Fades the last 5 ms to nothing, because the decay alone would stop at an audible level
        // and click.
        env *= std::min(1.0f, (lengthS - t) / 0.005f);
        float s = std::sin(kTwoPi * hz * t) + harmonics * std::sin(kTwoPi * 2 * hz * t);
        out[start + i] += gain * env * s;
    }
}

// Twelve notes make a doubling, counted from note 69 at 440 Hz: note 60 gives 440 * 2^(-9/12),
// about 261.6 Hz.
float midiHz(int note) {
    return 440.0f * std::exp2((note - 69) / 12.0f);
}

std::vector<float> musicLoop(float seconds) {
    auto out = blank(seconds);
    const float bar = seconds / 4;
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    for (int b = 0; b < 4; ++b) {
        for (int note : chords[b])
            addNote(out, b * bar, bar, midiHz(note), 0.07f, 0.15f);
        // The chord's first note, two octaves down, is struck four times a bar. For 8 s a bar
        // lasts 2 s and each of these notes 0.5 s.
        for (int beat = 0; beat < 4; ++beat)
            addNote(out, b * bar + beat * bar / 4, bar / 4, midiHz(chords[b][0] - 24), 0.16f, 0.4f);
    }
    return out;
}

std::vector<float> engineHum(float baseHz, float seconds) {
    auto out = blank(seconds);
    // Taken from the sample count, not from the argument, since blank may have shortened or
    // lengthened it and the rounding below must fit the real buffer.
    const float len = static_cast<float>(out.size()) / kRate;
    // Moves the pitch to a whole number of cycles per buffer, at least one, so that the end meets
    // the start when looped.
    const float f0 = std::max(1.0f, std::round(baseHz * len)) / len;
    // Half the pitch, rounded by itself: 55 Hz over 1 s gives 27.5 cycles, which becomes 28 Hz.
    const float firing = std::max(1.0f, std::round(baseHz * 0.5f * len)) / len;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float pulse = 0.75f + 0.25f * std::sin(kTwoPi * firing * t);
        float s = std::sin(kTwoPi * f0 * t) + 0.5f * std::sin(kTwoPi * 2 * f0 * t) +
                  0.25f * std::sin(kTwoPi * 3 * f0 * t) + 0.12f * std::sin(kTwoPi * 5 * f0 * t);
        out[i] = 0.22f * pulse * s;
    }
    return out;
}

std::vector<float> hornLoop(float seconds) {
    auto out = blank(seconds);
    const float len = static_cast<float>(out.size()) / kRate;
    // Whole cycles again: in 0.5 s, 185 Hz makes 92.5 cycles and is moved to 93, or 186 Hz, while
    // 220 Hz fits as it is.
    const float pipes[2] = {std::round(185.0f * len) / len, std::round(220.0f * len) / len};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        float s = 0;
        // Harmonics are whole multiples of a fitted pitch, so they close the loop too.
        for (float hz : pipes)
            for (int h = 1; h <= 6; ++h)
                s += std::sin(kTwoPi * hz * h * t) / static_cast<float>(h);
        out[i] = 0.12f * s;
    }
    return out;
}

std::vector<float> jingle() {
    auto out = blank(1.0f);
    const int notes[] = {72, 76, 79, 84};
    // Notes start 0.14 s apart but last 0.2 s, so each runs 0.06 s into the next. The final pair
    // starts at 0.42 s and ends with the buffer at 1 s.
    for (int i = 0; i < 3; ++i)
        addNote(out, i * 0.14f, 0.2f, midiHz(notes[i]), 0.3f);
    addNote(out, 0.42f, 0.58f, midiHz(notes[3]), 0.35f);
    addNote(out, 0.42f, 0.58f, midiHz(notes[1]), 0.2f);
    return out;
}

std::vector<float> indicatorClick() {
    auto out = blank(0.04f);
    addNote(out, 0, 0.04f, 2600, 0.35f, 0.2f);
    addNote(out, 0.004f, 0.03f, 900, 0.2f, 0.0f);
    return out;
}

std::vector<float> tick() {
    auto out = blank(0.05f);
    addNote(out, 0, 0.05f, 1800, 0.5f, 0.1f);
    return out;
}

TEST(Synth, ClipsMatchThePerSampleFormulas) {
    // Holds functions, not finished sounds, so each clip and its reference are built only when
    // their turn comes.
    struct Case {
        const char* name;
        std::function<std::shared_ptr<AudioClip>()> made;
        std::function<std::vector<float>()> expected;
    };
    const Case cases[] = {
        {"music, 8 s (the menu's)", [] { return synth::musicLoop(8); },
         [] { return musicLoop(8); }},
        {"music, 6 s (the drive's)", [] { return synth::musicLoop(6); },
         [] { return musicLoop(6); }},
        {"music, 60 s (long notes)", [] { return synth::musicLoop(60); },
         [] { return musicLoop(60); }},
        {"engine, 55 Hz", [] { return synth::engineHum(55, 1); }, [] { return engineHum(55, 1); }},
        {"engine, 90 Hz, 3.3 s", [] { return synth::engineHum(90, 3.3f); },
         [] { return engineHum(90, 3.3f); }},
        {"horn", [] { return synth::hornLoop(); }, [] { return hornLoop(0.5f); }},
        {"jingle", synth::jingle, jingle},
        {"indicator", synth::indicatorClick, indicatorClick},
        {"tick", synth::tick, tick},
    };
    for (const Case& c : cases) {
        const auto clip = c.made();
        const std::vector<float> want = c.expected();
        // Has to stop the test on a mismatch, as the loop below indexes the clip by the
        // reference's size.
        ASSERT_EQ(clip->samples().size(), want.size()) << c.name;
        float worst = 0, peak = 0;
        for (std::size_t i = 0; i < want.size(); ++i) {
            worst = std::max(worst, std::fabs(clip->samples()[i] - want[i]));
            peak = std::max(peak, std::fabs(want[i]));
        }
        // The per-sample formulas lose about 1e-4 of a radian of phase in float at a few
        // seconds; 60 dB below the loudest sample is far under anything audible.
        EXPECT_LT(worst, peak * 1e-3f) << c.name;
        // The bound above scales with the peak, so the reference itself must be clearly loud for
        // the comparison to mean much.
        EXPECT_GT(peak, 0.05f) << c.name;
    }
}

// A recipe's sound is only made when it is first needed; until then it still has its
// length, so voices keep time and one-shot sounds end when they should.
TEST(Synth, SoundsAreMadeWhenFirstNeededWithTheirLengthKnownBefore) {
    const auto music = synth::musicLoop(6);
    EXPECT_FALSE(music->samplesMade());
    // 264600 frames, known while no sample exists yet.
    EXPECT_EQ(music->frames(), 6 * kRate);
    EXPECT_FLOAT_EQ(music->lengthSeconds(), 6.0f);
    const std::vector<float> want = musicLoop(6);
    ASSERT_EQ(music->samples().size(), want.size()); // made now, as long as promised
    for (std::size_t i = 0; i < want.size(); i += 997)
        ASSERT_NEAR(music->samples()[i], want[i], 1e-3f) << i;
    EXPECT_TRUE(music->samplesMade());
    EXPECT_EQ(music->frames(), 6 * kRate);
}

TEST(Synth, ARunWithoutASoundDeviceNeverMakesTheMusic) {
    World world;
    engine::registerMediaTypes(world);
    Mixer& mixer = engine::mixerOf(world);
    const auto jingle = synth::jingle(); // one second, played once
    const engine::VoiceId voice = mixer.start(jingle, {});
    ASSERT_NE(voice, 0u);
    // 30 frames of 1/60 s make 0.5 s; the tolerance of 0.02 s is a little more than one frame. The
    // 31 frames further down bring the total to 61/60 s, just past the clip's end.
    for (int frame = 0; frame < 30; ++frame)
        world.frame(1.0f / 60);
    EXPECT_TRUE(mixer.isPlaying(voice));
    EXPECT_NEAR(mixer.voiceTime(voice), 0.5f, 0.02f);
    for (int frame = 0; frame < 31; ++frame)
        world.frame(1.0f / 60);
    EXPECT_FALSE(mixer.isPlaying(voice)); // over after its second, as a made one would be
    EXPECT_FALSE(jingle->samplesMade());
}

TEST(Synth, ASoundDeviceGetsTheMusicMadeWhenItStarts) {
    World world;
    engine::registerMediaTypes(world);
    Mixer& mixer = engine::mixerOf(world);
    // Must come before start, since the samples are expected to be made at the moment the voice
    // starts.
    mixer.setDeviceActive(true);
    const auto music = synth::musicLoop(8);
    mixer.start(music, {});
    // Made on the game's thread as the voice starts, not in the device's first callback.
    EXPECT_TRUE(music->samplesMade());
    // Two floats per frame for stereo. 4096 frames are about 93 ms, well past the 10 ms rise of
    // the first notes, so the peak can be heard.
    std::vector<float> out(2 * 4096);
    mixer.mix(out.data(), 4096, kRate);
    float peak = 0;
    for (float s : out)
        peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.01f);
}

} // namespace
