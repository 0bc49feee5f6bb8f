/*
 * Supplies the base answers that need real services: localized text, goods lookups, pack
 * candidates, pack teardown and time formatting. Callers reach them through Current(), which picks
 * the installed object or one shared default instance.
 */
#include "game/hud/HudNeighbours.h"

#include "game/account/GoodsItemManager.h"
#include "game/framework/format/FormatUtility.h"
#include "game/framework/localization/UiUtilityText.h"
#include "game/framework/settings/configs/FeatureConfigs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace AppLogic::UI {

namespace {
HudQueries& newGame() {
    static HudQueries q;
    return q;
}
// Not owned: whoever installs an object must install null or another one before destroying it, or
// Current() hands out a dangling reference.
HudQueries* installed = nullptr;
} // namespace

std::string HudQueries::Text(const std::string& key) const { return Nerith::Framework::UiUtility::GetText(key); }

bool HudQueries::HasGoodsItemModel(int goodsItemId) const {
    // A missing manager, a failed lookup and a null model all count as not having the item.
    AppLogic::GoodsItemModel* model = nullptr;
    auto* goods = AppLogic::GoodsItemManager::Instance();
    return goods && goods->TryGetGoodsItemModel(goodsItemId, model) && model;
}

bool HudQueries::GoodsItemIsAvailable(int goodsItemId) const {
    AppLogic::GoodsItemModel* model = nullptr;
    auto* goods = AppLogic::GoodsItemManager::Instance();
    return goods && goods->TryGetGoodsItemModel(goodsItemId, model) && model && model->IsAvailable();
}

std::vector<int> HudQueries::ShopPackSlotCandidates(int slotId) const {
    auto* c = Nerith::Framework::OnlyOneGiftConfig::Instance();
    if (!c) return {};
    const std::vector<std::int32_t>* lists[] = {&c->ExternalDisplayShopPackIds1, &c->ExternalDisplayShopPackIds2,
                                                &c->ExternalDisplayShopPackIds3, &c->ExternalDisplayShopPackIds4,
                                                &c->ExternalDisplayShopPackIds5};
    // Slot 3 reads lists[2]; an id outside 1 to 5, such as 0 or 7, falls to the sixth list.
    const auto& ids = slotId >= 1 && slotId <= 5 ? *lists[slotId - 1] : c->ExternalDisplayShopPackIds6;
    return {ids.begin(), ids.end()};
}

// Pairs with SpawnPackView; an override that spawns views differently must override this too.
void HudQueries::DespawnPackView(engine::GameObject& view) { engine::world().destroy(&view); }

std::string HudQueries::FormatTimeLocalize(double seconds) const {
    return AppLogic::FormatUtility::FormatTimeLocalize(seconds, "0");
}

HudQueries& HudQueries::Current() { return installed ? *installed : newGame(); }
void HudQueries::Install(HudQueries* q) { installed = q; }

} // namespace AppLogic::UI
