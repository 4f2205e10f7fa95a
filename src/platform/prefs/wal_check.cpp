#include "platform/prefs/wal_check.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/text_file.h"

namespace engine {

namespace {

constexpr std::size_t kHeaderBytes = 32;
constexpr std::size_t kFrameHeaderBytes = 24;

std::uint32_t bigEndian32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           std::uint32_t(p[3]);
}

std::uint32_t word(const unsigned char* p, bool bigEndian) {
    if (bigEndian) return bigEndian32(p);
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

// SQLite's WAL checksum: pairs of 32-bit words, the two sums feeding each other.
void checksum(const unsigned char* p, std::size_t bytes, bool bigEndian, std::uint32_t& s0,
              std::uint32_t& s1) {
    for (std::size_t i = 0; i + 8 <= bytes; i += 8) {
        s0 += word(p + i, bigEndian) + s1;
        s1 += word(p + i + 4, bigEndian) + s0;
    }
}

} // namespace

std::string walDamage(const std::string& walPath) {
    std::vector<unsigned char> wal;
    if (!readBinaryFile(walPath, wal) || wal.size() < kHeaderBytes) return {};
    const std::uint32_t magic = bigEndian32(wal.data());
    if (magic != 0x377f0682 && magic != 0x377f0683) return {}; // not a log SQLite would replay
    const bool bigEndian = (magic & 1) != 0;
    const std::uint32_t pageSize = bigEndian32(wal.data() + 8);
    std::uint32_t s0 = 0, s1 = 0;
    checksum(wal.data(), 24, bigEndian, s0, s1);
    const std::size_t frameBytes = kFrameHeaderBytes + pageSize;
    const bool hasFrames = pageSize >= 512 && wal.size() >= kHeaderBytes + frameBytes;
    if (s0 != bigEndian32(wal.data() + 24) || s1 != bigEndian32(wal.data() + 28))
        return hasFrames ? "its header is damaged, so none of its changes can be read" : "";
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
        return "its header names an impossible page size";

    const unsigned char* salts = wal.data() + 16;
    int commits = 0;
    for (std::size_t at = kHeaderBytes; at + frameBytes <= wal.size(); at += frameBytes) {
        const unsigned char* frame = wal.data() + at;
        // Frames of an older generation of the log (salts differ) are left-overs SQLite
        // ignores by design.
        if (std::equal(frame + 8, frame + 16, salts) == false) break;
        checksum(frame, 8, bigEndian, s0, s1);
        checksum(frame + kFrameHeaderBytes, pageSize, bigEndian, s0, s1);
        if (s0 != bigEndian32(frame + 16) || s1 != bigEndian32(frame + 20)) {
            // A process killed between writing a frame's header and its page leaves the
            // last frame torn; that change was never committed. Damage is a bad frame with
            // later frames of the same log behind it, which SQLite would drop unseen.
            for (std::size_t later = at + frameBytes; later + frameBytes <= wal.size();
                 later += frameBytes)
                if (std::equal(wal.data() + later + 8, wal.data() + later + 16, salts))
                    return "a saved change after the first " + std::to_string(commits) +
                           " is damaged, so it and every later change are lost";
            return {};
        }
        if (bigEndian32(frame + 4) != 0) ++commits; // a commit frame ends a transaction
    }
    return {};
}

} // namespace engine
