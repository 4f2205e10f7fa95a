/*
 * Loads, creates and reads RGBA pictures, with decoding done at once or put off. A delayed load
 * keeps only the size and the path; the first call to pixels(), also reached through editPixels()
 * and pixel(), decodes the file and drops the path. That happens inside const methods, so pixels_
 * and pendingPath_ are mutable and a plain read may go to the disk.
 */
#include "platform/media/texture.h"

#include <algorithm>
#include <stb/stb_image.h>

namespace engine {

namespace {
std::string unreadable(const std::string& path) {
    const char* why = stbi_failure_reason();
    return "image '" + path + "' could not be read: " + (why ? why : "unknown format");
}

/// The file's RGBA pixels; false when it cannot be decoded.
bool decode(const std::string& path, int& w, int& h, std::vector<std::uint8_t>& out) {
    int channels = 0;
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) return false;
    out.assign(data, data + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(data);
    return true;
}
} // namespace

std::shared_ptr<Texture> Texture::loadFile(const std::string& path, std::string& error,
                                           bool decodeNow) {
    auto t = std::make_shared<Texture>();
    int w = 0, h = 0, channels = 0;
    if (decodeNow ? !decode(path, w, h, t->pixels_) : !stbi_info(path.c_str(), &w, &h, &channels)) {
        error = unreadable(path);
        return nullptr;
    }
    t->width = w;
    t->height = h;
    if (!decodeNow) t->pendingPath_ = path;
    return t;
}

const std::vector<std::uint8_t>& Texture::pixels() const {
    if (!pendingPath_.empty()) {
        int w = 0, h = 0;
        // A file damaged past its header leaves no pixels, which a renderer skips.
        if (!decode(pendingPath_, w, h, pixels_) || w != width || h != height) pixels_.clear();
        // Dropped after a failed decode too, so a damaged file is tried once and not at each
        // request.
        pendingPath_.clear();
    }
    return pixels_;
}

std::vector<std::uint8_t>& Texture::editPixels() {
    pixels();
    return pixels_;
}

std::shared_ptr<Texture> Texture::solid(int width, int height, Color c) {
    auto t = std::make_shared<Texture>();
    t->width = std::max(1, width);
    t->height = std::max(1, height);
    auto byte = [](float v) {
        // Adding 0.5 rounds to the nearest byte: 0.5 gives 127.5 + 0.5, stored as 128.
        return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    const std::uint8_t px[4] = {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
    std::vector<std::uint8_t>& out = t->editPixels();
    out.resize(static_cast<std::size_t>(t->width) * t->height * 4);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = px[i % 4];
    return t;
}

Color Texture::pixel(int x, int y) const {
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
    // The coordinates are tested first, so an offset wrapped by a negative one is not used; the
    // pixels() call comes last and fills pixels_ before the read below.
    if (x < 0 || y < 0 || x >= width || y >= height || at + 4 > pixels().size())
        return {0, 0, 0, 0};
    const std::uint8_t* p = &pixels_[at];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

} // namespace engine
