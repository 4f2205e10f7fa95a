/*
 * Refits the active player vehicle as a bus after a delay. start() only schedules fit(), which
 * needs the vehicle to be active already. fit() then walks the vehicle's direct children for the
 * cabin and the body, and gives the box collider its new shape.
 */
#include "missions/bus_body.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/media/mesh_renderer.h"
#include "platform/physics/collider.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"

namespace game {

void busBody::reflect(engine::TypeBuilder<busBody>& t) {
    t.field("fitAfterSeconds", &busBody::fitAfterSeconds)
        .field("shellSize", &busBody::shellSize)
        .field("shellCenter", &busBody::shellCenter);
    t.op("fit", &busBody::fit);
}

void busBody::start() {
    invoke("fit", fitAfterSeconds);
}

void busBody::fit() {
    engine::VehicleManager* m = engine::VehicleManager::find(world());
    engine::VehicleController* v = m ? m->activePlayerVehicle.get() : nullptr;
    // There is no second try: without an active vehicle now, nothing changes and fitted() stays
    // false.
    if (!v) return;
    engine::GameObject* truck = v->gameObject();
    for (engine::Transform* c : truck->transform().children()) {
        engine::GameObject& part = c->gameObject();
        if (part.name() == "BusCabin") part.setActive(true);
        // rfind() with position 0 tests the start of the name only: "Body2" matches, "BusBody"
        // does not.
        if (part.name().rfind("Body", 0) != 0) continue;
        // The truck's own cab and load hide inside the bus; its wheels stay.
        for (engine::Transform* piece : c->children()) {
            // Renderers are disabled below, not the objects, so whatever else sits on the hidden
            // pieces keeps working.
            if (piece->gameObject().name() == "WheelModels") continue;
            for (auto* r : piece->gameObject().getComponentsInChildren<engine::MeshRenderer>(true))
                r->setEnabled(false);
        }
    }
    if (auto* shell = truck->getComponent<engine::BoxCollider>()) {
        shell->size = shellSize;
        shell->center = shellCenter;
        // Comes after both assignments so that the shape is built from the final size and centre.
        shell->rebuild();
    }
    fitted_ = true;
}

} // namespace game
