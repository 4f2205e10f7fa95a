// Sound output: SDL's audio thread pulls samples from the game's mixer (which locks its
// voices, so the game's own thread may change them meanwhile).
#pragma once

#include <atomic>
#include <functional>
#include <string>

namespace engine {

class AudioOut {
  public:
    /// Fills `frames` interleaved stereo float frames at `sampleRate`.
    using MixFn = std::function<void(float* interleavedStereo, int frames, int sampleRate)>;

    AudioOut() = default;
    ~AudioOut();
    AudioOut(const AudioOut&) = delete;
    AudioOut& operator=(const AudioOut&) = delete;

    /// Opens the default device and starts pulling from `mix`. Without a device the game
    /// stays silent: returns false with the reason in `message`.
    bool open(MixFn mix, std::string& message);
    void close();
    bool isOpen() const { return device_ != 0; }
    int sampleRate() const { return sampleRate_; }

    /// Frames pulled from the mixer so far (tests read it through the dummy driver).
    long long framesMixed() const { return framesMixed_.load(); }

  private:
    static void callback(void* self, unsigned char* stream, int bytes);
    MixFn mix_;
    unsigned device_ = 0;
    int sampleRate_ = 48000;
    bool initialised_ = false;
    std::atomic<long long> framesMixed_{0};
};

} // namespace engine
