#include "vehicle/gear_manager.h"

#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/scrollbar.h"

namespace game {

void gearManager::reflect(engine::TypeBuilder<gearManager>& t) {
    t.field("uiDashboard", &gearManager::uiDashboard).field("gearSlider", &gearManager::gearSlider);
    t.field("imagee", &gearManager::imagee);
    t.op("gearUp", &gearManager::gearUp).op("gearDown", &gearManager::gearDown);
}

void gearManager::showImage(int index, bool on) {
    if (index < static_cast<int>(imagee.size()) && imagee[index])
        imagee[index]->gameObject()->setActive(on);
}

void gearManager::gearUp() {
    if (gearSlider) gearSlider->setValue(0);
    showImage(0, true);
    showImage(1, false);
}

void gearManager::gearDown() {
    if (gearSlider) gearSlider->setValue(1);
    showImage(0, false);
    showImage(1, true);
}

} // namespace game
