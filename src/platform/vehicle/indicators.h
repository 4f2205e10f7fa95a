// The indicators: left or right (keys "q" and "e", on-screen buttons) blink their lamps
// and tick, and cancel themselves once the truck has turned that way and the steering has
// come back, as a real stalk does. The same control again, or the other side, switches
// them over or off.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {

class AudioSource;

class Indicators : public Behaviour {
    HR_TYPE(Indicators, Behaviour)

  public:
    static void reflect(TypeBuilder<Indicators>& t);

    /// Shown while each side's lamps are lit (on the truck and on the HUD).
    std::vector<Ref<GameObject>> leftLamps, rightLamps;
    /// Ticks on each blink; may be empty.
    Ref<AudioSource> ticker;
    /// Blinks per second.
    float blinkHz = 1.5f;
    /// The turn, degrees of heading toward the signalled side, after which the indicator
    /// cancels once the steering is back near the middle.
    float cancelAfterDegrees = 35.0f;

    /// -1 left, 0 off, 1 right.
    int side() const { return side_; }
    bool lit() const { return side_ != 0 && lit_; }
    void left();
    void right();
    void off();

    void update() override;
    void onDisable() override;

  private:
    void signal(int side);
    void showLamps();
    float heading() const;
    int side_ = 0;
    bool lit_ = false;
    float phase_ = 0;
    float startHeading_ = 0;
    float turned_ = 0; // the most turned toward the signalled side, degrees
};

} // namespace engine
