#include "platform/media/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/game_time.h"

namespace engine {

namespace {
// Steps owed before they are worked off anyway, so an effect nobody looks at holds a
// bounded list (ten seconds at 60 frames a second).
constexpr std::size_t kMaxOwedSteps = 600;
// A particle kept this much past its lifetime (a share, plus seconds) is dead whatever
// the rounding of its age: it can be dropped without adding up its steps.
constexpr double kDeathMarginShare = 0.01;
constexpr double kDeathMarginSeconds = 0.05;
} // namespace

void ParticleSystem::play() {
    if (!seeded_) {
        rng_.seed(static_cast<std::uint32_t>(seed) * 2654435761u + 1);
        seeded_ = true;
    }
    playing_ = true;
    startedOnce_ = true;
    time_ = 0;
    emitDebt_ = 0;
    emit(burstCount);
}

void ParticleSystem::stop() {
    playing_ = false;
    emitDebt_ = 0;
}

void ParticleSystem::onLoaded() {
    // The whole cap with the scene: an effect first shown mid-level (the fireworks at the
    // destination, the first skid) must not allocate in that frame.
    reserveCap();
}

void ParticleSystem::reserveCap() {
    if (particles_.capacity() < static_cast<std::size_t>(std::max(maxParticles, 0)))
        particles_.reserve(static_cast<std::size_t>(maxParticles));
    // And the most steps it may owe (an effect out of sight piles them up).
    owed_.reserve(kMaxOwedSteps);
}

void ParticleSystem::onEnable() {
    // Shown again (the nitro flame object): start afresh, as it looked when first shown.
    if (playOnAwake) play();
}

void ParticleSystem::onDisable() {
    stop();
    clear();
}

void ParticleSystem::clear() {
    forgetAll();
}

void ParticleSystem::forgetAll() const {
    particles_.clear();
    owed_.clear();
}

void ParticleSystem::update() {
    simulate(Component::time().deltaTime());
}

void ParticleSystem::emit(int count) {
    if (count <= 0) return;
    // A system made in code, never loaded, reserves at its first burst: a list grown
    // step by step to its peak would allocate in the middle of a level.
    reserveCap();
    // Only the living count against the cap: the dead are sorted out first when it matters.
    if (particles_.size() + static_cast<std::size_t>(count) >
        static_cast<std::size_t>(maxParticles))
        catchUp();
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i)
        spawn();
}

void ParticleSystem::spawn() {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // A direction inside the cone round +Z, spread evenly over the cap's area.
    float half = glm::radians(std::clamp(spreadDegrees, 0.0f, 180.0f));
    float cosT = 1 - unit(rng_) * (1 - std::cos(half));
    float sinT = std::sqrt(std::max(0.0f, 1 - cosT * cosT));
    float phi = unit(rng_) * 6.2831853f;
    Vec3 local{sinT * std::cos(phi), sinT * std::sin(phi), cosT};
    Particle p;
    const Transform& tr = gameObject()->transform();
    p.position = tr.position();
    p.velocity = tr.rotation() * local * speed;
    p.lifetime = std::max(0.01f, lifetime);
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
    allDeadAt_ =
        std::max(allDeadAt_, clock_ + p.lifetime * (1 + kDeathMarginShare) + kDeathMarginSeconds);
}

void ParticleSystem::simulate(float seconds) {
    if (seconds <= 0) return;
    if (playing_) {
        emitDebt_ += emissionRate * seconds;
        int n = static_cast<int>(emitDebt_);
        emitDebt_ -= n;
        emit(n);
        time_ += seconds;
        if (time_ >= duration) {
            if (loop && duration > 0) {
                time_ = std::fmod(time_, duration);
                emit(burstCount);
            } else {
                time_ = duration;
                playing_ = false;
            }
        }
    }
    clock_ += seconds;
    if (particles_.empty()) return;
    if (clock_ > allDeadAt_) {
        forgetAll(); // all of them died some steps ago
        return;
    }
    owed_.push_back({seconds, gravity, particles_.size()});
    look_ = {startSize, endSize, startColor, endColor};
    if (owed_.size() >= kMaxOwedSteps) catchUp();
}

void ParticleSystem::catchUp() const {
    if (owed_.empty()) return;
    // Particles are kept in the order they were emitted, so each takes a tail of the
    // owed steps, a longer one the older it is. The arithmetic is that of one step at a
    // time, so the result is the same to the bit.
    std::size_t first = 0; // the first owed step the particle being moved takes
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        while (first < owed_.size() && owed_[first].reach <= i)
            ++first;
        if (first == owed_.size()) break; // this one and the rest came after the last step
        Particle& p = particles_[i];
        // Its age alone says whether it died on the way: then it need not be moved.
        float age = p.age;
        for (std::size_t k = first; k < owed_.size() && age < p.lifetime; ++k)
            age += owed_[k].seconds;
        if (age >= p.lifetime) {
            p.age = age;
            continue;
        }
        for (std::size_t k = first; k < owed_.size(); ++k) {
            const float s = owed_[k].seconds;
            const Vec3 g{0, owed_[k].gravity, 0};
            p.age += s;
            p.velocity += g * s;
            p.position += p.velocity * s;
        }
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        const Look& l = look_;
        p.size = l.startSize + (l.endSize - l.startSize) * t;
        p.color = {l.startColor.r + (l.endColor.r - l.startColor.r) * t,
                   l.startColor.g + (l.endColor.g - l.startColor.g) * t,
                   l.startColor.b + (l.endColor.b - l.startColor.b) * t,
                   l.startColor.a + (l.endColor.a - l.startColor.a) * t};
    }
    owed_.clear();
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
}

void ParticleSystem::describe(nlohmann::json& out) const {
    out["playing"] = isPlaying();
    out["emitting"] = playing_;
    out["particles"] = particles().size();
}

} // namespace engine
