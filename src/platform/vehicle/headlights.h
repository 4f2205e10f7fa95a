// The headlights: key "l" (or a level that is lit at dusk) switches on the lamps' glow and
// the pools of light they throw on the road ahead.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {

class Headlights : public Behaviour {
    HR_TYPE(Headlights, Behaviour)

  public:
    static void reflect(TypeBuilder<Headlights>& t) {
        t.field("lamps", &Headlights::lamps).field("on", &Headlights::on_);
        t.op("toggle", &Headlights::toggle);
    }

    /// Active while the lights are on: the lamp glow and the light on the road.
    std::vector<Ref<GameObject>> lamps;

    bool isOn() const { return on_; }
    void setOn(bool on);
    void toggle() { setOn(!on_); }

    void awake() override { setOn(on_); }
    void update() override;

  private:
    bool on_ = false;
};

} // namespace engine
