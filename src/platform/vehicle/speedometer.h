// The dashboard's speedometer: the player's road speed as a number and as a dial that
// fills clockwise from the top, read from the active player vehicle every frame.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {

class Image;
class Text;

class Speedometer : public Behaviour {
    HR_TYPE(Speedometer, Behaviour)

  public:
    static void reflect(TypeBuilder<Speedometer>& t);

    /// Shows the speed in whole km/h.
    Ref<Text> speedText;
    /// A radial image whose fill follows the speed.
    Ref<Image> dial;
    /// The speed at which the dial is full, km/h.
    float fullScaleKmh = 140.0f;
    /// How much of the circle the dial's arc spans when full (0.75: three quarters).
    float arcFraction = 0.75f;

    void update() override;
    /// The speed shown now, whole km/h.
    int shownKmh() const { return shown_; }

  private:
    int shown_ = -1;
};

} // namespace engine
