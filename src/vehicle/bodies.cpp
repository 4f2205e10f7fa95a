/*
 * Switches the truck between the bodies it carries. changeCar_2 does the work for a given index:
 * it enables that body's meshes, moves the wheel colliders, hands the wheel models to the
 * controller, applies mass, drag and shell, and passes the nitro flame on. changeCar draws a
 * random index, restarts the effect and then takes the same path. The index last shown is kept, so
 * that the body's mass can be asked for later.
 */
#include "vehicle/bodies.h"

#include "platform/core/world.h"
#include "platform/media/mesh_renderer.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/wheel_collider.h"
#include "platform/vehicle/vehicle_controller.h"
#include "vehicle/nos.h"
#include "vehicle/truck_switch_manager.h"

namespace game {

void carBodies::fields(engine::StructBuilder<carBodies>& b) {
    b.field("carParts", &carBodies::carParts)
        .field("wheelPoints", &carBodies::wheelPoints)
        .field("wheelModels", &carBodies::wheelModels)
        .field("nitro", &carBodies::nitro)
        .field("mass", &carBodies::mass)
        .field("centerOfMass", &carBodies::centerOfMass)
        .field("colliderSize", &carBodies::colliderSize)
        .field("colliderCenter", &carBodies::colliderCenter)
        .field("airDrag", &carBodies::airDrag);
}

void bodies::reflect(engine::TypeBuilder<bodies>& t) {
    t.field("index", &bodies::index)
        .field("changeEffect", &bodies::changeEffect)
        .field("coms", &bodies::coms)
        .field("myCarBodies", &bodies::myCarBodies)
        .field("wheelColldiers", &bodies::wheelColldiers)
        .field("controllerV3", &bodies::controllerV3)
        .field("shell", &bodies::shell);
    t.op("changeCar_2", &bodies::changeCar_2).op("changeCar", &bodies::changeCar);
}

void bodies::start() {
    for (auto& b : myCarBodies)
        if (b.nitro) b.nitro->setActive(false);
}

namespace {
// Gives an empty reference past the end, so a body may list fewer than six wheel models or points.
engine::Ref<engine::GameObject> at(const std::vector<engine::Ref<engine::GameObject>>& list,
                                   std::size_t i) {
    return i < list.size() ? list[i] : engine::Ref<engine::GameObject>();
}
} // namespace

void bodies::changeCar_2(int k) {
    // An index outside 0 to 4, or beyond the list, leaves the present body untouched.
    if (k < 0 || k > 4 || k >= static_cast<int>(myCarBodies.size())) return;
    const carBodies& shown = myCarBodies[k];
    shown_ = k;
    // Walks every body, not just the old and new ones, so the result doesn't depend on what was
    // enabled before. A mesh listed under two bodies ends up as the later one says.
    for (int i = 0; i < static_cast<int>(myCarBodies.size()); ++i)
        for (auto& part : myCarBodies[i].carParts)
            if (part) part->setEnabled(i == k);

    for (std::size_t j = 0; j < wheelColldiers.size(); ++j) {
        engine::WheelCollider* wheel = wheelColldiers[j].get();
        // Collider j takes point j and model j. A missing point leaves the collider where it is,
        // but a missing model clears the reference, so no wheel of the previous body stays
        // attached.
        if (!wheel) continue;
        if (auto point = at(shown.wheelPoints, j))
            wheel->transform().setPosition(point->transform().position());
        wheel->wheelModel = at(shown.wheelModels, j);
    }

    if (controllerV3) {
        controllerV3->frontLeftWheelModel = at(shown.wheelModels, 0);
        controllerV3->frontRightWheelModel = at(shown.wheelModels, 1);
        controllerV3->rearLeftWheelModel = at(shown.wheelModels, 2);
        controllerV3->rearRightWheelModel = at(shown.wheelModels, 3);
        controllerV3->extraRearWheelModels.resize(2);
        controllerV3->extraRearWheelModels[0] = at(shown.wheelModels, 4);
        controllerV3->extraRearWheelModels[1] = at(shown.wheelModels, 5);
    }

    applyPhysics(shown);

    nos* n = nos::instance.get();
    if (n) {
        // The flame's state is read before the old one is switched off, so a swap during a boost
        // carries it over: if body 1's flame is burning, it goes out and body 2's lights. With the
        // flame off, the new one stays off too.
        const bool flameOn = n->nitros && n->nitros->activeSelf();
        if (n->nitros && n->nitros != shown.nitro) n->nitros->setActive(false);
        if (shown.nitro) shown.nitro->setActive(flameOn);
        n->nitros = shown.nitro;
    }
}

float bodies::shownBodyMass() const {
    if (shown_ < 0 || shown_ >= static_cast<int>(myCarBodies.size())) return 0;
    return myCarBodies[static_cast<std::size_t>(shown_)].mass;
}

void bodies::applyPhysics(const carBodies& shown) {
    // A mass of 0 skips everything below, including drag, centre of mass and shell, so the values
    // already in force stay.
    if (shown.mass <= 0) return;
    if (engine::VehicleController* v = controllerV3.get()) {
        if (engine::RigidBody* b = v->body()) b->mass = shown.mass;
        if (shown.airDrag > 0) v->airDrag = shown.airDrag;
    }
    if (!coms.empty() && coms[0]) coms[0]->transform().setLocalPosition(shown.centerOfMass);
    engine::BoxCollider* box = shell.get();
    // All three sides must be above 0, so a body without a shell size keeps the current box. The
    // rebuild is skipped when size and centre already match.
    if (box && glm::all(glm::greaterThan(shown.colliderSize, engine::Vec3(0.0f))) &&
        (box->size != shown.colliderSize || box->center != shown.colliderCenter)) {
        box->size = shown.colliderSize;
        box->center = shown.colliderCenter;
        box->rebuild();
    }
}

void bodies::changeCar() {
    temp = TruckSwitchManager::SELECTED_TRUCK;
    int r = random().range(0, 4);
    // Draws again until the index differs from the selected truck. The comparison is with that
    // truck, not with the body on show, because temp is reset from SELECTED_TRUCK on each call.
    while (r == temp)
        r = random().range(0, 4);
    index = r;
    temp = r;
    if (changeEffect) {
        // Switching off and on again makes an effect still active from the last swap start as
        // newly enabled.
        changeEffect->setActive(false);
        changeEffect->setActive(true);
    }
    changeCar_2(index);
}

} // namespace game
