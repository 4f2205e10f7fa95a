// Tyre marks left on the ground: a fixed ring of flat strips, the oldest overwritten
// once it is full, so a long drift never grows memory or costs an allocation.
//
// Desktop: every strip is drawn as a dark, soft-edged quad lying on the ground (with the
// particles, depth tested, not written), fading out over the last part of the ring.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

struct SkidStrip {
    Vec3 from{0.0f}, to{0.0f}; // on the ground, world space
    float width = 0.3f;        // metres
    float strength = 1.0f;     // 0 to 1: how dark
};

class SkidMarks : public Component {
    HR_TYPE(SkidMarks, Component)

  public:
    static void reflect(TypeBuilder<SkidMarks>& t) {
        t.field("maxStrips", &SkidMarks::maxStrips).field("color", &SkidMarks::color);
        t.op("clear", &SkidMarks::clear);
    }

    /// Strips kept before the oldest go; read once, when the first strip is laid.
    int maxStrips = 600;
    /// The darkest a mark gets (its alpha is scaled by each strip's strength).
    Color color{0.06f, 0.06f, 0.06f, 0.7f};

    /// Lays a strip from `from` to `to`; a strip shorter than a centimetre is ignored.
    void add(const Vec3& from, const Vec3& to, float width, float strength);
    void clear();

    /// Strips laid so far and still kept.
    std::size_t count() const { return strips_.size(); }
    /// Strip `i` by age, 0 the oldest kept.
    const SkidStrip& strip(std::size_t i) const;
    /// The ring's capacity in use (maxStrips, at least 1).
    std::size_t capacity() const { return capacity_; }

    void describe(nlohmann::json& out) const override;
    /// The ring is made with the scene, not at the first skid.
    void onLoaded() override { reserveRing(); }

  private:
    std::vector<SkidStrip> strips_;
    void reserveRing();
    std::size_t capacity_ = 0;
    std::size_t next_ = 0; // where the next strip goes once the ring is full
};

} // namespace engine
