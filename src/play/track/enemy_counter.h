// The difficulty track's level counts: enemies to defeat, then one or two tasks. Shows
// "left / total" on the HUD, reveals the level's task object when the enemies are done,
// advances the objective notification, pays 100 coins per enemy and announces the win
// when the last task is done.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace engine {
class Text;
}

namespace game {

class EnemyCounter : public engine::Behaviour {
    HR_TYPE(EnemyCounter, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<EnemyCounter>& t);

    static inline engine::Ref<EnemyCounter> _instance;
    static constexpr float kCoinsPerEnemy = 100;

    int TotalEnemies = 0;
    engine::Ref<engine::Text> TotalEnemiesText;
    /// Never below 0.
    int EnemiesLeft = 0;
    /// 0, 1 or 2.
    int TaskTotal = 0;
    /// Never below 0.
    int TaskLeft = 0;
    /// The task object of each level number (entry n − 1 for level n); may be empty.
    std::vector<engine::Ref<engine::GameObject>> Tasks;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void EnemyDec();
    void TaskDec();
    /// "left / total".
    std::string countText() const;

  private:
    void showTaskObject();
    void updateNotification();
    int levelNumber() const;
};

} // namespace game
