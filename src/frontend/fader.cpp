/*
 * Runs each fade as a routine that moves the image's alpha once a frame by the game time passed.
 * The image is fetched again after every wait, because it may have been destroyed in between.
 */
#include "frontend/fader.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/game_time.h"
#include "platform/core/log.h"

namespace game {

void Fader::reflect(engine::TypeBuilder<Fader>& t) {
    t.field("fadeImage", &Fader::fadeImage).field("fadeInOnStart", &Fader::fadeInOnStart);
    t.op("FadeIn", &Fader::FadeIn).op("FadeOut", &Fader::FadeOut);
}

void Fader::start() {
    _instance = this;
    // Zero counts as a request too: that fade ends on its first pass and just switches the image
    // off.
    if (fadeInOnStart >= 0) FadeIn(fadeInOnStart);
}

void Fader::FadeIn(float Length) {
    startRoutine(fadeIn(Length));
}
void Fader::FadeOut(float Length) {
    startRoutine(fadeOut(Length));
}

engine::Routine Fader::fadeIn(float length) {
    log().info("Code in fadein");
    float t = 0;
    while (true) {
        engine::Image* image = fadeImage.get();
        if (!image) co_return;
        // Tested before the division below, so a length of 0 never divides. With length 2 and t at
        // 0.5, alpha is 0.75.
        if (t >= length) {
            image->setEnabled(false);
            co_return;
        }
        t += time().deltaTime();
        image->setAlpha(std::clamp(1 - t / length, 0.0f, 1.0f));
        co_await engine::nextFrame();
    }
}

engine::Routine Fader::fadeOut(float length) {
    engine::Image* image = fadeImage.get();
    if (!image) co_return;
    image->gameObject()->setActive(true);
    // A finished fade in leaves the image disabled, so it has to be enabled again here.
    image->setEnabled(true);
    image->setAlpha(0);
    float t = 0;
    while (true) {
        image = fadeImage.get();
        if (!image || t >= length) co_return;
        t += time().deltaTime();
        image->setAlpha(std::clamp(t / length, 0.0f, 1.0f));
        co_await engine::nextFrame();
    }
}

} // namespace game
