/*
 * Drives the tower's screens from the shared tower manager: the main page's entry, the reward
 * rows, the tower page and the unlock pop-up. None of them keeps its own copy of the progress;
 * they read CurrentFloorId and NextWaitClaimFloorId again at each refresh. A held build button
 * runs BuildStep, which spends through BuildFloor and then redraws covers, rows and build area. A
 * press on a row passes MayClaim, then a cash message, an ad or a purchase, and ends in
 * ClaimFloorReward; the claim event makes enabled rows refresh. CurrentFloorId is the highest
 * finished floor, counted from 1, while the lists on the page are indexed from 0.
 */
#include "game/features/TowerEventPages.h"

#include "cfg/Enums.h"
#include "cfg/rows/FloorInfo.h"
#include "cfg/rows/GoodsItemInfo.h"
#include "cfg/rows/IAPItemInfo.h"
#include "cfg/rows/TowerFloorsInfo.h"
#include "cfg/rows/TowerInfo.h"
#include "engine/anim/scene/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/data/Describe.h"
#include "engine/ui/ScrollRect.h"
#include "game/account/AccountEvents.h"
#include "game/account/AccountManager.h"
#include "game/account/CurrencyChangedEvent.h"
#include "game/account/GoodsItemManager.h"
#include "game/account/RewardUtility.h"
#include "game/features/FeatureServices.h"
#include "game/features/TowerEventManager.h"
#include "game/framework/anim/SimpleAnimation.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/boot/PageStates.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/format/FormatUtility.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/messages/GameMessageManager.h"
#include "game/platform/AnalyticsManager.h"
#include "game/ui/framework/UIPageId.h"
#include "game/ui/widgets/AdEventButtons.h"
#include "game/ui/widgets/ButtonItems.h"

#include <algorithm>
#include <cstdio>

namespace {

using AppLogic::TowerEventManager;
using cfg::Hearthold::GameCurrencyType;
using Nerith::Framework::EventBus;
using Nerith::Framework::Audio::AudioClipName;
using Nerith::Framework::Audio::AudioManager;
using Nerith::LightWeightUI::UIPageId;
namespace kit = AppLogic::PageKit;

constexpr int kExposedGoodsId = 70; // the tower's own pack, reported when its page opens

// May be null, so callers test the result. It is fetched anew at each use, also inside delayed
// callbacks, rather than kept across frames.
TowerEventManager *tower() {
    return TowerEventManager::Instance();
}

// Without an account the balance reads as 0, which the screens treat like having no units: no
// build, and no red point on that ground.
std::int64_t balance() {
    auto *a = AppLogic::AccountManager::Instance();
    return a ? a->GetCurrencyLong(GameCurrencyType::TowerEvent) : 0;
}

std::string timeLeft() {
    auto *t = tower();
    return AppLogic::FormatUtility::FormatTimeLocalize(t ? t->CurrentTowerLastTime : 0, "0");
}

// Does nothing while the page states do not exist yet or any more.
void openPage(UIPageId id) {
    if (auto *states = NxGame::GameApp::PageStates())
        states->OpenPage(static_cast<int>(id));
}

void closePage(UIPageId id) {
    if (auto *states = NxGame::GameApp::PageStates())
        states->ClosePage(static_cast<int>(id), true);
}

void toastNotYet() {
    AppLogic::IHintToastView::Info info;
    info.DescriptionIdt = "Building_Clean_Notification_Reward";
    AppLogic::GameMessageManager::AddHintToast(info);
}

engine::vec3 below(engine::vec3 p, float by) {
    return {p.x, p.y - by, p.z};
}

} // namespace

// ---- The entry -----------------------------------------------------------------------------------------------

namespace NxGame::UI {

void TowerEventEntry::awake() {
    kit::OnClick(Button, this, "tower.entry", [] { openPage(UIPageId::TowerEventPage); });
    UpdateVisibility();
}

// All three conditions are needed: an unlocked tower still hides its button once the activity is
// over or the current tower is completed. Without a manager the button is hidden too.
void TowerEventEntry::UpdateVisibility() {
    auto *t = tower();
    kit::ShowOwner(Button, t && t->UnLock && !t->IsActivityFinished && !t->CurrentTowerCompleted);
}

void TowerEventEntry::RefreshCurrency() {
    auto *t = tower();
    const std::int64_t held = balance();
    // A built floor whose turn to be claimed has come lights the point: with floor 3 built and
    // floor 3 next to claim it shows, with floor 4 next it shows only if units are held.
    kit::Show(redPoint, t && (t->CurrentFloorId >= t->NextWaitClaimFloorId || held > 0));
    kit::SetText(currencyText, std::to_string(held));
}

void TowerEventEntry::onEnable() {
    auto &bus = EventBus::Global();
    // The level event only triggers another look at UnLock; the level itself is not read here.
    _unlockToken = bus.Subscribe<AppLogic::GlobalPlayerLevelChangeEvent>([this](auto &) { UpdateVisibility(); });
    _claimToken = bus.Subscribe<TowerEventManager::TowerRewardClaimEvent>([this](auto &) { UpdateVisibility(); });
    // Start and finish set the button directly instead of going through UpdateVisibility, so the
    // outcome does not depend on the manager's flags at the moment the event arrives.
    _startToken = bus.Subscribe<TowerEventManager::TowerStartEvent>([this](auto &) { kit::ShowOwner(Button, true); });
    _towerFinishEventToken =
        bus.Subscribe<TowerEventManager::TowerFinishEvent>([this](auto &) { kit::ShowOwner(Button, false); });
    _currencyToken = bus.Subscribe<AppLogic::CurrencyChangedEvent>([this](auto &) { RefreshCurrency(); });
    UpdateVisibility();
    RefreshCurrency();
    _updateTimer = _updateInterval; // the time shows at once
}

// Replacing a token with an empty one drops the subscription it held. The handlers capture this,
// so they must not outlive the enabled state; onEnable takes out all five again.
void TowerEventEntry::onDisable() {
    _unlockToken = {};
    _claimToken = {};
    _startToken = {};
    _towerFinishEventToken = {};
    _currencyToken = {};
}

void TowerEventEntry::update() {
    auto *t = tower();
    // The timer stands still while the tower is locked. Since onEnable leaves it full, the time is
    // written on the first frame after the unlock.
    if (!t || !t->UnLock)
        return;
    _updateTimer += engine::time().deltaTime;
    if (_updateTimer < _updateInterval)
        return;
    _updateTimer = 0;
    kit::SetText(timeText, timeLeft());
}

// Only the references to other objects are listed. Timers and subscription tokens are runtime
// state and stay out.
void TowerEventEntry::describe(engine::data::Describe<TowerEventEntry> &d) {
    using T = TowerEventEntry;
    d.base<engine::Behaviour>()
        .field("Button", &T::Button)
        .field("currencyText", &T::currencyText)
        .field("timeText", &T::timeText)
        .field("redPoint", &T::redPoint);
}

// floorIndex is compared directly with CurrentFloorId, so it counts from 1: with CurrentFloorId 3,
// index 3 is built and index 4 is not. Without a tower the floor shows as unbuilt.
void TowerFloorGrid::SetData(int floorIndex) {
    auto *t = tower();
    const bool built = t && t->CurrentFloorId >= floorIndex;
    kit::Show(m_imgBuilt, built);
    kit::Show(m_imgUnBuilt, !built);
}

void TowerFloorGrid::describe(engine::data::Describe<TowerFloorGrid> &d) {
    using T = TowerFloorGrid;
    d.base<engine::Behaviour>()
        .field("m_imgUnBuilt", &T::m_imgUnBuilt)
        .field("m_imgBuilt", &T::m_imgBuilt)
        .field("DataIndex", &T::DataIndex)
        .field("RepeatIndex", &T::RepeatIndex)
        .field("ContainerTransform", &T::ContainerTransform);
}

} // namespace NxGame::UI

namespace AppLogic {

// ---- A floor's reward row --------------------------------------------------------------------------------------

void TowerRewardRow::awake() {
    kit::OnClick(FreeBtn, this, "tower.free", [this] { OnFreeClaim(); });
    if (auto *ad = AdEventBtn.get()) {
        // The same ad point serves as the fallback in OnAdClaim when the button is gone, so the
        // two must stay alike.
        ad->Init(cfg::Hearthold::AdEventId::InvestmentBuildSkin);
        ad->OnBtnClick.add({engine::DelegateKey{this, "tower.ad"}, [this] { OnAdClaim(); }});
    }
    // The handler ignores which clip ended: the end of whatever clip plays on this animation
    // counts as the end of the unlock.
    if (auto *anim = _animUnlockArea.get())
        anim->OnClipEnd += [this](const auto &) { OnUnlockAnimEnd(); };
}

void TowerRewardRow::onEnable() {
    _subscriptionToken =
        EventBus::Global().Subscribe<TowerEventManager::TowerRewardClaimEvent>([this](auto &) { RefreshClaimUnit(); });
}

// The row keeps the pointer, not a copy, so the floor's data must outlive the row's use of it. A
// null floor leaves the old visuals in place, but the refresh and the claim checks then stop at
// the null pointer.
void TowerRewardRow::SetData(const cfg::Hearthold::FloorInfo *floor) {
    _floorInfo = floor;
    if (!floor)
        return;
    // Both flags belong to the floor shown before. They are cleared ahead of RefreshClaimUnit,
    // which would otherwise take the new floor's unlock clip for one already playing.
    _isPlayingUnlockAnim = false;
    _claimRunning = false;
    kit::SetText(_txtFloor, floor->FloorName.str() + "F");
    for (std::size_t i = 0; i < rewardCells.size(); ++i) {
        auto *cell = rewardCells[i].get();
        if (!cell)
            continue;
        // Cells without a reward are switched off: with three cells and two rewards the third is
        // hidden. Rewards beyond the number of cells are not shown.
        const bool has = i < floor->Reward.size() && floor->Reward[i];
        cell->gameObject().setActive(has);
        if (has)
            FeatureServices::Current().ShowRewardCell(*cell, *floor->Reward[i]);
    }
    RefreshClaimUnit();
}

// Redraws the claim state from the manager alone, so it can be called again at any time: from
// SetData, from the claim event and after a claim of this row.
void TowerRewardRow::RefreshClaimUnit() {
    auto *t = tower();
    const auto *floor = _floorInfo;
    if (!t || !floor)
        return;
    using cfg::Hearthold::FloorRewardType;
    const int id = floor->FloorID;
    // Claims go in floor order. With CurrentFloorId 3 and NextWaitClaimFloorId 2, floor 1 is
    // claimed, floor 2 can be claimed, floor 3 is built but must wait for floor 2, and floor 4 is
    // not built.
    const bool built = t->CurrentFloorId >= id, claimed = t->NextWaitClaimFloorId > id;
    const bool claimable = built && t->NextWaitClaimFloorId == id;
    const bool last = id >= t->FloorCount();
    // The three tests exclude each other, so a floor shows at most one kind of button.
    kit::ShowOwner(FreeBtn, floor->RewardType == FloorRewardType::Free);
    kit::ShowOwner(AdEventBtn, floor->RewardType == FloorRewardType::Ads);
    kit::ShowOwner(CommonBtnPurchaseIap, floor->RewardType == FloorRewardType::IAP);
    if (floor->RewardType == FloorRewardType::IAP)
        if (auto *price = CommonBtnPurchaseIap.get())
            FeatureServices::Current().BindPurchaseButton(
                *price, floor->ShopId, [this] { OnPurchaseClick(); }, false);
    // The lock area has three states: shown and still while the floor is unbuilt, playing its clip
    // once after the floor is built, and hidden once the manager has noted the clip as played.
    if (auto *anim = _animUnlockArea.get()) {
        if (!built) {
            anim->gameObject().setActive(true);
        } else if (!t->HasPlayedUnlockAnim(id)) {
            anim->gameObject().setActive(true);
            // Refreshes can come while the clip runs; the flag keeps them from starting it over.
            if (!_isPlayingUnlockAnim) {
                _isPlayingUnlockAnim = true;
                anim->Play("Unlock");
            }
        } else {
            anim->gameObject().setActive(false);
        }
    }
    kit::Show(_objClaimedMask, claimed);
    // The big reward shows its button only when the last floor is built and unclaimed. An ordinary
    // row shows its button even before its floor is built, and MayClaim turns early presses away.
    if (IsBigReward()) {
        kit::Show(_objButtonRoot, last && !claimed && t->CurrentFloorId == id);
        kit::Show(_objRedDot, claimable);
    } else {
        kit::Show(_objButtonRoot, !last && !claimed);
        // An ordinary row's red dot waits for the unlock clip; OnUnlockAnimEnd lights it
        // afterwards.
        kit::Show(_objRedDot, claimable && t->HasPlayedUnlockAnim(id));
    }
}

// Only the floor whose turn it is passes. With CurrentFloorId 3 and NextWaitClaimFloorId 2, a
// press on floor 2 passes, floor 3 gets the toast, floor 4 gets it only if the caller asked, and
// floor 1, already claimed, is refused silently.
bool TowerRewardRow::MayClaim(bool toastWhenUnbuilt) {
    auto *t = tower();
    // A second press during a running ad or purchase is dropped without a toast.
    if (!t || !_floorInfo || _claimRunning)
        return false;
    if (t->CurrentFloorId < _floorInfo->FloorID) {
        if (toastWhenUnbuilt)
            toastNotYet();
        return false;
    }
    if (t->NextWaitClaimFloorId < _floorInfo->FloorID) {
        toastNotYet();
        return false;
    }
    return t->NextWaitClaimFloorId == _floorInfo->FloorID;
}

// Refreshes directly as well, because a row disabled in the meantime has dropped its claim
// subscription.
void TowerRewardRow::Claimed() {
    _claimRunning = false;
    RefreshClaimUnit();
}

void TowerRewardRow::OnFreeClaim() {
    kit::PlayClick();
    // On an unbuilt floor only the big reward answers with the toast; an ordinary row stays
    // silent. The ad button, by contrast, passes true and toasts for both.
    if (!MayClaim(IsBigReward()))
        return;
    // The id is copied because the confirmation may come later, when the row could show another
    // floor or be gone. The claim then still goes to the floor that was pressed, and only the
    // redraw needs the row.
    const int id = _floorInfo->FloorID;
    const std::int64_t cash =
        RewardUtility::GetRewardCashValue(RewardUtility::Rewards(_floorInfo->Reward.begin(), _floorInfo->Reward.end()));
    engine::Ref<TowerRewardRow> self(this);
    auto confirm = [self, id] {
        if (auto *t = tower())
            t->ClaimFloorReward(id, false);
        if (auto *row = self.get())
            row->Claimed();
    };
    // The claim happens nowhere but in confirm, so without an account manager nothing is claimed.
    if (auto *account = AccountManager::Instance())
        account->TryPopCashLimitMessagePage(cash, confirm);
}

void TowerRewardRow::OnAdClaim() {
    kit::PlayClick();
    if (!MayClaim(true))
        return;
    const int id = _floorInfo->FloorID;
    const std::int64_t cash =
        RewardUtility::GetRewardCashValue(RewardUtility::Rewards(_floorInfo->Reward.begin(), _floorInfo->Reward.end()));
    engine::Ref<TowerRewardRow> self(this);
    const auto point = AdEventBtn ? AdEventBtn->ID : cfg::Hearthold::AdEventId::InvestmentBuildSkin;
    // The running flag is raised in here and not at the press: if the cash message is never
    // confirmed, the row is not left blocked.
    auto confirm = [self, id, point] {
        if (auto *row = self.get())
            row->_claimRunning = true;
        // The flag is already up when the ad is requested, so a callback that ran during this call
        // would clear it last and not be overwritten.
        const bool asked = FeatureServices::Current().TryCallAdEvent(point, [self, id] {
            if (auto *t = tower())
                t->ClaimFloorReward(id, false);
            if (auto *row = self.get())
                row->Claimed();
        });
        // No video to show: the press is over (the ad service has said why).
        if (!asked)
            if (auto *row = self.get())
                row->_claimRunning = false;
    };
    if (auto *account = AccountManager::Instance())
        account->TryPopCashLimitMessagePage(cash, confirm);
}

void TowerRewardRow::OnPurchaseClick() {
    kit::PlayClick();
    if (!MayClaim(IsBigReward()))
        return;
    auto *goods = GoodsItemManager::Instance();
    if (!goods)
        return;
    const int id = _floorInfo->FloorID;
    engine::Ref<TowerRewardRow> self(this);
    // Raised before the call for the same reason as with the ad: a success callback running inside
    // it must find the flag set and leave it cleared.
    _claimRunning = true;
    const bool started = goods->StartPurchaseGoodsItem(
        _floorInfo->ShopId, true,
        [self, id] {
            // The purchase is the one path that passes true to ClaimFloorReward; the free and ad
            // claims pass false. The claim is made even if the row no longer exists.
            if (auto *t = tower())
                t->ClaimFloorReward(id, true);
            if (auto *row = self.get())
                row->Claimed();
        },
        "1");
    // A purchase that did not start will not call back, so the row is released here.
    if (!started)
        _claimRunning = false;
}

void TowerRewardRow::OnUnlockAnimEnd() {
    auto *t = tower();
    if (!t || !_floorInfo)
        return;
    _isPlayingUnlockAnim = false;
    // Noted in the manager, not in the row, so that later refreshes, also by another row showing
    // this floor, hide the lock area instead of playing the clip again.
    t->MarkUnlockAnimPlayed(_floorInfo->FloorID);
    if (auto *anim = _animUnlockArea.get())
        anim->gameObject().setActive(false);
    // RefreshClaimUnit held this dot back during the clip. The big reward's dot does not wait for
    // the clip and needs no update here.
    if (!IsBigReward())
        kit::Show(_objRedDot,
                  t->CurrentFloorId >= _floorInfo->FloorID && t->NextWaitClaimFloorId == _floorInfo->FloorID);
}

// TowerRewardGrid and TowerRewardBigReward describe only this base, so a field added here reaches
// both. The floor pointer and the two flags are runtime state and are left out.
void TowerRewardRow::describe(engine::data::Describe<TowerRewardRow> &d) {
    using T = TowerRewardRow;
    d.base<engine::Behaviour>()
        .field("_txtFloor", &T::_txtFloor)
        .field("_objRewardItemBg", &T::_objRewardItemBg)
        .field("_objButtonRoot", &T::_objButtonRoot)
        .field("FreeBtn", &T::FreeBtn)
        .field("_objLock", &T::_objLock)
        .field("_objRedDot", &T::_objRedDot)
        .field("_objClaimedMask", &T::_objClaimedMask)
        .field("rewardCells", &T::rewardCells)
        .field("AdEventBtn", &T::AdEventBtn)
        .field("CommonBtnPurchaseIap", &T::CommonBtnPurchaseIap)
        .field("_animUnlockArea", &T::_animUnlockArea);
}

// ---- The tower page -----------------------------------------------------------------------------------------------

void TowerEventPage::OnCreate() {
    UIPage::OnCreate();
    kit::OnClick(_btnClose, this, "tower.close", [this] { Close(); });
    kit::OnClick(_btnHelp, this, "tower.help", [] {
        kit::PlayClick();
        openPage(UIPageId::TowerEventHelpPage);
    });
    // Each callback of the hold button is one build step, so holding it down repeats BuildStep.
    if (auto *hold = _buildHold.get())
        hold->MethodCallBack.addListener({engine::DelegateKey{this, "tower.build"}, [this] { BuildStep(); }});
}

void TowerEventPage::onEnable() {
    UIPage::onEnable();
    auto &bus = EventBus::Global();
    // A newly started tower brings other floors and rewards, so an open page is filled again in
    // full.
    _startToken = bus.Subscribe<TowerEventManager::TowerStartEvent>([this](auto &) { SetData(); });
    _builtToken = bus.Subscribe<TowerEventManager::TowerAllFloorBuiltEvent>([](auto &) {});
}

void TowerEventPage::onDisable() {
    _startToken = {};
    _builtToken = {};
    UIPage::onDisable();
}

void TowerEventPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    // The content is filled in before the scroll position is set, and both before the page is
    // shown.
    SetData();
    Scroll();
    auto *goods = GoodsItemManager::Instance();
    GoodsItemModel *model = nullptr;
    // The exposure is reported only if the goods item and its info exist. An item without a linked
    // purchase is still reported, with empty texts.
    if (goods && goods->TryGetGoodsItemModel(kExposedGoodsId, model) && model && model->Info) {
        const auto *iap = model->Info->IAPId_Ref;
        AnalyticsManager::OnIAPExposure("1", iap ? iap->Sku() : std::string(), iap ? iap->DescEAS : std::string());
    }
}

bool TowerEventPage::OnMobileNativeBackEvent() {
    Close();
    return false;
}

void TowerEventPage::Close() {
    kit::PlayClick();
    closePage(UIPageId::TowerEventPage);
}

// Frame times add up to one interval before the text is rewritten, so the time is formatted about
// once a second and not on every frame.
void TowerEventPage::update() {
    _updateTimer += engine::time().deltaTime;
    if (_updateTimer < _updateInterval)
        return;
    _updateTimer = 0;
    RefreshTime();
}

void TowerEventPage::SetData() {
    RefreshTower();
    RefreshRewards();
    RefreshBuildArea();
    RefreshTime();
}

void TowerEventPage::RefreshTower() {
    auto *t = tower();
    if (!t)
        return;
    if (t->CurrentTowerInfo)
        kit::SetText(_txtTitle, Nerith::Framework::UiUtility::GetText(t->CurrentTowerInfo->NameIdt.str()));
    // The list holds the covers of unfinished floors. With CurrentFloorId 2, covers 0 and 1 are
    // hidden, and cover 2, which belongs to floor 3, is the one being worked on.
    for (std::size_t i = 0; i < floorBgList.size(); ++i)
        kit::Show(floorBgList[i], static_cast<int>(i) >= t->CurrentFloorId);
    // When all floors are built, CurrentFloorId equals the list size and there is no cover to
    // point at. The bubble and the brush are then hidden, and the return below keeps the index in
    // range.
    const bool building = t->CurrentFloorId >= 0 && t->CurrentFloorId < static_cast<int>(floorBgList.size()) &&
                          floorBgList[static_cast<std::size_t>(t->CurrentFloorId)];
    kit::ShowOwner(FXUIFoamBubble, building);
    kit::ShowOwner(FXUI_Brush, building);
    if (!building)
        return;
    const engine::vec3 at = floorBgList[static_cast<std::size_t>(t->CurrentFloorId)]->transform().position();
    if (auto *bubble = FXUIFoamBubble.get())
        bubble->transform().setPosition(below(at, 20));
    if (auto *brush = FXUI_Brush.get())
        brush->transform().setPosition(below(at, 20));
    if (auto *feedback = FXUI_FoamFeedback.get())
        feedback->transform().setPosition(at);
}

void TowerEventPage::RefreshRewards() {
    auto *t = tower();
    if (!t || !t->CurrentTowerFloorsInfo)
        return;
    const auto &floors = t->CurrentTowerFloorsInfo->FloorData;
    for (std::size_t i = 0; i < floors.size(); ++i) {
        // The last floor goes to the big reward and not to a row: of five floors, indexes 0 to 3
        // fill rows and index 4 fills the big reward. Floors without a matching row are skipped.
        if (i + 1 == floors.size()) {
            if (auto *big = TowerRewardBigReward.get())
                big->SetData(floors[i].get());
        } else if (i < _towerRewardGridsList.size()) {
            if (auto *row = _towerRewardGridsList[i].get())
                row->SetData(floors[i].get());
        }
    }
}

void TowerEventPage::RefreshBuildArea() {
    auto *t = tower();
    const int floors = t ? t->FloorCount() : 0;
    const bool building = t && t->CurrentFloorId < floors;
    kit::ShowOwner(BuildBtn, building);
    if (!building)
        return;
    // The floor being built is the one after the last finished one. GetFloorInfo takes floor ids
    // counted from 1, so CurrentFloorId 0 asks for floor 1.
    const auto *target = t->GetFloorInfo(t->CurrentFloorId + 1);
    if (!target)
        return;
    const std::string floorText =
        Nerith::Framework::UiUtility::GetText("Building_Clean_Button", target->FloorName.str());
    // Both labels get the text, since the balance decides below which of the two backgrounds is
    // visible.
    kit::SetText(_txtCanBuildFloor, floorText);
    kit::SetText(_txtCannotBuildFloor, floorText);
    kit::SetText(_txtProgress,
                 std::to_string(t->CurrentFloorUnlockCosted) + "/" + std::to_string(target->UnlockItemNum));
    // A cost of 3 out of 10 fills 0.3; the cast keeps this from being an integer division. A floor
    // that needs no units gives 0 instead of dividing by zero.
    if (auto *fill = _imgProgressFill.get())
        fill->setFillAmount(
            target->UnlockItemNum > 0 ? static_cast<float>(t->CurrentFloorUnlockCosted) / target->UnlockItemNum : 0.f);
    const std::int64_t held = balance();
    kit::SetText(_txtCurrency, std::to_string(held));
    if (auto *b = BuildBtn.get())
        b->setInteractable(held > 0);
    kit::Show(_objCanBuildBg, held > 0);
    kit::Show(_objProgressBgCanBuild, held > 0);
    kit::Show(_objCannotBuildBg, held <= 0);
    kit::Show(_objProgressBgCannotBuild, held <= 0);
}

void TowerEventPage::RefreshTime() {
    kit::SetText(_txtTime, timeLeft());
}

// Moves the list towards the floor being built. With 20 covers, CurrentFloorId 0 gives 13/13 = 1,
// CurrentFloorId 4 gives 9/13, about 0.69, and from 13 on it is 0. With 7 covers or fewer the
// upper value is 0 and the lower one is held at 1, so the result is 0.
void TowerEventPage::Scroll() {
    auto *scroll = _scrollRect.get();
    auto *t = tower();
    if (!scroll || !t)
        return;
    scroll->setVerticalNormalizedPosition(1);
    const int n = static_cast<int>(floorBgList.size()), b = t->CurrentFloorId;
    const float to =
        static_cast<float>(std::max(0, std::min(n, n - b - 7))) / static_cast<float>(std::max(1, std::min(n, n - 7)));
    scroll->setVerticalNormalizedPosition(to);
}

// One step of the held button: it spends through BuildFloor, plays sounds and effects, then
// redraws. The balance is tested at each step, because it can run out while the button is still
// held.
void TowerEventPage::BuildStep() {
    auto *t = tower();
    if (!t)
        return;
    if (balance() <= 0) {
        kit::PlayClick();
        return;
    }
    const float now = static_cast<float>(engine::time().time);
    // The negative start value lets the first stroke sound at once; after that, steps less than
    // 0.3 seconds apart stay silent.
    if (_lastBrushSoundPlayTime < 0 || now - _lastBrushSoundPlayTime > BRUSH_SOUND_INTERVAL) {
        AudioManager::PlaySound(AudioClipName::sfx_ui_tower_use_brush);
        _lastBrushSoundPlayTime = now;
    }
    // True means that this step finished a floor. Only then does the finishing sound play and the
    // list scroll.
    if (t->BuildFloor()) {
        AudioManager::PlaySound(AudioClipName::sfx_ui_tower_clean_layer_finish);
        // CurrentFloorId has already moved on. If it went from 2 to 3, the cover just cleaned is
        // index 2, which is where the effect belongs.
        const int built = t->CurrentFloorId - 1;
        if (auto *clean = FXUIFoamClean.get()) {
            if (built >= 0 && built < static_cast<int>(floorBgList.size()) &&
                floorBgList[static_cast<std::size_t>(built)])
                clean->transform().setPosition(floorBgList[static_cast<std::size_t>(built)]->transform().position());
            clean->play();
        }
        Scroll();
    }
    for (auto *fx : {FXUI_FoamFeedback.get(), FXUI_Brush.get()})
        if (fx) {
            // Stopped before it is played, so that every step gives a fresh burst even if the last
            // one is still running.
            fx->stop(true, true);
            fx->play();
        }
    // The redraw must follow BuildFloor, as it reads the new CurrentFloorId: it hides the finished
    // cover and moves brush and bubble to the next one.
    RefreshTower();
    RefreshRewards();
    RefreshBuildArea();
    RefreshTime();
}

std::string TowerEventPage::StatusLine() const {
    auto *t = tower();
    if (!t)
        return "tower page: no tower";
    // This also catches a tower with no floors, where 0 of 0 counts as all built.
    if (t->CurrentFloorId >= t->FloorCount())
        return "tower page: all built";
    const auto *target = t->GetFloorInfo(t->CurrentFloorId + 1);
    char line[160];
    // The cast matches the %lld format on platforms where the 64-bit type is not long long. A line
    // longer than the buffer would be cut, not overrun.
    std::snprintf(line, sizeof line, "tower page: floor %d of %d, %d/%d, balance %lld, %s", t->CurrentFloorId + 1,
                  t->FloorCount(), t->CurrentFloorUnlockCosted, target ? target->UnlockItemNum : 0,
                  static_cast<long long>(balance()), balance() > 0 ? "can build" : "cannot build");
    return line;
}

// Lists the references to other objects only; the timers, the time of the last brush sound and the
// tokens are runtime state.
void TowerEventPage::describe(engine::data::Describe<TowerEventPage> &d) {
    using T = TowerEventPage;
    d.base<UIPage>()
        .field("_txtTitle", &T::_txtTitle)
        .field("_btnHelp", &T::_btnHelp)
        .field("_rectTime", &T::_rectTime)
        .field("_txtTime", &T::_txtTime)
        .field("_btnClose", &T::_btnClose)
        .field("BuildBtn", &T::BuildBtn)
        .field("_buildHold", &T::_buildHold)
        .field("_objCanBuildBg", &T::_objCanBuildBg)
        .field("_txtCanBuildFloor", &T::_txtCanBuildFloor)
        .field("_objCannotBuildBg", &T::_objCannotBuildBg)
        .field("_txtCannotBuildFloor", &T::_txtCannotBuildFloor)
        .field("_objProgressBgCanBuild", &T::_objProgressBgCanBuild)
        .field("_objProgressBgCannotBuild", &T::_objProgressBgCannotBuild)
        .field("_imgProgressFill", &T::_imgProgressFill)
        .field("_txtProgress", &T::_txtProgress)
        .field("_txtCurrency", &T::_txtCurrency)
        .field("_btnLastFloorClaim", &T::_btnLastFloorClaim)
        .field("_scrollRect", &T::_scrollRect)
        .field("FXUIFoamBubble", &T::FXUIFoamBubble)
        .field("FXUIFoamClean", &T::FXUIFoamClean)
        .field("FXUI_Brush", &T::FXUI_Brush)
        .field("FXUI_FoamFeedback", &T::FXUI_FoamFeedback)
        .field("TowerRewardBigReward", &T::TowerRewardBigReward)
        .field("_towerRewardGridsList", &T::_towerRewardGridsList)
        .field("floorBgList", &T::floorBgList);
}

// ---- The unlock pop-up -----------------------------------------------------------------------------------------

void TowerEventUnLockPage::OnCreate() {
    UIPage::OnCreate();
    kit::OnClick(_btnClose, this, "towerUnlock.close", [this] { Close(); });
}

void TowerEventUnLockPage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    AudioManager::PlaySound(AudioClipName::sfx_ui_tower_event_unlock);
    // The page object can be opened again, so the time left over from the last showing is
    // discarded.
    _updateTimer = 0;
}

void TowerEventUnLockPage::update() {
    _updateTimer += engine::time().deltaTime;
    if (_updateTimer < _updateInterval)
        return;
    _updateTimer = 0;
    kit::SetText(_txtTime, timeLeft());
}

// Shared by the close button and the native back action, so both play the click sound and close
// the page the same way.
void TowerEventUnLockPage::Close() {
    kit::PlayClick();
    closePage(UIPageId::TowerEventUnLockPage);
}

void TowerEventUnLockPage::describe(engine::data::Describe<TowerEventUnLockPage> &d) {
    using T = TowerEventUnLockPage;
    d.base<UIPage>()
        .field("_rectTime", &T::_rectTime)
        .field("_txtTime", &T::_txtTime)
        .field("_txtTitle", &T::_txtTitle)
        .field("_btnClose", &T::_btnClose);
}

} // namespace AppLogic
