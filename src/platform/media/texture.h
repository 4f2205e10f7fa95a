// A picture loaded from PNG/JPG/TGA/BMP (stb_image), as 8-bit RGBA rows top to bottom.
//
// Desktop: upload `pixels()` once per (texture, revision) and draw with it; a texture whose
// revision changed was edited in memory and needs uploading again.
//
// A game that draws nothing (headless) loads only a picture's size: its file is checked
// and measured, and decoded the first time someone asks for its pixels.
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
    /// Bumped when pixels change after loading.
    std::uint64_t revision = 0;

    /// width * height * 4 bytes, RGBA, first row on top (decoded now if it was put off;
    /// empty if the file turned out damaged then).
    const std::vector<std::uint8_t>& pixels() const;
    /// The same, to be written (bump `revision` afterwards).
    std::vector<std::uint8_t>& editPixels();
    /// Whether the pixels are in memory (false while a size-only load is not yet asked).
    bool pixelsLoaded() const { return pendingPath_.empty(); }

    /// Decodes an image file; null with `error` naming the file on failure. With
    /// `decodeNow` false only the file's header is read (size and kind checked) and the
    /// pixels wait until they are asked for.
    static std::shared_ptr<Texture> loadFile(const std::string& path, std::string& error,
                                             bool decodeNow = true);
    /// A one-colour texture (placeholders, tests).
    static std::shared_ptr<Texture> solid(int width, int height, Color color);
    /// RGBA of one pixel, 0..1.
    Color pixel(int x, int y) const;

  private:
    mutable std::vector<std::uint8_t> pixels_;
    // The file whose pixels are still owed, empty once they are in memory.
    mutable std::string pendingPath_;
};

} // namespace engine
