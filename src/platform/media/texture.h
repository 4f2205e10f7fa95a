// A picture loaded from PNG/JPG/TGA/BMP (stb_image), as 8-bit RGBA rows top to bottom.
//
// Desktop: upload `pixels` once per (texture, revision) and draw with it; a texture whose
// revision changed was edited in memory and needs uploading again.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/math.h"

namespace engine {

class Texture : public Asset {
  public:
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // width * height * 4, RGBA, first row on top
    /// Bumped when pixels change after loading.
    std::uint64_t revision = 0;

    /// Decodes an image file; null with `error` naming the file on failure.
    static std::shared_ptr<Texture> loadFile(const std::string& path, std::string& error);
    /// A one-colour texture (placeholders, tests).
    static std::shared_ptr<Texture> solid(int width, int height, Color color);
    /// RGBA of one pixel, 0..1.
    Color pixel(int x, int y) const;
};

} // namespace engine
