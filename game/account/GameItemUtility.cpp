/*
 * Turns one reward item into a call on the feature that owns it. A caller holding a base GameItem
 * enters the four-argument Add, which finds the real kind by cast and forwards to the typed
 * overload; that overload's return value comes back wrapped in the variant. The installed
 * IGameItemOwners is looked up afresh for each grant and may be null, in which case the overloads
 * that need it give a zero, false or empty result. Cash goes on to the account and converted
 * diamonds to the currency utility.
 */
#include "game/account/GameItemUtility.h"

#include "cfg/TbEmployeeBuff.h"
#include "cfg/rows/EmployeeBuffInfo.h"
#include "cfg/rows/GameCurrency.h"
#include "cfg/rows/GameItemApartmentStarDailyRewardUpgrade.h"
#include "cfg/rows/GameItemApartmentStarUpgrade.h"
#include "cfg/rows/GameItemAssistant.h"
#include "cfg/rows/GameItemBattlePass.h"
#include "cfg/rows/GameItemBuildQueueExpand.h"
#include "cfg/rows/GameItemDynamicCash.h"
#include "cfg/rows/GameItemGrowthFund.h"
#include "cfg/rows/GameItemHomeCar.h"
#include "cfg/rows/GameItemLuckDrop.h"
#include "cfg/rows/GameItemMonthSignIn.h"
#include "cfg/rows/GameItemNoAd.h"
#include "cfg/rows/GameItemNovicePetThreeDaySignIn.h"
#include "cfg/rows/GameItemNoviceThreeDaySignIn.h"
#include "cfg/rows/GameItemOnlineTimePetBank.h"
#include "cfg/rows/GameItemPeripheryBuild.h"
#include "cfg/rows/GameItemPet.h"
#include "cfg/rows/GameItemPetGacha.h"
#include "cfg/rows/GameItemSevenDaySignIn.h"
#include "cfg/rows/GameItemTenant.h"
#include "cfg/rows/GameItemTenantExp.h"
#include "game/account/AccountManager.h"
#include "game/account/GameCurrencyUtility.h"
#include "game/account/RewardNeighbours.h"
#include "game/config/TableManager.h"

#include "engine/core/Log.h"

#include <stdexcept>

namespace AppLogic {

using namespace cfg::Hearthold;

namespace {
// May be null, so the result is tested before each use in this namespace.
IGameItemOwners *owners() {
    return IGameItemOwners::Current();
}

} // namespace

// Compares exact type ids, unlike the casts in Add, so a derived class with an id of its own falls
// through to "GameItem". GameCurrency is tested by hand because the macro list leaves currencies
// out.
std::string GameItemUtility::KindName(const GameItem &gameItem) {
#define HH_KIND(T)                                                                                                     \
    if (gameItem.GetTypeId() == T::kTypeId)                                                                            \
        return #T;
    HH_KIND(GameCurrency)
    HH_REWARD_ITEM_KINDS(HH_KIND)
#undef HH_KIND
    return "GameItem";
}

GameItemAddResult GameItemUtility::Add(const GameItem &gameItem, const std::string &dataAnalysisSource,
                                       bool isSendMessage, bool ignoreCashLimit) {
// The cast gives the argument its real static type, which is what selects the overload; the return
// ends the search at the first match.
#define HH_GRANT(T)                                                                                                    \
    if (auto *typed = dynamic_cast<const T *>(&gameItem))                                                              \
        return GameItemAddResult(Add(*typed));
    // Handled apart from the macro because this overload also needs the analysis source and the
    // two flags.
    if (auto *cash = dynamic_cast<const GameItemDynamicCash *>(&gameItem))
        return GameItemAddResult(Add(*cash, dataAnalysisSource, isSendMessage, ignoreCashLimit));
    HH_GRANT(GameItemTenantExp)
    HH_GRANT(GameItemTenant)
    HH_GRANT(GameItemPet)
    HH_GRANT(GameItemPetGacha)
    HH_GRANT(GameItemLuckDrop)
    HH_GRANT(GameItemAssistant)
    HH_GRANT(GameItemBuildQueueExpand)
    HH_GRANT(GameItemBattlePass)
    HH_GRANT(GameItemGrowthFund)
    HH_GRANT(GameItemMonthSignIn)
    HH_GRANT(GameItemOnlineTimePetBank)
    HH_GRANT(GameItemNoviceThreeDaySignIn)
    HH_GRANT(GameItemNovicePetThreeDaySignIn)
    HH_GRANT(GameItemNoAd)
    HH_GRANT(GameItemSevenDaySignIn)
    HH_GRANT(GameItemPeripheryBuild)
    HH_GRANT(GameItemApartmentStarUpgrade)
    HH_GRANT(GameItemApartmentStarDailyRewardUpgrade)
#undef HH_GRANT
    engine::logError("[游戏物品] " + KindName(gameItem) + " 类型的游戏物品，未实现通用添加方法，无法通过通用接口添加");
    // An empty result is the std::monostate alternative, so a caller can tell a refusal from a
    // grant that returned 0. GameItemHomeCar, named in the kinds list but not granted above, ends
    // here.
    return GameItemAddResult();
}

// Returns the amount worked out from the income minutes, not what the account accepted: the
// outcome of AddCurrency is not read back. Without owners the amount is 0.
std::int64_t GameItemUtility::Add(const GameItemDynamicCash &item, const std::string &dataAnalysisSource,
                                  bool isSendMessage, bool ignoreCashLimit) {
    auto *o = owners();
    std::int64_t cash = o ? o->EvaluateDynamicCashByRealTime(item.RewardMinutes) : 0;
    if (auto *account = AccountManager::Instance())
        account->AddCurrency(GameCurrencyType::Cash, cash, isSendMessage, ignoreCashLimit);
    // An empty source means the grant is not reported; the shop's Grant passes one.
    if (!dataAnalysisSource.empty() && o)
        o->OnCashGet(dataAnalysisSource, cash);
    return cash;
}

std::vector<TenantExpProcess> GameItemUtility::Add(const GameItemTenantExp &item) {
    auto *o = owners();
    // The owners take seconds, so 30 reward minutes become 1800.
    return o ? o->ApplyTenantExpAdRewards(item.RewardMinutes * 60) : std::vector<TenantExpProcess>{};
}

std::int32_t GameItemUtility::Add(const GameItemTenant &item) {
    if (auto *o = owners())
        o->UnlockTalentByIndex(item.TenantId);
    return 0;
}

std::int32_t GameItemUtility::Add(const GameItemPet &item) {
    if (auto *o = owners())
        o->GetPet(item.PetId, "宠物三日礼包", true);
    return 0;
}

GachaResult GameItemUtility::Add(const GameItemPetGacha &item) {
    // The draw type is checked before the owners are looked up, so an unknown value throws even
    // when no owners are installed.
    switch (item.PetGachaType) {
    case PetGachaType::AdUnboxing:
    case PetGachaType::NormalUnboxing:
    case PetGachaType::PremiumUnboxing:
        break;
    default:
        throw std::out_of_range("GameItemPetGacha: unknown draw type " +
                                std::to_string(static_cast<int>(item.PetGachaType)));
    }
    auto *o = owners();
    return o ? o->GachaProcess(item.PetGachaType) : GachaResult{};
}

// A box that yields nothing is skipped, so the list can be shorter than Count; a Count of 0 or
// less opens none.
std::vector<LuckDropProcessData> GameItemUtility::Add(const GameItemLuckDrop &item) {
    std::vector<LuckDropProcessData> results;
    if (auto *o = owners())
        for (int i = 0; i < item.Count; ++i)
            if (auto box = o->OpenOneLuckDropBox(item.LuckDropType))
                results.push_back(std::move(*box));
    return results;
}

// The return value tells the caller whether diamonds replaced the manager. A first grant adds the
// buff and returns 0; a repeated one with ConvertGems 50 pays 50 diamonds and returns 50. A
// missing row or an unset ConvertGems pays nothing.
std::int64_t GameItemUtility::Add(const GameItemAssistant &item) {
    auto *o = owners();
    if (!o)
        return 0;
    if (!o->CheckIsEmployeeBoughted(item.AssistantId)) {
        o->AddEmployeeBuff(item.AssistantId);
        return 0;
    }
    const auto *row = cfg::TableManager::Tables().TbEmployeeBuff().GetOrDefault(item.AssistantId);
    if (!row || !row->ConvertGems)
        return 0;
    std::int64_t gems = *row->ConvertGems;
    GameCurrencyUtility::Add(GameCurrencyNum(GameCurrencyType::Diamond, gems), std::nullopt, RoundNumbersType::Round,
                             true, false);
    return gems;
}

bool GameItemUtility::Add(const GameItemBuildQueueExpand &item) {
    auto *o = owners();
    // Without owners the && stops early and the grant counts as failed.
    bool ok = o && o->ExpandQueueCapacityBy(item.ExpandAmount);
    if (ok)
        engine::logInfo("[GameItem] 建造队列扩容成功，增加容量: " + std::to_string(item.ExpandAmount));
    return ok;
}

std::int32_t GameItemUtility::Add(const GameItemBattlePass &item) {
    // Any other type unlocks nothing, yet still returns 0, so the result does not show which case
    // ran.
    if (item.BattlePassType == 1)
        if (auto *o = owners())
            o->UnlockCurrBattlePassPremium();
    return 0;
}

std::int32_t GameItemUtility::Add(const GameItemGrowthFund &item) {
    if (auto *o = owners())
        o->UnlockIAPGrade(item.GrowthFundGradeId);
    return 0;
}

std::int32_t GameItemUtility::Add(const GameItemMonthSignIn &item) {
    if (auto *o = owners())
        o->UnlockMonthSignIn(item.ID);
    return 0;
}

// The parameter is unnamed because its type alone selects the overload; no field of the item is
// read.
std::int32_t GameItemUtility::Add(const GameItemOnlineTimePetBank &) {
    if (auto *o = owners())
        o->GiveOnlineTimePetBank();
    return 0;
}

std::int32_t GameItemUtility::Add(const GameItemNoviceThreeDaySignIn &) {
    if (auto *o = owners())
        o->UnlockNoviceThreeDaySignIn();
    return 0;
}

std::int32_t GameItemUtility::Add(const GameItemNovicePetThreeDaySignIn &) {
    if (auto *o = owners())
        o->UnlockNovicePetThreeDaySignIn();
    return 0;
}

std::int32_t GameItemUtility::Add(const GameItemNoAd &) {
    if (auto *o = owners())
        o->SetNoAds(true);
    return 0;
}

std::int32_t GameItemUtility::Add(const GameItemSevenDaySignIn &) {
    return 0;
}

std::int32_t GameItemUtility::Add(const GameItemPeripheryBuild &item) {
    return item.ID;
}

std::int32_t GameItemUtility::Add(const GameItemApartmentStarUpgrade &item) {
    return item.LevelID;
}

std::int32_t GameItemUtility::Add(const GameItemApartmentStarDailyRewardUpgrade &item) {
    return item.LevelID;
}

} // namespace AppLogic
