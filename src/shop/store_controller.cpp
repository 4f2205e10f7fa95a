/*
 * Holds the shop's counters in memory and writes changes through to the store. Either of() or
 * start loads the balances and sets Instance; after that the purchase and consume methods change a
 * field and save its key, and item purchases group the charge and the count in one transaction.
 * update saves a new best score, and the watch-video methods share one helper that raises a stored
 * flag.
 */
#include "shop/store_controller.h"

#include <algorithm>
#include <climits>

#include "common/saved_progress.h"
#include "common/stored.h"
#include "frontend/connectionavailabilty_modified.h"
#include "platform/core/game_time.h"
#include "platform/prefs/prefs.h"

namespace game {

void StoreController::reflect(engine::TypeBuilder<StoreController>& t) {
    t.field("score", &StoreController::score)
        .field("totalScore", &StoreController::totalScore)
        .field("highscore", &StoreController::highscore)
        .field("TotalHealthPackets", &StoreController::TotalHealthPackets)
        .field("TotalGernades", &StoreController::TotalGernades)
        .field("IsAdReady", &StoreController::IsAdReady);
    t.op("PurchasCoins", &StoreController::PurchasCoins)
        .op("ConsumeCoins", &StoreController::ConsumeCoins)
        .op("PurchaseHealthBoxes", &StoreController::PurchaseHealthBoxes)
        .op("ConsumeHealthBoxes", &StoreController::ConsumeHealthBoxes)
        .op("PurchaseGernades", &StoreController::PurchaseGernades)
        .op("ConsumeGernades", &StoreController::ConsumeGernades)
        .op("SkipBtnClick", &StoreController::SkipBtnClick)
        .op("WatchVideo_Health", &StoreController::WatchVideo_Health)
        .op("WatchVideo_Gernade", &StoreController::WatchVideo_Gernade)
        .op("WatchVideo_Coins", &StoreController::WatchVideo_Coins);
}

namespace {
int addCount(int owned, int amount) {
    // A count never wraps round into the negative, whatever was stored before.
    const long long sum = static_cast<long long>(owned) + amount;
    // The sum is formed in a wider type, then limited: INT_MAX plus 1 stays INT_MAX, and -5 plus 2
    // becomes 0.
    return static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX));
}
} // namespace

StoreController* StoreController::of(engine::World& world) {
    StoreController* s = Instance.get();
    // Instance may still refer to the counters of another world, hence the comparison.
    if (s && &s->world() == &world) return s;
    s = world.findObjectOfType<StoreController>();
    if (!s) return nullptr;
    // start loads again later and finds the same item counts and coins, because purchases are
    // stored at once.
    s->loadBalances();
    Instance = s;
    return s;
}

void StoreController::start() {
    Instance = this;
    loadBalances();
}

void StoreController::loadBalances() {
    highscore = stored::getFloat(world(), keys::HighScore);
    totalScore = stored::getFloat(world(), keys::TotalScore);
    TotalHealthPackets = stored::getInt(world(), keys::HealthBoxes);
    TotalGernades = stored::getInt(world(), keys::TotalGernades);
}

void StoreController::update() {
    // An equal score is not written, so the store is touched only on frames that set a new best.
    if (score <= highscore) return;
    highscore = score;
    stored::setFloat(world(), keys::HighScore, highscore);
}

void StoreController::PurchasCoins(float Amount) {
    // Coins are only ever earned here and spent through ConsumeCoins: a negative amount
    // from a miswired button would take coins past zero.
    if (!(Amount >= 0)) return;
    // Earning raises both numbers but spending lowers only the balance, so score keeps the full
    // amount earned.
    score += Amount;
    totalScore += Amount;
    stored::setFloat(world(), keys::TotalScore, totalScore);
}

void StoreController::ConsumeCoins(float Amount) {
    // The negated comparison also turns away NaN, which fails every ordering test.
    if (!(Amount >= 0) || !canAfford(Amount)) return;
    totalScore -= Amount;
    stored::setFloat(world(), keys::TotalScore, totalScore);
}

void StoreController::PurchaseHealthBoxes(int Amount) {
    if (Amount < 0) return;
    engine::Prefs::Transaction purchase(world().prefs());
    TotalHealthPackets = addCount(TotalHealthPackets, Amount);
    // Three boxes cost 300 coins. With 250 in the balance nothing is taken, yet the boxes stay
    // added, so a caller that insists on payment must ask canAfford first.
    ConsumeCoins(static_cast<float>(Amount) * kCoinsPerItem);
    stored::setInt(world(), keys::HealthBoxes, TotalHealthPackets);
}

void StoreController::ConsumeHealthBoxes(int Amount) {
    // Asking for more than is owned takes nothing: 3 out of 2 leaves 2.
    if (Amount < 0 || TotalHealthPackets - Amount < 0) return;
    TotalHealthPackets -= Amount;
    stored::setInt(world(), keys::HealthBoxes, TotalHealthPackets);
}

void StoreController::PurchaseGernades(int amount) {
    if (amount < 0) return;
    engine::Prefs::Transaction purchase(world().prefs());
    ConsumeCoins(static_cast<float>(amount) * kCoinsPerItem);
    // Counts from the stored number, not the field, so a field that lags behind the store cannot
    // overwrite it.
    TotalGernades = addCount(stored::getInt(world(), keys::TotalGernades), amount);
    stored::setInt(world(), keys::TotalGernades, TotalGernades);
}

void StoreController::ConsumeGernades(int Amount) {
    int owned = stored::getInt(world(), keys::TotalGernades);
    // A refused amount leaves the count alone, but the field is still refreshed from the store
    // below.
    if (Amount >= 0 && owned - Amount >= 0) owned -= Amount;
    TotalGernades = owned;
    stored::setInt(world(), keys::TotalGernades, owned);
}

void StoreController::SkipBtnClick() {
    // Returns game time to normal speed, whether it was paused or slowed.
    if (time().timeScale() != 1) time().setTimeScale(1);
}

void StoreController::watchVideo(const char* flag) {
    ConnectionavailabiltyModified* net = ConnectionavailabiltyModified::share.get();
    // Being offline and having no ad ready both lead to the no-network panel; without a connection
    // object neither the flag nor the panel is touched.
    if (net && net->InternetConectionAvailable() && IsAdReady) {
        // Only the flag is stored here; no coins or items are added at this point.
        stored::setInt(world(), flag, 1);
        return;
    }
    if (net) net->ShowNonetworkPanel();
}

void StoreController::WatchVideo_Health() {
    watchVideo(keys::Health);
}
void StoreController::WatchVideo_Gernade() {
    watchVideo(keys::Gernades);
}
void StoreController::WatchVideo_Coins() {
    watchVideo(keys::Coins);
}

} // namespace game
