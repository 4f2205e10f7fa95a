// Fades a full-screen image: in (opaque to clear, then the image is switched off) or out
// (clear to opaque, the image left on), over a length in seconds of game time, so a
// paused game holds a fade where it is. Several fades may run at once; each runs to its
// own end.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"

namespace game {

class Fader : public engine::Behaviour {
    HR_TYPE(Fader, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<Fader>& t);

    /// The fader started last.
    static inline engine::Ref<Fader> _instance;

    engine::Ref<engine::Image> fadeImage;
    /// When not negative, the scene opens with a fade in of this many seconds.
    float fadeInOnStart = -1;

    void start() override;
    void FadeIn(float Length);
    void FadeOut(float Length);

  private:
    engine::Routine fadeIn(float length);
    engine::Routine fadeOut(float length);
};

} // namespace game
