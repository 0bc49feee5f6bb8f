/*
 * Picks one pack for a banner slot and spawns that banner. RefreshData turns the configured id
 * lists into lists of available containers, chooses one, and passes it to ShowBanner, which
 * replaces the previous banner and reports the exposure. It runs when the component is enabled and
 * again on each container-update or player-level event, for as long as the two subscription tokens
 * are held.
 */
#include "game/shop/CommonPackGroup.h"

#include "cfg/Tables.h"
#include "cfg/TbIAP.h"
#include "cfg/rows/GoodsItemInfo.h"
#include "cfg/rows/IAPItemInfo.h"
#include "engine/core/Random.h"
#include "engine/data/Describe.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/account/AccountEvents.h"
#include "game/account/GoodsItemEvents.h"
#include "game/account/GoodsItemManager.h"
#include "game/account/GoodsUIContainers.h"
#include "game/config/TableManager.h"
#include "game/framework/events/EventBus.h"
#include "game/platform/AnalyticsManager.h"
#include "game/shop/ShopManager.h"

namespace AppLogic {

namespace {

bool available(const GoodsUIContainerModel *m) {
    // Each step may yield null: a missing container or one without a goods model counts as
    // unavailable.
    auto *goods = m ? m->ToGoodsItemModel() : nullptr;
    return goods && goods->IsAvailable();
}

void keepAvailable(std::vector<GoodsUIContainerModel *> &list) { std::erase_if(list, [](auto *m) { return !available(m); }); }

} // namespace

void CommonPackGroup::onEnable() {
    RefreshData();
    auto &bus = Nerith::Framework::EventBus::Global();
    // Both handlers capture this object, so onDisable has to dispose their tokens; otherwise
    // events would keep refreshing a disabled group.
    _extPackContainerUpdateToken = bus.Subscribe<ExtPackContainerUpdateEvent>([this](auto &) { RefreshData(); });
    _globalPlayerLevelChangeEventToken = bus.Subscribe<GlobalPlayerLevelChangeEvent>([this](auto &) { RefreshData(); });
}

void CommonPackGroup::onDisable() {
    _extPackContainerUpdateToken.Dispose();
    _globalPlayerLevelChangeEventToken.Dispose();
}

void CommonPackGroup::RefreshData() {
    auto *shop = ShopManager::Instance();
    auto *goods = GoodsItemManager::Instance();
    if (!shop || !goods) return;
    // An earlier refresh may have hidden the group for lack of packs, so it is shown again before
    // choosing.
    gameObject().setActive(true);
    if (auto *r = _rectPackContent.get()) r->gameObject().setActive(true);
    if (auto *r = _rectPackEmpty.get()) r->gameObject().setActive(false);
    _highPriorityPackLModelList.clear();
    _lowPriorityPackModelList.clear();
    // With the flag off, locked ids enter the list too and only the availability filter below can
    // remove them.
    for (int id : _highPriorityPackIdList)
        if (!isShowHighPriorityPackIdList_UnLocked || goods->GetGoodsItemLockPhase(id) == GoodsItemLockPhase::Unlocked)
            _highPriorityPackLModelList.push_back(shop->GetGoodsUIContainer(id));
    for (int id : _lowPriorityPackIdList) _lowPriorityPackModelList.push_back(shop->GetGoodsUIContainer(id));
    // This also drops the null pointers that GetGoodsUIContainer may have put in the lists, so the
    // dereferences below never meet one.
    keepAvailable(_highPriorityPackLModelList);
    keepAvailable(_lowPriorityPackModelList);
    if (!_highPriorityPackLModelList.empty()) {
        ShowBanner(*_highPriorityPackLModelList.front());
        return;
    }
    if (!_lowPriorityPackModelList.empty()) {
        const int n = static_cast<int>(_lowPriorityPackModelList.size());
        // Each refresh draws again, so a player level change can swap the banner for another
        // low-priority pack.
        ShowBanner(*_lowPriorityPackModelList[static_cast<std::size_t>(engine::random::range(0, n))]);
        return;
    }
    if (IsHideWhenEmpty) {
        gameObject().setActive(false);
        return;
    }
    // Nothing is available here, so the last configured id is tried, from the low-priority list
    // first. With no low-priority ids and high-priority ids 11 and 12, that is 12.
    const std::vector<int> &fallbackList = _lowPriorityPackIdList.empty() ? _highPriorityPackIdList : _lowPriorityPackIdList;
    if (fallbackList.empty()) return;
    const int fallback = fallbackList.back();
    auto *model = shop->GetGoodsUIContainer(fallback);
    if (!model) {
        gameObject().setActive(false);
        return;
    }
    // The fallback skips the availability filter, so a sold-out pack can still be shown, but a
    // locked one is not.
    if (goods->GetGoodsItemLockPhase(fallback) == GoodsItemLockPhase::Unlocked) ShowBanner(*model);
}

void CommonPackGroup::ShowBanner(const GoodsUIContainerModel &model) {
    auto *goods = model.ToGoodsItemModel();
    auto *shop = ShopManager::Instance();
    if (!goods || !shop) return;
    // The old banner goes back to the shop before the pointer is overwritten, so the group holds
    // at most one.
    if (_goodsUIContainer) shop->DespawnGoodsUIContainer(_goodsUIContainer);
    _goodsUIContainer = shop->SpawnBannerGoodsUIContainer(model);
    _shownGoodsId = model.Id;
    if (auto *banner = _goodsUIContainer) {
        auto &rect = static_cast<engine::RectTransform &>(banner->transform());
        if (auto *parent = _rectPackContent.get()) rect.setParent(parent, false);
        // Equal anchors and pivot at 0.5 with a zero offset centre the banner in its parent.
        rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0.5f};
        rect.anchoredPosition = {0, 0};
        banner->SetData(goods);
    }
    // Only goods with a store product and a row in the IAP table are reported. A refresh that
    // picks the same pack again reports it again.
    if (goods->Info && goods->Info->IAPId)
        if (const auto *iap = cfg::TableManager::Tables().TbIAP().GetOrDefault(*goods->Info->IAPId))
            AnalyticsManager::OnIAPExposure("1", iap->Sku(), std::string(iap->DescEAS));
}

void CommonPackGroup::describe(engine::data::Describe<CommonPackGroup> &d) {
    using T = CommonPackGroup;
    d.base<engine::Behaviour>()
        .field("IsHideWhenEmpty", &T::IsHideWhenEmpty)
        .field("isShowHighPriorityPackIdList_UnLocked", &T::isShowHighPriorityPackIdList_UnLocked)
        .field("_rectPackContent", &T::_rectPackContent)
        .field("_rectPackEmpty", &T::_rectPackEmpty)
        .field("_highPriorityPackIdList", &T::_highPriorityPackIdList)
        .field("_lowPriorityPackIdList", &T::_lowPriorityPackIdList);
}

} // namespace AppLogic
