#include "platform/desktop/audio_out.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace engine {

namespace {
constexpr int kChannels = 2;
constexpr int kBytesPerFrame = kChannels * int(sizeof(float));

/// Whether any sound server or card is there to try. Probing ALSA on a machine with no
/// card prints a screenful of its own errors before failing.
bool soundDeviceLikely() {
    if (SDL_getenv("SDL_AUDIODRIVER") || SDL_getenv("PULSE_SERVER")) return true;
    std::error_code ec;
    if (std::filesystem::exists("/dev/snd", ec)) return true;
    if (const char* runtime = SDL_getenv("XDG_RUNTIME_DIR")) {
        const std::filesystem::path dir(runtime);
        for (const char* socket : {"pulse/native", "pipewire-0"})
            if (std::filesystem::exists(dir / socket, ec)) return true;
    }
    return false;
}
} // namespace

AudioOut::~AudioOut() {
    close();
}

bool AudioOut::open(MixFn mix, std::string& message) {
    close();
    mix_ = std::move(mix);
    if (!soundDeviceLikely()) {
        message = "no sound device found; playing silently";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        message = std::string("no sound device (") + SDL_GetError() + "); playing silently";
        return false;
    }
    initialised_ = true;
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = 1024;
    want.callback = &AudioOut::callback;
    want.userdata = this;
    SDL_AudioSpec got{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        message = std::string("no sound device (") + SDL_GetError() + "); playing silently";
        close();
        return false;
    }
    sampleRate_ = got.freq;
    SDL_PauseAudioDevice(device_, 0);
    message = "sound: " + std::to_string(sampleRate_) + " Hz stereo through '" +
              SDL_GetCurrentAudioDriver() + "'";
    return true;
}

void AudioOut::close() {
    // Closing waits for a running callback, so the mixer is not used after this.
    if (device_) SDL_CloseAudioDevice(device_);
    device_ = 0;
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    initialised_ = false;
}

void AudioOut::callback(void* self, unsigned char* stream, int bytes) {
    auto& out = *static_cast<AudioOut*>(self);
    auto* samples = reinterpret_cast<float*>(stream);
    const int frames = bytes / kBytesPerFrame;
    std::fill(samples, samples + frames * kChannels, 0.0f);
    if (!out.mix_) return;
    out.mix_(samples, frames, out.sampleRate_);
    // A bad sample from a sound source must not reach the speakers as a full-scale click.
    for (int i = 0; i < frames * kChannels; ++i)
        samples[i] = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.0f, 1.0f) : 0.0f;
    out.framesMixed_ += frames;
}

} // namespace engine
