// Showing and hiding scene objects held by reference; a missing reference is skipped,
// so a screen with an unset panel goes on working.
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace game {

inline void show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.get()) o->setActive(on);
}
inline bool isShown(const engine::Ref<engine::GameObject>& object) {
    engine::GameObject* o = object.get();
    return o && o->activeSelf();
}
/// Shown and under parents that are all shown: what the player can see.
inline bool isShownInHierarchy(const engine::Ref<engine::GameObject>& object) {
    engine::GameObject* o = object.get();
    return o && o->activeInHierarchy();
}

} // namespace game
