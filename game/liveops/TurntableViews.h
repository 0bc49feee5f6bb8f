#pragma once
// The turntable page's stage-reward cell and its ad button, and the bubble over the scene's wheel.
#include "engine/ui/Graphic.h"
#include "engine/ui/RecyclingGrid.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/framework/events/Event.h"
#include "game/ui/framework/WorldUIElement.h"
#include "game/ui/widgets/AdEventButtons.h"

namespace AppLogic {

class CommonRewardCell;
struct TurntableProcessRewardModel;

// One stage of the track: its reward (drawn by the shared reward cell on the same object, its press the
// claim), the cycle's spins against the stage's, a red point while claimable, a mask once claimed.
class TurntableProcessRewardCell final : public engine::GridCell {
public:
    engine::Ref<engine::GameObject> _objArrow, _objClaimedMask;
    engine::Ref<engine::Image> _imgRedPoint;
    engine::Ref<engine::Text> _textProcess;

    std::string cellType() const override { return "TurntableProcessRewardCell"; }
    int drawPriority() const override { return 0; }

    void SetData(const TurntableProcessRewardModel &model);
    void Refresh(const TurntableProcessRewardModel &model);
    void OnClaimClick();

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    static void describe(engine::data::Describe<TurntableProcessRewardCell> &d);

private:
    CommonRewardCell *reward();
    const TurntableProcessRewardModel *model() const;
    std::int32_t _rewardModelId = 0; // the stage shown; the model lives in the manager
    engine::Ref<CommonRewardCell> reward_;
    Nerith::Framework::ScopedSubscription tickets_;
};

// The ad spin button: its face follows the ad state; a tap spins by ad while ad spins are left today.
class TurntablePageAdBtn final : public AdEventBtnCtrl {
public:
    engine::Ref<engine::GameObject> _goNoAd, _goUseAdTickets, _goLoadingAd, _goWatchAd;
    engine::Ref<engine::Button> _btn;

    void OnStateChange(AdEventState state) override;
    void OnClick();
    void awake() override;

    static void describe(engine::data::Describe<TurntablePageAdBtn> &d);
};

// The bubble over the wheel standing in a level: a tap opens the turntable page as the top bar's button does.
// Its button shows only while a cycle runs.
class TurntableWheelBubble final : public Nerith::LightWeightUI::WorldUIElement {
public:
    engine::Ref<engine::Button> _btnWheel;

    void OnCreate() override;
    void SetBtnShowOrHide(bool isShow);
    void OnClick();

    static void describe(engine::data::Describe<TurntableWheelBubble> &d);
};

} // namespace AppLogic
