// The sun and the scene's ambience.
//
// Desktop: use the first live Light as the sun: it shines along its object's forward
// (+Z) direction with color * intensity (shadows when `shadows` and the quality level
// allow). Use the first live RenderSettings for ambient light, sky colour and linear fog
// (none present: the defaults of a default-constructed RenderSettings).
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class Light : public Behaviour {
    HR_TYPE(Light, Behaviour)

  public:
    static void reflect(TypeBuilder<Light>& t) {
        t.field("color", &Light::color)
            .field("intensity", &Light::intensity)
            .field("shadows", &Light::shadows);
    }

    Color color{1, 0.96f, 0.9f, 1};
    float intensity = 1;
    bool shadows = true;

    /// The direction the light travels, in the world.
    Vec3 direction() const;
};

class RenderSettings : public Behaviour {
    HR_TYPE(RenderSettings, Behaviour)

  public:
    static void reflect(TypeBuilder<RenderSettings>& t) {
        t.field("ambientColor", &RenderSettings::ambientColor)
            .field("skyColor", &RenderSettings::skyColor)
            .field("fog", &RenderSettings::fog)
            .field("fogColor", &RenderSettings::fogColor)
            .field("fogStart", &RenderSettings::fogStart)
            .field("fogEnd", &RenderSettings::fogEnd);
    }

    Color ambientColor{0.35f, 0.38f, 0.42f, 1};
    Color skyColor{0.53f, 0.71f, 0.9f, 1};
    bool fog = false;
    Color fogColor{0.7f, 0.75f, 0.8f, 1};
    /// Metres from the camera where fog begins and where it is complete.
    float fogStart = 60;
    float fogEnd = 300;
};

} // namespace engine
