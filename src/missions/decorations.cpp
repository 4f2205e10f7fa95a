/*
 * Moves or hides simple props. The movers scale their speed by the frame's deltaTime, so their
 * pace does not depend on frame rate; the hiders just deactivate their own object.
 */
#include "missions/decorations.h"

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/game_time.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"

namespace game {

void SnowManMove::reflect(engine::TypeBuilder<SnowManMove>& t) {
    t.field("Uperlimit", &SnowManMove::Uperlimit)
        .field("Lowerlimit", &SnowManMove::Lowerlimit)
        .field("MoveSpeed", &SnowManMove::MoveSpeed)
        .field("moveUpward", &SnowManMove::moveUpward)
        .field("movedownward", &SnowManMove::movedownward);
}

// The height picks the direction, and the flags remember it between the limits. With limits 0 and
// 1, a start at 0.5 sinks through branch 4; below 0 branch 1 sets moveUpward, branch 3 climbs, and
// above 1 branch 2 turns it round. movedownward stays true while rising, so the moveUpward test
// has to come first.
void SnowManMove::update() {
    const float y = transform().position().y;
    const float step = MoveSpeed * time().deltaTime();
    const engine::Vec3 up(0, 1, 0);
    int branch = 0;
    if (y < Lowerlimit) {
        branch = 1;
        moveUpward = true;
        transform().translate(up * step);
    } else if (y > Uperlimit) {
        branch = 2;
        moveUpward = false;
        movedownward = true;
        transform().translate(-up * step);
    } else if (y < Uperlimit && moveUpward) {
        branch = 3;
        transform().translate(up * step);
    } else if (y > Lowerlimit && movedownward) {
        branch = 4;
        transform().translate(-up * step);
    }
    // The log keeps every line for the run: say which way it goes when that changes,
    // not sixty times a second.
    if (branch != 0 && branch != lastBranch_) log().info(std::to_string(branch));
    lastBranch_ = branch;
}

void CameraRotate::update() {
    transform().rotate(engine::Vec3(0, speed * time().deltaTime(), 0));
}

void RotateAround::update() {
    const float degrees = Speed * time().deltaTime();
    const engine::Quat turn = glm::angleAxis(glm::radians(degrees), engine::Vec3(0, 1, 0));
    // Multiplying on the left turns about the world's axis even when the object is tilted. At 50
    // degrees per second, a 0.02 s frame adds 1 degree.
    transform().setRotation(turn * transform().rotation());
}

void HIDEME::hideMe() {
    gameObject()->setActive(false);
}

void off_itself::start() {
    gameObject()->setActive(false);
}

} // namespace game
