#pragma once
// The pop-ups of the timed offers. Extra cash: the amount a video pays, the income it is made of, the ad
// button, the diamond purchase from its player level. Extra experience: the cards a video pays. On both a
// close refuses the offer; the offer's reward closes them without counting a refusal.
#include "cfg/Enums.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/ui/framework/UIPage.h"

namespace AppLogic {
class AdEventBtnCtrlBasic;
class AdditionalFeatureControllerExtraCash;
class GameAdditionalFeatureControllerBase;
} // namespace AppLogic

namespace AppLogic::UI {

class AdditionalFeaturePopPage_ExtraCash final : public Nerith::LightWeightUI::UIPage {
public:
    cfg::Hearthold::AdEventId adEventId = cfg::Hearthold::AdEventId::ExtraCash;
    engine::Ref<engine::Text> textIncomePerSecond, textCashAmount, textDiamondCostAmount;
    engine::Ref<AdEventBtnCtrlBasic> adEventBtn;
    engine::Ref<engine::Button> btnClose, btnDiamond;
    engine::Ref<engine::GameObject> _rectCommonPackGroup;
    AppLogic::AdditionalFeatureControllerExtraCash *_gameAdditionalFeatureController = nullptr;

    void OnCreate() override;
    void OnOpenBefore() override;
    bool OnMobileNativeBackEvent() override;
    void OnAdEventTriggered();
    void OnBtnDiamondClick();
    void OnClose();

    static void describe(engine::data::Describe<AdditionalFeaturePopPage_ExtraCash> &d);
};

class AdditionalFeaturePopPage_ExtraExp final : public Nerith::LightWeightUI::UIPage {
public:
    cfg::Hearthold::AdEventId adEventId = cfg::Hearthold::AdEventId::ExtraExp;
    engine::Ref<engine::Text> textExpAmount;
    engine::Ref<AdEventBtnCtrlBasic> adEventBtn;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::GameObject> _rectCommonPackGroup;
    AppLogic::GameAdditionalFeatureControllerBase *_gameAdditionalFeatureController = nullptr;

    void OnCreate() override;
    void OnOpenBefore() override;
    bool OnMobileNativeBackEvent() override;
    void OnAdEventTriggered();
    void OnClose();

    static void describe(engine::data::Describe<AdditionalFeaturePopPage_ExtraExp> &d);
};

} // namespace AppLogic::UI
