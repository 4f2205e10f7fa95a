// The loading overlay that loads a scene by build index. Its load starts the first time
// the overlay is shown; the bar follows the progress and jumps to full at the moment the
// load parks at 0.9 (ready, activation held back), which is when the scene is let in. A
// load that fails takes the overlay away again after a few seconds.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene_manager.h"
#include "platform/ui/image.h"

namespace game {

class laodingScene : public engine::Behaviour {
    HR_TYPE(laodingScene, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<laodingScene>& t);

    std::shared_ptr<engine::AsyncLoad> AsyOp;
    engine::Ref<engine::Image> _LoadingBar;
    int LoadingSceneIndex = 0;

    void onEnable() override;

  private:
    engine::Routine loadRoutine();
    void setBar(float amount);
    bool started_ = false;
};

} // namespace game
