// OpenGL copies of the game's textures, uploaded on first use and again when a
// texture's pixels were edited (its revision changed).
#pragma once

#include <cstdint>
#include <map>
#include <memory>

namespace engine {

class Texture;

class TextureCache {
  public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The GL texture for `texture`; 0 for null or an empty picture.
    unsigned get(const std::shared_ptr<Texture>& texture);
    /// Frees the copies of textures the game no longer holds.
    void collect();
    std::size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        std::weak_ptr<Texture> source;
        unsigned id = 0;
        std::uint64_t revision = 0;
    };
    std::map<const Texture*, Entry> entries_;
};

} // namespace engine
