// The upgrade workshop of the garage: four tuning values (handling, acceleration, power,
// nitro) per truck, each raised by 0.1 per bought upgrade along a price list, and the
// values of the truck on show published for the level when that truck is owned.
// `upgradeButton` slides the workshop panel in and out.
#pragma once

#include <string>
#include <vector>

#include "common/run_state.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/media/animator.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace game {

class UP_GRADE : public engine::Behaviour {
    HR_TYPE(UP_GRADE, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<UP_GRADE>& t);

    static constexpr int kTrucks = 4;
    static constexpr float kStep = 0.1f;
    static constexpr float kFirstRunValue = 0.4f;
    static constexpr float kFirstRunNitro3 = 0.5f;

    // Price lists: entry k is the price of raising the purchase count from k to k + 1;
    // a list of N entries allows N - 1 purchases.
    struct handlingValues {
        std::vector<int> handlingPurchasingValues;
        static void fields(engine::StructBuilder<handlingValues>& b) {
            b.field("handlingPurchasingValues", &handlingValues::handlingPurchasingValues);
        }
    };
    struct accerlarationValue {
        std::vector<int> accerlarationPurchasingvalues;
        static void fields(engine::StructBuilder<accerlarationValue>& b) {
            b.field("accerlarationPurchasingvalues",
                    &accerlarationValue::accerlarationPurchasingvalues);
        }
    };
    struct powerValues {
        std::vector<int> powerPurchasingValues;
        static void fields(engine::StructBuilder<powerValues>& b) {
            b.field("powerPurchasingValues", &powerValues::powerPurchasingValues);
        }
    };
    struct nitroValues {
        std::vector<int> nitroPurchasingVaues;
        static void fields(engine::StructBuilder<nitroValues>& b) {
            b.field("nitroPurchasingVaues", &nitroValues::nitroPurchasingVaues);
        }
    };
    /// The store keys of one truck's four tuning values.
    struct UpGradeProperties {
        std::string handling, accerlaration, power, nitro;
        static void fields(engine::StructBuilder<UpGradeProperties>& b) {
            b.field("handling", &UpGradeProperties::handling)
                .field("accerlaration", &UpGradeProperties::accerlaration)
                .field("power", &UpGradeProperties::power)
                .field("nitro", &UpGradeProperties::nitro);
        }
    };

    engine::Ref<engine::Text> handPurchasingButton, handlingLevelText, handleLevelUptext;
    engine::Ref<engine::Text> accerlarationPurchasingButton, accerlarationLevelText,
        accerlarationLevelUpText;
    engine::Ref<engine::Text> powerPurchasingButton, powerLevelText, powerLevelUpText;
    engine::Ref<engine::Text> nitroPurchasingButton, nitroLevelText, nitroLevelUpText;

    static inline engine::Ref<UP_GRADE> instance;
    /// The tuning of the truck chosen for play, read by the level's truck controller.
    static inline float& SelectedHandling = runState.SelectedHandling;
    static inline float& SelectedAccerlaration = runState.SelectedAccerlaration;
    static inline float& SelectedPower = runState.SelectedPower;
    static inline float& SelectedNitro = runState.SelectedNitro;

    engine::Ref<engine::Slider> handling, accerlaration, power, nitro;

    int Ha = 0, HB = 0, HC = 0, HD = 0;
    int AA = 0, AB = 0, AC = 0, AD = 0;
    int PA = 0, PB = 0, PC = 0, PD = 0;
    int NA = 0, NB = 0, NC = 0, ND = 0;

    std::vector<handlingValues> mhandlingValues;
    std::vector<accerlarationValue> mAccerlarationValues;
    std::vector<powerValues> mPowerValues;
    std::vector<nitroValues> mNitroValues;
    std::vector<UpGradeProperties> myUpGrades;

    void awake() override;
    void start() override;

    void UpGradePanel(int i);
    void handleTextes();
    void accerlarationTextes();
    void powerTextes();
    void nitroTextes();
    void upGradeHandling();
    void upGradeAccerlaration();
    void upGradePower();
    void upGradeNitro();

    /// The four properties in their usual order.
    enum Property { Handling, Accerlaration, Power, Nitro };

  private:
    void refreshTexts(Property p);
    void purchase(Property p);
    /// The first-run tuning values, once per store ("firstTime").
    void writeFirstRunValues();
    const std::vector<int>* priceList(Property p, int truck) const;
    std::string valueKey(Property p, int truck) const;
    int& countCache(Property p, int truck);
    engine::Slider* slider(Property p) const;
    void setLabels(Property p, int count, int price);
    int truckOnShow() const;
};

class upgradeButton : public engine::Behaviour {
    HR_TYPE(upgradeButton, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<upgradeButton>& t);

    static inline engine::Ref<upgradeButton> instance;

    /// Bools "in" (slide the workshop away) and "out" (slide it onto the screen).
    engine::Ref<engine::Animator> anim;
    /// 1: the next toggle plays "in"; 0: the next toggle plays "out".
    int index = 0;

    void awake() override;
    void upGrageCall();
    void outPanel();
    void inPanel();
};

} // namespace game
