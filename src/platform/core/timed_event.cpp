/*
 * Runs the bound onTime events when the call start() scheduled comes due.
 */
#include "platform/core/timed_event.h"

#include "platform/core/world.h"

namespace engine {

void TimedEvent::fire() {
    fireEvents(onTime, log());
}

} // namespace engine
