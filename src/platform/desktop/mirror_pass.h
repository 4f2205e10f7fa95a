// The side mirrors on the screen: each mirror's view drawn into a small picture of its
// own (every few frames, no shadows) and laid over the finished 3D view, mirrored left to
// right as a mirror shows it (where: mirror_layout.h). Cab view: one on each side of the
// windscreen; chase view: small insets near the top corners (not on the lowest quality); no mirrors
// in the orbit view or while a level's own camera has the screen.
#pragma once

#include <string>

#include "platform/core/math.h"
#include "platform/desktop/gl_program.h"
#include "platform/desktop/render_target.h"
#include "platform/vehicle/mirror_layout.h"

namespace engine {

class GlRenderer;
class World;

struct PicturePixels {
    int width = 0, height = 0;
};

/// The pixels a mirror's picture is drawn at: the scene's `width` x `height`, or with
/// `fitScreen` shrunk, keeping its shape, to no more than it covers `onScreen` (a
/// picture bigger than its place on the screen pays for pixels no one sees).
PicturePixels mirrorPicturePixels(int width, int height, const MirrorRect& onScreen,
                                  bool fitScreen);

class MirrorPass {
  public:
    MirrorPass() = default;
    ~MirrorPass();
    MirrorPass(const MirrorPass&) = delete;
    MirrorPass& operator=(const MirrorPass&) = delete;

    bool init(std::string& error);
    /// Draws the mirrors over framebuffer `target` (`width` x `height`) if the player's
    /// view has them. Returns how many mirror pictures were redrawn this frame.
    int draw(World& world, GlRenderer& renderer, unsigned target, int width, int height);

  private:
    RenderTarget pictures_[2];
    GlProgram program_;
    unsigned vao_ = 0;
    long frame_ = 0;
};

} // namespace engine
