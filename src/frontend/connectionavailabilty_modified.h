// The internet check in front of the outward links and videos, and the panel that tells
// the player there is no connection (the game pauses while it is up).
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace game {

class ConnectionavailabiltyModified : public engine::Behaviour {
    HR_TYPE(ConnectionavailabiltyModified, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<ConnectionavailabiltyModified>& t);

    /// The checker of the scene loaded last that carries one.
    static inline engine::Ref<ConnectionavailabiltyModified> share;

    engine::Ref<engine::GameObject> NonetworkPanel;

    /// Closes the shop's insufficient-funds panel of a world; the shop sets it when its
    /// types are registered (the shop builds on this screen, not the other way round).
    static inline void (*closeShopPanel)(engine::World&) = nullptr;

    void awake() override;

    bool InternetConectionAvailable();
    void ShowNonetworkPanel();
    void CloseNonetworkPanel();
};

} // namespace game
