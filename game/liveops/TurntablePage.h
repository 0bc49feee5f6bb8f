#pragma once
// The turntable page: the wheel with its slots and pointer, the time left, the spin buttons, the spin count
// and the stage track. A spin is granted by the manager first; the wheel then turns four times and more onto
// the granted slot, and the reward is shown and flown to its counter. The top bar's button opens the page.
#include "engine/anim/Curve.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RecyclingGrid.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/framework/events/Event.h"
#include "game/liveops/TurntableManager.h"
#include "game/ui/framework/UIPage.h"
#include "game/ui/widgets/CurrencySpritePair.h"

#include <vector>

namespace Hearthold {
class RedDotNode;
}
namespace Nerith::Framework {
class SimpleAnimation;
}

namespace AppLogic {

class TurntablePageAdBtn;

// One slot on the wheel: its reward's icon and amount, a special background for a big prize.
class TurntableWheelReward final : public engine::Behaviour {
public:
    static constexpr const char *kLuckDropSprite = "Assets/Diduzodiz/UI/Sprites/Addressable/Common/箱子1.png";
    std::vector<CurrencySpritePair> currencySprites;
    engine::Ref<engine::GameObject> _objSpecialBG;
    engine::Ref<engine::Image> _imgIcon, _imgLuckyDrop;
    engine::Ref<engine::Text> _textRewardValue, _textDynMin;

    engine::Sprite *GetSprite(cfg::Hearthold::GameCurrencyType type, bool isLarge) const;
    void SetData(const cfg::Hearthold::TurntableItemInfo &slot);
    static void describe(engine::data::Describe<TurntableWheelReward> &d);
};

// One line of the odds panel: a slot's reward, its name and amount, and its chance in an ordinary spin.
class TurntableRewardInfoCell final : public engine::Behaviour {
public:
    engine::Ref<TurntableWheelReward> _turntableWheelReward; // whose sprite table the line uses
    engine::Ref<engine::Image> _imgIcon, _imgLuckyDrop;
    engine::Ref<engine::Text> _textRewardValue, _textProbability;

    void SetData(const cfg::Hearthold::TurntableItemInfo &slot, float totalWeight);
    static void describe(engine::data::Describe<TurntableRewardInfoCell> &d);
};

// The odds of the running group's slots; either exit hides it.
class TurntableTipPanel final : public engine::Behaviour {
public:
    engine::Ref<engine::Button> _exitBtn, _bgExitBtn;
    engine::Ref<TurntableRewardInfoCell> _cellTemplate;
    engine::Ref<engine::RectTransform> _cellRoot;

    void SetData();
    void Hide() { gameObject().setActive(false); }
    void awake() override;
    static void describe(engine::data::Describe<TurntableTipPanel> &d);
};

// The top bar's turntable button and its red point.
class OpenTurntablePage final : public engine::Behaviour {
public:
    static constexpr const char *kRedDotPath = "Root.TurntableEntry";
    engine::Ref<engine::Button> _btnTurntablePage;
    engine::Ref<engine::GameObject> _turntablePageEntryRedPoint;

    void awake() override;
    void onDestroy() override;
    void RefreshRedPoint();
    void OnClick();
    static void describe(engine::data::Describe<OpenTurntablePage> &d);

private:
    void onNode(Hearthold::RedDotNode &);
    bool listening_ = false;
};

class TurntablePage final : public Nerith::LightWeightUI::UIPage, public ITurntablePage, public engine::GridSource {
public:
    static constexpr float kSpinSeconds = 4;
    TurntablePage() { LayerName = "Normal"; }

    static constexpr const char *kLightNormal = "Normal";
    static constexpr const char *kLightQuick = "Quick";
    int ShopPackId = 16; // the goods item shown in the pack slot
    engine::Ref<engine::Transform> TransDiamond, TransCash, TransTenant, _transWheelFlyPos, _transExpFlyStartPos;
    engine::Ref<engine::Transform> _packSlot;
    // Shown while no ad spin is left today: the ad button's spent look.
    engine::Ref<engine::GameObject> _uiEffectAdBtn, _uiEffectAdIcon;
    engine::Ref<engine::Image> _imgBtnAdAdIcon, _imgBtnDiamondIcon, _imgBtnTicketIcon;
    engine::Ref<engine::Text> _textFinalRewardDynCash;
    engine::Ref<Nerith::Framework::SimpleAnimation> _animLight; // "Normal" and "Quick"
    engine::Ref<engine::RecyclingGrid> _processRewardGrid;
    engine::Ref<engine::GameObject> _processRewardCellTemplate, _objMask, _freeRedPoint;
    engine::Ref<engine::Button> _btnClose, _btnDiamond, _btnFreeUse, _btnTicket, _btnTip;
    engine::Ref<TurntableTipPanel> _turntableTipPanel;
    engine::Ref<engine::Text> _textRunningLeftTime, _textDiamondCost, _textWheelCount, _textTicketLeft, _textNextDay;
    engine::Ref<TurntablePageAdBtn> _btnAd;
    engine::Ref<TurntableWheelReward> _wheelRewardTemplate;
    engine::Ref<engine::RectTransform> _rectWheel, _transPointer;
    engine::Ref<engine::Image> _imgFinalRewardIcon;
    engine::Curve wheelRotateCurve, pointerRotateCurve, _finalRewardAnimCurve;

    std::vector<float> pos; // the angle of each slot, by slot index
    bool isTurntableRotating = false;

    void OnCreate() override;
    void OnOpenBefore() override;
    void OnCloseAfter() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    bool OnMobileNativeBackEvent() override;

    void BuildWheel();
    void Refresh();
    void RefreshProcessReward();
    void OnBtnDiamondClicked();
    void OnBtnFreeUseClicked();
    void OnBtnTicketClicked();
    void OnBtnCloseClicked();
    void OnBtnTipClicked();
    // The manager granted an ad spin: the wheel turns onto it.
    void OnGetADReward(const WheelResultData &result, const GameItemAddResult &grant) override;

    int cellCount(engine::RecyclingGrid &) override;
    engine::CellSize cellSize(engine::RecyclingGrid &, int) override;
    engine::Ref<engine::GameObject> cellTemplate(engine::RecyclingGrid &, int) override;
    void fillCell(engine::RecyclingGrid &, engine::GridCell &cell, int dataIndex, int) override;

    static void describe(engine::data::Describe<TurntablePage> &d);

private:
    void request(TurntableManager::SpinWay way);
    void spin(const WheelResultData &result, const GameItemAddResult &grant);
    void placePack();
    void playLight(const char *name);
    void landed();
    void claimEffect();
    std::vector<engine::Ref<TurntableWheelReward>> _wheelRewardList;
    WheelResultData _spun;
    GameItemAddResult _grant;
    float _checkTimer = 0;
    std::vector<Nerith::Framework::ScopedSubscription> _tokens;
};

} // namespace AppLogic
