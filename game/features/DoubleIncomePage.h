#pragma once
// The page of the two timed buffs, one tab each: the time left, a bar of one equal segment per phase with a
// factor badge over each, the most that may be stored, and two ways to add time (an ad, free once per
// cool-down, and diamonds at the price of the phase the time left is in).
#include "engine/async/Routine.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/framework/events/Event.h"
#include "game/ui/framework/UIPage.h"
#include "game/ui/widgets/AdEventButtons.h"

#include <vector>

namespace engine {
class Image;
class ParticleSystem;
} // namespace engine
namespace Nerith::Framework {
class SimpleAnimation;
}

namespace AppLogic {

class DoubleBuff;
struct DoubleBuffSettings;
class UITab;

// The ad button of a half: the direct look while its free activation is due or no-ads was bought, else the
// ad's own looks. A press reaches the page in every state, also while the ad loads.
class DoubleBuffAdBtn : public AdEventBtnCtrl {
public:
    engine::Ref<engine::GameObject> goLoadingAd, goAd, adIcon, DirectGet;
    engine::Ref<engine::RectTransform> TMP_Watch;
    engine::Ref<engine::Button> btn;
    engine::Event<void()> OnBtnClick;

    void awake() override;
    void OnStateChange(AdEventState state) override;
    void OnClick();
    static void describe(engine::data::Describe<DoubleBuffAdBtn> &d);

protected:
    virtual bool IsFree() const = 0;
};

class DoubleIncomeAdBtn final : public DoubleBuffAdBtn {
public:
    static void describe(engine::data::Describe<DoubleIncomeAdBtn> &d) { d.base<DoubleBuffAdBtn>(); }

protected:
    bool IsFree() const override;
};

class DoubleIntimacyAdBtn final : public DoubleBuffAdBtn {
public:
    static void describe(engine::data::Describe<DoubleIntimacyAdBtn> &d) { d.base<DoubleBuffAdBtn>(); }

protected:
    bool IsFree() const override;
};

// A factor badge over one segment of a half's bar: its percentage, lit while the buff runs at its factor.
class DoubleBuffFactorUnit : public engine::Behaviour {
public:
    engine::Ref<engine::Image> imageDialogBox, imageCash;
    engine::Ref<engine::Text> textMultiplier;
    engine::Ref<engine::GameObject> imgSatisfied;
    engine::Ref<engine::ParticleSystem> shiny;
    engine::Ref<Nerith::Framework::SimpleAnimation> PopAnimation, ScalaAnimation;
    bool isSatisfied = false;
    int index = 0;

    void SetData(int index, bool isSatisfied, float multiplier);
    void onEnable() override;
    void onDisable() override { _token = {}; }
    static void describe(engine::data::Describe<DoubleBuffFactorUnit> &d);

protected:
    virtual bool IsIncome() const = 0;
    void OnActiveStateChange();

private:
    void StopShine();
    Nerith::Framework::ScopedSubscription _token;
};

class DoubleIncomeFactorUnit final : public DoubleBuffFactorUnit {
public:
    static void describe(engine::data::Describe<DoubleIncomeFactorUnit> &d) { d.base<DoubleBuffFactorUnit>(); }

protected:
    bool IsIncome() const override { return true; }
};

class DoubleIntimacyFactorUnit final : public DoubleBuffFactorUnit {
public:
    static void describe(engine::data::Describe<DoubleIntimacyFactorUnit> &d) { d.base<DoubleBuffFactorUnit>(); }

protected:
    bool IsIncome() const override { return false; }
};

class DoubleIncomePage final : public Nerith::LightWeightUI::UIPage {
public:
    static constexpr float kRefreshSeconds = 0.3f, kBarDelaySeconds = 0.2f, kBarJump = 0.05f;
    static constexpr float kBgHeightWithTabs = 877.f, kBgHeightWithoutTabs = 829.3f;

    engine::Ref<engine::Button> _btnClose, _btnClose2;
    engine::Ref<engine::GameObject> _objTitle;
    engine::Ref<engine::RectTransform> _rectBg;
    engine::Ref<engine::ParticleSystem> _uiShinySlider, _uiShiny2Slider;
    // The income half.
    engine::Ref<UITab> _tabDoubleIncome;
    engine::Ref<engine::GameObject> _objIncomeRedPoint;
    engine::Ref<DoubleIncomeAdBtn> _btnAd;
    engine::Ref<engine::Button> _btnDiamond;
    engine::Ref<engine::Text> _textDiamondCost;
    engine::Ref<engine::Slider> _slider;
    engine::Ref<engine::Text> _textCumulativeLimit, _textCountdown;
    engine::Ref<engine::RectTransform> _factorUnitParent;
    engine::Ref<DoubleIncomeFactorUnit> _factorUnitTemplate;
    engine::Ref<engine::RectTransform> _factorUnitLowerParent, _factorUnitLowerTemplate;
    engine::Ref<engine::Text> _textAdAddTime, _textDiamondAddTime;
    std::vector<DoubleBuffFactorUnit *> _factorUnitList;
    std::vector<engine::GameObject *> _factorUnitLowerList;
    // The intimacy half.
    engine::Ref<UITab> _tabDoubleIntimacy;
    engine::Ref<engine::GameObject> _objIntimacyRedPoint;
    engine::Ref<DoubleIntimacyAdBtn> _btnAdIntimacy;
    engine::Ref<engine::Button> _btnDiamondIntimacy;
    engine::Ref<engine::Text> _textDiamondCostIntimacy;
    engine::Ref<engine::Slider> _sliderIntimacy;
    engine::Ref<engine::Text> _textCumulativeLimitIntimacy, _textCountdownIntimacy;
    engine::Ref<engine::RectTransform> _factorUnitParentIntimacy;
    engine::Ref<DoubleIntimacyFactorUnit> _factorUnitTemplateIntimacy;
    engine::Ref<engine::RectTransform> _factorUnitLowerParentIntimacy, _factorUnitLowerTemplateIntimacy;
    engine::Ref<engine::Text> _textAdAddTimeIntimacy, _textDiamondAddTimeIntimacy;
    std::vector<DoubleBuffFactorUnit *> _factorUnitListIntimacy;
    std::vector<engine::GameObject *> _factorUnitLowerListIntimacy;

    int length = 800;
    float _refreshTimer = 0;
    float targetPercent = 0, currentPercent = 0;
    bool isAnimating = false;
    // Whether each half's free activation is due; shared with the ad buttons.
    static bool hasDoubleIncomeFreeReward, hasDoubleIntimacyFreeReward;

    // A half's bar position: each phase an equal share, filled linearly within it. Negative once over, 0
    // without phases.
    static float Progress(const DoubleBuff &buff);

    void OnCreate() override;
    void OnOpenBefore() override;
    bool OnMobileNativeBackEvent() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    void OnTabIncomeClick();
    void OnTabIntimacyClick();
    void RefreshData(bool isIncome);
    void SetData();
    void SetDataIntimacy();
    void OnAdClick(bool isIncome);
    void OnDiamondClick(bool isIncome);
    void OnClose();

    static void describe(engine::data::Describe<DoubleIncomePage> &d);

private:
    struct Half;
    Half half(bool isIncome);
    void MakeLowerMarkers(bool isIncome);
    void RespawnBadges(bool isIncome);
    void SetHalfData(bool isIncome);
    void OnActiveState(bool isIncome, bool isActive);
    void StartBar(bool isIncome);
    void StopBars();
    void PlayShines();
    void OnAdReward(bool isIncome);
    engine::Routine BarRoutine(bool isIncome);

    std::vector<DoubleBuffFactorUnit *> _badgePool;
    std::vector<DoubleBuffFactorUnit *> _badgePoolIntimacy;
    engine::RoutineHandle _barRoutine;
    Nerith::Framework::ScopedSubscription _incomeToken, _intimacyToken;
};

} // namespace AppLogic
