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

    void awake() override;

    bool InternetConectionAvailable();
    void ShowNonetworkPanel();
    void CloseNonetworkPanel();
};

} // namespace game
