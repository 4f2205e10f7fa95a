/*
 * Puts the texture of the stored selection on the truck's material, and drives one material float
 * from a particle effect. That float's starting value is read from the material in awake(),
 * written back in start(), raised frame by frame in update() and restored when the effect restarts
 * or stops.
 */
#include "vehicle/truck_paint.h"

#include "common/saved_progress.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/media/material.h"
#include "platform/media/mesh_renderer.h"
#include "platform/media/particle_system.h"
#include "platform/prefs/prefs.h"

namespace game {

void ChangeMaterialOfTruck::reflect(engine::TypeBuilder<ChangeMaterialOfTruck>& t) {
    t.field("Trucktextues", &ChangeMaterialOfTruck::Trucktextues)
        .field("TruckMaterial", &ChangeMaterialOfTruck::TruckMaterial);
}

void ChangeMaterialOfTruck::awake() {
    const int n = world().prefs() ? world().prefs()->getInt(keys::SlectedWeaponIndex) : 0;
    // A selection beyond the list (a store written by an older version) keeps the paint.
    if (!TruckMaterial || n < 0 || n >= static_cast<int>(Trucktextues.size())) return;
    TruckMaterial->mainTexture = Trucktextues[n];
}

void C_Zu_matControl::reflect(engine::TypeBuilder<C_Zu_matControl>& t) {
    t.field("prpValueDynSpd", &C_Zu_matControl::prpValueDynSpd)
        .field("prpValueMax", &C_Zu_matControl::prpValueMax)
        .field("prpName", &C_Zu_matControl::prpName);
}

// Without a renderer thisMat stays null and write() does nothing; without a particle system
// update() returns at once.
void C_Zu_matControl::awake() {
    if (auto* r = gameObject()->getComponent<engine::MeshRenderer>()) thisMat = &r->material();
    if (thisMat) prpValue = prpValueBck = thisMat->getFloat(prpName);
    thisPS = gameObject()->getComponent<engine::ParticleSystem>();
}

void C_Zu_matControl::write() {
    if (thisMat) thisMat->setFloat(prpName, prpValue);
}

void C_Zu_matControl::start() {
    write();
}

void C_Zu_matControl::update() {
    if (!thisPS) return;
    const float t = thisPS->playbackTime();
    // Playback time that fails to grow marks a new pass: after 1.9, a reading of 0.1 sets
    // resetFlg.
    if (t > particleTimeBck)
        particleTimeBck = t;
    else
        resetFlg = true;
    if (prpValue <= prpValueMax) {
        prpValue += prpValueDynSpd * time().deltaTime();
        write();
    }
    // Comes after the rise, so on a reset frame the starting value is the last one written.
    // Zeroing the remembered time lets the next positive reading count as progress.
    if (!thisPS->isPlaying() || resetFlg) {
        prpValue = prpValueBck;
        write();
        particleTimeBck = 0;
        resetFlg = false;
    }
}

} // namespace game
