// Scene glue: calls its bound operations once, a set time of scaled game time after the
// scene starts (an objective panel that opens once the level is set up, a delayed hint).
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace engine {

class TimedEvent : public Behaviour {
    HR_TYPE(TimedEvent, Behaviour)

  public:
    static void reflect(TypeBuilder<TimedEvent>& t) {
        t.field("delaySeconds", &TimedEvent::delaySeconds).field("onTime", &TimedEvent::onTime);
        t.op("fire", &TimedEvent::fire);
    }
    float delaySeconds = 0;
    EventList onTime;

    void start() override { invoke("fire", delaySeconds); }
    void fire();
};

} // namespace engine
