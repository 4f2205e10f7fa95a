/*
 * Sells upgrades of four properties for each truck and publishes the chosen truck's values for the
 * level. The store holds a value and a purchase count for each truck and property; the sliders,
 * labels and count members mirror them. The garage supplies the index of the truck on show, its
 * lock state and the panels for refusals. A purchase makes sure the first-run values exist, checks
 * the count and the cash, writes value, cash and count together, then reloads the panel from the
 * store. The Selected values change only for a truck that is not locked, and TruckSwitchManager
 * reads them when it tunes the vehicle.
 */
#include "vehicle/up_grade.h"

#include "common/saved_progress.h"
#include "common/show.h"
#include "common/stored.h"
#include "vehicle/truck_selection.h"

namespace game {

namespace {
// The property also serves as an index into the small tables below, so their rows must keep the
// order handling, acceleration, power, nitro that the enumerators number.
constexpr UP_GRADE::Property kProperties[] = {UP_GRADE::Handling, UP_GRADE::Accerlaration,
                                              UP_GRADE::Power, UP_GRADE::Nitro};

// Guards the per-truck tables; the -1 that truckOnShow() returns without a garage fails here too.
bool isTruck(int i) {
    return i >= 0 && i < UP_GRADE::kTrucks;
}

// Names the stored number of upgrades bought for one property of one truck. A property outside the
// four gives an empty key.
std::string countKey(UP_GRADE::Property p, int truck) {
    switch (p) {
    case UP_GRADE::Handling:
        return keys::handlingCountKey(truck);
    case UP_GRADE::Accerlaration:
        return keys::accerCountKey(truck);
    case UP_GRADE::Power:
        return keys::powerCountKey(truck);
    case UP_GRADE::Nitro:
        return keys::nitroCountKey(truck);
    }
    return {};
}

// Names the stored value itself, as opposed to the count. The first run writes under these names,
// and valueKey() falls back on them.
std::string defaultValueKey(UP_GRADE::Property p, int truck) {
    switch (p) {
    case UP_GRADE::Handling:
        return keys::handlingKey(truck);
    case UP_GRADE::Accerlaration:
        return keys::accerlarationKey(truck);
    case UP_GRADE::Power:
        return keys::powerKey(truck);
    case UP_GRADE::Nitro:
        return keys::nitroKey(truck);
    }
    return {};
}

void setText(const engine::Ref<engine::Text>& label, int value) {
    if (engine::Text* t = label.get()) t->text = std::to_string(value);
}
} // namespace

void UP_GRADE::reflect(engine::TypeBuilder<UP_GRADE>& t) {
    t.field("handPurchasingButton", &UP_GRADE::handPurchasingButton)
        .field("handlingLevelText", &UP_GRADE::handlingLevelText)
        .field("handleLevelUptext", &UP_GRADE::handleLevelUptext)
        .field("accerlarationPurchasingButton", &UP_GRADE::accerlarationPurchasingButton)
        .field("accerlarationLevelText", &UP_GRADE::accerlarationLevelText)
        .field("accerlarationLevelUpText", &UP_GRADE::accerlarationLevelUpText)
        .field("powerPurchasingButton", &UP_GRADE::powerPurchasingButton)
        .field("powerLevelText", &UP_GRADE::powerLevelText)
        .field("powerLevelUpText", &UP_GRADE::powerLevelUpText)
        .field("nitroPurchasingButton", &UP_GRADE::nitroPurchasingButton)
        .field("nitroLevelText", &UP_GRADE::nitroLevelText)
        .field("nitroLevelUpText", &UP_GRADE::nitroLevelUpText)
        .field("handling", &UP_GRADE::handling)
        .field("accerlaration", &UP_GRADE::accerlaration)
        .field("power", &UP_GRADE::power)
        .field("nitro", &UP_GRADE::nitro)
        .field("mhandlingValues", &UP_GRADE::mhandlingValues)
        .field("mAccerlarationValues", &UP_GRADE::mAccerlarationValues)
        .field("mPowerValues", &UP_GRADE::mPowerValues)
        .field("mNitroValues", &UP_GRADE::mNitroValues)
        .field("myUpGrades", &UP_GRADE::myUpGrades);
    t.op("UpGradePanel", &UP_GRADE::UpGradePanel)
        .op("handleTextes", &UP_GRADE::handleTextes)
        .op("accerlarationTextes", &UP_GRADE::accerlarationTextes)
        .op("powerTextes", &UP_GRADE::powerTextes)
        .op("nitroTextes", &UP_GRADE::nitroTextes)
        .op("upGradeHandling", &UP_GRADE::upGradeHandling)
        .op("upGradeAccerlaration", &UP_GRADE::upGradeAccerlaration)
        .op("upGradePower", &UP_GRADE::upGradePower)
        .op("upGradeNitro", &UP_GRADE::upGradeNitro);
}

void UP_GRADE::awake() {
    instance = this;
}

// Seeds the value of each property for each truck once. The marker is written in the same
// transaction as the values, so a store that has the marker has the values too. Later calls return
// at the marker and leave bought upgrades alone. Both start() and purchase() call it, so whichever
// comes first does the seeding.
void UP_GRADE::writeFirstRunValues() {
    auto& w = world();
    if (stored::getInt(w, keys::firstTime) == 1) return;
    engine::Prefs::Transaction together(w.prefs());
    for (int truck = 0; truck < kTrucks; ++truck)
        for (Property p : kProperties)
            stored::setFloat(w, defaultValueKey(p, truck),
                             p == Nitro && truck == 3 ? kFirstRunNitro3 : kFirstRunValue);
    stored::setInt(w, keys::firstTime, 1);
}

void UP_GRADE::start() {
    auto& w = world();
    writeFirstRunValues();
    // Presets nothing ever writes; the truck's own values replace them at once.
    if (engine::Slider* s = handling.get()) s->setValue(stored::getFloat(w, keys::handlingPreset));
    if (engine::Slider* s = accerlaration.get())
        s->setValue(stored::getFloat(w, keys::accerlarationPreset));
    if (engine::Slider* s = power.get())
        s->setValue(static_cast<float>(stored::getInt(w, keys::powerPreset)));
    if (engine::Slider* s = nitro.get())
        s->setValue(static_cast<float>(stored::getInt(w, keys::nitroPreset)));
    // Comes after the presets so that the truck's stored values win. Without a garage the index is
    // -1: the sliders keep the presets and the four text calls return without changing a label.
    UpGradePanel(truckOnShow());
    handleTextes();
    accerlarationTextes();
    powerTextes();
    nitroTextes();
}

int UP_GRADE::truckOnShow() const {
    vehicleLockManager* garage = vehicleLockManager::instance.get();
    return garage ? garage->index : -1;
}

// Gives the prices for one property of one truck, or null when the truck is out of range or the
// scene data has no entry for it. The pointer refers to this object's own list, so it must not be
// kept across a change to that list.
const std::vector<int>* UP_GRADE::priceList(Property p, int truck) const {
    if (!isTruck(truck)) return nullptr;
    const auto at = static_cast<std::size_t>(truck);
    switch (p) {
    case Handling:
        return at < mhandlingValues.size() ? &mhandlingValues[at].handlingPurchasingValues
                                           : nullptr;
    case Accerlaration:
        return at < mAccerlarationValues.size()
                   ? &mAccerlarationValues[at].accerlarationPurchasingvalues
                   : nullptr;
    case Power:
        return at < mPowerValues.size() ? &mPowerValues[at].powerPurchasingValues : nullptr;
    case Nitro:
        return at < mNitroValues.size() ? &mNitroValues[at].nitroPurchasingVaues : nullptr;
    }
    return nullptr;
}

// The key record from the scene decides where a value is stored. With two records, truck 1 uses
// the second record's names and truck 2 the default ones.
std::string UP_GRADE::valueKey(Property p, int truck) const {
    // A truck without a key record uses the names the first run writes.
    if (truck < 0 || static_cast<std::size_t>(truck) >= myUpGrades.size())
        return defaultValueKey(p, truck);
    const UpGradeProperties& r = myUpGrades[truck];
    switch (p) {
    case Handling:
        return r.handling;
    case Accerlaration:
        return r.accerlaration;
    case Power:
        return r.power;
    case Nitro:
        return r.nitro;
    }
    return {};
}

// Returns a reference to the member that caches this count, so callers can assign through it.
// Neither index is checked: the truck must have passed isTruck() first.
int& UP_GRADE::countCache(Property p, int truck) {
    int* caches[4][kTrucks] = {
        {&Ha, &HB, &HC, &HD}, {&AA, &AB, &AC, &AD}, {&PA, &PB, &PC, &PD}, {&NA, &NB, &NC, &ND}};
    return *caches[p][truck];
}

// May return null when the scene leaves the slider unset, so callers test the result.
engine::Slider* UP_GRADE::slider(Property p) const {
    const engine::Ref<engine::Slider>* sliders[] = {&handling, &accerlaration, &power, &nitro};
    return sliders[p]->get();
}

// Loads truck `i` into the workshop sliders, publishes its values if it may be driven, then copies
// the sliders to the garage's stat bars. A locked truck therefore shows its stats while the
// Selected values stay those of the last unlocked one.
void UP_GRADE::UpGradePanel(int i) {
    auto& w = world();
    vehicleLockManager* garage = vehicleLockManager::instance.get();
    if (isTruck(i)) {
        for (Property p : kProperties)
            if (engine::Slider* s = slider(p)) s->setValue(stored::getFloat(w, valueKey(p, i)));
        // Without a garage there is no lock to ask about, and the truck counts as unlocked.
        if (!garage || !garage->isLocked(i)) {
            // Reads back from the slider rather than the store, so the published value is the one
            // the slider accepted. A missing slider counts as 0.
            auto valueOf = [this](Property p) { return slider(p) ? slider(p)->value() : 0.0f; };
            SelectedHandling = valueOf(Handling);
            SelectedAccerlaration = valueOf(Accerlaration);
            SelectedPower = valueOf(Power);
            SelectedNitro = valueOf(Nitro);
        }
    }
    // The stat bars belong to the garage. An index that is no truck still reaches the copy below,
    // which then repeats what the sliders already show.
    if (!garage) return;
    const engine::Ref<engine::Slider>* stats[] = {&garage->handlingSlider,
                                                  &garage->accerlarationSlider,
                                                  &garage->powerSlider, &garage->nitroSlider};
    for (Property p : kProperties)
        if (engine::Slider* stat = stats[p]->get())
            if (engine::Slider* s = slider(p)) stat->setValue(s->value());
}

void UP_GRADE::setLabels(Property p, int count, int price) {
    // One row for each property; the columns are the price label, the level label and the level-up
    // label. The count goes to both level labels.
    const engine::Ref<engine::Text>* labels[4][3] = {
        {&handPurchasingButton, &handlingLevelText, &handleLevelUptext},
        {&accerlarationPurchasingButton, &accerlarationLevelText, &accerlarationLevelUpText},
        {&powerPurchasingButton, &powerLevelText, &powerLevelUpText},
        {&nitroPurchasingButton, &nitroLevelText, &nitroLevelUpText}};
    setText(*labels[p][1], count);
    setText(*labels[p][0], price);
    setText(*labels[p][2], count);
}

namespace {
/// Entry k of a price list; past its end (a count written by something else) the last one.
int priceAt(const std::vector<int>* prices, int k) {
    // With prices 100, 200, 300, entry 1 is 200, entry 5 is limited to 300 and entry -1 to 100. No
    // list or an empty one gives 0.
    if (!prices || prices->empty()) return 0;
    if (k < 0) k = 0;
    if (k >= static_cast<int>(prices->size())) k = static_cast<int>(prices->size()) - 1;
    return (*prices)[k];
}
} // namespace

// Rereads the count of the truck on show, caches it, and labels the property with that count and
// the price at that position, which is what the next upgrade costs. Does nothing when no valid
// truck is on show.
void UP_GRADE::refreshTexts(Property p) {
    const int i = truckOnShow();
    if (!isTruck(i)) return;
    const int k = stored::getInt(world(), countKey(p, i));
    countCache(p, i) = k;
    setLabels(p, k, priceAt(priceList(p, i), k));
}

// Sells one upgrade step of a property for the truck on show. The checks run in order: a valid
// truck, an upgrade left to buy, then enough cash; a refusal writes neither cash nor count.
void UP_GRADE::purchase(Property p) {
    const int i = truckOnShow();
    if (!isTruck(i)) return;
    auto& w = world();
    // A press before the screen's first frame comes before start() has written the first-run
    // values: the upgrade must build on them, not on an absent key.
    writeFirstRunValues();
    vehicleLockManager* garage = vehicleLockManager::instance.get();
    const std::vector<int>* prices = priceList(p, i);
    int k = stored::getInt(w, countKey(p, i));
    // A count below zero was written by something else; it buys the first upgrade, as an
    // absent count would, and never indexes before the price list.
    if (k < 0) k = 0;
    countCache(p, i) = k;
    // The last entry of the list is never sold, only shown as the price at the limit. Three prices
    // 100, 200, 300 allow two purchases: count 0 pays 100, count 1 pays 200, and count 2 brings up
    // the limit panel. A missing or empty list also stops here, so the price lookup below has a
    // list and an index inside it.
    const int maxCount = prices ? static_cast<int>(prices->size()) - 1 : 0;
    if (k >= maxCount) {
        if (garage) show(garage->maxLimit, true);
        return;
    }
    const int balance = stored::getInt(w, keys::PLAYER_CASH);
    const int price = (*prices)[k];
    // Cash equal to the price is enough; a negative price is refused, since it would raise the
    // balance.
    if (price < 0 || balance < price) {
        if (garage) show(garage->outOfCash, true);
        return;
    }
    // The stored value, through the slider's range: the slider may not show it yet (a press
    // before the first frame sees the slider's scene default).
    float current = stored::getFloat(w, valueKey(p, i));
    if (engine::Slider* s = slider(p)) {
        s->setValue(current);
        current = s->value();
    }
    {
        // Value, cash and count are one purchase: they reach the store together or not at all.
        engine::Prefs::Transaction together(w.prefs());
        // With count 1, price 200 and 500 in cash, the store ends with count 2 and 300 in cash,
        // and the value goes up by one kStep.
        stored::setFloat(w, valueKey(p, i), current + kStep);
        stored::setInt(w, keys::PLAYER_CASH, balance - price);
        stored::setInt(w, countKey(p, i), k + 1);
    }
    // Runs once the transaction's block has closed, so it reads the new value back and brings the
    // sliders, the Selected values of an unlocked truck and the stat bars into line.
    UpGradePanel(i);
    if (garage) garage->updateCash();
    // The labels move on to the following upgrade: after the first purchase from 100, 200, 300
    // they show count 1 and price 200.
    k = k + 1;
    setLabels(p, stored::getInt(w, countKey(p, i)), priceAt(prices, k));
}

// This and the next three are the argument-free forms of refreshTexts(), registered as ops in
// reflect() and called by the garage on each refresh.
void UP_GRADE::handleTextes() {
    refreshTexts(Handling);
}
void UP_GRADE::accerlarationTextes() {
    refreshTexts(Accerlaration);
}
void UP_GRADE::powerTextes() {
    refreshTexts(Power);
}
void UP_GRADE::nitroTextes() {
    refreshTexts(Nitro);
}
// This and the next three each buy one step of their property through purchase(), so the limit and
// cash rules are the same for all four.
void UP_GRADE::upGradeHandling() {
    purchase(Handling);
}
void UP_GRADE::upGradeAccerlaration() {
    purchase(Accerlaration);
}
void UP_GRADE::upGradePower() {
    purchase(Power);
}
void UP_GRADE::upGradeNitro() {
    purchase(Nitro);
}

void upgradeButton::reflect(engine::TypeBuilder<upgradeButton>& t) {
    t.field("anim", &upgradeButton::anim).field("index", &upgradeButton::index);
    t.op("upGrageCall", &upgradeButton::upGrageCall)
        .op("outPanel", &upgradeButton::outPanel)
        .op("inPanel", &upgradeButton::inPanel);
}

void upgradeButton::awake() {
    instance = this;
}

// index holds the move to make next: 1 runs inPanel() and becomes 0, 0 runs outPanel() and becomes
// 1. Any other value does nothing. The garage sets it to 1 before calling to force the inPanel()
// move.
void upgradeButton::upGrageCall() {
    if (index == 1) {
        inPanel();
        index = 0;
    } else if (index == 0) {
        outPanel();
        index = 1;
    }
}

void upgradeButton::inPanel() {
    if (engine::Animator* a = anim.get()) {
        // The opposite flag is cleared first, so the two are not both true between the calls.
        a->setBool("out", false);
        a->setBool("in", true);
    }
}

void upgradeButton::outPanel() {
    if (engine::Animator* a = anim.get()) {
        a->setBool("out", true);
        a->setBool("in", false);
    }
}

} // namespace game
