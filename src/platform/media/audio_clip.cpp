/*
 * Turns sound files into interleaved float samples, and holds clips whose samples are computed
 * later. loadFile picks the Ogg, recipe or WAV path by extension; each returns a clip, or null
 * with an error text. The file decoders fill a new clip through editSamples(), while a clip built
 * with a Maker knows its size from the start and runs the Maker on the first samples() call.
 * Decoded files keep at most two channels.
 */
#include "platform/media/audio_clip.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/core/text_file.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace engine {

namespace {

// Only s is lowered, so the suffix must be given in lower case: "HORN.OGG" matches ".ogg". The
// cast matters because std::tolower is undefined for negative char values.
bool endsWith(const std::string& s, const char* suffix) {
    std::size_t n = std::strlen(suffix);
    if (s.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i])
            return false;
    return true;
}

std::uint32_t le32(const unsigned char* p) {
    // The top byte is widened to unsigned before the shift, so a set high bit does not land in the
    // sign of an int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint16_t le16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// The longest sound a recipe may ask for: music loops are a few bars, and each second
// costs 44,100 samples in memory.
constexpr float kMaxRecipeSeconds = 600;

std::shared_ptr<AudioClip> loadOgg(const std::string& path, std::string& error) {
    int channels = 0, rate = 0;
    short* data = nullptr;
    int frames = stb_vorbis_decode_filename(path.c_str(), &channels, &rate, &data);
    if (frames < 0 || !data || channels <= 0) {
        std::free(data);
        error = "sound '" + path + "' is not a readable Ogg Vorbis file";
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = rate;
    clip->channels = channels >= 2 ? 2 : 1;
    std::vector<float>& samples = clip->editSamples();
    samples.reserve(static_cast<std::size_t>(frames) * clip->channels);
    // The decoder's buffer is interleaved by the file's own channel count, so the stride is
    // channels even when fewer are kept: of six channels, the first two are copied and the other
    // four skipped.
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < clip->channels; ++c)
            samples.push_back(data[f * channels + c] / 32768.0f);
    std::free(data);
    return clip;
}

std::shared_ptr<AudioClip> loadSynth(const std::string& path, std::string& error) {
    std::string text, why;
    if (!readTextFile(path, text, &why)) {
        error = "sound recipe '" + path + "' " + why;
        return nullptr;
    }
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("kind") || !j["kind"].is_string()) {
        error =
            "sound recipe '" + path + "' must be {\"kind\": \"engine|tick|click|jingle|music\"}";
        return nullptr;
    }
    const std::string kind = j["kind"].get<std::string>();
    std::string bad;
    // Reads an optional number. A missing or non-numeric key quietly gives the fallback, but a
    // number out of range is recorded in bad and fails the recipe below: "seconds": 700 is refused
    // against a limit of 600. Only the first such complaint is kept. Both numbers are checked for
    // each kind, even one that does not use them.
    auto number = [&](const char* key, float fallback, float most) {
        if (!j.contains(key) || !j[key].is_number()) return fallback;
        const double v = j[key].get<double>();
        if (!(v > 0 && v <= most)) {
            if (bad.empty())
                bad = "sound recipe '" + path + "': \"" + key + "\" must be above 0 and at most " +
                      std::to_string(static_cast<int>(most)) + ", got " + j[key].dump();
            return fallback;
        }
        return static_cast<float>(v);
    };
    std::shared_ptr<AudioClip> clip;
    const float seconds = number("seconds", kind == "music" ? 8.0f : 1.0f, kMaxRecipeSeconds);
    const float baseHz = number("baseHz", 55, 20000);
    if (!bad.empty()) {
        error = bad;
        return nullptr;
    }
    if (kind == "engine")
        clip = synth::engineHum(baseHz, seconds);
    else if (kind == "music")
        clip = synth::musicLoop(seconds);
    else
        clip = synth::byKind(kind);
    if (!clip) error = "sound recipe '" + path + "' names an unknown kind '" + kind + "'";
    return clip;
}

} // namespace

// pendingSize_ counts samples, not frames: 44,100 stereo frames give 88,200. It lets frames() and
// lengthSeconds() answer without running the Maker.
AudioClip::AudioClip(int rate, int channelCount, std::size_t frames, Maker make)
    : sampleRate(rate), channels(channelCount), make_(std::move(make)),
      pendingSize_(frames * static_cast<std::size_t>(std::max(1, channelCount))) {}

const std::vector<float>& AudioClip::samples() const {
    // Threads that arrive together wait here until one of them has filled the vector. If the Maker
    // throws, the flag stays unset and the next call starts again from silence.
    std::call_once(made_, [this] {
        if (!make_) return;
        samples_.assign(pendingSize_, 0.0f);
        make_(samples_);
        samples_.resize(pendingSize_); // frames() has promised this many all along
        // Releases whatever the Maker captured, as it will not run again.
        make_ = nullptr;
    });
    madeYet_.store(true, std::memory_order_release);
    return samples_;
}

std::vector<float>& AudioClip::editSamples() {
    // Runs a pending Maker first, so that a later samples() call cannot overwrite the edits.
    // Zeroing pendingSize_ then makes frames() follow the vector's real size, which the caller may
    // change.
    samples();
    pendingSize_ = 0;
    return samples_;
}

// Answers without making anything. A clip with no Maker has no pending size and counts as made
// from the start.
bool AudioClip::samplesMade() const {
    return madeYet_.load(std::memory_order_acquire) || !pendingSize_;
}

std::shared_ptr<AudioClip> AudioClip::parseWav(const std::vector<unsigned char>& b,
                                               std::string& error) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
        std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return nullptr;
    }
    int format = 0, channels = 0, rate = 0, bits = 0;
    const unsigned char* data = nullptr;
    std::size_t dataSize = 0;
    std::size_t pos = 12;
    while (pos + 8 <= b.size()) {
        const unsigned char* chunk = b.data() + pos;
        std::size_t size = le32(chunk + 4);
        std::size_t body = pos + 8;
        std::size_t avail = b.size() - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || avail < 16) {
                error = "the format chunk is truncated";
                return nullptr;
            }
            format = le16(chunk + 8);
            channels = le16(chunk + 10);
            // A rate too large for int turns negative here and is refused by the check after the
            // loop.
            rate = static_cast<int>(le32(chunk + 12));
            bits = le16(chunk + 22);
            // The extensible format keeps the real format code in the first two bytes of its
            // subformat field, 24 bytes into the chunk body.
            if (format == 0xFFFE && size >= 40 && avail >= 40) format = le16(chunk + 8 + 24);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            dataSize = std::min(size, avail); // a truncated file keeps what it has
        }
        // RIFF pads chunks to an even length: a 5-byte body is followed by one byte that its size
        // does not count.
        pos = body + size + (size & 1);
    }
    if (!format) {
        error = "no format chunk";
        return nullptr;
    }
    if (!data) {
        error = "no data chunk";
        return nullptr;
    }
    bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    bool flt = format == 3 && bits == 32;
    if (!pcm && !flt) {
        error = "unsupported sample format " + std::to_string(format) + " with " +
                std::to_string(bits) + " bits";
        return nullptr;
    }
    if (channels <= 0 || rate <= 0) {
        error = "bad channel count or sample rate";
        return nullptr;
    }
    const int bytes = bits / 8;
    // An incomplete last frame is dropped: 10 bytes of 16-bit stereo, at 4 bytes a frame, give 2
    // frames. The checks above rule out a zero divisor.
    const std::size_t frames = dataSize / (static_cast<std::size_t>(bytes) * channels);
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = rate;
    clip->channels = channels >= 2 ? 2 : 1;
    std::vector<float>& samples = clip->editSamples();
    samples.reserve(frames * clip->channels);
    auto sampleAt = [&](const unsigned char* p) -> float {
        if (flt) {
            float f;
            // Assembled from little-endian bytes, then copied bit for bit, so the host's byte
            // order does not matter. Float samples are not clamped.
            std::uint32_t u = le32(p);
            std::memcpy(&f, &u, 4);
            return f;
        }
        switch (bits) {
        case 8:
            // 8-bit WAV samples are unsigned, with silence at 128: 0 becomes -1 and 255 about
            // 0.992.
            return (p[0] - 128) / 128.0f;
        case 16:
            return static_cast<std::int16_t>(le16(p)) / 32768.0f;
        case 24: {
            // The three bytes fill the top of the word so that the sample's sign bit becomes the
            // word's; shifting back by 8 then extends it. FF FF FF becomes -256, then -1, the
            // smallest step below zero.
            std::int32_t v = (p[0] << 8) | (p[1] << 16) | (std::int32_t(p[2]) << 24);
            return (v >> 8) / 8388608.0f;
        }
        default:
            return static_cast<std::int32_t>(le32(p)) / 2147483648.0f;
        }
    };
    for (std::size_t f = 0; f < frames; ++f)
        for (int c = 0; c < clip->channels; ++c)
            samples.push_back(sampleAt(data + (f * channels + c) * bytes));
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::loadFile(const std::string& path, std::string& error) {
    if (endsWith(path, ".ogg")) return loadOgg(path, error);
    if (endsWith(path, ".synth")) return loadSynth(path, error);
    // Any other extension is read as WAV, and parseWav refuses it if the header does not match.
    std::vector<unsigned char> bytes;
    if (!readBinaryFile(path, bytes)) {
        error = "sound '" + path + "' is missing";
        return nullptr;
    }
    std::string why;
    auto clip = parseWav(bytes, why);
    if (!clip) error = "sound '" + path + "' could not be read: " + why;
    return clip;
}

} // namespace engine
