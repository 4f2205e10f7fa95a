#include "missions/transformer_point.h"

#include "common/lookat.h"
#include "common/show.h"
#include "platform/core/game_time.h"
#include "platform/physics/collider.h"
#include "vehicle/bodies.h"

namespace game {

void transformerPoint::reflect(engine::TypeBuilder<transformerPoint>& t) {
    t.field("carIndex", &transformerPoint::carIndex)
        .field("actionCamera", &transformerPoint::actionCamera)
        .field("drvCamera", &transformerPoint::drvCamera)
        .field("b", &transformerPoint::b)
        .field("action", &transformerPoint::action);
    t.op("PlayAction", &transformerPoint::PlayAction)
        .op("resetAll", &transformerPoint::resetAll)
        .op("hideMe", &transformerPoint::hideMe);
}

void transformerPoint::onTriggerEnter(engine::Collider& other) {
    // The zone goes away once its action shot ends; until then a second collider of the
    // same truck (or the truck bouncing out and back) must not swap the body again.
    if (action && isInvoking("resetAll")) return;
    bodies* found = other.gameObject()->getComponent<bodies>();
    if (!found) return;
    b = engine::Ref<bodies>(found);
    found->changeCar();
    if (action) {
        PlayAction();
        invoke("resetAll", kActionSeconds);
    }
}

void transformerPoint::PlayAction() {
    if (actionCamera) {
        if (auto* look = actionCamera->getComponent<lookat>()) {
            if (b) look->target = engine::Ref<engine::GameObject>(b->gameObject());
        }
    }
    show(actionCamera, true);
    show(drvCamera, false);
    time().setTimeScale(kSlowMotion);
}

void transformerPoint::resetAll() {
    show(actionCamera, false);
    show(drvCamera, true);
    gameObject()->setActive(false);
    time().setTimeScale(1.0f);
    invoke("hideMe", 2.0f);
}

void transformerPoint::hideMe() {
    gameObject()->setActive(false);
}

} // namespace game
