/*
 * Gives a light's unit direction from its object's forward axis.
 */
#include "platform/media/light.h"

#include "platform/core/transform.h"

namespace engine {

Vec3 Light::direction() const {
    return glm::normalize(transform().forward());
}

} // namespace engine
