/*
 * Feeds hand-built WAV bytes to AudioClip::parseWav and loads sound files through a world's
 * assets, checking the decoded samples and the error texts. put16, put32 and tag append raw fields
 * to a byte vector, and wav() uses them to lay out a complete file around given sample bytes. The
 * parser tests need no World. The asset tests do, and call registerMediaTypes() before loading any
 * AudioClip.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/core/world.h"
#include "platform/media/audio_clip.h"
#include "platform/media/media_types.h"

using namespace engine;

namespace {

// Writes the low byte first, as WAV requires, whatever the host's byte order. Negative values come
// out as two's complement: -32768 becomes 00 80.
void put16(std::vector<unsigned char>& b, int v) {
    b.push_back(static_cast<unsigned char>(v & 0xff));
    b.push_back(static_cast<unsigned char>((v >> 8) & 0xff));
}
void put32(std::vector<unsigned char>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xff));
}
// Copies exactly four characters without a terminator, so t must hold at least four.
void tag(std::vector<unsigned char>& b, const char* t) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<unsigned char>(t[i]));
}

/// A WAV file holding `data` as the sample bytes.
std::vector<unsigned char> wav(int format, int channels, int rate, int bits,
                               const std::vector<unsigned char>& data, bool extraChunk = false) {
    std::vector<unsigned char> b;
    tag(b, "RIFF");
    // The RIFF size stays 0 in all these files, so tests that expect a clip also rely on the
    // parser not needing it.
    put32(b, 0);
    tag(b, "WAVE");
    if (extraChunk) { // odd-sized chunk before fmt: the parser must skip it and its pad byte
        tag(b, "LIST");
        // RIFF pads chunks to an even length but leaves the pad out of the size: 3 is declared, 4
        // bytes follow. A parser that moved on by 3 would look for "fmt " one byte early.
        put32(b, 3);
        b.insert(b.end(), {'a', 'b', 'c', 0});
    }
    tag(b, "fmt ");
    put32(b, 16);
    put16(b, format);
    put16(b, channels);
    put32(b, static_cast<std::uint32_t>(rate));
    // Bytes per second, then bytes per frame: 22050 Hz, 2 channels and 16 bits give 88200 and 4.
    put32(b, static_cast<std::uint32_t>(rate * channels * bits / 8));
    put16(b, channels * bits / 8);
    put16(b, bits);
    tag(b, "data");
    put32(b, static_cast<std::uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

TEST(Wav, Pcm16StereoIsReadInterleaved) {
    std::vector<unsigned char> d;
    put16(d, 16384);  // L  0.5
    put16(d, -32768); // R -1
    put16(d, 0);
    put16(d, 8192);
    std::string err;
    auto c = AudioClip::parseWav(wav(1, 2, 22050, 16, d, true), err);
    ASSERT_TRUE(c) << err;
    EXPECT_EQ(c->channels, 2);
    EXPECT_EQ(c->sampleRate, 22050);
    ASSERT_EQ(c->frames(), 2);
    EXPECT_FLOAT_EQ(c->samples()[0], 0.5f);
    EXPECT_FLOAT_EQ(c->samples()[1], -1.0f);
    // Index 3 is the right channel of the second frame: 8192 / 32768 = 0.25.
    EXPECT_FLOAT_EQ(c->samples()[3], 0.25f);
}

TEST(Wav, EightBitTwentyFourBitAndFloat) {
    std::string err;
    // 8-bit WAV samples are unsigned with silence at 128, so 128 reads as 0 and 0 reads as (0 -
    // 128) / 128 = -1.
    auto c8 = AudioClip::parseWav(wav(1, 1, 8000, 8, {128, 255, 0}), err);
    ASSERT_TRUE(c8) << err;
    EXPECT_FLOAT_EQ(c8->samples()[0], 0);
    EXPECT_FLOAT_EQ(c8->samples()[2], -1);
    // The bytes are low first, giving 0xC00000. Sign-extended that is -4194304, and divided by
    // 8388608 it is -0.5; without the sign extension it would come out positive.
    auto c24 = AudioClip::parseWav(wav(1, 1, 8000, 24, {0x00, 0x00, 0xC0}), err); // -0.5
    ASSERT_TRUE(c24) << err;
    EXPECT_FLOAT_EQ(c24->samples()[0], -0.5f);
    std::vector<unsigned char> f;
    float v = 0.75f;
    std::uint32_t u;
    // Copies the float's bit pattern into an integer so that put32 can write it low byte first.
    // Format 3 in the header marks the samples as floating point.
    std::memcpy(&u, &v, 4);
    put32(f, u);
    auto cf = AudioClip::parseWav(wav(3, 1, 8000, 32, f), err);
    ASSERT_TRUE(cf) << err;
    EXPECT_FLOAT_EQ(cf->samples()[0], 0.75f);
}

TEST(Wav, DamagedFilesAreRefusedWithAReason) {
    struct Case {
        std::vector<unsigned char> bytes;
        const char* reason;
    };
    std::vector<unsigned char> noData = wav(1, 1, 8000, 16, {});
    // With no samples the data chunk is just its 8-byte header, tag and size, so the file now ends
    // right after the fmt chunk.
    noData.resize(noData.size() - 8); // cut the data chunk header
    std::vector<unsigned char> notWav{'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0, 0, 0};
    const Case cases[] = {{notWav, "not a RIFF/WAVE file"},
                          {noData, "no data chunk"},
                          {wav(2, 1, 8000, 4, {0, 0}), "unsupported sample format"},
                          {wav(1, 0, 8000, 16, {0, 0}), "bad channel count"}};
    for (const auto& c : cases) {
        std::string err;
        EXPECT_FALSE(AudioClip::parseWav(c.bytes, err));
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
    }
}

TEST(Wav, TruncatedDataKeepsTheWholeFrames) {
    // Five bytes hold two 16-bit samples and half of a third. The stray byte must be dropped, not
    // read past or turned into a frame.
    std::vector<unsigned char> d{0, 64, 0, 32, 0};
    auto bytes = wav(1, 1, 8000, 16, d);
    std::string err;
    auto c = AudioClip::parseWav(bytes, err);
    ASSERT_TRUE(c) << err;
    EXPECT_EQ(c->frames(), 2);
}

TEST(SoundAssets, ShippedRecipesLoadAsAudibleClipsWithinRange) {
    World world(WorldOptions{HAULROAD_ASSET_DIR});
    registerMediaTypes(world);
    for (const char* name : {"engine", "tick", "click", "jingle", "music"}) {
        std::string err;
        auto clip = world.assets().load<AudioClip>(std::string("sounds/") + name + ".synth", &err);
        ASSERT_TRUE(clip) << name << ": " << err;
        EXPECT_GT(clip->frames(), 100) << name;
        float peak = 0;
        for (float s : clip->samples())
            peak = std::max(peak, std::fabs(s));
        // The lower bound catches a recipe that renders near silence, the upper one samples that
        // would clip.
        EXPECT_GT(peak, 0.05f) << name;
        EXPECT_LE(peak, 1.0f) << name;
    }
}

TEST(SoundAssets, EngineHumLoopsWithoutAJump) {
    auto hum = synth::engineHum(55, 1);
    float first = hum->samples().front(), last = hum->samples().back();
    float step = std::fabs(hum->samples()[1] - hum->samples()[0]);
    // In a loop the last sample is followed by the first, so that gap is held to about the size of
    // a normal step between neighbours. The small constant keeps the limit usable when that step
    // is close to zero.
    EXPECT_LT(std::fabs(first - last), step * 4 + 1e-3f);
}

TEST(SoundAssets, MissingOrBadFilesGiveAClearError) {
    // The process id keeps test processes running side by side out of each other's folder.
    auto dir =
        std::filesystem::temp_directory_path() / ("hr_media_sounds_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "bad.ogg") << "not vorbis";
    std::ofstream(dir / "bad.synth") << R"({"kind": "kazoo"})";
    // 100,000 s of music would be 4.4 billion samples: refused, not an out-of-memory abort.
    std::ofstream(dir / "huge.synth") << R"({"kind": "music", "seconds": 100000})";
    std::ofstream(dir / "silent.synth") << R"({"kind": "engine", "seconds": 0})";
    // A directory that carries a sound's extension: the path exists, yet there is no file to read.
    std::filesystem::create_directories(dir / "folder.wav");
    World world(WorldOptions{dir.string()});
    registerMediaTypes(world);
    struct Case {
        const char* path;
        const char* says;
    };
    for (const Case& c :
         {Case{"missing.wav", "missing"}, Case{"bad.ogg", "not a readable Ogg Vorbis"},
          Case{"bad.synth", "unknown kind 'kazoo'"},
          Case{"huge.synth", "\"seconds\" must be above 0 and at most 600, got 100000"},
          Case{"silent.synth", "\"seconds\" must be above 0"},
          Case{"folder.wav", "is a folder, not a file"}}) {
        // A fresh string for each case, so text left by an earlier failure cannot satisfy the
        // checks below.
        std::string err;
        EXPECT_FALSE(world.assets().load<AudioClip>(c.path, &err));
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        EXPECT_NE(err.find(c.path), std::string::npos) << err;
    }
    // The loop uses EXPECT, which carries on after a failure, so a failed case still reaches this
    // cleanup.
    std::filesystem::remove_all(dir);
}

} // namespace
