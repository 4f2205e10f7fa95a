/*
 * Starts and stops the horn's sound and keeps the held and linger state that `heardAt` asks about.
 * That state does not depend on the audio source, so a horn without a sound is still heard.
 */
#include "platform/vehicle/horn.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/media/audio_source.h"

namespace engine {

void Horn::reflect(TypeBuilder<Horn>& t) {
    t.field("sound", &Horn::sound)
        .field("reachMetres", &Horn::reachMetres)
        .field("lingerSeconds", &Horn::lingerSeconds);
    t.op("press", &Horn::press).op("release", &Horn::release);
}

void Horn::press() {
    if (held_) return;
    held_ = true;
    if (AudioSource* s = sound.get(); s && !s->isPlaying()) s->play();
}

void Horn::release() {
    if (!held_) return;
    held_ = false;
    byKey_ = false;
    sinceRelease_ = 0;
    if (AudioSource* s = sound.get()) s->stop();
}

bool Horn::sounding() const {
    return isActiveAndEnabled() && (held_ || sinceRelease_ < lingerSeconds);
}

const Horn* Horn::heardAt(const World& world, const Vec3& at) {
    // Every traffic car asks every frame: walked in place, no list made.
    const Horn* heard = nullptr;
    // The walk ends at the first horn in reach, which need not be the nearest.
    world.forEachObjectOfType<Horn>([&](const Horn* h) {
        if (h->sounding() && glm::length(h->transform().position() - at) <= h->reachMetres)
            heard = h;
        return heard == nullptr;
    });
    return heard;
}

void Horn::update() {
    sinceRelease_ += time().deltaTime();
    if (time().timeScale() <= 0) {
        if (held_) release(); // no horn over the pause panel
        return;
    }
    const bool key = input().key("horn");
    if (key && !held_) {
        press();
        byKey_ = true;
    } else if (!key && held_ && byKey_) {
        // Only a press begun by the key ends with it; otherwise a horn held through `press` would
        // be let go at the next update, since the key is up.
        release();
    }
}

// A disabled horn is not heard at all, even within its linger time.
void Horn::onDisable() {
    release();
}

} // namespace engine
