/*
 * Blinks the lamps of one side and cancels the signal once the turn is done. Keys and operations
 * go through `signal`, which restarts the blink and notes the heading the turn is measured from;
 * `update` then flips the lamps and watches heading and steering. `side_` is -1 for left, 1 for
 * right and 0 for off. `showLamps` sets both lists from `side_` and `lit_`, so it must follow a
 * change to either.
 */
#include "platform/vehicle/indicators.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/media/audio_source.h"
#include "platform/vehicle/vehicle_controller.h"

namespace engine {

namespace {
// Steering nearer the middle than this (of full input) counts as straightened out.
constexpr float kStraightSteer = 0.15f;
} // namespace

void Indicators::reflect(TypeBuilder<Indicators>& t) {
    t.field("leftLamps", &Indicators::leftLamps)
        .field("rightLamps", &Indicators::rightLamps)
        .field("ticker", &Indicators::ticker)
        .field("blinkHz", &Indicators::blinkHz)
        .field("cancelAfterDegrees", &Indicators::cancelAfterDegrees);
    t.op("left", &Indicators::left).op("right", &Indicators::right).op("off", &Indicators::off);
}

float Indicators::heading() const {
    const Vec3 f = transform().forward();
    // 0 degrees faces along +z and 90 along +x.
    return glm::degrees(std::atan2(f.x, f.z));
}

void Indicators::left() {
    signal(side_ == -1 ? 0 : -1);
}

void Indicators::right() {
    signal(side_ == 1 ? 0 : 1);
}

void Indicators::off() {
    signal(0);
}

void Indicators::signal(int side) {
    side_ = side;
    lit_ = side != 0;
    phase_ = 0;
    startHeading_ = heading();
    turned_ = 0;
    if (lit_)
        if (AudioSource* s = ticker.get()) s->play();
    showLamps();
}

void Indicators::showLamps() {
    for (const auto& l : leftLamps)
        if (GameObject* o = l.get()) o->setActive(side_ == -1 && lit_);
    for (const auto& l : rightLamps)
        if (GameObject* o = l.get()) o->setActive(side_ == 1 && lit_);
}

void Indicators::update() {
    if (time().timeScale() > 0) {
        if (input().keyDown("q")) left();
        if (input().keyDown("e")) right();
    }
    if (side_ == 0) return;
    const float dt = time().deltaTime();
    // Two flips make one blink, hence the doubling: at 1.5 Hz the lamps flip three times a second.
    phase_ += dt * std::max(blinkHz, 0.1f) * 2.0f;
    if (phase_ >= 1.0f) {
        // Drops whole steps, so a long frame causes one flip and not a burst of them.
        phase_ -= std::floor(phase_);
        lit_ = !lit_;
        if (AudioSource* s = ticker.get()) s->play();
        showLamps();
    }
    // Turned this way (positive heading is a right turn), then straightened out: done.
    const float turned = std::remainder(heading() - startHeading_, 360.0f) * float(side_);
    // The remainder takes the short way round, so going from 350 to 10 degrees counts as 20, and
    // `side_` makes a left turn positive too. Keeping the largest value means swinging back a
    // little does not undo the turn.
    turned_ = std::max(turned_, turned);
    const VehicleController* v = gameObject()->getComponent<VehicleController>();
    const float steer = v ? v->appliedSteer() : 0.0f;
    // Without a vehicle controller the steering reads 0, so the angle alone cancels the signal.
    if (turned_ >= cancelAfterDegrees && std::fabs(steer) < kStraightSteer) off();
}

void Indicators::onDisable() {
    side_ = 0;
    lit_ = false;
    showLamps();
}

} // namespace engine
