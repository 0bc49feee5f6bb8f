/*
 * Grants a reward list and reports the outcome. ApplyReward hands currencies to
 * GameCurrencyUtility and items to GameItemUtility, gathers what was granted in one
 * RewardsDisplayData, and then either passes that to the reward pages or finishes on the spot. The
 * two GetRewardCashValue overloads grant nothing; they follow the same currency-before-item
 * choice, so a value matches what a grant would hand out. The account, guide and item owners are
 * looked up at the moment of use and may be null.
 */
#include "game/account/RewardUtility.h"

#include "cfg/rows/CommonRewardInfo.h"
#include "cfg/rows/GameItemApartmentStarDailyRewardUpgrade.h"
#include "cfg/rows/GameItemApartmentStarUpgrade.h"
#include "cfg/rows/GameItemDynamicCash.h"
#include "cfg/rows/GameItemLuckDrop.h"
#include "cfg/rows/GameItemPeripheryBuild.h"
#include "cfg/rows/GameItemTenantExp.h"
#include "game/account/AccountManager.h"
#include "game/account/GameCurrencyUtility.h"
#include "game/account/GameItemUtility.h"
#include "game/account/RewardNeighbours.h"
#include "game/framework/settings/GuideIds.h"
#include "game/messages/GameMessageManager.h"
#include "game/messages/MessageNeighbours.h"
#include "game/messages/TriggeredEventManager.h"
#include "game/messages/TriggeredEvents.h"

#include "engine/core/Log.h"

namespace AppLogic {

using namespace cfg::Hearthold;

namespace {
const char *const kCardAlbumGuide = Nerith::Framework::GuideIds::CardAlbum;

// Sums the three pack kinds, so 0 base, 1 rare and 2 legend packs give 3. Without an account it
// counts as holding none.
std::int64_t heldCardPacks() {
    auto *account = AccountManager::Instance();
    if (!account)
        return 0;
    return account->GetCurrencyLong(GameCurrencyType::CardPackBase) +
           account->GetCurrencyLong(GameCurrencyType::CardPackRare) +
           account->GetCurrencyLong(GameCurrencyType::CardPackLegend);
}

// Queues the tutorial at most once per call, and not at all once it is completed, when its info is
// missing or when it is disabled.
void queueCardAlbumGuide() {
    auto *features = MessageNeighbours::Features();
    auto *queue = TriggeredEventManager::Instance();
    if (!features || !queue || features->IsGuideCompleted(kCardAlbumGuide))
        return;
    auto guide = features->FindGuideInfo(kCardAlbumGuide);
    if (guide && guide->isEnabled)
        queue->AddTriggeredEvent(TriggeredEventTutorial::New(*guide));
}
} // namespace

// Works in two phases: the loop grants and collects, then the end shows pages or finishes. A null
// entry is skipped and a faulty one logged, so neither stops the rewards after it.
void RewardUtility::ApplyReward(const Rewards &rewardInfo, bool openMultiRewardsDialogPage,
                                std::function<void(const GameCurrencyNum &)> addCurrencyCallBack,
                                std::function<void(const GameItem &)> addItemCallBack,
                                std::function<void()> onGetButtonClickCallback,
                                std::optional<Nerith::LightWeightUI::UIPageId> closePageId, bool isSendMessage,
                                const std::string &res_from, bool ignoreCashLimit) {
    RewardsDisplayData data;
    for (const auto &reward : rewardInfo) {
        if (!reward)
            continue;
        if (reward->GameCurrencyReward) {
            // With both parts set the currency wins and the item is dropped; GetRewardCashValue
            // relies on the same order.
            if (reward->GameItemReward)
                engine::logError("RewardUtility: a reward holds both a currency and an item; only the currency " +
                                 reward->GameCurrencyReward->ToString() + " is granted");
            const GameCurrencyNum &num = *reward->GameCurrencyReward;
            GameCurrencyUtility::Add(num, std::nullopt, RoundNumbersType::Round, isSendMessage, ignoreCashLimit);
            data.RewardCurrencies.push_back(num);
            if (addCurrencyCallBack)
                addCurrencyCallBack(num);
            continue;
        }
        if (!reward->GameItemReward) {
            engine::logError("RewardUtility: a reward holds neither a currency nor an item");
            continue;
        }
        const GameItem &item = *reward->GameItemReward;
        // The result is a variant whose alternative depends on the item's type. Each std::get
        // below throws if GameItemUtility::Add returns another alternative for that type, so the
        // two must change together.
        GameItemAddResult result = GameItemUtility::Add(item, {}, true, ignoreCashLimit);
        if (std::holds_alternative<std::monostate>(result))
            continue; // refused: logged, and no page shows it
        data.RewardItems.push_back(reward->GameItemReward);
        if (dynamic_cast<const GameItemTenantExp *>(&item)) {
            // Lists are appended, so two such rewards with 3 and 2 entries reach the page as 5, in
            // grant order.
            auto &list = std::get<std::vector<TenantExpProcess>>(result);
            data.applyTenantExpAdRewards.insert(data.applyTenantExpAdRewards.end(), list.begin(), list.end());
        } else if (dynamic_cast<const GameItemLuckDrop *>(&item)) {
            auto &list = std::get<std::vector<LuckDropProcessData>>(result);
            // The event carries this reward's draws alone, not the list gathered so far, so no
            // draw is reported twice.
            if (auto *owners = IGameItemOwners::Current())
                owners->OnLuckyDropEvent(list, res_from);
            data.LuckDropProcessDatasResults.insert(data.LuckDropProcessDatasResults.end(), list.begin(), list.end());
        } else if (dynamic_cast<const GameItemPeripheryBuild *>(&item)) {
            // An id of -1 adds no building to the page data, though the item itself is still
            // listed and its callback still runs.
            if (int id = std::get<std::int32_t>(result); id != -1)
                data.UnlockPeripheryBuildIds.push_back(id);
        } else if (dynamic_cast<const GameItemApartmentStarUpgrade *>(&item)) {
            // This is a single slot, not a list: after upgrades for apartments 4 and 7 it holds 7.
            data.StarLevelUpgradeApartmentId = std::get<std::int32_t>(result);
        } else if (dynamic_cast<const GameItemApartmentStarDailyRewardUpgrade *>(&item)) {
            if (int id = std::get<std::int32_t>(result); id != -1)
                data.DailyRewardUpgradeApartmentIds.push_back(id);
        }
        if (addItemCallBack)
            addItemCallBack(item);
    }

    // Read after the loop, so packs granted by this very call count too.
    std::int64_t cardPacks = heldCardPacks();
    if (openMultiRewardsDialogPage) {
        if (closePageId)
            GameMessageManager::CloseAndOpenMultiRewardsDialogPage(*closePageId, data,
                                                                   std::move(onGetButtonClickCallback));
        else
            GameMessageManager::OpenMultiRewardsDialogPage(data, std::move(onGetButtonClickCallback));
        // The button callback has been moved into the page call by now; returning here keeps it
        // from also being run below.
        return;
    }
    if (cardPacks >= 1)
        queueCardAlbumGuide();
    // Callers that finish their flow here must always finish.
    if (onGetButtonClickCallback)
        onGetButtonClickCallback();
}

void RewardUtility::ApplyReward(const std::shared_ptr<CommonRewardInfo> &rewardInfo, bool openMultiRewardsDialogPage,
                                std::function<void(const GameCurrencyNum &)> addCurrencyCallBack,
                                std::function<void(const GameItem &)> addItemCallBack,
                                std::function<void()> onGetButtonClickCallback,
                                std::optional<Nerith::LightWeightUI::UIPageId> closePageId, bool isSendMessage,
                                const std::string &res_from, bool ignoreCashLimit) {
    // A null reward becomes a list with one null entry: nothing is granted, but the pages or the
    // final callback still follow.
    ApplyReward(Rewards{rewardInfo}, openMultiRewardsDialogPage, std::move(addCurrencyCallBack),
                std::move(addItemCallBack), std::move(onGetButtonClickCallback), closePageId, isSendMessage, res_from,
                ignoreCashLimit);
}

// Cash of 500 gives 500, and 20 diamonds give 0. A dynamic cash item of 30 minutes gives the
// owners' present estimate, or 0 while no owners are installed.
std::int64_t RewardUtility::GetRewardCashValue(const CommonRewardInfo &rewardInfo) {
    // Only the part that is granted counts: the currency when set, else the item.
    if (rewardInfo.GameCurrencyReward)
        return rewardInfo.GameCurrencyReward->Type == GameCurrencyType::Cash ? rewardInfo.GameCurrencyReward->Num : 0;
    // The cast of a null item yields null, so a reward without any part falls through to 0.
    if (auto *cash = dynamic_cast<const GameItemDynamicCash *>(rewardInfo.GameItemReward.get()))
        if (auto *owners = IGameItemOwners::Current())
            return owners->EvaluateDynamicCashByRealTime(cash->RewardMinutes);
    return 0;
}

// Null entries are skipped as in ApplyReward: cash of 500, a null and cash of 200 sum to 700.
std::int64_t RewardUtility::GetRewardCashValue(const Rewards &rewardInfo) {
    std::int64_t sum = 0;
    for (const auto &reward : rewardInfo)
        if (reward)
            sum += GetRewardCashValue(*reward);
    return sum;
}

} // namespace AppLogic
