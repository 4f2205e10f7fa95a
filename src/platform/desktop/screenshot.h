// Saving what was drawn as a PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// An RGB picture, rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

/// Reads the current framebuffer's colour buffer (call before the buffers are swapped).
Picture readFramebuffer(int width, int height);

/// Writes a PNG; false with a message naming the file when it could not be written.
bool savePng(const Picture& picture, const std::string& path, std::string& error);

} // namespace engine
