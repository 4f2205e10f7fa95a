#include "shop/shop_types.h"

#include "platform/core/world.h"

namespace game {

// The shop has no behaviours yet; its screens register here as they arrive.
void registerShopTypes(engine::World&) {}

} // namespace game
