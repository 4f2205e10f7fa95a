/*
 * Appends strips until the list reaches its capacity, then replaces the entry at next_ and moves
 * next_ on, so from then on next_ marks the oldest strip and strip() counts ages from it.
 */
#include "platform/media/skid_marks.h"

#include <algorithm>

namespace engine {

void SkidMarks::add(const Vec3& from, const Vec3& to, float width, float strength) {
    const Vec3 d = to - from;
    if (glm::dot(d, d) < 1e-4f || !(width > 0)) return;
    reserveRing();
    const SkidStrip s{from, to, width, std::clamp(strength, 0.0f, 1.0f)};
    if (strips_.size() < capacity_) {
        strips_.push_back(s);
        return;
    }
    strips_[next_] = s;
    next_ = (next_ + 1) % capacity_;
}

void SkidMarks::reserveRing() {
    if (capacity_) return;
    capacity_ = std::size_t(std::clamp(maxStrips, 1, 100000));
    strips_.reserve(capacity_);
}

void SkidMarks::clear() {
    strips_.clear();
    // The capacity stays, so new strips are appended from the front again, where age and position
    // agree only while next_ is 0.
    next_ = 0;
}

const SkidStrip& SkidMarks::strip(std::size_t i) const {
    // Before the ring fills next_ is 0 and the strips are in order already.
    return strips_[(next_ + i) % strips_.size()];
}

void SkidMarks::describe(nlohmann::json& out) const {
    out["strips"] = strips_.size();
}

} // namespace engine
