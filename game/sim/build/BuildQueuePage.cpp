/*
 * Lists the zones being upgraded as rows and keeps each row's progress, time left and price
 * current. RefreshPanel fetches the zones through svc(), grows a pool of rows from a hidden
 * template and gives each row in use its zone through SetData. From then on a row updates itself,
 * on a timer and when an acceleration event arrives, while DevZoneUpgradeEvent makes the enabled
 * page run RefreshPanel again. Rows and page keep plain zone pointers that they do not own.
 */
#include "game/sim/build/BuildQueuePage.h"

#include "cfg/rows/GameItemBuildQueueExpand.h"
#include "cfg/rows/GoodsContentInfo.h"
#include "cfg/rows/GoodsItemInfo.h"
#include "cfg/rows/IAPItemInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Describe.h"
#include "engine/scene/World.h"
#include "game/account/GoodsItemManager.h"
#include "game/framework/events/EventBus.h"
#include "game/framework/format/FormatUtility.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/SimModelEvents.h"
#include "game/sim/build/AdEventBtnDevZoneUpgradeAcc.h"
#include "game/sim/build/BuildPageHelpers.h"
#include "game/sim/build/BuildPagesServices.h"
#include "game/sim/build/BuildPagesUi.h"

#include <exception>

namespace AppLogic {

using namespace buildpages;
using Nerith::Framework::EventBus;
using Nerith::LightWeightUI::UIPageId;


// --- Row.

void BuildQueueItem::awake() {
    if (auto *b = btnComplete.get()) b->onClick.addListener({this, &BuildQueueItem::OnCompleteClick});
}

// The handler captures this, so the subscription must not outlive the enabled state; onDisable
// drops it, and onDestroy goes through onDisable as well.
void BuildQueueItem::onEnable() {
    _accelerated = EventBus::Global().Subscribe<DevZoneUpgradeAcceleratedEvent>([this](DevZoneUpgradeAcceleratedEvent &) {
        // The event's content is not looked at, so a row refreshes whichever zone was accelerated.
        if (_zone && _zone->IsUpgrading()) RefreshProgress();
        if (auto *acc = btnAccelerate.get()) acc->UpdateBtnStyle();
    });
}

void BuildQueueItem::onDisable() { _accelerated.Dispose(); }

void BuildQueueItem::update() {
    // Once the zone stops upgrading the row keeps its last values until the page refreshes it.
    if (!_zone || !_zone->IsUpgrading()) return;
    _timer += engine::time().deltaTime;
    if (_timer < RefreshInterval) return;
    // The timer restarts at zero and drops the excess: with frames of 0.2 s the refresh comes on
    // the third frame, at 0.6 s.
    _timer = 0;
    RefreshProgress();
}

void BuildQueueItem::SetData(DevZoneModel *zone) {
    // A null zone leaves the row on the zone it already had.
    if (!zone) return;
    _zone = zone;
    if (auto *i = imgIcon.get()) i->sprite = svc().FindSprite(zone->IconPath());
    setText(txtName.get(), svc().Text(zone->NameIdt()));
    // Needs _zone set above; drawing now spares the row a wait of one interval with the previous
    // zone's values.
    RefreshProgress();
    if (auto *acc = btnAccelerate.get()) {
        acc->SetData(zone, [this] { OnAccelerateClick(); });
        acc->Init(cfg::Hearthold::AdEventId::DevZoneUpgradeAccelerate);
    }
    _timer = 0;
}

void BuildQueueItem::RefreshProgress() {
    if (!_zone) return;
    setFill(imgProgress.get(), _zone->GetUpgradeProgress());
    const float remain = _zone->GetUpgradeTimeRemain();
    setText(txtTime.get(), FormatUtility::FormatTime(remain));
    // The price is computed from the remaining time, so it has to be renewed together with the
    // time text.
    setText(txtCompletePrice.get(), FormatUtility::FormatDiamond(svc().EvaluateDevZoneUpgradeCompleteAtOnceCost(remain)));
    // Without a bound rectComplete the button's own object is hidden instead; with neither, show()
    // ignores the null.
    engine::GameObject *root = rectComplete ? rectComplete.get() : btnComplete ? &btnComplete->gameObject() : nullptr;
    show(root, remain >= static_cast<float>(svc().Tuning().BuildPageHideIaaBtn));
}

void BuildQueueItem::OnCompleteClick() {
    svc().PlaySound("sfx_ui_common_click");
    if (_zone) svc().CompleteDevZoneUpgradeAtOnce(_zone->Id());
}

void BuildQueueItem::OnAccelerateClick() {
    svc().PlaySound("sfx_ui_common_click");
    if (_zone) svc().TryAccelerateDevZoneUpgrade(_zone->Id());
    if (auto *acc = btnAccelerate.get()) acc->UpdateBtnStyle();
}

void BuildQueueItem::describe(engine::data::Describe<BuildQueueItem> &d) {
    using T = BuildQueueItem;
    d.base<engine::Behaviour>()
        .field("imgIcon", &T::imgIcon).field("imgProgress", &T::imgProgress).field("txtName", &T::txtName)
        .field("txtTime", &T::txtTime).field("txtCompletePrice", &T::txtCompletePrice).field("btnComplete", &T::btnComplete)
        .field("rectComplete", &T::rectComplete).field("btnAccelerate", &T::btnAccelerate);
}

// --- Page.

void BuildQueuePage::OnCreate() {
    UIPage::OnCreate();
    if (auto *b = btnClose.get()) b->onClick.addListener({this, &BuildQueuePage::OnCloseClick});
    if (auto *b = btnGiftGo.get()) b->onClick.addListener({this, &BuildQueuePage::OnGiftClick});
    setText(txtGiftPrice.get(), svc().BuildQueuePriceText());
    if (auto *t = rowTemplate.get()) t->gameObject().setActive(false);
}

void BuildQueuePage::OnOpenBefore() {
    UIPage::OnOpenBefore();
    // A pack that has already been bought is no longer reported as exposed, in line with
    // RefreshPanel hiding its offer.
    if (svc().IsGoodsItemBuyOnce(BuildQueueGoodsId)) return;
    GoodsItemModel *goods = svc().FindGoodsItem(BuildQueueGoodsId);
    if (!goods || !goods->Info) return;
    // A pack without an IAP row is still reported, with empty texts.
    const auto *iap = goods->Info->IAPId_Ref;
    svc().OnIAPExposure("1", iap ? iap->Sku() : std::string(), iap ? iap->DescEAS : std::string());
}

bool BuildQueuePage::OnMobileNativeBackEvent() {
    OnCloseClick();
    return false;
}

void BuildQueuePage::onEnable() {
    UIPage::onEnable();
    _upgraded = EventBus::Global().Subscribe<DevZoneUpgradeEvent>([this](DevZoneUpgradeEvent &) { RefreshPanel(); });
}

void BuildQueuePage::onDisable() {
    _upgraded.Dispose();
    UIPage::onDisable();
}

int BuildQueuePage::GetExpandAmount(int goodsId) {
    try {
        GoodsItemModel *goods = svc().FindGoodsItem(goodsId);
        if (!goods) {
            engine::logWarning("[BuildQueuePage] 未找到礼包ID: " + std::to_string(goodsId));
            return 0;
        }
        if (!goods->CurrentGoodsContent) return 0;
        // The first expansion entry decides: a pack holding +1 and then +2 yields 1, not 3.
        for (const auto &item : goods->CurrentGoodsContent->GameItemContent)
            if (const auto *expand = dynamic_cast<const cfg::Hearthold::GameItemBuildQueueExpand *>(item.get()))
                return expand->ExpandAmount;
        return 0;
    } catch (const std::exception &e) {
        // The error ends here as a 0, so RefreshPanel can still draw the title and the rows.
        engine::logError(std::string("[BuildQueuePage] 获取礼包扩容数值失败: ") + e.what());
        return 0;
    }
}

void BuildQueuePage::RefreshPanel() {
    _zones = svc().GetUpgradingDevZones();
    // Built first because it is the single argument of the translated title; 2 upgrades in 3 slots
    // give (2/3) with the 2 in red.
    const std::string count = fmt("(<color=#FF4444>{0}</color>/{1})",
                                  {svc().GetCurrentBuildQueueCount(), svc().BuildQueueCapacity()});
    setText(txtTitle.get(), fmt(svc().Text("Build_Queue_Title"), {count}));
    const int n = GetExpandAmount(BuildQueueGoodsId);
    const std::string desc = svc().Text("Build_Queue_Desc");
    setText(txtGiftDesc.get(), n < 1 ? desc : fmt("{0}<color=#00A000>+{1}</color>", {desc, n}));
    show(rectGiftRoot.get(), !svc().IsGoodsItemBuyOnce(BuildQueueGoodsId));

    // One row per zone, made from the template as the list grows; spare rows are hidden.
    while (_rows.size() < _zones.size() && rowTemplate) {
        // Without a rowRoot the copies become siblings of the template.
        engine::Transform *parent = rowRoot ? rowRoot.get() : rowTemplate->transform().parent();
        engine::GameObject *copy = engine::world().instantiate(rowTemplate->gameObject(), parent);
        // A failed copy would leave the row count unchanged and the loop endless, so it stops
        // here.
        if (!copy) break;
        copy->name = BuildQueueItem::RowKind;
        _rows.push_back(copy->getComponent<BuildQueueItem>());
    }
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        BuildQueueItem *row = _rows[i].get();
        if (!row) continue;
        // Rows are matched to zones by index: with 3 rows and 2 zones the third row is hidden and
        // kept for later growth.
        const bool used = i < _zones.size();
        row->gameObject().setActive(used);
        if (used) row->SetData(_zones[i]);
    }
}

void BuildQueuePage::OnCloseClick() {
    svc().PlaySound("sfx_ui_common_click");
    svc().ClosePage(static_cast<int>(UIPageId::BuildQueuePage));
}

void BuildQueuePage::OnGiftClick() {
    svc().PlaySound("sfx_ui_common_click");
    // The callback redraws the panel, which reads the queue capacity and the bought state again.
    svc().StartPurchaseGoodsItem(BuildQueueGoodsId, [this] { RefreshPanel(); }, "1");
}

void BuildQueuePage::describe(engine::data::Describe<BuildQueuePage> &d) {
    using T = BuildQueuePage;
    // The names are plain strings that the compiler cannot check against the members, so a renamed
    // member needs its string looked at too.
    d.base<Nerith::LightWeightUI::UIPage>()
        .field("btnClose", &T::btnClose).field("btnGiftGo", &T::btnGiftGo).field("txtTitle", &T::txtTitle)
        .field("txtGiftDesc", &T::txtGiftDesc).field("txtGiftPrice", &T::txtGiftPrice).field("rectGiftRoot", &T::rectGiftRoot)
        .field("rowTemplate", &T::rowTemplate).field("rowRoot", &T::rowRoot);
}

} // namespace AppLogic
