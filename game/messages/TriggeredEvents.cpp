/*
 * Shows each pop-up when the queue activates it, and decides when tutorials and shop packs end.
 * The queue takes an event off its front and calls OnActive, which opens a page through the UI or
 * asks the features to act. OnActive returns nothing, so a page event that could not open its page
 * is noticed by IsFinished in the next Update and released. Where an event marks an unlock state,
 * it does so only once its page is open.
 */
#include "game/messages/TriggeredEvents.h"

#include "game/messages/MessagePageHelpers.h"
#include "game/messages/MessagePages.h"
#include "game/ui/framework/UIPage.h"

#include "engine/core/Log.h"

#include <stdexcept>

namespace AppLogic {

using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;

namespace {


// A missing UI counts as not being on the main page, so a caller that passes this check has a UI.
bool onMainPage() {
    auto *u = ui();
    return u && u->IsInMainPage();
}

UIPage *open(UIPageId id) {
    auto *u = ui();
    return u ? u->OpenPage(id, true) : nullptr;
}

// The system-unlock icon page; true when it opened.
bool openIconPage(std::optional<SystemUnlockIconType> icon) {
    UIPage *page = open(UIPageId::TutorialMainPage_CommonSystemUnlock);
    if (!page)
        return false;
    // A page without the icon interface is logged but stays open, and the caller still gets true
    // and sets its unlock state.
    if (icon) {
        if (auto *iconPage = dynamic_cast<ISystemUnlockIconPage *>(page))
            iconPage->SetData(*icon);
        else
            engine::logError("TriggeredEvent: the system unlock page cannot show an icon");
    }
    return true;
}

} // namespace

void TriggeredEventOfflineEarning::OnActive() {
    open(PageId);
}

void TriggeredEventTurntable::OnActive() {
    if (!onMainPage())
        return;
    if (auto *f = features()) {
        // The feature opens the page itself, so the UI is asked afterwards whether it is really
        // up.
        f->EnterTurntablePage();
        // A turntable that is not available opens nothing and keeps waiting.
        if (ui()->IsPageOpen(PageId))
            f->TurntableSetUnlockPageState();
    }
}

void TriggeredEventTurntableIcon::OnActive() {
    if (onMainPage() && openIconPage(SystemUnlockIconType::Turntable))
        if (auto *f = features())
            f->TurntableSetUnlockIconPageState();
}

void TriggeredEventFirstDayChallenge::OnActive() {
    if (onMainPage() && open(PageId))
        if (auto *f = features())
            f->FirstDayChallengeSetUnlockPageState();
}

void TriggeredEventFirstDayChallengeIcon::OnActive() {
    if (onMainPage() && openIconPage(SystemUnlockIconType::IAAChallenge))
        if (auto *f = features())
            f->FirstDayChallengeSetUnlockIconPageState();
}

void TriggeredEventTowerEvent::OnActive() {
    if (onMainPage() && open(PageId))
        if (auto *f = features())
            f->TowerEventSetUnlockPageState();
}

void TriggeredEventPigBank::OnActive() {
    if (onMainPage() && openIconPage(SystemUnlockIconType::PigBank))
        if (auto *f = features())
            f->PigBankSetPopUnlockIconPageState();
}

void TriggeredEventMonthSignIcon::OnActive() {
    openIconPage(std::nullopt);
}

void TriggeredEventOnlineRewardIcon::OnActive() {
    openIconPage(std::nullopt);
}

void TriggeredEventPhoneSystemIcon::OnActive() {
    openIconPage(std::nullopt);
}

void TriggeredEventRatingPage::OnActive() {
    open(PageId);
}

std::unique_ptr<TriggeredEventShopPackPush> TriggeredEventShopPackPush::New(const IShopPackGoods &goodsItem) {
    auto event = Take();
    event->GoodItemId = goodsItem.GoodsId();
    event->id_ = "ShopPack_" + std::to_string(event->GoodItemId);
    event->pushPriority_ = goodsItem.PushPriority();
    // AddTriggeredEvent compares pushes by priority before it calls OnCreate, so the priority must
    // be set here. The 500 equals the default Init registers for this class: a push priority of 30
    // gives 530 here and again in OnCreate.
    event->SetPriority(event->pushPriority_ + 500);
    return event;
}

// The base version would set the bare default and lose the pack's own priority.
void TriggeredEventShopPackPush::OnCreate(const TriggeredEventTypeInfo &info) {
    SetPriority(info.DefaultPriority + pushPriority_);
}

bool TriggeredEventShopPackPush::IsFinished() {
    auto *u = ui();
    return !u || u->IsInGiftPage();
}

void TriggeredEventShopPackPush::OnActive() {
    if (!onMainPage())
        return;
    auto *f = features();
    auto pageId = f ? f->TryGetPushPageByPack(GoodItemId) : std::nullopt;
    if (!pageId)
        return;
    UIPage *page = open(*pageId);
    if (!page)
        return;
    // These ids take only the click flag, and a page without that interface is passed over
    // silently; for other ids it is logged.
    switch (GoodItemId) {
    case 53:
    case 17:
    case 55:
        if (auto *p = dynamic_cast<IClickShowPage *>(page))
            p->SetIsClickShow(false);
        break;
    default:
        if (auto *p = dynamic_cast<IGoodsItemPopPage *>(page))
            p->SetModelId(GoodItemId, false);
        else
            engine::logError("TriggeredEventShopPackPush: the push page of goods " + std::to_string(GoodItemId) +
                             " is not a goods pop-up page");
        break;
    }
}

bool TriggeredEventShopPackPush::Close() {
    auto *u = ui();
    auto *f = features();
    auto pageId = f ? f->TryGetPushPageByPack(GoodItemId) : std::nullopt;
    if (!u || !pageId || !u->IsPageOpen(*pageId))
        return false;
    u->ClosePage(*pageId, false);
    return true;
}

// A pooled instance keeps its last guide's state. _completed needs no reset, since a null
// _completedFrom makes IsFinished ask again.
std::unique_ptr<TriggeredEventTutorial> TriggeredEventTutorial::New(const PopupGuideInfo &guideInfo) {
    auto event = Take();
    event->id_ = "Tutorial_" + guideInfo.GuideId;
    event->_guideInfo = guideInfo;
    event->_isShowed = false;
    event->_refused = false;
    event->_completedFrom = nullptr;
    event->_completedAt = 0;
    return event;
}

bool TriggeredEventTutorial::IsFinished() {
    auto *f = features();
    if (!f || _refused)
        return true;
    // The answer is reused while the stamp and its source stay the same: 7 then 7 asks once, 8
    // asks again. A stamp of 0 is never reused.
    const std::uint64_t stamp = f->CompletedGuidesStamp();
    if (stamp == 0 || stamp != _completedAt || f != _completedFrom) {
        _completed = f->IsGuideCompleted(_guideInfo.GuideId);
        _completedAt = stamp;
        _completedFrom = f;
    }
    return _completed;
}

void TriggeredEventTutorial::OnUpdate(bool isActive) {
    if (!isActive || _isShowed)
        return;
    // Set before StartGuide, so an update nested in that call cannot start the guide twice.
    _isShowed = true;
    if (auto *f = features())
        _refused = !f->StartGuide(_guideInfo.GuideId);
}

void TriggeredEventTutorial::OnInterrupt() {
    throw std::logic_error("TriggeredEventTutorial::OnInterrupt is not implemented");
}

// Not reached through the queue: NeedGiveUp stays false, and only shop packs are displaced.
void TriggeredEventTutorial::OnGiveUp() {
    throw std::logic_error("TriggeredEventTutorial::OnGiveUp is not implemented");
}

void TriggeredEventTutorialGM::OnActive() {
    // Cleared before the graph starts, or a graph that completes within the call would lose its
    // result.
    isFinished_ = false;
    auto *f = features();
    if (!f) {
        isFinished_ = true; // nothing can run the graph
        return;
    }
    f->StartFlowGraph(_tutorialFlowGraphModel, [this] { OnFlowGraphComplete(); });
}

void TriggeredEventTutorialGM::OnInterrupt() {
    throw std::logic_error("TriggeredEventTutorialGM::OnInterrupt is not implemented");
}

} // namespace AppLogic
