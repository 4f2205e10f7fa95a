// Keeps the menu music's object alive through the menu scenes (build indices 0 to 3) and
// removes it in the first frame of a level; a menu scene loaded later brings a new one.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace game {

class MusicManager : public engine::Behaviour {
    HR_TYPE(MusicManager, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<MusicManager>&) {}

    static inline engine::Ref<MusicManager> instance;

    void start() override;
    void update() override;
};

} // namespace game
