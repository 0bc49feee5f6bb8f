#pragma once
// The tower's screens: the main page's entry, the tower page (one reward row per floor, the big reward of the
// last floor, the build button held to clean floor after floor), the unlock pop-up and the help page. They read
// the tower and change it only through its build, claim and unlock-clip calls.
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/features/FeaturePageKit.h"
#include "game/framework/events/Event.h"
#include "game/ui/framework/UIPage.h"

#include <vector>

namespace engine {
class ParticleSystem;
class ScrollRect;
} // namespace engine
namespace cfg::Hearthold {
class FloorInfo;
}
namespace Nerith::Framework {
class SimpleAnimation;
}
namespace NxGame::UI {
class HoldButton;
}

namespace AppLogic {
class AdEventBtnCtrlBasic;
}

namespace NxGame::UI {

// The main page's tower button: shown while the tower runs, with the units held, a red point while a reward
// waits or units are held, and the time left.
class TowerEventEntry : public engine::Behaviour {
public:
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::Text> currencyText, timeText;
    engine::Ref<engine::GameObject> redPoint;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void UpdateVisibility();
    void RefreshCurrency();
    static void describe(engine::data::Describe<TowerEventEntry> &d);

private:
    Nerith::Framework::ScopedSubscription _unlockToken, _startToken, _claimToken, _currencyToken,
        _towerFinishEventToken;
    float _updateInterval = 1, _updateTimer = 0;
};

// A floor image of a scrolled floor list: built or not.
class TowerFloorGrid : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> m_imgUnBuilt, m_imgBuilt;
    int DataIndex = 0, RepeatIndex = 0;
    engine::Ref<engine::Transform> ContainerTransform;

    void SetData(int floorIndex);
    std::string GetCellTypeIdentifier() const { return {}; }
    int GetDrawPriority() const { return 0; }
    static void describe(engine::data::Describe<TowerFloorGrid> &d);
};

} // namespace NxGame::UI

namespace AppLogic {

// One floor's reward and its claim: free, for an ad or through a purchase by the floor's kind. A floor row and
// the last floor's big reward differ only in when their buttons and red dot show and in their toasts.
class TowerRewardRow : public engine::Behaviour {
public:
    engine::Ref<engine::Text> _txtFloor;
    engine::Ref<engine::GameObject> _objRewardItemBg, _objButtonRoot, _objLock, _objRedDot, _objClaimedMask;
    engine::Ref<engine::Button> FreeBtn;
    std::vector<engine::Ref<engine::Behaviour>> rewardCells;
    engine::Ref<AdEventBtnCtrlBasic> AdEventBtn;
    engine::Ref<engine::Behaviour> CommonBtnPurchaseIap;
    engine::Ref<Nerith::Framework::SimpleAnimation> _animUnlockArea;

    void SetData(const cfg::Hearthold::FloorInfo *floor);
    void RefreshClaimUnit();
    void OnFreeClaim();
    void OnAdClaim();
    void OnPurchaseClick();
    void OnUnlockAnimEnd();
    const cfg::Hearthold::FloorInfo *Floor() const { return _floorInfo; }
    // An ad or a purchase of this row runs: further presses wait for it.
    bool ClaimRunning() const { return _claimRunning; }

    void awake() override;
    void onEnable() override;
    void onDisable() override { _subscriptionToken = {}; }
    static void describe(engine::data::Describe<TowerRewardRow> &d);

protected:
    virtual bool IsBigReward() const = 0;

private:
    // False (after the toast where one is due) while the floor may not be claimed yet.
    bool MayClaim(bool toastWhenUnbuilt);
    void Claimed();

    const cfg::Hearthold::FloorInfo *_floorInfo = nullptr;
    Nerith::Framework::ScopedSubscription _subscriptionToken;
    bool _isPlayingUnlockAnim = false;
    bool _claimRunning = false;
};

class TowerRewardGrid final : public TowerRewardRow {
public:
    static void describe(engine::data::Describe<TowerRewardGrid> &d) { d.base<TowerRewardRow>(); }

protected:
    bool IsBigReward() const override { return false; }
};

class TowerRewardBigReward final : public TowerRewardRow {
public:
    static void describe(engine::data::Describe<TowerRewardBigReward> &d) { d.base<TowerRewardRow>(); }

protected:
    bool IsBigReward() const override { return true; }
};

class TowerEventPage final : public Nerith::LightWeightUI::UIPage {
public:
    static constexpr float BRUSH_SOUND_INTERVAL = 0.3f;

    engine::Ref<engine::Text> _txtTitle, _txtTime, _txtCanBuildFloor, _txtCannotBuildFloor, _txtProgress, _txtCurrency;
    engine::Ref<engine::Button> _btnHelp, _btnClose, BuildBtn, _btnLastFloorClaim;
    engine::Ref<engine::RectTransform> _rectTime;
    engine::Ref<NxGame::UI::HoldButton> _buildHold;
    engine::Ref<engine::GameObject> _objCanBuildBg, _objCannotBuildBg, _objProgressBgCanBuild,
        _objProgressBgCannotBuild;
    engine::Ref<engine::Image> _imgProgressFill;
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<engine::CanvasGroup> FXUIFoamBubble;
    engine::Ref<engine::ParticleSystem> FXUIFoamClean, FXUI_Brush, FXUI_FoamFeedback;
    engine::Ref<AppLogic::TowerRewardBigReward> TowerRewardBigReward;
    std::vector<engine::Ref<TowerRewardGrid>> _towerRewardGridsList;
    std::vector<engine::Ref<engine::GameObject>> floorBgList;

    void OnCreate() override;
    void OnOpenBefore() override;
    bool OnMobileNativeBackEvent() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    void SetData();
    void Scroll();
    void BuildStep();
    // "tower page: floor 1 of 5, 3/10, balance 7, can build" or "all built".
    std::string StatusLine() const;
    static void describe(engine::data::Describe<TowerEventPage> &d);

private:
    void RefreshTower();
    void RefreshRewards();
    void RefreshBuildArea();
    void RefreshTime();
    void Close();

    float _updateInterval = 1, _updateTimer = 0;
    float _lastBrushSoundPlayTime = -1;
    Nerith::Framework::ScopedSubscription _startToken, _builtToken;
};

// The pop-up that tells the tower has opened, with its time left; closing it finishes the pop-up.
class TowerEventUnLockPage final : public Nerith::LightWeightUI::UIPage {
public:
    engine::Ref<engine::RectTransform> _rectTime;
    engine::Ref<engine::Text> _txtTime, _txtTitle;
    engine::Ref<engine::Button> _btnClose;

    void OnCreate() override;
    void OnOpenBefore() override;
    bool OnMobileNativeBackEvent() override {
        Close();
        return false;
    }
    void update() override;
    void Close();
    static void describe(engine::data::Describe<TowerEventUnLockPage> &d);

private:
    float _updateInterval = 1, _updateTimer = 0;
};

class TowerEventHelpPage final : public PageKit::FadeInHelpPage {
public:
    static void describe(engine::data::Describe<TowerEventHelpPage> &d) { d.base<PageKit::FadeInHelpPage>(); }
};

} // namespace AppLogic
