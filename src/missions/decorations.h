// Small moving props: a bobbing decoration, two spinners and two ways to hide.
#pragma once

#include "platform/core/component.h"

namespace game {

/// Bobs up and down between `Lowerlimit` and `Uperlimit` (world heights, metres) at
/// `MoveSpeed` metres per second.
class SnowManMove : public engine::Behaviour {
    HR_TYPE(SnowManMove, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<SnowManMove>& t);
    float Uperlimit = 1.0f;
    float Lowerlimit = 0.0f;
    float MoveSpeed = 1.0f;
    bool moveUpward = false;
    bool movedownward = true;

    void start() override { movedownward = true; }
    void update() override;

  private:
    int lastBranch_ = 0;
};

/// Spins about its own vertical axis, `speed` degrees per second.
class CameraRotate : public engine::Behaviour {
    HR_TYPE(CameraRotate, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<CameraRotate>& t) {
        t.field("speed", &CameraRotate::speed);
    }
    float speed = 0.0f;
    void update() override;
};

/// Spins about the world's vertical axis through its own position, `Speed` degrees per
/// second.
class RotateAround : public engine::Behaviour {
    HR_TYPE(RotateAround, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<RotateAround>& t) {
        t.field("Speed", &RotateAround::Speed);
    }
    float Speed = 50.0f;
    void update() override;
};

/// Hides its object when told to (an animation event or a button).
class HIDEME : public engine::Behaviour {
    HR_TYPE(HIDEME, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<HIDEME>& t) { t.op("hideMe", &HIDEME::hideMe); }
    void hideMe();
};

/// Hides its object when the scene starts.
class off_itself : public engine::Behaviour {
    HR_TYPE(off_itself, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<off_itself>&) {}
    void start() override;
};

} // namespace game
