// Types a message onto a text letter by letter (one every 0.04 s of game time), for the
// difficulty track's objective and result panels.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace engine {
class Text;
}

namespace game {

class TypeWritter : public engine::Behaviour {
    HR_TYPE(TypeWritter, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<TypeWritter>& t);

    static constexpr float kSecondsPerLetter = 0.04f;

    /// The message last asked for.
    std::string MyText;
    /// Receives the letters; the caller points it at its text before each message.
    engine::Ref<engine::Text> _TextLabel;
    /// Set once the last letter is typed; callers clear it.
    bool TypingCompleted = false;
    engine::Ref<engine::GameObject> OkButon;

    /// Types `CurentText` after whatever the label already shows.
    void AutoTypeMethod(std::string CurentText);

  private:
    engine::Routine typeText(std::string text);
};

} // namespace game
