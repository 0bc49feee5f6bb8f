/*
 * Draws one stage of the spin track, runs the ad spin button and opens the turntable page from the
 * bubble over the scene's wheel. None of these views keeps the turntable's state itself: each asks
 * the TurntableManager singleton when it is tapped or redrawn, and copes with there being none. A
 * stage cell stores just its stage's id, so SetData has to come first; ticket events and claims
 * then look the stage up by that id and redraw it.
 */
#include "game/liveops/TurntableViews.h"

#include "cfg/rows/ProcessRewardInfo.h"
#include "engine/data/Describe.h"
#include "game/liveops/LiveOpsViewHelpers.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/events/EventBus.h"
#include "game/liveops/TurntableManager.h"
#include "game/liveops/TurntablePage.h"
#include "game/ui/widgets/CommonRewardCell.h"

#include <string>

namespace AppLogic {

using LiveOpsViews::click;
using LiveOpsViews::show;

// Looked up on first use and kept; while the component is missing, each call looks again and
// returns null.
CommonRewardCell *TurntableProcessRewardCell::reward() {
    if (!reward_.get())
        reward_ = gameObject().getComponent<CommonRewardCell>();
    return reward_.get();
}

const TurntableProcessRewardModel *TurntableProcessRewardCell::model() const {
    auto *turntable = TurntableManager::Instance();
    if (!turntable)
        return nullptr;
    // Searches by id, since the cell may outlive the state it was filled with; null when no stage
    // has the id.
    for (const auto &m : turntable->GetAllProcessRewardModels())
        if (m.Id == _rewardModelId)
            return &m;
    return nullptr;
}

void TurntableProcessRewardCell::awake() {
    // The reward's press claims the stage.
    if (auto *r = reward())
        if (auto *b = r->_btnReward())
            b->onClick.addListener({this, &TurntableProcessRewardCell::OnClaimClick});
}

// Listens only while enabled. The event's content is ignored: the handler reads the stage afresh
// from the manager.
void TurntableProcessRewardCell::onEnable() {
    tickets_ = Nerith::Framework::EventBus::Global().Subscribe<RaffleTicketsChangedEvent>([this](const auto &) {
        if (const auto *m = model())
            Refresh(*m);
    });
}

void TurntableProcessRewardCell::onDisable() { tickets_.Dispose(); }

void TurntableProcessRewardCell::SetData(const TurntableProcessRewardModel &m) {
    _rewardModelId = m.Id;
    Refresh(m);
}

// Only a stage that is claimable and has reward info gets past this check, so a press on a locked
// or claimed stage does nothing.
void TurntableProcessRewardCell::OnClaimClick() {
    auto *turntable = TurntableManager::Instance();
    const auto *m = model();
    if (!turntable || !m || m->State != TurntableProcessRewardState::UnClaimed || !m->RewardInfo)
        return;
    // Taken out before the claim, which may change the model; afterwards the stage is looked up
    // again instead of reusing m.
    const auto info = m->RewardInfo;
    turntable->ApplyTurntableWheelProcessReward(*info, &transform());
    if (const auto *after = model())
        Refresh(*after);
}

void TurntableProcessRewardCell::Refresh(const TurntableProcessRewardModel &m) {
    auto *turntable = TurntableManager::Instance();
    // With five stages last is 4, so the cell at index 4 hides its arrow. Without a manager it is
    // -1, which matches no stage index.
    const int last = turntable ? static_cast<int>(turntable->GetAllProcessRewardModels().size()) - 1 : -1;
    show(_objArrow, dataIndex != last);
    show(_imgRedPoint, m.State == TurntableProcessRewardState::UnClaimed);
    show(_objClaimedMask, m.State == TurntableProcessRewardState::Claimed);
    // Three spins toward a stage that needs ten read "3/10"; a missing manager or missing reward
    // info puts a 0 in its place.
    if (auto *t = _textProcess.get())
        t->text = std::to_string(turntable ? turntable->GetTurntableWheelCount() : 0) + "/" +
                  std::to_string(m.RewardInfo ? m.RewardInfo->ContionValue : 0);
    if (auto *r = reward())
        r->SetData(m.RewardInfo ? m.RewardInfo->Reward : nullptr);
}

void TurntableProcessRewardCell::describe(engine::data::Describe<TurntableProcessRewardCell> &d) {
    using T = TurntableProcessRewardCell;
    d.base<engine::GridCell>()
        .field("_objArrow", &T::_objArrow)
        .field("_imgRedPoint", &T::_imgRedPoint)
        .field("_objClaimedMask", &T::_objClaimedMask)
        .field("_textProcess", &T::_textProcess);
}

void TurntablePageAdBtn::awake() {
    if (auto *b = _btn.get())
        b->onClick.addListener({this, &TurntablePageAdBtn::OnClick});
}

// At most one face shows at a time; a state other than these four hides them all.
void TurntablePageAdBtn::OnStateChange(AdEventState state) {
    show(_goWatchAd, state == AdEventState::Ready);
    show(_goLoadingAd, state == AdEventState::SDKLoading);
    show(_goUseAdTickets, state == AdEventState::AdTicket);
    show(_goNoAd, state == AdEventState::NoAds);
}

void TurntablePageAdBtn::OnClick() {
    // While the wheel turns the button does nothing: the page shows one spin at a time.
    if (auto *page = gameObject().getComponentInParent<TurntablePage>(); page && page->isTurntableRotating)
        return;
    click();
    auto *turntable = TurntableManager::Instance();
    if (!turntable || !turntable->CanWatchAdGetRewardInToday())
        return;
    // The ad state at the moment of the tap goes along with the request; the grant comes back to
    // the page through OnGetADReward.
    turntable->RequestSpin(TurntableManager::SpinWay::Ad, CurrentAdEventState);
}

void TurntablePageAdBtn::describe(engine::data::Describe<TurntablePageAdBtn> &d) {
    using T = TurntablePageAdBtn;
    d.base<AdEventBtnCtrl>()
        .field("_goNoAd", &T::_goNoAd)
        .field("_goUseAdTickets", &T::_goUseAdTickets)
        .field("_goLoadingAd", &T::_goLoadingAd)
        .field("_goWatchAd", &T::_goWatchAd)
        .field("_btn", &T::_btn);
}

// ---- bubble over the scene's wheel ----

void TurntableWheelBubble::OnCreate() {
    WorldUIElement::OnCreate();
    if (auto *b = _btnWheel.get())
        b->onClick.addListener({this, &TurntableWheelBubble::OnClick});
}

// Switches the button alone; the bubble element itself stays as it is.
void TurntableWheelBubble::SetBtnShowOrHide(bool isShow) { show(_btnWheel, isShow); }

void TurntableWheelBubble::OnClick() {
    click();
    if (auto *w = TurntableManager::Instance())
        w->EnterTurntablePage();
}

void TurntableWheelBubble::describe(engine::data::Describe<TurntableWheelBubble> &d) {
    d.base<Nerith::LightWeightUI::WorldUIElement>().field("_btnWheel", &TurntableWheelBubble::_btnWheel);
}

} // namespace AppLogic
