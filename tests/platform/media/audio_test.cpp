/*
 * Plays clips of constant value through AudioSource and calls the Mixer directly, so each expected
 * output is a simple product of gains. AudioFixture wires a world, its mixer and one source, and
 * mix() stands in for the audio device by pulling frames at 44100 Hz. Source fields are set,
 * play() adds a voice, and either mix() or, with no active device, world.frame() moves it on. The
 * last tests build their own world to check enabling and a source without a clip.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/media/audio_source.h"
#include "platform/media/media_types.h"

using namespace engine;

namespace {

std::shared_ptr<AudioClip> constantClip(float value, int frames, int rate = 44100,
                                        int channels = 1) {
    auto c = std::make_shared<AudioClip>();
    c->sampleRate = rate;
    c->channels = channels;
    // The cast comes first so that the multiplication is done in size_t, not int.
    c->editSamples().assign(static_cast<std::size_t>(frames) * channels, value);
    return c;
}

// The world is declared first because members are initialised in declaration order and mixer
// refers to an object obtained from it.
struct AudioFixture {
    World world;
    Mixer& mixer;
    AudioSource* source;
    std::vector<float> out;
    // A reference member must be bound in the initialiser list, so the comma expression is what
    // lets the media types be registered before mixerOf() is called.
    AudioFixture() : mixer((registerMediaTypes(world), mixerOf(world))) {
        source = world.createObject("Speaker")->addComponent<AudioSource>();
        source->clip = constantClip(0.5f, 1000);
        mixer.setDeviceActive(true);
    }
    /// Mixes `frames` and returns the largest absolute sample.
    float mix(int frames) {
        // Starts from an impossible level: any sample that the mixer leaves unwritten shows up as
        // a peak of 99.
        out.assign(static_cast<std::size_t>(frames) * 2, 99.0f);
        mixer.mix(out.data(), frames, 44100);
        float peak = 0;
        for (float s : out)
            peak = std::max(peak, std::fabs(s));
        return peak;
    }
};

TEST(Mixer, PlayingClipProducesSamplesOnBothChannels) {
    AudioFixture f;
    f.source->volume = 0.8f;
    f.source->play();
    EXPECT_TRUE(f.source->isPlaying());
    // Clip value 0.5 times source volume 0.8.
    EXPECT_NEAR(f.mix(256), 0.4f, 1e-5);
    EXPECT_FLOAT_EQ(f.out[0], f.out[1]);
}

TEST(Mixer, SilenceCases) {
    struct Case {
        const char* what;
        float volume;
        float listener;
        bool mute;
    };
    const Case cases[] = {{"source volume 0", 0, 1, false},
                          {"listener volume 0", 1, 0, false},
                          {"muted", 1, 1, true}};
    for (const auto& c : cases) {
        AudioFixture f;
        f.source->volume = c.volume;
        f.source->mute = c.mute;
        f.mixer.setListenerVolume(c.listener);
        f.source->play();
        EXPECT_EQ(f.mix(256), 0.0f) << c.what;
        EXPECT_TRUE(f.source->isPlaying()) << c.what << ": silent, not stopped";
    }
}

TEST(Mixer, ListenerVolumeIsClampedAndScalesEverything) {
    AudioFixture f;
    f.mixer.setListenerVolume(3);
    EXPECT_FLOAT_EQ(f.mixer.listenerVolume(), 1);
    f.mixer.setListenerVolume(0.5f);
    f.source->play();
    EXPECT_NEAR(f.mix(64), 0.25f, 1e-5);
}

TEST(Mixer, VolumeWrittenAfterPlayTakesEffectNextFrame) {
    AudioFixture f;
    f.source->play();
    f.source->volume = 0;
    // The volume is a plain field, and the frame is what carries the new value to the voice
    // already playing.
    f.world.frame(1.0f / 60);
    EXPECT_EQ(f.mix(64), 0.0f);
}

TEST(Mixer, NonLoopingClipEndsAndLoopingClipWraps) {
    AudioFixture f;
    f.source->play();
    f.mix(1200); // longer than the 1000-frame clip
    // Output is interleaved stereo, so 2 * 1100 is the left sample of frame 1100, 100 frames past
    // the clip's end.
    EXPECT_EQ(f.out[2 * 1100], 0.0f) << "silence after the end";
    EXPECT_FALSE(f.source->isPlaying());

    f.source->loop = true;
    f.source->play();
    // 5000 frames are five passes over the clip. The final frame is checked as well, since the
    // peak alone could come from the first pass.
    EXPECT_GT(f.mix(5000), 0.4f);
    EXPECT_NEAR(f.out[2 * 4999], 0.5f, 1e-5);
    EXPECT_TRUE(f.source->isPlaying());
}

TEST(Mixer, StopSilencesAtOnce) {
    AudioFixture f;
    f.source->loop = true;
    f.source->play();
    f.source->stop();
    EXPECT_FALSE(f.source->isPlaying());
    EXPECT_EQ(f.mix(64), 0.0f);
}

TEST(Mixer, ClipsAtOtherRatesAreResampled) {
    AudioFixture f;
    f.source->clip = constantClip(0.5f, 1000, 22050);
    f.source->play();
    f.mix(1900); // a 22.05 kHz clip of 1000 frames lasts 2000 frames at 44.1 kHz
    EXPECT_TRUE(f.source->isPlaying());
    // Now 2100 frames have been mixed, past the 2000 that the resampled clip lasts.
    f.mix(200);
    EXPECT_FALSE(f.source->isPlaying());
}

TEST(Mixer, OneShotsPlayOverTheMainClipAndSumClamped) {
    AudioFixture f;
    f.source->play();
    f.source->playOneShot(constantClip(0.9f, 100), 1);
    EXPECT_EQ(f.mixer.voiceCount(), 2);
    EXPECT_FLOAT_EQ(f.mix(50), 1.0f) << "0.5 + 0.9 clamps to 1";
    // 150 frames in total outlast the 100-frame one-shot but not the 1000-frame main clip, so one
    // voice remains.
    f.mix(100);
    EXPECT_EQ(f.mixer.voiceCount(), 1);
    EXPECT_TRUE(f.source->isPlaying());
}

TEST(Mixer, WithoutADeviceVoicesFollowTheFrameClock) {
    AudioFixture f;
    f.mixer.setDeviceActive(false);
    f.source->clip = constantClip(0.5f, 4410); // 0.1 s
    f.source->play();
    // Half of the 0.1 s clip, with no mix() call to move it. The next frame brings the total to
    // 0.11 s.
    f.world.frame(0.05f);
    EXPECT_TRUE(f.source->isPlaying());
    EXPECT_NEAR(f.source->playbackTime(), 0.05f, 1e-3);
    f.world.frame(0.06f);
    EXPECT_FALSE(f.source->isPlaying());
}

TEST(AudioSource, PlayOnAwakeStartsWhenEnabledAndDisablingStops) {
    World world;
    registerMediaTypes(world);
    auto* o = world.createObject("Music");
    // The object is inactive while the source is set up. Otherwise playing on awake could begin
    // before the clip and loop flag are in place.
    o->setActive(false);
    auto* s = o->addComponent<AudioSource>();
    s->clip = constantClip(0.5f, 44100);
    s->loop = true;
    EXPECT_FALSE(s->isPlaying());
    o->setActive(true);
    EXPECT_TRUE(s->isPlaying());
    s->setEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(mixerOf(world).voiceCount(), 0);
}

TEST(AudioSource, WithoutAClipPlayIsHarmless) {
    World world;
    registerMediaTypes(world);
    auto* s = world.createObject("Empty")->addComponent<AudioSource>();
    s->play();
    s->playOneShot(nullptr);
    EXPECT_FALSE(s->isPlaying());
}

} // namespace
