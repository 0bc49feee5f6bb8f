/*
 * Puts messages, toasts, shortage offers and reward pages on screen, with static methods over one
 * shared state. Toasts wait in two queues: adding one tries to show it at once, and Tick tries
 * again while the toast view is busy or missing. Most other methods open a page, cast it to the
 * interface they need and fill it, and do nothing more when that fails. Multiple rewards run as a
 * routine that opens one page after another, waits for each to close, and then runs the caller's
 * callback and the guide follow-ups. Tick has to be called regularly, or queued toasts stay where
 * they are.
 */
#include "game/messages/GameMessageManager.h"

#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/GameItemApartmentStarDailyRewardUpgrade.h"
#include "cfg/rows/GameItemDynamicCash.h"
#include "cfg/rows/GameItemHomeCar.h"
#include "cfg/rows/GameItemPet.h"
#include "cfg/rows/GameItemTenant.h"
#include "cfg/rows/LuckDropRewardPoolConfig.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/framework/routines/IRoutineHost.h"
#include "game/framework/settings/GuideIds.h"
#include "game/messages/MessageNeighbours.h"
#include "game/messages/MessagePageHelpers.h"
#include "game/messages/TriggeredEventManager.h"
#include "game/messages/TriggeredEvents.h"
#include "game/ui/framework/UIPage.h"
#include "game/ui/widgets/CommonPopAdPage.h"

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"

#include <deque>
#include <map>

namespace AppLogic {

using Nerith::LightWeightUI::UIPage;
using Nerith::LightWeightUI::UIPageId;
namespace Audio = Nerith::Framework::Audio;

namespace {

// The view pointers are borrowed: they are set through the Set methods and not deleted here. A
// view must be replaced or set to null before it dies, as Tick calls into it.
struct State {
    IAccomplishedToastView *accomplishedToast = nullptr;
    IHintToastView *hintToast = nullptr;
    IPetCoinToastView *petCoinToast = nullptr;
    std::deque<IAccomplishedToastView::Info> accomplishedToastMessages;
    std::deque<IHintToastView::Info> hintToastMessages;
};

State &state() {
    static State s;
    return s;
}

UIPage *openPage(UIPageId id) {
    auto *u = ui();
    return u ? u->OpenPage(id, true) : nullptr;
}

UIPage *openPlainPage(UIPageId id) {
    auto *u = ui();
    return u ? u->OpenPlainPage(id, true) : nullptr;
}

bool isPageOpen(UIPageId id) {
    auto *u = ui();
    return u && u->IsPageOpen(id);
}

// Gives null in three cases alike: no UI, a page that did not open, and a page that is not a P.
// Callers need just the one check.
template <class P> P *openAs(UIPageId id) {
    return dynamic_cast<P *>(openPage(id));
}

// Two message ids are the same kind when both are absent or both hold the same value.
bool sameKind(const std::optional<std::int32_t> &a, const std::optional<std::int32_t> &b) {
    return a == b;
}

void playShortage(Audio::AudioClipName clip) {
    Audio::AudioManager::PlaySound(clip, std::nullopt, false, true);
}

} // namespace

void GameMessageManager::SetAccomplishedToast(IAccomplishedToastView *view) {
    state().accomplishedToast = view;
}
void GameMessageManager::SetHintToast(IHintToastView *view) {
    state().hintToast = view;
}
void GameMessageManager::SetGetPetCoinToast(IPetCoinToastView *view) {
    state().petCoinToast = view;
}
IAccomplishedToastView *GameMessageManager::AccomplishedToast() {
    return state().accomplishedToast;
}
IHintToastView *GameMessageManager::HintToast() {
    return state().hintToast;
}

void GameMessageManager::Init() {
    // The debug entries come with the debug console.
    if (auto *u = ui()) {
        // Both toast pages are opened up front. Opening them does not set the view pointers in the
        // state; SetAccomplishedToast and SetHintToast do that.
        u->OpenPlainPage(UIPageId::AccomplishedToastPage, true);
        u->OpenPlainPage(UIPageId::HintToastPage, true);
    }
}

void GameMessageManager::Tick() {
    // Nearly every frame both queues are empty.
    const auto &s = state();
    if (s.accomplishedToastMessages.empty() && s.hintToastMessages.empty())
        return;
    // Each call shows at most one toast from its queue, so the two kinds can start in the same
    // frame but toasts of one kind follow each other.
    TryShowMessageAccomplishedToast();
    TryShowMessageHintToast();
}

void GameMessageManager::AddAccomplishedToast(const IAccomplishedToastView::Info &newInfo) {
    state().accomplishedToastMessages.push_back(newInfo);
    TryShowMessageAccomplishedToast();
}

void GameMessageManager::TryShowMessageAccomplishedToast() {
    auto &s = state();
    auto *view = s.accomplishedToast;
    // While the view has entered or is animating, the message stays in the queue and a later Tick
    // picks it up. The same holds while no view is set, so early messages are kept.
    if (s.accomplishedToastMessages.empty() || !view || view->IsEnter() || view->IsPlayAnim())
        return;
    // The message is moved out before pop_front, which destroys the element; a reference to front
    // would dangle by the time SetData reads it.
    auto info = std::move(s.accomplishedToastMessages.front());
    s.accomplishedToastMessages.pop_front();
    view->SetData(info, false);
    view->PlayEnterAnimation();
}

void GameMessageManager::ClearMessagesQueue() {
    // Only the accomplished toasts are dropped: waiting hints stay queued, and a toast already on
    // screen plays on.
    state().accomplishedToastMessages.clear();
}

void GameMessageManager::AddHintToast(const IHintToastView::Info &newInfo) {
    auto &s = state();
    if (auto *view = s.hintToast) {
        const auto &shown = view->CurrentInfo();
        // A hint is dropped while one with the same id is on screen. The shown hint must have an
        // id for this, so hints without one are not held back by each other here.
        if (shown && shown->MessageId && (view->IsEnter() || view->IsPlayAnim()) &&
            sameKind(shown->MessageId, newInfo.MessageId))
            return;
    }
    // Among waiting hints, a missing id does count as a kind of its own. Of three hints without an
    // id added in a row to an idle view, the first plays, the second waits and the third is
    // dropped.
    for (const auto &waiting : s.hintToastMessages)
        if (sameKind(waiting.MessageId, newInfo.MessageId))
            return;
    s.hintToastMessages.push_back(newInfo);
    TryShowMessageHintToast();
}

void GameMessageManager::TryShowMessageHintToast() {
    auto &s = state();
    auto *view = s.hintToast;
    if (s.hintToastMessages.empty() || !view || view->IsEnter() || view->IsPlayAnim())
        return;
    auto info = std::move(s.hintToastMessages.front());
    s.hintToastMessages.pop_front();
    view->SetData(info);
    view->PlayEnterAnimation();
}

void GameMessageManager::ResetForTests() {
    // Besides emptying both queues this detaches all three toast views, so they have to be set
    // again before a toast can show.
    state() = State{};
}

std::size_t GameMessageManager::WaitingAccomplishedToasts() {
    return state().accomplishedToastMessages.size();
}

std::size_t GameMessageManager::WaitingHintToasts() {
    return state().hintToastMessages.size();
}

void GameMessageManager::ShowPetCoinGet(cfg::Hearthold::GameCurrencyType type, engine::Transform *startTransform,
                                        int num) {
    if (auto *view = state().petCoinToast)
        view->ShowPetCoinGet(type, startTransform, num);
}

void GameMessageManager::OpenMessageDialogPage(const IMessageDialogPage::Info &info) {
    auto *u = ui();
    if (!u)
        return;
    // A dialog already open is refilled.
    UIPage *page = u->IsPageOpen(UIPageId::MessageDialogPage) ? u->GetOpenPage(UIPageId::MessageDialogPage)
                                                              : u->OpenPlainPage(UIPageId::MessageDialogPage, true);
    // The cast also covers a null page, so without a matching dialog the request is dropped.
    if (auto *dialog = dynamic_cast<IMessageDialogPage *>(page)) {
        dialog->Init(info);
        dialog->UpdateTextAlignment();
    }
}

void GameMessageManager::OpenMessageDialogPage(const std::string &titleIdt, const std::string &contentIdt,
                                               const std::string &confirmIdt) {
    IMessageDialogPage::Info info;
    // The three arguments are text ids, looked up here before the other overload gets the finished
    // texts. The log keeps the ids, which read the same in any language.
    info.Title = Nerith::Framework::UiUtility::GetText(titleIdt);
    info.Content = Nerith::Framework::UiUtility::GetText(contentIdt);
    info.ConfirmText = Nerith::Framework::UiUtility::GetText(confirmIdt);
    engine::logInfo("GameMessageManager: message dialog " + titleIdt + " / " + contentIdt);
    OpenMessageDialogPage(info);
}

void GameMessageManager::OpenOperationPage(const std::string &desc, const std::string &title,
                                           std::function<void()> onConfirmCallback) {
    if (auto *page = dynamic_cast<IOperationPage *>(openPlainPage(UIPageId::OperationPopPage))) {
        page->SetTitle(title);
        page->SetDesc(desc);
        // An opening without a callback must not confirm the previous opener's action.
        page->SetConfirmCallback(std::move(onConfirmCallback));
    }
}

// If the page does not open, the callback is dropped without being run, so callers must not count
// on an answer. This holds for the other overloads too.
void GameMessageManager::OpenWarningPage(const std::string &title, const std::string &content,
                                         std::function<void()> onClick) {
    if (auto *page = openAs<IWarningPage>(UIPageId::WarningPopPage))
        page->Set(title, content, std::move(onClick));
}

void GameMessageManager::OpenWarningPage(const std::string &title, const std::string &content,
                                         std::function<void()> onConfirm, std::function<void()> onCancel) {
    if (auto *page = openAs<IWarningPage>(UIPageId::WarningPopPage))
        page->Set(title, content, std::move(onConfirm), std::move(onCancel));
}

void GameMessageManager::OpenWarningPage(const std::string &title, const std::string &content,
                                         const std::string &timeText, std::function<void()> onClick) {
    if (auto *page = openAs<IWarningPage>(UIPageId::WarningPopPage))
        page->Set(title, content, timeText, std::move(onClick));
}

void GameMessageManager::OpenInfoTipsPage(const std::string &title, const std::string &content) {
    if (auto *page = openAs<IInfoTipsPage>(UIPageId::InfoTipsPage))
        page->Set(title, content);
}

void GameMessageManager::OpenCommonPopAdPage(const std::string &title, const std::string &desc,
                                             std::function<void()> action) {
    if (auto *page = openAs<CommonPopAdPage>(UIPageId::CommonPopAdPage))
        page->Set(title, desc, std::move(action));
}

void GameMessageManager::OpenQuickDiamondPage(std::int64_t requireDiamondAmount) {
    // The sound plays before the page is asked for, so the player hears the shortage even if no
    // page opens. The cash, contract and tenant experience versions below work the same way, with
    // their own clips.
    playShortage(Audio::AudioClipName::sfx_ui_common_shortage_diamond);
    if (auto *page = openAs<IQuickPurchasePage>(UIPageId::QuickDiamondPage))
        page->Init(requireDiamondAmount);
}

void GameMessageManager::OpenQuickCashPage(std::int64_t requireCashAmount) {
    playShortage(Audio::AudioClipName::sfx_ui_common_shortage_cash);
    if (auto *page = openAs<IQuickPurchasePage>(UIPageId::QuickCashPage))
        page->Init(requireCashAmount);
}

void GameMessageManager::OpenQuickContractPage(std::int64_t requireContractAmount) {
    playShortage(Audio::AudioClipName::sfx_ui_common_shortage_other);
    if (auto *page = openAs<IQuickPurchasePage>(UIPageId::QuickContractPage))
        page->Init(requireContractAmount);
}

void GameMessageManager::OpenQuickTenantExpPage(std::int64_t requireCashAmount) {
    playShortage(Audio::AudioClipName::sfx_ui_common_shortage_other);
    if (auto *page = openAs<IQuickTenantExpPage>(UIPageId::QuickTenantExpNewPage))
        page->SetRequireCashAmount(requireCashAmount);
}

void GameMessageManager::OnClickItemDetail(engine::Transform *transform, ShopItemType shopItemType,
                                           const cfg::Hearthold::GameItem *gameItem,
                                           const std::optional<cfg::Hearthold::GameCurrencyNum> &gameCurrencyNum) {
    auto *page = openAs<IItemsTipsPage>(UIPageId::ItemsTipsPage);
    if (!page)
        return;
    // The top centre of the tapped element.
    engine::vec3 anchor{};
    if (auto *rect = dynamic_cast<engine::RectTransform *>(transform)) {
        engine::Rect r = rect->rect();
        // The point is taken in the element's own space and then turned into world space. For a
        // rect with xMin -50, width 100, yMin -20 and height 40 it is (0, 20, 0) before the
        // transform, whatever the pivot.
        anchor = rect->transformPoint(engine::vec3(r.xMin() + r.width / 2, r.yMin() + r.height, 0));
    } else if (transform) {
        // A plain transform has no rect, so its position serves; with no transform at all the
        // anchor stays at the origin.
        anchor = transform->position();
    }
    switch (shopItemType) {
    case ShopItemType::GameItem:
        if (gameItem)
            page->SetData(*gameItem, anchor);
        break;
    case ShopItemType::Currency:
        if (gameCurrencyNum)
            page->SetData(*gameCurrencyNum, anchor);
        break;
    default:
        engine::logWarning("Unhandled ShopItemType.");
        break;
    }
}

void GameMessageManager::OpenRewardsDialogPage(const RewardsDisplayData &info,
                                               std::function<void()> onGetButtonClickCallback) {
    if (auto *page = openAs<ISingleRewardDialogPage>(UIPageId::SingleRewardDialogPage))
        page->Init(info, std::move(onGetButtonClickCallback));
}

namespace {
void startHosted(engine::Routine routine) {
    // A current host takes over the routine; without one it goes to the engine's general start, so
    // the rewards are shown either way.
    if (auto *host = Nerith::Framework::IRoutineHost::Current())
        host->StartHostedRoutine(std::move(routine));
    else
        engine::routines::start(std::move(routine));
}
} // namespace

void GameMessageManager::OpenMultiRewardsDialogPage(const RewardsDisplayData &info,
                                                    std::function<void()> onGetButtonClickCallback) {
    // This returns before the pages are done: the callback runs from the routine, after the last
    // page has closed.
    startHosted(OpenMultiRewardsDialogPages(info, std::move(onGetButtonClickCallback), std::nullopt));
}

void GameMessageManager::CloseAndOpenMultiRewardsDialogPage(UIPageId closePageId, const RewardsDisplayData &info,
                                                            std::function<void()> onGetButtonClickCallback) {
    // The named page gives way to the first reward page opened, or is closed at the end of the
    // routine when there was no reward.
    startHosted(OpenMultiRewardsDialogPages(info, std::move(onGetButtonClickCallback), closePageId));
}

bool GameMessageManager::OpenLuckDropPage(const LuckDropProcessData &drop) {
    auto *page = openAs<ILuckDropPage>(UIPageId::LuckDropPage);
    if (page)
        page->SetData(drop);
    // The result tells whether a page took the drop, so a caller can show the rewards in another
    // way when it is false.
    return page != nullptr;
}

RewardsDisplayData GameMessageManager::LuckDropRewardsDisplay(const LuckDropProcessData &drop) {
    RewardsDisplayData out;
    for (const auto *row : drop.LuckDropRewardData) {
        if (!row || !row->RewardInfo)
            continue;
        // A row adds one reward at most: a currency wins over an item, and a row with neither adds
        // nothing.
        if (row->RewardInfo->GameCurrencyReward)
            out.RewardCurrencies.push_back(*row->RewardInfo->GameCurrencyReward);
        else if (row->RewardInfo->GameItemReward)
            out.RewardItems.push_back(row->RewardInfo->GameItemReward);
    }
    return MergeDuplicateRewards(out);
}

// Sums currencies of the same type, keeping the order in which types first appear. Amounts of 100
// of one type, 5 of another and 50 of the first become 150 and 5. Items and the other lists are
// copied unchanged, so running it twice gives the same result.
RewardsDisplayData GameMessageManager::MergeDuplicateRewards(const RewardsDisplayData &data) {
    RewardsDisplayData out = data;
    out.RewardCurrencies.clear();
    std::map<cfg::Hearthold::GameCurrencyType, std::size_t> slot;
    for (const auto &num : data.RewardCurrencies) {
        // The size before the push is the index the new entry will get. For a type already seen,
        // emplace changes nothing and returns the index stored earlier, where the amount is added.
        auto [it, added] = slot.emplace(num.Type, out.RewardCurrencies.size());
        if (added)
            out.RewardCurrencies.push_back(num);
        else
            out.RewardCurrencies[it->second].Num += num.Num;
    }
    return out;
}

namespace {

const char *const kNewLevelGuide = Nerith::Framework::GuideIds::EntryNewLevel;
const char *const kCardAlbumGuide = Nerith::Framework::GuideIds::CardAlbum;

// Opens one reward page; the first one may take the place of the page to close.
UIPage *openRewardPage(UIPageId page, const std::optional<UIPageId> &closePageId) {
    auto *u = ui();
    if (!u)
        return nullptr;
    // Once the page has been closed this test fails and later calls use OpenPage, so the routine
    // can pass the same closePageId each time without tracking which page was first.
    if (closePageId && u->IsPageOpen(*closePageId))
        return u->CloseAndOpenPage(*closePageId, page, true);
    return u->OpenPage(page, true);
}

} // namespace

// The parameters are taken by value because the routine outlives the call that started it;
// references to the caller's data would dangle after the first wait. Order matters to what the
// player sees: currencies, some items, tenant experience, card packs, luck drops, daily reward
// upgrades, star level and at last tenants.
engine::Routine GameMessageManager::OpenMultiRewardsDialogPages(RewardsDisplayData info,
                                                                std::function<void()> onGetButtonClickCallback,
                                                                std::optional<UIPageId> closePageId) {
    // A page that did not open reads as closed at once.
    UIPageId waitingFor = UIPageId::SingleRewardDialogPage;
    // The lambda refers to waitingFor, so one condition serves all the waits, and each step must
    // set waitingFor before it waits. Both live in the routine's frame and stay valid while it is
    // suspended.
    auto closed = [&waitingFor] { return !isPageOpen(waitingFor); };
    // The neighbours are read again after every wait: the scene root may have gone meanwhile.
    auto *f = features();
    // The check on isPageOpen also proves that ui() is not null for the next line. The page closed
    // here is opened again near the end if a guide is running then.
    if (f && f->IsGuideRunning(kNewLevelGuide) && isPageOpen(UIPageId::Tutorial_DisableUIInput))
        ui()->ClosePlainPage(UIPageId::Tutorial_DisableUIInput, true);

    // Merging first gives each currency type a single page instead of one per entry.
    info = MergeDuplicateRewards(info);
    int rewardCount = 0;

    for (const auto &currency : info.RewardCurrencies) {
        // The count rises even when no page opens; it records that there was a reward, and the
        // last step uses it to decide whether the page to close is still its concern.
        ++rewardCount;
        // The page gets an empty callback, since the caller's own must run once at the end and not
        // after each page.
        if (auto *page =
                dynamic_cast<ISingleRewardDialogPage *>(openRewardPage(UIPageId::SingleRewardDialogPage, closePageId)))
            page->Init(currency, {});
        waitingFor = UIPageId::SingleRewardDialogPage;
        co_await engine::wait::until(closed);
    }

    for (const auto &item : info.RewardItems) {
        // Only these three kinds of item get a page here. Tenants follow in the last loop, daily
        // reward upgrades are matched by apartment further down, and other kinds are skipped
        // without being counted.
        if (!dynamic_cast<const cfg::Hearthold::GameItemDynamicCash *>(item.get()) &&
            !dynamic_cast<const cfg::Hearthold::GameItemPet *>(item.get()) &&
            !dynamic_cast<const cfg::Hearthold::GameItemHomeCar *>(item.get()))
            continue;
        ++rewardCount;
        if (auto *page =
                dynamic_cast<ISingleRewardDialogPage *>(openRewardPage(UIPageId::SingleRewardDialogPage, closePageId)))
            page->Init(*item, {});
        waitingFor = UIPageId::SingleRewardDialogPage;
        co_await engine::wait::until(closed);
    }

    if (!info.applyTenantExpAdRewards.empty()) {
        ++rewardCount;
        // All experience rewards share one page, unlike the currencies and items above.
        if (auto *page = dynamic_cast<IExpIncreasePage *>(openRewardPage(UIPageId::TenantExpIncreasePage, closePageId)))
            page->SetExpList(info.applyTenantExpAdRewards);
        waitingFor = UIPageId::TenantExpIncreasePage;
        co_await engine::wait::until(closed);
    }

    if (!info.openCardPackResults.empty()) {
        ++rewardCount;
        if (auto *page = dynamic_cast<ICardCollectionResultPage *>(
                openRewardPage(UIPageId::CardCollectionResultPage, closePageId))) {
            // The results of all packs are handed over before the animation starts, so they play
            // on one page.
            for (const auto &result : info.openCardPackResults)
                page->AddResultData(result, result.CardPackId, false, false);
            page->StartPlayCardPackAnim();
        }
        waitingFor = UIPageId::CardCollectionResultPage;
        co_await engine::wait::until(closed);
    }

    if (!info.LuckDropProcessDatasResults.empty()) {
        ++rewardCount;
        // A luck drop may hand its card packs on to the result page.
        auto neitherOpen = [] {
            return !isPageOpen(UIPageId::CardCollectionResultPage) && !isPageOpen(UIPageId::LuckDropPage);
        };
        for (const auto &drop : info.LuckDropProcessDatasResults) {
            if (auto *page = dynamic_cast<ILuckDropPage *>(openRewardPage(UIPageId::LuckDropPage, closePageId))) {
                page->SetData(drop);
                // Waiting for the luck drop page alone would let the next drop open while the
                // cards of this one are still on show.
                co_await engine::wait::until(neitherOpen);
                continue;
            }
            // Without the box's own page its drawn rewards show in the rewards dialog; a box that drew
            // nothing shows nothing.
            RewardsDisplayData drawn = LuckDropRewardsDisplay(drop);
            if (drawn.RewardCurrencies.empty() && drawn.RewardItems.empty())
                continue;
            if (auto *page = dynamic_cast<ISingleRewardDialogPage *>(
                    openRewardPage(UIPageId::SingleRewardDialogPage, closePageId))) {
                page->Init(drawn, {});
                // This must be set again here, because waitingFor may still name the page of an
                // earlier step, such as the card results, and the wait would then end at once.
                waitingFor = UIPageId::SingleRewardDialogPage;
                co_await engine::wait::until(closed);
            }
        }
    }

    for (int apartmentId : info.DailyRewardUpgradeApartmentIds) {
        ++rewardCount;
        auto *page = openRewardPage(UIPageId::SingleRewardDialogPage, closePageId);
        const cfg::Hearthold::GameItemApartmentStarDailyRewardUpgrade *upgrade = nullptr;
        for (const auto &item : info.RewardItems) {
            auto *candidate = dynamic_cast<const cfg::Hearthold::GameItemApartmentStarDailyRewardUpgrade *>(item.get());
            // Apartment 3, for example, takes the first upgrade item whose LevelID is 3. The
            // pointer leads into info.RewardItems, which the routine owns, so it stays valid
            // during the wait below.
            if (candidate && candidate->LevelID == apartmentId) {
                upgrade = candidate;
                break;
            }
        }
        if (auto *single = dynamic_cast<ISingleRewardDialogPage *>(page); single && upgrade)
            single->Init(*upgrade, {});
        waitingFor = UIPageId::SingleRewardDialogPage;
        co_await engine::wait::until(closed);
    }

    // An id of 0 means that no apartment rose in star level.
    if (info.StarLevelUpgradeApartmentId != 0) {
        ++rewardCount;
        // This step has no reward page: the input page is open while the art is applied, and the
        // routine goes on when that has finished, without a tap from the player.
        UIPage *blocker = openRewardPage(UIPageId::Tutorial_DisableUIInput, closePageId);
        if (auto *star = features())
            co_await star->ApplyStarLevelArt(info.StarLevelUpgradeApartmentId);
        // The UI is fetched anew because it may have gone during the wait. The page is closed only
        // if this step got one.
        if (blocker && ui())
            ui()->ClosePage(UIPageId::Tutorial_DisableUIInput, true);
    }

    for (const auto &item : info.RewardItems) {
        // Tenants were passed over in the first item loop so that they appear after the star level
        // art has been applied.
        if (!dynamic_cast<const cfg::Hearthold::GameItemTenant *>(item.get()))
            continue;
        ++rewardCount;
        if (auto *page =
                dynamic_cast<ISingleRewardDialogPage *>(openRewardPage(UIPageId::SingleRewardDialogPage, closePageId)))
            page->Init(*item, {});
        waitingFor = UIPageId::SingleRewardDialogPage;
        co_await engine::wait::until(closed);
    }

    // With no reward, openRewardPage was never called and nothing took the place of the page to
    // close, so it is closed here.
    if (rewardCount == 0 && closePageId && isPageOpen(*closePageId))
        ui()->ClosePage(*closePageId, true);

    // The callback runs exactly once per completed routine, even if there was no reward or no page
    // opened.
    if (onGetButtonClickCallback)
        onGetButtonClickCallback();

    // The features are read again after the waits and the callback, so the guide checks below see
    // what those have changed.
    f = features();
    // The test at the start asked about one guide; this one passes no id. The isPageOpen check
    // avoids opening the page a second time.
    if (f && f->IsGuideRunning() && ui() && !isPageOpen(UIPageId::Tutorial_DisableUIInput))
        ui()->OpenPlainPage(UIPageId::Tutorial_DisableUIInput, true);

    // The card album guide is queued only while card packs are held and the guide is not
    // completed. It must also be found and enabled, and an event manager must live; otherwise
    // nothing is queued.
    if (f && f->HeldCardPacks() > 0 && !f->IsGuideCompleted(kCardAlbumGuide)) {
        auto guide = f->FindGuideInfo(kCardAlbumGuide);
        auto *queue = TriggeredEventManager::Instance();
        if (guide && guide->isEnabled && queue)
            queue->AddTriggeredEvent(TriggeredEventTutorial::New(*guide));
    }
}

} // namespace AppLogic
