#pragma once
// The common grant, spend and price check of every feature, on GameCurrencyNum amounts and price lists.
#include "cfg/rows/GameCurrencyNum.h"

#include <optional>
#include <vector>

namespace engine {
class Sprite;
}
namespace Nerith::Framework {
template <class T> class AssetHandle;
}

namespace AppLogic {

enum class RoundNumbersType { Round = 0, Ceil = 1, Floor = 2 };
// Each names a sprite field of the currency row.
enum class GameCurrencySpriteType { Standard = 0, Few = 1, Moderate = 2, Plenty = 3, BigFew = 4, RewardPageIcon = 5 };

class GameCurrencyUtility {
public:
    using GameCurrencyNum = cfg::Hearthold::GameCurrencyNum;

    // With a multiple, the amount is scaled first (RoundNumbers). A currency without a row does nothing
    // (check: false) after one error line.
    static void Add(GameCurrencyNum currencyNum, std::optional<float> multiple = std::nullopt,
                    RoundNumbersType roundNumbersType = RoundNumbersType::Round, bool isSendMessage = true,
                    bool ignoreCashLimit = false);
    static void Cost(GameCurrencyNum currencyNum, std::optional<float> multiple = std::nullopt,
                     RoundNumbersType roundNumbersType = RoundNumbersType::Round);
    static bool Check(GameCurrencyNum currencyNum, std::optional<float> multiple = std::nullopt,
                      RoundNumbersType roundNumbersType = RoundNumbersType::Round);
    // Every entry is checked; each unaffordable one is appended to outFailedList (when given) in list order.
    // True when none failed, so an empty list is affordable.
    static bool Check(const std::vector<GameCurrencyNum> &inCostList, std::vector<GameCurrencyNum> *outFailedList);

    // Scales the amount in single precision and rounds it (Round: halves to the even neighbour), kept within
    // the 32-bit range. Another rounding type throws std::out_of_range.
    static void RoundNumbers(GameCurrencyNum &currencyNum, float multiple, RoundNumbersType roundNumbersType);

    // The currency's icon of that kind: the icon prefix of the currency settings followed by the row's field.
    // Empty when the currency has no row or the sprite is not loaded; another kind throws std::out_of_range.
    static Nerith::Framework::AssetHandle<engine::Sprite> GetCurrencySprite(cfg::Hearthold::GameCurrencyType type,
                                                                            GameCurrencySpriteType spriteType);
};

} // namespace AppLogic
