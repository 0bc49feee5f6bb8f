#pragma once
// One entry of a pack's contents: a currency amount or a game item, with its icon, amount text and colour; a
// tap opens the item tooltip above the cell.
#include "cfg/rows/GameCurrencyNum.h"
#include "game/account/GameCurrencyUtility.h"
#include "game/ui/widgets/ShopItemType.h"

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <optional>
#include <string>

namespace cfg::Hearthold {
class GameItem;
class GameItemTenant;
} // namespace cfg::Hearthold
namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class RectTransform;
class Text;
namespace data {
template <class T> class Describe;
}
} // namespace engine

namespace AppLogic {

enum class SymbolType { PlusSign = 0, NoSign = 1 };

class ShopPackItemCell final : public engine::Behaviour {
public:
    // Unset images and the amount text fall back to the template's "@_imgIcon" and "@_txtAmount".
    engine::Ref<engine::Image> _imgCurrencyIcon, _imgNoAdsIcon, _PhotoIcon, _imgBuffIcon;
    engine::Ref<engine::Text> _textAmount, _textDynMin;
    engine::Ref<engine::Button> btnItemDetail;
    engine::Ref<engine::GameObject> PhotoBg;
    engine::Ref<engine::RectTransform> _rectBuffRoot, _imgBuffIconBg1, _imgBuffIconBg2, _imgBuffIconBg3;
    bool IsUseSelfColor = false;
    int SymbolType = 0; // AppLogic::SymbolType

    void awake() override;
    void OnClickItemDetail();
    void SetData(const cfg::Hearthold::GameCurrencyNum &currency, GameCurrencySpriteType spriteType);
    void SetData(const cfg::Hearthold::GameItem &item, GameCurrencySpriteType spriteType);
    void SetTenantData(const cfg::Hearthold::GameItemTenant &tenant);
    std::string FormatAmount(std::int64_t amount) const;
    std::string FormatAmount(const std::string &amount) const;
    static engine::Color GetCurrencyColor(cfg::Hearthold::GameCurrencyType type);
    // The colour of a game item's amount; none keeps the template's.
    static std::optional<engine::Color> GetItemColor(const cfg::Hearthold::GameItem &item);

    // What it shows now: a currency or an item, and the icon size asked for.
    std::optional<cfg::Hearthold::GameCurrencyNum> Currency;
    const cfg::Hearthold::GameItem *Item = nullptr;
    GameCurrencySpriteType SpriteType = GameCurrencySpriteType::Few;

    engine::Text *Amount();
    engine::Image *CurrencyIcon();
    engine::Image *NoAdsIcon();

    static void describe(engine::data::Describe<ShopPackItemCell> &d);

private:
    void Colour(const std::optional<engine::Color> &c);
    ShopItemType _shopItemType = ShopItemType::Currency;
    engine::Ref<engine::Text> amount_;
    engine::Ref<engine::Image> icon_;
    engine::Ref<engine::Sprite> templateSprite_;
};

} // namespace AppLogic
