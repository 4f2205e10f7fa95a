/*
 * Reduces a world to one 64-bit number: an Fnv value takes in the name and pose of each rigid
 * body, then the stored preferences, byte by byte. Order counts, so equal states hash alike only
 * when bodies and entries are visited in the same sequence. foldHash chains such samples into one
 * value for a run, and hexHash prints a hash as text.
 */
#include "platform/headless/state_hash.h"

#include <cstdio>
#include <cstring>
#include <type_traits>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/rigid_body.h"
#include "platform/prefs/prefs.h"

namespace engine {

namespace {

constexpr std::uint64_t kOffset = 14695981039346656037ull;
constexpr std::uint64_t kPrime = 1099511628211ull;

struct Fnv {
    std::uint64_t h = kOffset;
    void bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) {
            h ^= p[i];
            h *= kPrime;
        }
    }
    void text(const std::string& s) {
        const std::uint64_t n = s.size();
        // The length goes in first, so "ab" then "c" does not hash like "a" then "bc".
        bytes(&n, sizeof n);
        bytes(s.data(), s.size());
    }
    template <class T> void value(T v) {
        static_assert(std::is_trivially_copyable_v<T>);
        bytes(&v, sizeof v);
    }
};

} // namespace

std::uint64_t stateHash(World& world) {
    Fnv f;
    for (RigidBody* body : world.findObjectsOfType<RigidBody>()) {
        const Transform& t = body->gameObject()->transform();
        const Vec3 p = t.position();
        const Quat q = t.rotation();
        f.text(body->gameObject()->name());
        for (float v : {p.x, p.y, p.z, q.w, q.x, q.y, q.z})
            f.value(v);
    }
    if (const Prefs* prefs = world.prefs()) {
        for (const auto& [key, value] : prefs->entries()) {
            f.text(key);
            // The kind goes in ahead of the value: float 1 and integer 1065353216 have the same
            // four bytes and would otherwise hash alike.
            f.value(static_cast<std::uint8_t>(value.index()));
            if (const auto* i = std::get_if<std::int32_t>(&value))
                f.value(*i);
            else if (const auto* x = std::get_if<float>(&value))
                f.value(*x);
            else
                f.text(std::get<std::string>(value));
        }
    }
    return f.h;
}

std::uint64_t foldHash(std::uint64_t running, std::uint64_t sample) {
    Fnv f;
    f.h = running;
    f.value(sample);
    return f.h;
}

std::string hexHash(std::uint64_t hash) {
    // Sixteen digits and the terminating zero.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

} // namespace engine
