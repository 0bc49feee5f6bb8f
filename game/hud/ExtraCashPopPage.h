#pragma once
// The extra-cash offer's pop-up: the amount a video pays, the income it is made of, the ad button, the
// diamond purchase from its player level, and a close that refuses the offer.
#include "cfg/Enums.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/ui/framework/UIPage.h"

namespace AppLogic {
class AdEventBtnCtrlBasic;
}

namespace AppLogic::UI {

class AdditionalFeaturePopPage_ExtraCash final : public Nerith::LightWeightUI::UIPage {
public:
    cfg::Hearthold::AdEventId adEventId = cfg::Hearthold::AdEventId::ExtraCash;
    engine::Ref<engine::Text> textIncomePerSecond, textCashAmount, textDiamondCostAmount;
    engine::Ref<AdEventBtnCtrlBasic> adEventBtn;
    engine::Ref<engine::Button> btnClose, btnDiamond;
    engine::Ref<engine::GameObject> _rectCommonPackGroup;

    void OnCreate() override;
    void OnOpenBefore() override;
    bool OnMobileNativeBackEvent() override;
    void OnAdEventTriggered();
    void OnBtnDiamondClick();
    void OnClose();

    static void describe(engine::data::Describe<AdditionalFeaturePopPage_ExtraCash> &d);
};

} // namespace AppLogic::UI
