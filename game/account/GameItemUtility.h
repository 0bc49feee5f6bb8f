#pragma once
// Grants one reward item by calling the feature that owns it. Currencies travel as currency rewards, not as
// items; a kind without a grant here is refused with an error line.
#include "cfg/Fwd.h"
#include "game/messages/MessageTypes.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// Every item kind a reward can hold, currencies aside, for code that must name each one.
#define HH_REWARD_ITEM_KINDS(X)                                                                                        \
    X(GameItemTenant)                                                                                                  \
    X(GameItemPet)                                                                                                     \
    X(GameItemDynamicCash)                                                                                             \
    X(GameItemTenantExp)                                                                                               \
    X(GameItemAssistant)                                                                                               \
    X(GameItemBattlePass)                                                                                              \
    X(GameItemNoAd)                                                                                                    \
    X(GameItemSevenDaySignIn)                                                                                          \
    X(GameItemGrowthFund)                                                                                              \
    X(GameItemNoviceThreeDaySignIn)                                                                                    \
    X(GameItemNovicePetThreeDaySignIn)                                                                                 \
    X(GameItemLuckDrop)                                                                                                \
    X(GameItemMonthSignIn)                                                                                             \
    X(GameItemOnlineTimePetBank)                                                                                       \
    X(GameItemPeripheryBuild)                                                                                          \
    X(GameItemApartmentStarUpgrade)                                                                                    \
    X(GameItemPetGacha)                                                                                                \
    X(GameItemApartmentStarDailyRewardUpgrade)                                                                         \
    X(GameItemHomeCar)                                                                                                 \
    X(GameItemBuildQueueExpand)

namespace AppLogic {

// What a grant gave, by kind: nothing (refused), an id or 0, cash or diamonds, success, tenant experience,
// opened luck drops, or drawn pets.
using GameItemAddResult = std::variant<std::monostate, std::int32_t, std::int64_t, bool, std::vector<TenantExpProcess>,
                                       std::vector<LuckDropProcessData>, GachaResult>;

class GameItemUtility {
public:
    static GameItemAddResult Add(const cfg::Hearthold::GameItem &gameItem, const std::string &dataAnalysisSource,
                                 bool isSendMessage, bool ignoreCashLimit);

    static std::int64_t Add(const cfg::Hearthold::GameItemDynamicCash &item, const std::string &dataAnalysisSource,
                            bool isSendMessage, bool ignoreCashLimit);
    static std::vector<TenantExpProcess> Add(const cfg::Hearthold::GameItemTenantExp &item);
    static std::int32_t Add(const cfg::Hearthold::GameItemTenant &item);
    static std::int32_t Add(const cfg::Hearthold::GameItemPet &item);
    static GachaResult Add(const cfg::Hearthold::GameItemPetGacha &item);
    static std::vector<LuckDropProcessData> Add(const cfg::Hearthold::GameItemLuckDrop &item);
    // Diamonds given instead of a manager already bought, else 0.
    static std::int64_t Add(const cfg::Hearthold::GameItemAssistant &item);
    static bool Add(const cfg::Hearthold::GameItemBuildQueueExpand &item);
    static std::int32_t Add(const cfg::Hearthold::GameItemBattlePass &item);
    static std::int32_t Add(const cfg::Hearthold::GameItemGrowthFund &item);
    static std::int32_t Add(const cfg::Hearthold::GameItemMonthSignIn &item);
    static std::int32_t Add(const cfg::Hearthold::GameItemOnlineTimePetBank &item);
    static std::int32_t Add(const cfg::Hearthold::GameItemNoviceThreeDaySignIn &item);
    static std::int32_t Add(const cfg::Hearthold::GameItemNovicePetThreeDaySignIn &item);
    static std::int32_t Add(const cfg::Hearthold::GameItemNoAd &item);
    static std::int32_t Add(const cfg::Hearthold::GameItemSevenDaySignIn &item);
    // The three that only hand their id on to the reward pages.
    static std::int32_t Add(const cfg::Hearthold::GameItemPeripheryBuild &item);
    static std::int32_t Add(const cfg::Hearthold::GameItemApartmentStarUpgrade &item);
    static std::int32_t Add(const cfg::Hearthold::GameItemApartmentStarDailyRewardUpgrade &item);

    // The class name of an item's kind, for error lines.
    static std::string KindName(const cfg::Hearthold::GameItem &gameItem);
};

} // namespace AppLogic
