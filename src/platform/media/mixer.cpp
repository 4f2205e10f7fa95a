/*
 * Keeps a list of playing voices and moves them through their clips by one of two clocks. mix()
 * sums them into the output and advances them by the frames it writes; frameEnd() advances them by
 * frame time while no device is active. Both use advance() for looping and ending, then erase
 * finished voices. One mutex guards the list and the flags, since mix() may run on an audio thread
 * while the game changes voices.
 */
#include "platform/media/mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/media/audio_clip.h"

namespace engine {

VoiceId Mixer::start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) {
    // voiceTime() divides by the sample rate and looping wraps by the length, so a zero in either
    // must not get in.
    if (!clip || clip->frames() == 0 || clip->sampleRate <= 0) return 0;
    // A sound made on demand is made here, on the game's thread, when a device will play
    // it; without one (headless) voices only keep time and nothing is synthesised.
    if (deviceActive()) clip->samples();
    // Locked only now because deviceActive() takes the same non-recursive mutex, and so that
    // making the samples does not hold up mix().
    std::lock_guard lock(mutex_);
    Voice v;
    v.id = nextId_++;
    // Id 0 means no voice, so the counter skips it when it wraps.
    if (nextId_ == 0) nextId_ = 1;
    v.clip = std::move(clip);
    v.settings = settings;
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

void Mixer::stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void Mixer::update(VoiceId id, const VoiceSettings& settings) {
    std::lock_guard lock(mutex_);
    for (auto& v : voices_)
        if (v.id == id) v.settings = settings;
}

bool Mixer::isPlaying(VoiceId id) const {
    if (id == 0) return false;
    std::lock_guard lock(mutex_);
    for (const auto& v : voices_)
        if (v.id == id) return !v.finished;
    return false;
}

float Mixer::voiceTime(VoiceId id) const {
    std::lock_guard lock(mutex_);
    // This is time within the clip, not time elapsed: one second of play at pitch 2 gives 2.
    for (const auto& v : voices_)
        if (v.id == id && !v.finished) return static_cast<float>(v.position / v.clip->sampleRate);
    return 0;
}

int Mixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.finished; }));
}

void Mixer::stopAll() {
    std::lock_guard lock(mutex_);
    voices_.clear();
}

float Mixer::listenerVolume() const {
    std::lock_guard lock(mutex_);
    return listenerVolume_;
}

void Mixer::setListenerVolume(float v) {
    std::lock_guard lock(mutex_);
    // NaN would pass through clamp unchanged, so it is caught first and becomes silence.
    listenerVolume_ = std::isnan(v) ? 0 : std::clamp(v, 0.0f, 1.0f);
}

// Expects the caller to hold the mutex. Looping keeps the overshoot: in a 100-frame clip, position
// 98 plus 5 wraps to 3.
void Mixer::advance(Voice& v, double clipFrames) {
    const double length = v.clip->frames();
    v.position += clipFrames;
    if (v.position < length) return;
    if (v.settings.loop)
        v.position = std::fmod(v.position, length);
    else
        v.finished = true;
}

void Mixer::mix(float* out, int frames, int sampleRate) {
    if (!out || frames <= 0) return;
    // Cleared before the other exits, so a suspended mixer hands out silence rather than stale
    // data.
    std::fill(out, out + static_cast<std::size_t>(frames) * 2, 0.0f);
    if (sampleRate <= 0) return;
    std::lock_guard lock(mutex_);
    if (suspended_) return;
    for (auto& v : voices_) {
        if (v.finished) continue;
        const AudioClip& c = *v.clip;
        const int length = c.frames();
        const std::vector<float>& samples = c.samples();
        // Clip frames per output frame: a 22050 Hz clip at pitch 1 into 44100 Hz output steps by
        // 0.5. A negative pitch counts as 0, which holds the voice in place.
        const double step =
            static_cast<double>(c.sampleRate) * std::max(0.0f, v.settings.pitch) / sampleRate;
        const float gain =
            v.settings.mute ? 0.0f : std::clamp(v.settings.volume, 0.0f, 1.0f) * listenerVolume_;
        if (gain <= 0) {
            // Silent voices keep time, so unmuting resumes where the music has got to.
            advance(v, step * frames);
            continue;
        }
        for (int f = 0; f < frames && !v.finished; ++f) {
            // Blends two neighbouring frames: position 2.25 between samples 0.4 and 0.8 gives 0.5.
            const int i0 = static_cast<int>(v.position);
            const float frac = static_cast<float>(v.position - i0);
            int i1 = i0 + 1;
            // The last frame has no successor: a loop blends into its first frame, a one-shot
            // holds its last.
            if (i1 >= length) i1 = v.settings.loop ? 0 : length - 1;
            float l, r;
            if (c.channels == 2) {
                l = samples[i0 * 2] + (samples[i1 * 2] - samples[i0 * 2]) * frac;
                r = samples[i0 * 2 + 1] + (samples[i1 * 2 + 1] - samples[i0 * 2 + 1]) * frac;
            } else {
                l = r = samples[i0] + (samples[i1] - samples[i0]) * frac;
            }
            out[f * 2] += l * gain;
            out[f * 2 + 1] += r * gain;
            advance(v, step);
        }
    }
    // Erased after the loop, which still holds references into the vector.
    std::erase_if(voices_, [](const Voice& v) { return v.finished; });
    // Limited after summing, as voices can add up past full scale: 0.8 + 0.8 is cut to 1.
    for (int i = 0; i < frames * 2; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void Mixer::setSuspended(bool suspended) {
    std::lock_guard lock(mutex_);
    suspended_ = suspended;
}

bool Mixer::suspended() const {
    std::lock_guard lock(mutex_);
    return suspended_;
}

void Mixer::setDeviceActive(bool active) {
    std::lock_guard lock(mutex_);
    deviceActive_ = active;
}

bool Mixer::deviceActive() const {
    std::lock_guard lock(mutex_);
    return deviceActive_;
}

void Mixer::frameEnd() {
    std::lock_guard lock(mutex_);
    // With a device, mix() already moves the voices; advancing here too would count time twice.
    if (deviceActive_ || suspended_) return;
    const float dt = world_.time().unscaledDeltaTime();
    for (auto& v : voices_)
        if (!v.finished)
            advance(v, static_cast<double>(v.clip->sampleRate) * std::max(0.0f, v.settings.pitch) *
                           dt);
    std::erase_if(voices_, [](const Voice& v) { return v.finished; });
}

Mixer& mixerOf(World& world) {
    if (auto* m = world.system<Mixer>()) return *m;
    return world.addSystem<Mixer>(world);
}

} // namespace engine
