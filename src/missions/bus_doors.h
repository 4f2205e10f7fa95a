// The bus's doors (one per scene) and the door button's forwarder.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace engine {
class Animator;
class Image;
class Texture;
} // namespace engine

namespace game {

class parkManager;

class gateManager : public engine::Behaviour {
    HR_TYPE(gateManager, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<gateManager>& t);
    static inline engine::Ref<gateManager> instance;

    /// The stop the bus stands at.
    engine::Ref<parkManager> currentPoint;
    engine::Ref<engine::GameObject> drvCamera, actionCamera;
    engine::Ref<engine::GameObject> gateButton;
    engine::Ref<engine::Animator> backGateAnim, frontGateAnim;
    bool open = false;
    /// The button's pictures: entry 0 while open, entry 1 while closed.
    std::vector<std::shared_ptr<engine::Texture>> sprte;
    engine::Ref<engine::Image> gateImage;
    bool door = false;

    void awake() override;

    void press();
    void openGate();
    void closeGate();
    void pressForBusControl();
    void activeBusNow();
    void levelComplete();

  private:
    void showPicture(std::size_t entry);
};

/// On the door button: forwards its press to the doors.
class busFinderIncomplete : public engine::Behaviour {
    HR_TYPE(busFinderIncomplete, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<busFinderIncomplete>& t);
    static inline engine::Ref<busFinderIncomplete> instance;
    engine::Ref<gateManager> mGateManager;

    void awake() override;
    void pressMe();
};

} // namespace game
