#pragma once
// Pays the time away: the base cash plainly, multiplied by a rewarded ad or for diamonds, or later. The
// numbers are read from the sim again every frame.
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/sim/build/BuildPagesServices.h"
#include "game/ui/framework/UIPage.h"
#include "game/ui/widgets/AdEventButtons.h"

#include <cstdint>
#include <memory>
#include <string>

namespace AppLogic {

class IOfflineEarningsAdHost;
class OfflineEarningsPage;

// The page's rewarded-ad button: its looks per ad state and the ad claim.
class OfflineEarningsPageADBtn : public AdEventBtnCtrl {
public:
    OfflineEarningsPageADBtn();
    ~OfflineEarningsPageADBtn() override;

    engine::Ref<engine::Button> btn;
    engine::Ref<engine::GameObject> goWatch, goLoading, adIcon;
    engine::Ref<engine::Text> txtMultiple;
    engine::Ref<engine::RectTransform> labelNoAds;

    void SetOwner(OfflineEarningsPage *owner) { _owner = owner; }
    OfflineEarningsPage *Owner() const { return _owner; }
    void awake() override;
    void OnStateChange(AdEventState state) override;
    void OnClick();

    static void describe(engine::data::Describe<OfflineEarningsPageADBtn> &d);

private:
    OfflineEarningsPage *_owner = nullptr;
    std::unique_ptr<IOfflineEarningsAdHost> _host;
};

class OfflineEarningsPage : public Nerith::LightWeightUI::UIPage {
public:
    static constexpr const char *DiamondSpendSource = "钻石购买离线收益";

    OfflineEarningsPage() { LayerName = "Normal"; }

    // Template widgets.
    engine::Ref<engine::Button> btnExit, btnClaim;
    engine::Ref<OfflineEarningsPageADBtn> adBtn;
    engine::Ref<engine::Text> txtAwayTime, txtBarTime, txtBaseAmount, txtAdAmount, txtAdMultiple;
    engine::Ref<engine::Slider> sliderAway, sliderCap;
    engine::Ref<engine::Transform> flyStartNormal, flyStartMultiple;

    // Found by path on first use.
    engine::Text *txtRate();
    engine::Button *btnDiamond();
    engine::Text *txtDiamondPrice();
    engine::Text *txtDiamondMultiple();
    engine::Image *imgCapFill();
    engine::GameObject *rectMissedLimit();
    engine::GameObject *rectMissed();
    engine::GameObject *rectCapProgress();
    engine::Text *txtMissedMoney();
    engine::Text *txtFullCapTime();

    int need_diamond = 0;
    OfflineEarningsInfo Info;

    // Diamonds for t seconds away: never below 2.
    static int DiamondPrice(double seconds, float perMinuteDiamond, int maxDiamondGet);
    // "{0:00}:{1:00}:{2:00}" of the hours, minutes and seconds (whole days not shown).
    static std::string FormatDuration(double seconds);

    void OnCreate() override;
    void OnOpenAfter() override;
    void OnCloseAfter() override {}
    bool OnMobileNativeBackEvent() override;
    void update() override;

    void RefreshLive();
    void OnClaimClick();
    void OnDiamondClick();
    void OnLaterClick();

    // For animation events and editor bindings.
    void SetExitButtonActive(bool isActive);
    void PlayOpenUIAwardAnimation() {}
    void ClickDiamondBtn() {}
    void StopAllAnimation() {}
    void OpenUIAnimationCompleted() {}
    void PlayMultipleTopAnimation() {}

    static void describe(engine::data::Describe<OfflineEarningsPage> &d);

private:
    engine::Ref<engine::GameObject> _found[10];
    engine::GameObject *at(int slot, const char *path);
};

} // namespace AppLogic
