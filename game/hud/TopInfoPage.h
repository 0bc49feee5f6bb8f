#pragma once
// The top bar: currency counters, player level, the sim clock with its day or night icon, electricity,
// income per settlement period with progress and buff, the fading settlement label and the bar's buttons.
#include "cfg/Enums.h"
#include "engine/anim/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/account/CurrencyFlyAnchors.h"
#include "game/framework/events/Event.h"
#include "game/hud/HudNeighbours.h"
#include "game/ui/framework/RedDotSystem.h"
#include "game/ui/framework/UIPage.h"
#include "game/ui/widgets/NumberRoller.h"

#include <cstdint>
#include <vector>

namespace AppLogic::UI {

// The counter of one currency; follows the currency's changes itself.
class ResourceBar : public engine::Behaviour {
public:
    cfg::Hearthold::GameCurrencyType gameCurrencyType{};
    engine::Ref<engine::Image> imgCurrencyIcon;
    engine::Ref<AppLogic::NumberRoller> numberRoller;
    engine::Ref<engine::Button> addBtn;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override { onDisable(); }
    void UpdatePanel();
    void SetAddButton(bool isShow);
    void OnAddBtnPressed();

    static void describe(engine::data::Describe<ResourceBar>& d);

private:
    std::int64_t current() const;
    Nerith::Framework::SubscriptionToken token_;
};

class TopInfoPage : public Nerith::LightWeightUI::UIPage, public AppLogic::ICurrencyFlyAnchors {
public:
    TopInfoPage() { LayerName = "Top"; }

    engine::Ref<engine::RectTransform> rectRank, rectInfoArea;
    // The part of the screen the top bar covers: camera framing keeps its target below it.
    engine::Ref<engine::RectTransform> CameraFocusMask;
    engine::Ref<engine::GameObject> DefaultLine, HomeLine, BtnGroup;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Transform> TimeIconScroller;
    engine::Ref<engine::Text> textSimFrame;
    engine::Ref<AppLogic::NumberRoller> powerCostText, powerGeneratedText, powerHaveText;
    engine::Ref<engine::Button> powerAddBtn;
    engine::Ref<engine::Text> InComeText;
    engine::Ref<engine::Image> InComeProgressImage;
    engine::Ref<engine::Button> btnIncomeInfo;
    engine::Ref<engine::GameObject> DoubleIncomeValueLayer;
    engine::Ref<engine::Text> DoubleIncomeValueText;
    engine::Ref<engine::CanvasGroup> IncomeCanvasGroup;
    engine::Ref<engine::Text> IncomeValueText;
    engine::Ref<engine::GameObject> resPanel;
    engine::Ref<engine::Button> btnCloseResourcePanel;
    engine::Ref<engine::Button> _btnSetting, BtnOnlineTimeReward;
    engine::Ref<engine::GameObject> TurntableRoot;
    engine::Ref<engine::Button> btnGameHelp;
    engine::Ref<engine::GameObject> gameHelpRedPointRoot, gameHelpRedPoint;
    engine::Ref<engine::Button> btnPlayInfo;
    engine::Ref<engine::Transform> rectCash_, rectDiamond_, rectFrame_, rectContract_, rectTenantExpCard_;

    // Anchors found by path on first use.
    engine::GameObject* _rectGameManagerRedPoint();
    engine::GameObject* _rectTenantCardBtn();
    engine::GameObject* _btnOnlineTimeReward();
    engine::GameObject* redDot_OnlineTime();
    engine::GameObject* _btnMonthSignIn();
    engine::GameObject* redDot_MonthSignIn();

    void OnCreate() override;
    void OnOpenBefore() override;
    bool OnMobileNativeBackEvent() override { return true; }
    void onEnable() override;
    void onDisable() override;
    // A page torn down with its world still gives its subscriptions back.
    void onDestroy() override { onDisable(); }
    void update() override;

    void ShowPanel();
    void HidePanel();
    void SetSecondLineState(bool isShow);
    void SetSettingBtnActive(bool isActive);
    void SetCenteredState(bool isCentered);
    void Refresh();
    void OnMainPageActive(bool) {}
    void JumpFromResourceBar(cfg::Hearthold::GameCurrencyType type);
    void ShowResPanel();
    void HideResPanel();

    // Reactions, public for the bus and the template's controls.
    void UpdateIncomeText();
    void UpdatePowerLeft();
    void UpdateBuffPanel();
    void UpdateTimeIcon();
    void ShowSettlement(std::int64_t totalIncome);
    void UpdateMonthSignInRedDot();
    void UpdateButtonsByLevel();
    void UpdateTenantCardBtn();
    void OnPowerAddBtnPressed();
    void OnIncomeInfoBtnClick();
    void OnSettingClick();
    void OnOnlineTimeRewardClick();
    void OnMonthSignInClick();
    void OnPlayInfo() {}
    static void OnApartmentStarLevel();

    engine::Transform* rectCash() const override { return rectCash_.get(); }
    engine::Transform* rectDiamond() const override { return rectDiamond_.get(); }
    engine::Transform* rectFrame() const override { return rectFrame_.get(); }
    engine::Transform* rectContract() const override { return rectContract_.get(); }
    engine::Transform* rectTenantExpCard() const override { return rectTenantExpCard_.get(); }

    bool showBtns = true;
    DayNightType currentShowDayNightType = DayNightType::Day;
    engine::Tween dayNightMotionHandle;
    engine::Tween settlementFade;

    static void describe(engine::data::Describe<TopInfoPage>& d);

private:
    void OnRedDotDefineGameManagerEntry(Hearthold::RedDotNode&);
    void swapDayNightIcons();
    std::vector<Nerith::Framework::SubscriptionToken> tokens_;
    bool redDotRegistered_ = false;
    engine::Ref<engine::GameObject> gameManagerRedPoint_, tenantCardBtn_, onlineTimeBtn_, onlineTimeDot_, monthSignBtn_,
        monthSignDot_;
    // What the clock and the online-time dot were last given, and on which objects.
    const engine::Text* clockOn_ = nullptr;
    int clockHour_ = 0, clockMinute_ = 0;
    const engine::GameObject* dotOn_ = nullptr;
    bool dotShown_ = false;
};

} // namespace AppLogic::UI
