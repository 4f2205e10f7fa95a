/*
 * Runs one endless coroutine that shows the set at `index`, hides the others and waits before the
 * next round.
 */
#include "missions/arrow_cortine.h"

#include "common/show.h"

namespace game {

void arrowCortine::reflect(engine::TypeBuilder<arrowCortine>& t) {
    t.field("sets", &arrowCortine::sets)
        .field("waitTime", &arrowCortine::waitTime)
        .field("index", &arrowCortine::index);
}

void arrowCortine::start() {
    startRoutine(blink());
}

engine::Routine arrowCortine::blink() {
    for (;;) {
        for (int i = 0; i < static_cast<int>(sets.size()); ++i)
            show(sets[static_cast<std::size_t>(i)], i == index);
        index += 1;
        // With three sets, 2 + 1 = 3 wraps to 0; an empty list also stays at 0.
        if (index >= static_cast<int>(sets.size())) index = 0;
        co_await engine::waitSeconds(waitTime);
    }
}

} // namespace game
