/*
 * Builds a world, registers the engine's types before loading, makes the requested scene the whole
 * build list and loads it at once; any error text discards the world and yields null.
 */
#include "platform/desktop/demo/demo_world.h"

#include "platform/engine_types.h"

namespace demo {

std::unique_ptr<engine::World> makeDemoWorld(const std::string& scene, std::string& error,
                                             const std::string& assetRoot) {
    engine::WorldOptions options;
    options.assetRoot = assetRoot.empty() ? DEMO_ASSET_DIR : assetRoot;
    auto world = std::make_unique<engine::World>(options);
    engine::registerEngineTypes(*world);
    world->scenes().setBuildList({scene});
    error = world->scenes().loadSceneNow(scene);
    if (!error.empty()) return nullptr;
    return world;
}

} // namespace demo
