/*
 * Gives components short access to their world's services and passes timed calls and routines on
 * to its scheduler. Everything goes through owner_, so the accessors and scheduling methods need a
 * component that is attached to an object. The component is handed over with each timed call or
 * routine, which lets the scheduler cancel by component.
 */
#include "platform/core/component.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}
World& Component::world() const {
    return owner_->world();
}

GameTime& Component::time() const {
    return world().time();
}
Input& Component::input() const {
    return world().input();
}
Log& Component::log() const {
    return world().log();
}
Random& Component::random() const {
    return world().random();
}
SceneManager& Component::scenes() const {
    return world().scenes();
}

// The world hears only of real changes, and a destroyed component keeps its last state. Without an
// owner just the flag changes.
void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled || destroyed_) return;
    enabled_ = enabled;
    if (owner_) world().onComponentEnabledChanged(*this);
}

void Component::invoke(std::string_view op, float delaySeconds) {
    world().scheduler().invoke(*this, op, delaySeconds);
}

void Component::invokeRepeating(std::string_view op, float delaySeconds, float intervalSeconds) {
    // A zero interval would call every frame forever; treat it as the smallest step.
    world().scheduler().invoke(*this, op, delaySeconds,
                               intervalSeconds > 0 ? intervalSeconds : 1e-4f);
}

void Component::cancelInvoke(std::string_view op) {
    world().scheduler().cancel(*this, op);
}
void Component::cancelInvoke() {
    world().scheduler().cancelAll(*this);
}
bool Component::isInvoking(std::string_view op) const {
    return world().scheduler().isInvoking(*this, op);
}

// Returns 0 when the routine is refused. The test looks at the object's activity and not at
// enabled_, so a disabled component on an active object can still start one.
RoutineId Component::startRoutine(Routine r) {
    if (destroyed_ || !owner_ || !owner_->activeInHierarchy()) {
        log().warning("a routine cannot start on inactive object '" +
                      (owner_ ? owner_->path() : "?") + "'");
        return 0;
    }
    return world().scheduler().start(*this, std::move(r));
}

// Passes the id alone, so it is not tied to routines this component started.
void Component::stopRoutine(RoutineId id) {
    world().scheduler().stop(id);
}
void Component::stopAllRoutines() {
    world().scheduler().stopAll(*this);
}

} // namespace engine
