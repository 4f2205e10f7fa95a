#include "missions/guidance.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/scene_manager.h"
#include "platform/core/world.h"
#include "platform/media/mesh_renderer.h"

namespace game {

void GuidanceTarget::reflect(engine::TypeBuilder<GuidanceTarget>& t) {
    t.field("order", &GuidanceTarget::order);
    t.op("reached", &GuidanceTarget::reached);
}

void Helper::reflect(engine::TypeBuilder<Helper>& t) {
    t.field("Target", &Helper::Target)
        .field("DistanceToHide", &Helper::DistanceToHide)
        .field("Started", &Helper::Started);
}

void Helper::start() {
    // The garage shows the trucks on a turntable: no arrow there.
    if (scenes().activeSceneName() == "Garage") {
        world().destroy(gameObject());
        return;
    }
    // Room for every piece of the arrow now, not at its first hiding mid-level.
    gameObject()->getComponentsInChildren(found_, /*includeInactive=*/true);
    switchedOff_.reserve(found_.size());
    found_.clear();
    startRoutine(begin());
}

engine::Routine Helper::begin() {
    co_await engine::waitSeconds(0.02f);
    Started = true;
    if (engine::GameObject* place = world().findWithTag("ParkPlace"))
        Target = engine::Ref<engine::GameObject>(place);
    parkPlace_ = Target;
}

engine::GameObject* Helper::nextStep() {
    world().findObjectsOfType(steps_);
    GuidanceTarget* best = nullptr;
    for (GuidanceTarget* step : steps_)
        if (step->isActiveAndEnabled() && (!best || step->order < best->order)) best = step;
    return best ? best->gameObject() : parkPlace_.get();
}

void Helper::update() {
    if (!Started) return;
    engine::Transform& t = transform();
    // Level: keep the heading, drop any pitch and roll the truck gave it.
    const engine::Vec3 f = t.forward();
    const float heading = std::atan2(f.x, f.z);
    t.setRotation(glm::angleAxis(heading, engine::Vec3(0, 1, 0)));

    engine::GameObject* target = nextStep();
    if (target != Target.get()) {
        Target = engine::Ref<engine::GameObject>(target);
        if (hidden_ && hiddenFor_ != Target) {
            for (const engine::Ref<engine::MeshRenderer>& r : switchedOff_)
                if (r) r->setEnabled(true);
            hidden_ = false;
        }
    }
    if (!target) return;
    const engine::Vec3 to = target->transform().position();
    if (glm::distance(t.position(), to) <= DistanceToHide) {
        if (!hidden_) {
            // The whole arrow goes out: ours is made of several pieces, not one mesh.
            switchedOff_.clear();
            found_.clear();
            gameObject()->getComponentsInChildren(found_);
            for (engine::MeshRenderer* r : found_) {
                r->setEnabled(false);
                switchedOff_.emplace_back(r);
            }
            hidden_ = true;
            hiddenFor_ = Target;
        }
    } else {
        t.lookAt(to);
    }
}

} // namespace game
