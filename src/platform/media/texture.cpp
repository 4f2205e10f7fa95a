#include "platform/media/texture.h"

#include <algorithm>
#include <stb/stb_image.h>

namespace engine {

std::shared_ptr<Texture> Texture::loadFile(const std::string& path, std::string& error) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        const char* why = stbi_failure_reason();
        error = "image '" + path + "' could not be read: " + (why ? why : "unknown format");
        return nullptr;
    }
    auto t = std::make_shared<Texture>();
    t->width = w;
    t->height = h;
    t->pixels.assign(data, data + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(data);
    return t;
}

std::shared_ptr<Texture> Texture::solid(int width, int height, Color c) {
    auto t = std::make_shared<Texture>();
    t->width = std::max(1, width);
    t->height = std::max(1, height);
    auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    const std::uint8_t px[4] = {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
    t->pixels.resize(static_cast<std::size_t>(t->width) * t->height * 4);
    for (std::size_t i = 0; i < t->pixels.size(); ++i)
        t->pixels[i] = px[i % 4];
    return t;
}

Color Texture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

} // namespace engine
