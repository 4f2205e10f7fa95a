#include "ads/ad_manager.h"

#include <string>

#include "platform/core/world.h"

namespace game {

AdManager* AdManager::Instance(engine::World& world) {
    if (AdManager* a = instance_.get(); a && &a->world() == &world) return a;
    AdManager* found = world.findObjectOfType<AdManager>();
    if (found) instance_ = found;
    return found;
}

void AdManager::ask(engine::World& world, int id) {
    if (AdManager* a = Instance(world)) a->ShowSequence(id);
}

void AdManager::awake() {
    if (!instance_) instance_ = this;
}

void AdManager::onDestroy() {
    if (instance_.get() == this) instance_.reset();
}

void AdManager::ShowSequence(int id) {
    requested.push_back(id);
    log().info("ad sequence " + std::to_string(id) + " requested");
}

} // namespace game
