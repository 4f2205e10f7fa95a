#include "platform/vehicle/dashboard.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/media/audio_source.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"

namespace engine {

namespace {
VehicleController* followedVehicle(World& world, const Ref<VehicleController>& named) {
    if (VehicleController* v = named.get()) return v;
    VehicleManager* m = VehicleManager::find(world);
    return m ? m->activePlayerVehicle.get() : nullptr;
}
} // namespace

void GearDisplay::reflect(TypeBuilder<GearDisplay>& t) {
    t.field("vehicle", &GearDisplay::vehicle);
    t.field("label", &GearDisplay::label);
}

void GearDisplay::update() {
    Text* text = label.get();
    VehicleController* v = followedVehicle(world(), vehicle);
    if (!text || !v) return;
    text->text = v->gearLabel();
}

void EngineSound::reflect(TypeBuilder<EngineSound>& t) {
    t.field("vehicle", &EngineSound::vehicle);
    t.field("source", &EngineSound::source);
    t.field("idlePitch", &EngineSound::idlePitch);
    t.field("maxPitch", &EngineSound::maxPitch);
    t.field("idleVolume", &EngineSound::idleVolume);
    t.field("maxVolume", &EngineSound::maxVolume);
}

void EngineSound::update() {
    AudioSource* s = source ? source.get() : gameObject()->getComponent<AudioSource>();
    VehicleController* v = followedVehicle(world(), vehicle);
    if (!s || !v) return;
    const float idle = std::min(v->engine.idleRpm, v->maxEngineRPM);
    const float span = v->maxEngineRPM - idle;
    // Off, the engine is silent; running, the note climbs through each gear and drops
    // back at each shift.
    if (!v->engineRunning) {
        s->volume = 0;
        return;
    }
    const float share = span > 0 ? std::clamp((v->engineRpm() - idle) / span, 0.0f, 1.0f) : 0.0f;
    s->pitch = idlePitch + (maxPitch - idlePitch) * share;
    s->volume = idleVolume + (maxVolume - idleVolume) * std::max(share, v->appliedThrottle());
}

} // namespace engine
