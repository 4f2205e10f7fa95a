// Sharing a text with the platform's share layer. On a phone this is the system share
// sheet; on the desktop the text goes to the clipboard and the game says so; headless
// it is only logged.
#pragma once

#include <string>

namespace engine {
class World;
}

namespace game {

class SocialNetworks {
  public:
    /// Shares `title`, a line break and `url` as one text.
    static void ShareURL(engine::World& world, const std::string& title, const std::string& url);
};

} // namespace game
