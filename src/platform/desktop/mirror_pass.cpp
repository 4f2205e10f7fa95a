/*
 * Finds the chase camera that is on the screen, takes the mirrors of the truck it follows, and for
 * each of the two sides renders a rear view into an off-screen picture, then pastes it over the
 * target framebuffer. The pictures outlive the frame: most frames can paste the old one, and a new
 * 3D render happens only on the redraw beat or after a change of size. init() must have succeeded
 * before draw() shows anything, and the main view must already be in the target, since the mirrors
 * are painted on top without a depth test.
 */
#include "platform/desktop/mirror_pass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/desktop/gl_renderer.h"
#include "platform/media/camera.h"
#include "platform/media/quality.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/rear_mirrors.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"

namespace engine {

namespace {

// The four corners come from gl_VertexID alone: 0 to 3 give (0,0), (1,0), (0,1), (1,1), the order
// of a triangle strip. No vertex buffer is needed, only a bound vertex array.
const char* kMirrorVertex = R"(
uniform vec4 uRect; // x0, y0, x1, y1 in clip space
out vec2 vUv;
void main() {
    vec2 p = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
    vUv = p;
    gl_Position = vec4(mix(uRect.xy, uRect.zw, p), 0.0, 1.0);
}
)";

const char* kMirrorFragment = R"(
in vec2 vUv;
uniform sampler2D uPicture;
uniform int uFrame; // 1: the dark frame round the glass
out vec4 frag;
void main() {
    if (uFrame == 1) { frag = vec4(0.08, 0.09, 0.1, 1.0); return; }
    // A mirror shows the world the other way round, left to right.
    frag = vec4(texture(uPicture, vec2(1.0 - vUv.x, vUv.y)).rgb, 1.0);
}
)";

// The lowest quality level (the last of High, Medium, Low) has no chase-view insets.
bool lowestQuality(const World& world) {
    // Levels count from 0, so of three the last is 2 (2 + 1 >= 3). Without quality settings the
    // insets stay.
    const QualitySettings* q = world.system<QualitySettings>();
    return q && q->level() + 1 >= static_cast<int>(q->levels().size());
}

} // namespace

PicturePixels mirrorPicturePixels(int width, int height, const MirrorRect& onScreen,
                                  bool fitScreen) {
    if (!fitScreen || width <= 0 || height <= 0) return {width, height};
    // One scale for both sides keeps the picture's shape, so the mirror's view does not
    // change; the side that covers more of its rectangle decides, so neither is stretched.
    // Its short side keeps 16 pixels, a picture still worth drawing.
    float scale = std::max(onScreen.w / float(width), onScreen.h / float(height));
    // For a 512 x 256 picture on a 128 x 100 place the scales are 0.25 and 0.39; the larger wins
    // and gives 200 x 100.
    scale = std::max(scale, 16.0f / float(std::min(width, height)));
    if (scale >= 1.0f) return {width, height};
    auto fitted = [scale](int pixels) {
        // The small subtraction stops a rounding error just above a whole number from adding a
        // pixel; the min never lets a side grow.
        return std::min(pixels, int(std::ceil(float(pixels) * scale - 1e-3f)));
    };
    return {fitted(width), fitted(height)};
}

MirrorPass::~MirrorPass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

// The vertex array is made only once the shaders have built, so a zero vao_ tells draw() to do
// nothing.
bool MirrorPass::init(std::string& error) {
    if (!program_.build(kMirrorVertex, kMirrorFragment, error)) return false;
    glGenVertexArrays(1, &vao_);
    return true;
}

int MirrorPass::draw(World& world, GlRenderer& renderer, unsigned target, int width, int height) {
    ++frame_;
    if (!vao_ || width <= 0 || height <= 0) return 0;
    // The player's view, while it is the one on the screen.
    const ChaseCamera* chase = nullptr;
    world.forEachObjectOfType<ChaseCamera>([&](const ChaseCamera* c) {
        if (c->isActiveAndEnabled() && c->onScreen()) chase = c;
        return true;
    });
    if (!chase) return 0;
    const int view = chase->view();
    const GameObject* truck = chase->followed();
    const RearMirrors* mirrors = truck ? truck->getComponent<RearMirrors>() : nullptr;
    if (!mirrors || !mirrors->isActiveAndEnabled() || view == ChaseCamera::Orbit) return 0;
    if (view == ChaseCamera::Chase && (!mirrors->insetsInChase || lowestQuality(world))) return 0;

    int redrawn = 0;
    // With 3 frames between updates this holds on frames 1, 4, 7; with 1 both sides are 0, so on
    // every frame. The max keeps a setting of 0 from dividing by zero.
    const bool redraw = frame_ % std::max(mirrors->framesBetweenUpdates, 1) ==
                        1 % std::max(mirrors->framesBetweenUpdates, 1);
    const int fullW = std::clamp(mirrors->pictureWidth, 16, 1024);
    const int fullH = std::clamp(mirrors->pictureHeight, 16, 1024);
    for (int side = 0; side < 2; ++side) {
        Vec3 at;
        Quat turn;
        if (!mirrors->mirrorPose(side, at, turn)) continue;
        const MirrorRect r = mirrorRectOnScreen(view, side, width, height);
        const PicturePixels size =
            mirrorPicturePixels(fullW, fullH, r, renderer.quality().mirrorFitsScreen);
        const int pw = size.width, ph = size.height;
        RenderTarget& picture = pictures_[side];
        // Compared before ensure() brings the picture to the new size; a resized picture has
        // nothing worth showing yet, so it is drawn out of turn.
        const bool fresh = picture.width() != pw || picture.height() != ph;
        if (!picture.ensure(pw, ph)) continue;
        if (redraw || fresh) {
            CameraView v;
            v.camera = activeCamera(world);
            const Mat4 pose = glm::translate(Mat4(1.0f), at) * glm::mat4_cast(turn);
            // The inverse pose leaves things ahead at +Z, while glm::perspective looks along -Z;
            // the flip takes a point at z = 10 to -10.
            v.view = glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
            v.projection =
                glm::perspective(glm::radians(std::clamp(mirrors->fieldOfView, 5.0f, 120.0f)),
                                 float(pw) / float(ph), 0.3f, 400.0f);
            v.position = at;
            renderer.drawView(world, v, picture.framebuffer(), pw, ph);
            ++redrawn;
        }
        // Lay the picture, in a dark frame, over the view.
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        // Set again for each side, because drawView has just worked at the picture's own size and
        // with its own state.
        glViewport(0, 0, width, height);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glDisable(GL_SCISSOR_TEST);
        program_.use();
        program_.set("uPicture", 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, picture.colourTexture());
        glBindVertexArray(vao_);
        // Pixels to clip space, y counted from the bottom: on a 1280 wide target x = 320 becomes
        // -0.5. The border widens the rectangle on all four sides.
        auto clip = [&](float px, float py, float border) {
            return Vec4((px - border) / float(width) * 2 - 1, (py - border) / float(height) * 2 - 1,
                        (px + r.w + border) / float(width) * 2 - 1,
                        (py + r.h + border) / float(height) * 2 - 1);
        };
        // The dark quad goes first and 4 pixels larger, so the glass drawn over it leaves a rim.
        program_.set("uFrame", 1);
        program_.set("uRect", clip(r.x, r.y, 4));
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        program_.set("uFrame", 0);
        program_.set("uRect", clip(r.x, r.y, 0));
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glBindVertexArray(0);
        // Still bound, the picture would be read while the next redraw draws into it (a
        // feedback loop WebGL refuses to draw).
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glEnable(GL_DEPTH_TEST);
    return redrawn;
}

} // namespace engine
