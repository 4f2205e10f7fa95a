/*
 * Picks the camera to show and builds its matrices. activeCameraView takes the winner from
 * activeCamera and computes both matrices and the position afresh at each call. With no enabled
 * camera on an active object it returns an empty optional.
 */
#include "platform/media/camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace engine {

void Camera::reflect(TypeBuilder<Camera>& t) {
    t.field("fieldOfView", &Camera::fieldOfView);
    t.field("depth", &Camera::depth);
    t.field("nearClip", &Camera::nearClip);
    t.field("farClip", &Camera::farClip);
    t.field("backgroundColor", &Camera::backgroundColor);
}

Mat4 Camera::viewMatrix() const {
    const Transform& tr = transform();
    // Scale is ignored: a scaled camera parent must not stretch the picture.
    const Mat4 pose = glm::translate(Mat4(1.0f), tr.position()) * glm::mat4_cast(tr.rotation());
    const Mat4 mirrorZ = glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f));
    // The mirror applies last, to points already in the object's space: one 5 metres ahead is at z
    // = 5 there and ends at z = -5.
    return mirrorZ * glm::inverse(pose);
}

Mat4 Camera::projectionMatrix(float aspect) const {
    // Keep the matrix finite whatever a scene file or a zoom effect wrote.
    const float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
    const float nearPlane = std::max(nearClip, 1e-4f);
    // Uses the corrected near plane, so near 0.3 and far 0.1 give a far plane of 0.3003.
    const float farPlane = std::max(farClip, nearPlane * 1.001f);
    const float safeAspect = aspect > 0 ? aspect : 1.0f;
    return glm::perspective(glm::radians(fov), safeAspect, nearPlane, farPlane);
}

Camera* activeCamera(const World& world) {
    Camera* best = nullptr;
    world.forEachObjectOfType<Camera>([&](Camera* c) {
        // The strict comparison keeps the earlier camera visited when depths are equal.
        if (c->isActiveAndEnabled() && (!best || c->depth > best->depth)) best = c;
        return true;
    });
    return best;
}

std::optional<CameraView> activeCameraView(const World& world, float aspect) {
    const Camera* c = activeCamera(world);
    if (!c) return std::nullopt;
    CameraView v;
    v.camera = c;
    v.view = c->viewMatrix();
    v.projection = c->projectionMatrix(aspect);
    v.position = c->transform().position();
    return v;
}

} // namespace engine
