/*
 * Enters the UI component types, from layout and graphics to buttons and driving controls, in a
 * world's type registry, then makes sure the world has its UI service.
 */
#include "platform/ui/ui_types.h"

#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/driving_controls.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/level_pager.h"
#include "platform/ui/outline.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace engine {

void registerUiTypes(World& world) {
    auto& types = world.types();
    types.add<RectTransform>();
    types.add<Canvas>();
    types.add<RectMask>();
    types.add<Image>();
    types.add<Text>();
    types.add<Outline>();
    types.add<Selectable>();
    types.add<Button>();
    types.add<Slider>();
    types.add<Scrollbar>();
    types.add<Dropdown>();
    types.add<LevelPager>();
    types.add<HoldButton>();
    types.add<SteeringWheel>();
    types.add<TiltControl>();
    types.add<DrivingControlsSwitcher>();
    // Called for its effect alone: it adds the service if the world has none, and a repeated call
    // finds the existing one.
    uiSystem(world);
}

} // namespace engine
