// A camera on a scene object, and the view the renderer draws from.
//
// The camera looks along its object's +Z with +Y up and +X to the right, as every other
// object in a scene faces. OpenGL looks down -Z, so the view matrix mirrors Z: it has a
// negative determinant and front faces wind clockwise on screen.
#pragma once

#include <optional>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class World;

/// A camera. Scene files switch it with the component's "enabled" flag.
class Camera : public Behaviour {
    HR_TYPE(Camera, Behaviour)

  public:
    static void reflect(TypeBuilder<Camera>& t);

    /// Vertical field of view, degrees.
    float fieldOfView = 60.0f;
    /// Of several enabled cameras the one with the highest depth is the view.
    float depth = 0.0f;
    /// Near and far clip planes, metres in front of the camera.
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    /// What the view is cleared to before the scene is drawn.
    Color backgroundColor{0.45f, 0.62f, 0.85f, 1.0f};

    /// World to camera space (OpenGL convention, see the top of this file).
    Mat4 viewMatrix() const;
    /// Camera space to clip space for a viewport of `aspect` = width / height.
    Mat4 projectionMatrix(float aspect) const;
};

struct CameraView {
    const Camera* camera = nullptr;
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    /// The camera's world position (for lighting and sorting).
    Vec3 position{0.0f};
};

/// The camera the screen shows: the enabled camera on an active object with the highest
/// depth (the first created wins a tie), or null when there is none.
Camera* activeCamera(const World& world);
/// The active camera's matrices for a viewport of `aspect` = width / height.
std::optional<CameraView> activeCameraView(const World& world, float aspect);

} // namespace engine
