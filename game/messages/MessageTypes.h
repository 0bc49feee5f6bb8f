#pragma once
// The values features hand to the message service and the pop-up queue: toast and dialog requests, what one
// grant of rewards shows, and the small results of other features that a grant carries to the reward pages.
#include "game/ui/widgets/ShopItemType.h"
#include "cfg/Enums.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "game/messages/TenantMessageTypes.h"
#include "game/messages/TitleIconType.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cfg::Hearthold {
class GameItem;
class CardPackInfo;
} // namespace cfg::Hearthold

namespace AppLogic {

class CardCollectionCardModel;

// One opened card pack: its row and every drawn card in draw order (the album's live models).
struct CardPackOpenResult {
    const cfg::Hearthold::CardPackInfo *CardPackInfo = nullptr;
    std::vector<CardCollectionCardModel *> Cards;
    int CardPackId = 0;
};

// One opened luck-drop box with what it gave; carried whole to the luck-drop page.
struct LuckDropProcessData {
    cfg::Hearthold::LuckDropType Type{};
    std::vector<cfg::Hearthold::GameCurrencyNum> Rewards;
};

// The pets a draw gave.
struct GachaResult {
    std::vector<int> PetIds;
};

// What one grant of rewards shows.
struct RewardsDisplayData {
    std::vector<cfg::Hearthold::GameCurrencyNum> RewardCurrencies;
    std::vector<std::shared_ptr<const cfg::Hearthold::GameItem>> RewardItems;
    std::vector<TenantExpProcess> applyTenantExpAdRewards;
    std::vector<CardPackOpenResult> openCardPackResults;
    std::vector<LuckDropProcessData> LuckDropProcessDatasResults;
    std::vector<int> DailyRewardUpgradeApartmentIds;
    std::vector<int> UnlockPeripheryBuildIds; // carried, not shown
    int StarLevelUpgradeApartmentId = 0;      // 0: none
};

enum class SystemUnlockIconType { None = 0, Turntable = 1, PigBank = 2, IAAChallenge = 7 };

} // namespace AppLogic
