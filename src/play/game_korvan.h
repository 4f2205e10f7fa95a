// The level data of the level track: time limit and objective text per level index.
#pragma once

#include <string>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/ref.h"

namespace game {

class gameKorvan : public engine::DataAsset {
    HR_TYPE(gameKorvan, engine::DataAsset)

  public:
    static void reflect(engine::TypeBuilder<gameKorvan>& t) {
        t.field("levelTimes", &gameKorvan::levelTimes)
            .field("levelObjectives", &gameKorvan::levelObjectives);
    }

    /// Seconds allowed for each level, by level index.
    std::vector<int> levelTimes;
    /// One line saying what to do, by level index.
    std::vector<std::string> levelObjectives;

    /// Declared for the asset's users; the game reaches its data through scene fields.
    static inline std::weak_ptr<gameKorvan> instance;
};

} // namespace game
