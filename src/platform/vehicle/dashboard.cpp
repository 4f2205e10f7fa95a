/*
 * Reads one vehicle each frame and turns what it finds into a label's text, a needle's rotation or
 * the pitch and volume of a sound. The three behaviours share no state, only the lookup that picks
 * the vehicle, so those that name none follow the same one. The needle alone keeps anything
 * between frames: its rest pose and the share it last showed.
 */
#include "platform/vehicle/dashboard.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/media/audio_source.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"

namespace engine {

namespace {
// Looked up afresh on each call, so a change of active vehicle takes effect at the next update.
// The result is null without a manager or an active vehicle, and callers have to allow for that.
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

void DialNeedle::reflect(TypeBuilder<DialNeedle>& t) {
    t.field("vehicle", &DialNeedle::vehicle)
        .field("reading", &DialNeedle::reading)
        .field("fullScale", &DialNeedle::fullScale)
        .field("emptyDegrees", &DialNeedle::emptyDegrees)
        .field("fullDegrees", &DialNeedle::fullDegrees)
        .field("axis", &DialNeedle::axis);
}

// With no vehicle the value stays 0, so the needle drops to `emptyDegrees` instead of freezing at
// its last reading.
void DialNeedle::update() {
    // The pose the scene gave it is the needle at rest; it swings from there.
    if (!haveRest_) {
        rest_ = transform().localRotation();
        haveRest_ = true;
    }
    VehicleController* v = followedVehicle(world(), vehicle);
    float value = 0, full = fullScale;
    if (v && reading == RoadSpeedKmh) {
        value = v->speedKmh();
    } else if (v) {
        value = v->engineRpm();
        // Only the RPM reading has this fallback; a road speed dial with no `fullScale` stays at
        // empty.
        if (full <= 0) full = v->maxEngineRPM;
    }
    share_ = full > 0 ? std::clamp(value / full, 0.0f, 1.0f) : 0.0f;
    // With the default angles a share of 0.75 gives 135 - 270 * 0.75 = -67.5 degrees.
    const float degrees = emptyDegrees + (fullDegrees - emptyDegrees) * share_;
    const float length = glm::length(axis);
    const Vec3 around = length > 1e-6f ? axis / length : Vec3(0, 0, 1);
    // Built from the rest pose, not the current rotation, so the angle does not add up from frame
    // to frame.
    transform().setLocalRotation(rest_ * glm::angleAxis(glm::radians(degrees), around));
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
    // Capping idle at the maximum keeps the span from going negative; a span of 0 gives a share of
    // 0 below.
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
    // The larger of engine speed and throttle sets the volume, so full throttle at low revs is
    // already loud while the pitch is still low.
    s->volume = idleVolume + (maxVolume - idleVolume) * std::max(share, v->appliedThrottle());
}

} // namespace engine
