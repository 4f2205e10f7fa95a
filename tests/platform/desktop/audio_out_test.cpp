#include "platform/desktop/audio_out.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/core/world.h"
#include "platform/media/audio_clip.h"
#include "platform/media/mixer.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

/// SDL's "disk" driver writes what the device plays to a file, so the test can hear it.
class DiskAudio : public ::testing::Test {
  protected:
    void SetUp() override {
        file_ = fs::temp_directory_path() / ("hr_audio_" + std::to_string(::getpid()) + ".raw");
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("SDL_DISKAUDIOFILE");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::error_code ec;
        fs::remove(file_, ec);
    }
    /// Waits until the device has pulled at least `frames`.
    static bool waitFor(const AudioOut& out, long long frames) {
        for (int i = 0; i < 1000 && out.framesMixed() < frames; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return out.framesMixed() >= frames;
    }
    std::vector<float> played() const {
        std::ifstream in(file_, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        std::vector<float> samples(bytes.size() / sizeof(float));
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
        return samples;
    }
    fs::path file_;
};

TEST_F(DiskAudio, BadSamplesNeverReachTheSpeakers) {
    AudioOut out;
    std::string message;
    // A broken source: NaN, infinities and far too loud values.
    ASSERT_TRUE(out.open(
        [](float* s, int frames, int) {
            for (int i = 0; i < frames * 2; i += 4) {
                s[i] = std::nanf("");
                s[i + 1] = 5.0f;
                s[i + 2] = -INFINITY;
                s[i + 3] = 0.25f;
            }
        },
        message))
        << message;
    ASSERT_TRUE(waitFor(out, 4096));
    out.close();
    const auto samples = played();
    // The device may write silence before the stream's first buffer and after its last;
    // only what the stream produced is checked.
    auto silent = [&](std::size_t i) {
        return samples[i] == 0 && samples[i + 1] == 0 && samples[i + 2] == 0 && samples[i + 3] == 0;
    };
    std::size_t first = 0, end = samples.size() / 4 * 4;
    while (first < end && silent(first))
        first += 4;
    while (end > first && silent(end - 4))
        end -= 4;
    ASSERT_GE(end - first, 4096u);
    for (std::size_t i = first; i < end; i += 4) {
        ASSERT_EQ(samples[i], 0.0f);
        ASSERT_EQ(samples[i + 1], 1.0f);
        ASSERT_EQ(samples[i + 2], 0.0f);
        ASSERT_EQ(samples[i + 3], 0.25f);
    }
}

TEST_F(DiskAudio, TheGamesMixerIsWhatPlays) {
    World world;
    Mixer& mixer = mixerOf(world);
    AudioOut out;
    std::string message;
    ASSERT_TRUE(
        out.open([&mixer](float* s, int frames, int rate) { mixer.mix(s, frames, rate); }, message))
        << message;
    mixer.setDeviceActive(true);
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = out.sampleRate();
    clip->editSamples().assign(out.sampleRate(), 0.5f); // one second of a steady level, mono
    mixer.start(clip, VoiceSettings{});
    ASSERT_TRUE(waitFor(out, 8192));
    out.close();
    mixer.setDeviceActive(false);
    const auto samples = played();
    int loud = 0;
    for (float s : samples)
        if (std::fabs(s) > 0.1f) ++loud;
    EXPECT_GT(loud, 1000) << "the clip was heard";
}

TEST(AudioOutWithoutDevice, FallsBackToSilenceWithAReason) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    AudioOut out;
    std::string message;
    EXPECT_FALSE(out.open([](float*, int, int) {}, message));
    EXPECT_FALSE(out.isOpen());
    EXPECT_NE(message.find("playing silently"), std::string::npos) << message;
    out.close(); // closing a device that never opened is harmless
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

} // namespace
} // namespace engine
