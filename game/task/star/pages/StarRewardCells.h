#pragma once
// The star level's reward views: one family that draws a single reward (the daily page, the star reward cell
// of the star page and the reward cell inside a star task) with a few differences per member, and the tip
// page's line of one star's daily reward.
#include "game/ui/widgets/CurrencySpritePair.h"
#include "cfg/Enums.h"
#include "cfg/rows/GameCurrencyNum.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/ui/widgets/ShopItemType.h"

#include <memory>
#include <optional>
#include <vector>

namespace cfg::Hearthold {
class ApartmentStarLevelInfo;
class CommonRewardInfo;
class GameItem;
} // namespace cfg::Hearthold
namespace engine::data {
template <class T> class Describe;
}

namespace AppLogic {

// Who draws: the rules differ a little per member.
enum class StarRewardMember { DailyPage, StarCell, TaskCell };

// The widgets a member draws into; any may be missing.
struct StarRewardWidgets {
    engine::Image *icon = nullptr, *aircraftIcon = nullptr, *aircraftType = nullptr, *tenantExp = nullptr,
                  *luckyDrop = nullptr;
    engine::Text *value = nullptr, *dynMin = nullptr;
    engine::GameObject *petRoot = nullptr, *tenantBuffRoot = nullptr;
    engine::Image *petIcon = nullptr, *petIconMask = nullptr, *specialBg = nullptr;
    engine::Text *petName = nullptr;
};

// What a member drew, for the item-details pop-up.
struct StarRewardState {
    std::shared_ptr<cfg::Hearthold::CommonRewardInfo> _commonRewardInfo;
    std::optional<cfg::Hearthold::GameCurrencyNum> gameCurrencyNum;
    std::shared_ptr<cfg::Hearthold::GameItem> gameItem;
    ShopItemType _shopItemType = ShopItemType::Currency;
};

class ApartmentStarRewardCell;
// Draws the state's reward. Everything a earlier reward showed is cleared first, the value text and the item
// state included, so a kind the member cannot draw leaves an empty cell (and its log).
void DrawStarReward(StarRewardMember member, const StarRewardWidgets &w, StarRewardState &state,
                    const ApartmentStarRewardCell *overrides = nullptr);
// The fly towards the top bar after a claim: the reward's currency, cash for cash by minutes, else none.
std::optional<cfg::Hearthold::GameCurrencyType> StarRewardFlyType(const cfg::Hearthold::CommonRewardInfo &reward);

// One reward of the next star on the star page.
class ApartmentStarRewardCell final : public engine::Behaviour {
public:
    engine::Ref<engine::Image> _imgIcon, _imgAircraftIcon, _imgAircraftType, _imgTenantExp, _imgLuckyDrop;
    engine::Ref<engine::Text> _textRewardValue, _textDynMin;
    engine::Ref<engine::Button> btnItemDetail;
    engine::Ref<engine::GameObject> _tenantBuffRoot;
    bool OverrideIcon = false;
    std::vector<CurrencySpritePair> currencySprites;
    StarRewardState state;

    void SetData(std::shared_ptr<cfg::Hearthold::CommonRewardInfo> reward);
    void Refresh();
    engine::Sprite *GetSprite(cfg::Hearthold::GameCurrencyType type) const;
    void OnItemDetailClick();

    void awake() override;
    static void describe(engine::data::Describe<ApartmentStarRewardCell> &d);

private:
    StarRewardWidgets widgets();
    // The pet block, found by name below the cell once.
    engine::Ref<engine::GameObject> _rectpet_IconRoot;
    engine::Ref<engine::Image> _petIcon, _petIconMask, _specialBg;
    engine::Ref<engine::Text> _petName;
};

// The reward of one star task inside its task cell.
class ApartmentStarTaskRewardCell final : public engine::Behaviour {
public:
    engine::Ref<engine::Image> _imgIcon, _imgAircraftIcon, _imgAircraftType, _imgTenantExp;
    engine::Ref<engine::Text> _textRewardValue, _textDynMin;
    engine::Ref<engine::Button> btnItemDetail;
    engine::Ref<engine::GameObject> _rectpet_IconRoot;
    engine::Ref<engine::Image> PetIcon;
    engine::Ref<engine::Text> pet_name;
    StarRewardState state;

    void SetData(std::shared_ptr<cfg::Hearthold::CommonRewardInfo> reward);
    void Refresh();
    void OnItemDetailClick();

    void awake() override;
    static void describe(engine::data::Describe<ApartmentStarTaskRewardCell> &d);
};

// One star's daily reward on the tip page.
class StarLevelRewardInfoCell final : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> _transStarRoot;
    engine::Ref<engine::Text> _textDailyReward;
    engine::Ref<engine::GameObject> _objLine;

    void SetData(const cfg::Hearthold::ApartmentStarLevelInfo &info, bool isLastLevel);
    static void describe(engine::data::Describe<StarLevelRewardInfoCell> &d);
};

} // namespace AppLogic
