/*
 * Keeps one GL texture per source texture, keyed by the source's address and checked by a weak
 * reference and a revision number. A lookup hands back the stored name while both match and
 * uploads the pixels otherwise, and collect() drops the entries whose source has died. GL calls
 * run throughout, the destructor included, so the context must be current.
 */
#include "platform/desktop/texture_cache.h"

#include <epoxy/gl.h>

#include "platform/media/texture.h"

namespace engine {

TextureCache::~TextureCache() {
    for (auto& [key, e] : entries_)
        glDeleteTextures(1, &e.id);
}

unsigned TextureCache::get(const std::shared_ptr<Texture>& texture) {
    // The upload reads four bytes a pixel, so a 64 x 64 picture needs 16384; a shorter buffer
    // would be read past its end.
    if (!texture || texture->width <= 0 || texture->height <= 0 ||
        texture->pixels().size() < std::size_t(texture->width) * texture->height * 4)
        return 0;
    Entry& e = entries_[texture.get()];
    // A freed texture's address can be reused by a new one: compare the owner too.
    const bool sameSource = !e.source.expired() && e.source.lock() == texture;
    if (e.id && sameSource && e.revision == texture->revision) return e.id;
    // An entry that already has a name keeps it and only its storage is redefined, so re-uploading
    // leaks nothing.
    if (!e.id) glGenTextures(1, &e.id);
    e.source = texture;
    e.revision = texture->revision;
    glBindTexture(GL_TEXTURE_2D, e.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows arrive top first; texture coordinates in the renderers put v = 0 at the top.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width, texture->height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texture->pixels().data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return e.id;
}

void TextureCache::collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
