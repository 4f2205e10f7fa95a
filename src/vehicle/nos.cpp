/*
 * Turns a held button into a boost that lasts until release or an empty bar. The press and release
 * handlers flip noss, and fixedUpdate acts on it: it drains the bar, pushes the truck through
 * NosEffect and widens the camera, or narrows the view when no boost runs. Pick-ups find the
 * component through the static instance and refill its bar.
 */
#include "vehicle/nos.h"

#include "platform/core/world.h"
#include "platform/media/camera.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/wheel_collider.h"
#include "platform/ui/image.h"
#include "platform/vehicle/vehicle_controller.h"
#include "vehicle/level_link.h"

namespace game {

void nos::reflect(engine::TypeBuilder<nos>& t) {
    t.field("nitros", &nos::nitros)
        .field("nosButton", &nos::nosButton)
        .field("forceDirection", &nos::forceDirection)
        .field("root", &nos::root)
        .field("magnitudeOfForce", &nos::magnitudeOfForce)
        .field("drvChildCamera", &nos::drvChildCamera)
        .field("fillImage", &nos::fillImage)
        .field("fillAmount", &nos::fillAmount)
        .field("maxFieldOfView", &nos::maxFieldOfView)
        .field("minFieldOfView", &nos::minFieldOfView)
        .field("fieldChangeFactor", &nos::fieldChangeFactor)
        .field("wheel_colliders", &nos::wheel_colliders);
    t.op("pressForNos", &nos::pressForNos)
        .op("releaseNos", &nos::releaseNos)
        .op("activeNos", &nos::activeNos)
        .op("NosEffect", &nos::NosEffect);
}

void nos::awake() {
    instance = this;
}

void nos::onDestroy() {
    // Cleared only while it still points here, so a component that has since taken over the
    // instance keeps it.
    if (instance.get() == this) instance.reset();
}

void nos::pressForNos() {
    noss = true;
    // ok makes the torque a one-time kick per press: repeated calls while the button is held
    // change nothing until releaseNos clears it.
    if (!ok) {
        for (auto& w : wheel_colliders)
            if (w) w->motorTorque = 2;
        ok = true;
    }
}

void nos::releaseNos() {
    noss = false;
    if (nitros) nitros->setActive(false);
    ok = false;
}

void nos::activeNos() {
    if (fillImage) fillImage->setFillAmount(1);
    if (nosButton) nosButton->setActive(true);
}

void nos::fixedUpdate() {
    const float dt = time().fixedDeltaTime();
    const float fill = fillImage ? fillImage->fillAmount() : 0;
    if (noss && fillImage && fill >= 0) {
        // Drain is per second, scaled by the physics step: at 0.17 a full bar lasts about 1 / 0.17
        // = 5.9 s.
        fillImage->setFillAmount(fill - fillAmount * dt);
        NosEffect();
        // The bar clamps at 0, so "empty" is the drain having reached it.
        if (fill - fillAmount * dt <= 0) {
            fillImage->setFillAmount(0);
            if (nitros) nitros->setActive(false);
            if (nosButton) nosButton->setActive(false);
            noss = false;
            DecInFiedOfView();
            return;
        }
    }
    if (noss && fillImage && fillImage->fillAmount() > 0) {
        IncInFiedOfView();
        return;
    }
    DecInFiedOfView();
}

// Also reached from boostStep, where it pushes and lights the flame without draining the bar.
void nos::NosEffect() {
    if (root) root->addRelativeForce(forceDirection * magnitudeOfForce);
    if (nitros) nitros->setActive(true);
}

void nos::IncInFiedOfView() {
    if (!drvChildCamera) return;
    drvChildCamera->fieldOfView += fieldChangeFactor;
    if (drvChildCamera->fieldOfView >= maxFieldOfView) drvChildCamera->fieldOfView = maxFieldOfView;
}

void nos::DecInFiedOfView() {
    if (!drvChildCamera) return;
    // Narrowing outpaces widening by 0.3 a step. With the defaults, 60 to 75 takes 15 / 0.5 = 30
    // steps, and the way back at 0.8 takes 19, the last one clamped. This runs on every step
    // without a boost, so the view is held at minFieldOfView.
    drvChildCamera->fieldOfView -= fieldChangeFactor + 0.3f;
    if (drvChildCamera->fieldOfView <= minFieldOfView) drvChildCamera->fieldOfView = minFieldOfView;
}

void rotateNitro::update() {
    transform().rotate(R_Direction * speed * time().deltaTime());
}

void rotateNitro::onTriggerEnter(engine::Collider& other) {
    // The collider may sit on a child of the vehicle, hence the search through its parents;
    // anything that is not part of a vehicle leaves the pick-up in place.
    if (!other.gameObject()->getComponentInParent<engine::VehicleController>()) return;
    if (auto* n = nos::instance.get()) n->activeNos();
    gameObject()->setActive(false);
    level::showNitroButton();
}

} // namespace game
