/*
 * Adds the ad overlay's component type to a world's types.
 */
#include "platform/ads/ad_types.h"

#include "platform/ads/ad_screen.h"
#include "platform/core/world.h"

namespace engine {

void registerAdTypes(World& world) {
    world.types().add<ads::AdScreen>();
}

} // namespace engine
