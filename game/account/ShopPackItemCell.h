#pragma once
// One entry of a pack's contents on a goods card: its icon and amount. A thin cell until the shop's own lands;
// it keeps the shop's names.
#include "cfg/rows/GameCurrencyNum.h"
#include "game/account/GameCurrencyUtility.h"

#include "engine/scene/Component.h"

#include <optional>

namespace cfg::Hearthold {
class GameItem;
}
namespace engine {
class Button;
class Image;
class Text;
namespace data {
template <class T> class Describe;
}
} // namespace engine

namespace AppLogic {

class ShopPackItemCell final : public engine::Behaviour {
public:
    // Set: a tap on the cell shows what its entry is (the item tooltip above the cell).
    engine::Ref<engine::Button> btnItemDetail;

    void awake() override;
    void OnClickItemDetail();
    void SetData(const cfg::Hearthold::GameCurrencyNum &currency, GameCurrencySpriteType spriteType);
    void SetData(const cfg::Hearthold::GameItem &item, GameCurrencySpriteType spriteType);

    // What it shows now: a currency or an item, and the icon size asked for.
    std::optional<cfg::Hearthold::GameCurrencyNum> Currency;
    const cfg::Hearthold::GameItem *Item = nullptr;
    GameCurrencySpriteType SpriteType = GameCurrencySpriteType::Few;

    static void describe(engine::data::Describe<ShopPackItemCell> &d);

private:
    engine::Text *Amount();
    engine::Image *Icon();
    engine::Ref<engine::Text> amount_;
    engine::Ref<engine::Image> icon_;
};

} // namespace AppLogic
