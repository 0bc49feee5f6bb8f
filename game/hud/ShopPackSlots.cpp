/*
 * Fills the gift-pack slots and swaps the pack view inside each one. The manager walks its slots
 * in order, picks a pack for each from HudQueries' candidate list and hands the id to SetData,
 * which keeps, replaces or clears the spawned view. Views are spawned and despawned through
 * HudQueries, and _goodsItemId is what IsShow answers from. Shop, sign-in and challenge events
 * rerun the whole pass while the manager is enabled.
 */
#include "game/hud/ShopPackSlots.h"

#include "engine/core/Log.h"
#include "engine/data/Describe.h"
#include "engine/scene/GameObject.h"
#include "game/account/GoodsItemEvents.h"
#include "game/account/GoodsItemManager.h"
#include "game/framework/events/EventBus.h"
#include "game/hud/HudFeatureEvents.h"
#include "game/hud/HudNeighbours.h"
#include "game/hud/ShopPackViews.h"

#include <set>
#include <string>

namespace AppLogic::UI {

using Nerith::Framework::EventBus;

// The view must be handed back before its reference is dropped. Resetting the id to 0 also makes
// IsShow false.
void ExternalDisplayShopPackSlot::ClearCurrent() {
    if (auto* view = _view.get()) HudQueries::Current().DespawnPackView(*view);
    _view = {};
    _spawned = false;
    _goodsItemId = 0;
}

ExternalDisplayShopPackItemBase* ExternalDisplayShopPackSlot::View() const {
    auto* view = _view.get();
    return view ? view->getComponent<ExternalDisplayShopPackItemBase>() : nullptr;
}

void ExternalDisplayShopPackSlot::SetData(int shopPackId) {
    // The manager passes -1 when no candidate fits, which empties the slot.
    if (shopPackId <= 0) {
        ClearCurrent();
        return;
    }
    // Same pack as before: the view redraws, the column keeps its layout.
    if (shopPackId == _goodsItemId && (!_spawned || _view.get())) {
        // A pack whose spawn gave no view also ends here: View() is null, and the spawn is not
        // tried again.
        if (auto* view = View()) view->InitData(view->RefModel);
        return;
    }
    // Reached for a different pack, or for the same one when its spawned view has since been
    // destroyed.
    ClearCurrent();
    // The slot is already cleared, so an unknown pack leaves it empty with id 0.
    if (!HudQueries::Current().HasGoodsItemModel(shopPackId)) {
        engine::logWarning("[ExternalDisplayShopPackSlot] 未找到礼包: " + std::to_string(shopPackId));
        return;
    }
    _goodsItemId = shopPackId;
    if (engine::GameObject* view = HudQueries::Current().SpawnPackView(shopPackId, transform())) {
        _view = engine::Ref<engine::GameObject>(view);
        _spawned = true;
        // Stays null when the goods manager is missing or has no such pack; the view then gets a
        // null model.
        AppLogic::GoodsItemModel* model = nullptr;
        auto* goods = AppLogic::GoodsItemManager::Instance();
        if (goods) goods->TryGetGoodsItemModel(shopPackId, model);
        if (auto* item = View()) item->InitData(model);
    }
    // Sent after the id is set, so a listener that asks IsShow already gets the new answer.
    EventBus::Global().Publish(MainPageActivityRefreshEvent{});
}

void ExternalDisplayShopPackSlot::describe(engine::data::Describe<ExternalDisplayShopPackSlot>& d) {
    d.base<MainPageActivityItem>().field("slotId", &ExternalDisplayShopPackSlot::slotId);
}

std::vector<int> ExternalDisplayShopPackSlotManager::GetShopPackIds(int slotId) const {
    return HudQueries::Current().ShopPackSlotCandidates(slotId);
}

void ExternalDisplayShopPackSlotManager::RefreshData() {
    const HudQueries& q = HudQueries::Current();
    // Packs taken in this pass. If two slots both list 16 then 52 and both are available, the
    // first takes 16 and the second skips it for 52.
    std::set<int> placed;
    for (auto& ref : _ShopPackSlots) {
        ExternalDisplayShopPackSlot* slot = ref.get();
        if (!slot) continue;
        int id = -1;
        for (int candidate : GetShopPackIds(slot->slotId)) {
            if (!placed.count(candidate) && q.GoodsItemIsAvailable(candidate)) {
                id = candidate;
                break;
            }
        }
        if (id > 0) placed.insert(id);
        // An inactive slot is still passed to SetData, so its old view is given back and not
        // merely hidden.
        slot->gameObject().setActive(id > 0);
        slot->SetData(id);
    }
}

// Enabling only subscribes; the slots are filled by Init or by the first of these events.
void ExternalDisplayShopPackSlotManager::onEnable() {
    auto& bus = EventBus::Global();
    // One generic handler serves the different event types, since it ignores the event's content
    // and recomputes everything.
    auto refresh = [this](auto&) { RefreshData(); };
    tokens_.push_back(bus.Subscribe<GoodsItemUnlockEvent>(refresh));
    tokens_.push_back(bus.Subscribe<GoodsItemUnlockFinishEvent>(refresh));
    tokens_.push_back(bus.Subscribe<ExtPackContainerUpdateEvent>(refresh));
    tokens_.push_back(bus.Subscribe<GoodsItemPurchaseEvent>(refresh));
    tokens_.push_back(bus.Subscribe<NoviceThreeDaySignInSystemUnlockEvent>(refresh));
    tokens_.push_back(bus.Subscribe<NoviceThreeDaySignInClaimRewardEvent>(refresh));
    tokens_.push_back(bus.Subscribe<NovicePetThreeDaySignInSystemUnlockEvent>(refresh));
    tokens_.push_back(bus.Subscribe<NovicePetThreeDaySignInClaimRewardEvent>(refresh));
    tokens_.push_back(bus.Subscribe<FirstDayChallengeUnlockEvent>(refresh));
    tokens_.push_back(bus.Subscribe<FirstDayChallengeClaimRewardEvent>(refresh));
    tokens_.push_back(bus.Subscribe<FirstDayChallengeStateChangeEvent>(refresh));
}

void ExternalDisplayShopPackSlotManager::onDisable() {
    for (auto& t : tokens_) t.Dispose();
    tokens_.clear();
}

void ExternalDisplayShopPackSlotManager::describe(engine::data::Describe<ExternalDisplayShopPackSlotManager>& d) {
    d.base<engine::Behaviour>().field("_ShopPackSlots", &ExternalDisplayShopPackSlotManager::_ShopPackSlots);
}

} // namespace AppLogic::UI
