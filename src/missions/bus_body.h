// In a bus level the player's truck drives as the bus: its cabin (doors, seats, way
// points) comes on, the truck's own body goes out of sight and the shell takes the
// bus's length.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace game {

class busBody : public engine::Behaviour {
    HR_TYPE(busBody, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<busBody>& t);
    /// After the truck's body is shown (placement at 0.2 s, body 0.1 s later).
    float fitAfterSeconds = 0.6f;
    engine::Vec3 shellSize{2.6f, 3.2f, 10.4f};
    engine::Vec3 shellCenter{0.0f, 2.05f, 0.0f};

    void start() override;
    void fit();
    bool fitted() const { return fitted_; }

  private:
    bool fitted_ = false;
};

} // namespace game
