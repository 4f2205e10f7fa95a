/*
 * Joins a title and a link into one text and hands it to the platform's share service.
 */
#include "frontend/social_networks.h"

#include "platform/services/services.h"

namespace game {

void SocialNetworks::ShareURL(engine::World& world, const std::string& title,
                              const std::string& url) {
    engine::servicesOf(world).share(title + "\n" + url);
}

} // namespace game
