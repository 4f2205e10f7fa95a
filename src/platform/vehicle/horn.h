// The truck's horn: held on the horn control (key "horn", an on-screen button) it sounds
// its loop, and for as long as it sounds (and a moment after a short tap) anything nearby
// can ask whether it hears it: traffic blocking the road moves on when honked at.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {

class AudioSource;
class World;

class Horn : public Behaviour {
    HR_TYPE(Horn, Behaviour)

  public:
    static void reflect(TypeBuilder<Horn>& t);

    /// The horn's sound (a looping clip); may be empty.
    Ref<AudioSource> sound;
    /// How far it is heard, metres.
    float reachMetres = 45.0f;
    /// A tap still counts as heard this long after it is let go, seconds.
    float lingerSeconds = 0.4f;

    /// Bound to the horn button's press and release.
    void press();
    void release();
    /// Sounding now, or let go less than `lingerSeconds` ago.
    bool sounding() const;

    /// "A horn sounded here, now": the horn heard at `at`, or null when none is.
    static const Horn* heardAt(const World& world, const Vec3& at);

    void update() override;
    void onDisable() override;

  private:
    bool held_ = false;
    bool byKey_ = false;
    float sinceRelease_ = 1e9f;
};

} // namespace engine
