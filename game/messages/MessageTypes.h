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
class LuckDropRewardPoolConfig;
} // namespace cfg::Hearthold

namespace AppLogic {

class CardCollectionCardModel;

// One opened card pack: its row and every drawn card in draw order (the album's live models).
struct CardPackOpenResult {
    const cfg::Hearthold::CardPackInfo *CardPackInfo = nullptr;
    std::vector<CardCollectionCardModel *> Cards;
    int CardPackId = 0;
};

// The pets a draw gave, and per pet whether it was new, or the pieces or diamonds given instead.
struct GachaResult {
    struct Single {
        int PetId = 0;
        bool IsNew = false;
        int Pieces = 0, Diamond = 0;
    };
    std::vector<int> PetIds;
    std::vector<Single> SingleResults;
};

// One tap of a luck-drop box: the type after it, the tap count reached and the chance it had.
struct LuckDropClickData {
    cfg::Hearthold::LuckDropType LuckDropType{};
    int LuckDropClickTimes = 0;
    float LuckDropProbability = 0;
};

// One opened luck-drop box, already granted: its taps, the drawn pool rows in draw order and, beside each
// drawn row, the pets its draw gave (a row drawn twice keeps both results). Carried whole to the page.
struct LuckDropProcessData {
    cfg::Hearthold::LuckDropType LuckDropType{};
    std::vector<LuckDropClickData> LuckDropClickList;
    int LuckDropTotalClickNums = 0;
    std::vector<const cfg::Hearthold::LuckDropRewardPoolConfig *> LuckDropRewardData;
    std::vector<CardPackOpenResult> LuckDropCardPackOpenResult;
    std::vector<std::optional<GachaResult>> GachaResults;
    bool HaveBigReward = false;
    const cfg::Hearthold::LuckDropRewardPoolConfig *BigReward = nullptr;

    // The type after the last tap; FourStarBox for a box without taps, as the reports count it.
    cfg::Hearthold::LuckDropType LastClickType() const {
        return LuckDropClickList.empty() ? cfg::Hearthold::LuckDropType::FourStarBox
                                         : LuckDropClickList.back().LuckDropType;
    }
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
