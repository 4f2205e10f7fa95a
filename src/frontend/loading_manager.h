// The loading overlay that loads a scene by name: a full-screen panel that other screens
// simply show. The load starts the first time the overlay is shown with this loader
// enabled (or the loader is first enabled later); the bar follows the load's progress,
// the caption turns to "BE READY" past 0.8, and activation is released from the first
// frame on, so the new scene replaces the current one as soon as it is ready. A scene that
// cannot be loaded is reported on the caption and the overlay goes away again.
#pragma once

#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

class LoadingManager : public engine::Behaviour {
    HR_TYPE(LoadingManager, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<LoadingManager>& t);

    engine::Ref<engine::Text> loadingText;
    std::string LevelName;
    engine::Ref<engine::Image> fill;
    std::shared_ptr<engine::AsyncLoad> asyncOper;
    float num = 0;

    void onEnable() override;
    void update() override;

    void startLoading();
    void READY();
    void ActivateScene();

    /// Shown on the caption while a load that failed is being given up.
    static constexpr const char* kFailedCaption = "COULD NOT LOAD";
    /// Real seconds the failure stays on screen before the overlay goes away.
    static constexpr float kFailedShowSeconds = 3;

  private:
    engine::Routine loadRoutine();
    engine::Routine giveUp();
    bool started_ = false;
    std::string captionAtStart_;
};

} // namespace game
