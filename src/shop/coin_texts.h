// Small labels that follow the shop's counters: the coin balance (`InAppCoins`) and the
// coins earned in this scene (`scoretext`), both refreshed every 10th frame.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"

namespace game {

class InAppCoins : public engine::Behaviour {
    HR_TYPE(InAppCoins, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<InAppCoins>& t);
    engine::Ref<engine::Text> _CoinsCount;
    void update() override;
};

class scoretext : public engine::Behaviour {
    HR_TYPE(scoretext, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<scoretext>& t);
    engine::Ref<engine::Text> ScoreText;
    void update() override;
};

} // namespace game
