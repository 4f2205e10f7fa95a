#include "platform/desktop/start_quality.h"

#include <utility>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/media/quality.h"
#include "platform/prefs/prefs.h"

namespace engine {

namespace {
// A 30 Hz screen's frames come a shade over or under 1/30 s; the slack keeps such a
// machine on its level.
constexpr double kTimerSlack = 1.1;
} // namespace

StartQuality::StartQuality(World& world, std::string key) : world_(world), key_(std::move(key)) {
    Prefs* prefs = world_.prefs();
    measuring_ = prefs && !key_.empty() && !prefs->hasKey(key_);
    if (measuring_) qualityOf(world_).setLevel(0);
}

void StartQuality::addFrame(double seconds, bool inPlay) {
    if (!measuring_) return;
    QualitySettings& quality = qualityOf(world_);
    Prefs* prefs = world_.prefs();
    // The player (or anything else) chose a level: that choice stands as it is.
    if (!prefs || prefs->hasKey(key_) || quality.level() != level_) {
        measuring_ = false;
        return;
    }
    if (inPlay && !wasInPlay_) frames_.settle();
    wasInPlay_ = inPlay;
    if (!inPlay) return;
    if (const std::optional<double> median = frames_.add(seconds)) stepDownOrSettle(*median);
}

void StartQuality::stepDownOrSettle(double medianSeconds) {
    QualitySettings& quality = qualityOf(world_);
    const int last = int(quality.levels().size()) - 1;
    if (medianSeconds <= kBudgetSeconds * kTimerSlack || level_ >= last) {
        finish(level_);
        return;
    }
    ++level_;
    quality.setLevel(level_);
    frames_.settle();
    world_.log().info("quality: frames too slow for 30 a second, trying " +
                      quality.levels()[level_].name);
}

void StartQuality::finish(int level) {
    measuring_ = false;
    world_.prefs()->setInt(key_, level);
    world_.log().info("quality: " + qualityOf(world_).levels()[level].name +
                      " holds 30 frames a second; later starts begin on it");
}

} // namespace engine
