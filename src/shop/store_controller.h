// The shop's counters: the coin balance, the best score, health boxes and grenades. Each
// one is a mirror of its stored key, read when the scene starts and written back on every
// change, so a kill at any moment keeps what was paid for.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace game {

class StoreController : public engine::Behaviour {
    HR_TYPE(StoreController, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<StoreController>& t);

    /// Coins charged per health box or grenade, whatever a panel shows as the price.
    static constexpr float kCoinsPerItem = 100;

    /// The shop counters of the current scene, set when its scene starts.
    static inline engine::Ref<StoreController> Instance;
    /// `Instance` when it belongs to `world`; otherwise the world's own counters (null when
    /// the scene has none), with their balances read first, so that a caller in a scene's
    /// creation, before any scene start, adds to the stored balances and not to zero.
    static StoreController* of(engine::World& world);

    float score = 0;      // coins earned since this object was created; not saved
    float totalScore = 0; // the coin balance ("TotalScore")
    float highscore = 0;  // the best score ("HighScore")
    int TotalHealthPackets = 0;
    int TotalGernades = 0;
    /// The watch-video buttons act only when this is set (scene setting).
    bool IsAdReady = false;

    void start() override;
    void update() override;

    void PurchasCoins(float Amount);
    /// Takes `Amount` coins when the balance covers them; otherwise changes nothing.
    void ConsumeCoins(float Amount);
    /// True when the balance covers `amount` coins.
    bool canAfford(float amount) const { return totalScore - amount >= 0; }
    /// Adds the boxes and charges for them when the balance allows (the first start of
    /// level 1 grants them this way, paid or not).
    void PurchaseHealthBoxes(int Amount);
    void ConsumeHealthBoxes(int Amount);
    /// Charges for the grenades when the balance allows, then adds them in any case.
    void PurchaseGernades(int amount);
    void ConsumeGernades(int Amount);
    void SkipBtnClick();
    void WatchVideo_Health();
    void WatchVideo_Gernade();
    void WatchVideo_Coins();

  private:
    /// Mirrors the stored balances.
    void loadBalances();
    /// Sets `flag` to 1 when a video could be shown, else opens the no-network panel.
    void watchVideo(const char* flag);
};

} // namespace game
