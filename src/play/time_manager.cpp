#include "play/time_manager.h"

#include <algorithm>
#include <cstdint>

#include <string>

#include "common/saved_progress.h"
#include "frontend/game_engine.h"
#include "platform/core/game_object.h"
#include "platform/core/game_time.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/media/audio_source.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/text.h"
#include "play/game_manager.h"
#include "play/player_position_manager.h"

namespace game {

void TimeManager::reflect(engine::TypeBuilder<TimeManager>& t) {
    t.field("mgameKorvan", &TimeManager::mgameKorvan)
        .field("mGameManager", &TimeManager::mGameManager);
    t.field("timeText", &TimeManager::timeText).field("tickSound", &TimeManager::tickSound);
    t.field("tickSoundStartAt", &TimeManager::tickSoundStartAt);
    t.op("timeDownSound", &TimeManager::timeDownSound)
        .op("updatePlayerCash", &TimeManager::updatePlayerCash);
    t.op("setPlayerCash", &TimeManager::setPlayerCash);
}

void TimeManager::start() {
    const int level = PlayerPositionManager::currentLevel;
    if (mgameKorvan && level >= 0 && level < static_cast<int>(mgameKorvan->levelTimes.size())) {
        maxTime = static_cast<float>(mgameKorvan->levelTimes[level]);
    } else {
        // Level data without this level's limit: a level that inherited what the previous
        // one left (possibly nothing) would end as soon as it started.
        maxTime = kFallbackLimitSeconds;
        log().warning("TimeManager on '" + gameObject()->path() + "': the level data has no " +
                      "time limit for level index " + std::to_string(level) + "; using " +
                      std::to_string(static_cast<int>(kFallbackLimitSeconds)) + " s");
    }
    // The clock shows the whole limit while the objective panel is up.
    if (timeText) timeText->text = timeFormater(maxTime);
}

void TimeManager::update() {
    if (isTimerPaused) return;
    maxTime -= time().deltaTime();
    if (timeText) timeText->text = timeFormater(maxTime);
    if (!timeDown && maxTime < tickSoundStartAt) {
        timeDown = true;
        invokeRepeating("timeDownSound", 1.0f, 1.0f);
    }
    if (maxTime <= 0) {
        if (mGameManager) mGameManager->timesUpNow();
        if (timeText) timeText->text = "Time's UP";
    }
}

std::string TimeManager::timeFormater(float t) {
    // Whole seconds of a duration; a frame past zero reads as negative parts, as a signed
    // duration would.
    const long total = static_cast<long>(t);
    auto part = [](long v) {
        std::string digits = std::to_string(v < 0 ? -v : v);
        if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
        return (v < 0 ? "-" : "") + digits;
    };
    str = part(total / 3600) + ":" + part((total % 3600) / 60) + ":" + part(total % 60);
    return str;
}

void TimeManager::timeDownSound() {
    if (tickSound) tickSound->play();
}

int TimeManager::givingStars() {
    // The reference is the level's own limit: a player who used less than half of it gets
    // three stars.
    float reference = kFallbackLimitSeconds;
    const int level = PlayerPositionManager::currentLevel;
    if (mgameKorvan && level >= 0 && level < static_cast<int>(mgameKorvan->levelTimes.size()))
        reference = static_cast<float>(mgameKorvan->levelTimes[level]);
    if (maxTime > reference / 2) return 3;
    if (maxTime > 20) return 2;
    return 1;
}

void TimeManager::updatePlayerCash(int cashEarnd) {
    // The run's own counter adds up what was earned this run.
    const long long counted = static_cast<long long>(GAME_ENGINE::PLAYER_CASH) + cashEarnd;
    GAME_ENGINE::PLAYER_CASH =
        static_cast<int>(std::clamp<long long>(counted, INT32_MIN, INT32_MAX));
    // The stored balance gains the amount: writing the counter (0 at every launch) over it
    // would throw away the player's savings, and a negative amount never takes it below 0.
    auto* p = world().prefs();
    if (!p) return;
    const long long balance = static_cast<long long>(p->getInt(keys::PLAYER_CASH)) + cashEarnd;
    p->setInt(keys::PLAYER_CASH, static_cast<int>(std::clamp<long long>(balance, 0, INT32_MAX)));
}

} // namespace game
