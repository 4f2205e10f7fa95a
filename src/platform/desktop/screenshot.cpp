/*
 * Copies the back buffer into memory as tightly packed RGB, turns it the right way up and writes
 * it out as a PNG.
 */
#include "platform/desktop/screenshot.h"

#include <epoxy/gl.h>

#include <cstring>
#include <stb_image_write.h>

namespace engine {

Picture readFramebuffer(int width, int height) {
    Picture p;
    // The empty picture returned here is what savePng() reports as nothing drawn.
    if (width <= 0 || height <= 0) return p;
    p.width = width;
    p.height = height;
    p.rgb.resize(std::size_t(width) * height * 3);
    // By default rows are padded to 4 bytes: a width of 5 needs 15 bytes but would take 16,
    // overrunning the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, p.rgb.data());
    // OpenGL's rows run from the bottom; PNG's from the top.
    const std::size_t row = std::size_t(width) * 3;
    std::vector<std::uint8_t> tmp(row);
    // Swaps rows from the outside in; with an odd height the middle row stays.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = p.rgb.data() + row * y;
        std::uint8_t* b = p.rgb.data() + row * (height - 1 - y);
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    return p;
}

bool savePng(const Picture& picture, const std::string& path, std::string& error) {
    if (picture.width <= 0 || picture.height <= 0) {
        error = "screenshot " + path + ": nothing was drawn";
        return false;
    }
    if (!stbi_write_png(path.c_str(), picture.width, picture.height, 3, picture.rgb.data(),
                        picture.width * 3)) {
        error = "screenshot " + path + ": could not write the file";
        return false;
    }
    return true;
}

} // namespace engine
