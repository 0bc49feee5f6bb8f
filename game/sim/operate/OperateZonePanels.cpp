/*
 * Shows, hides and fills the requirement panels of an operate page. The three requirement SetData
 * calls first set the visibility of all three panels from the zone's type and the page's tab, then
 * fill their own panel; Refresh runs them for the zone the page holds. Nothing is cached: a panel
 * is looked up again at each call.
 */
#include "game/sim/operate/OperateZonePanels.h"

#include "game/sim/DevZoneModel.h"
#include "game/sim/operate/DevZoneOperatePage.h"
#include "game/sim/operate/DevZoneOperateRoomReq.h"
#include "game/sim/operate/DevZoneOperateServiceReqNew.h"
#include "game/sim/operate/DevZoneOperateSpecialType.h"
#include "game/sim/operate/DevZoneOperateTenantSignReq.h"

namespace AppLogic {

namespace {
// The search must include inactive objects (true): showForTab switches panels off, and a search of
// active ones alone could not find them to switch them on again.
template <class T> T *panel(DevZoneOperatePage &page) { return page.gameObject().getComponentInChildren<T>(true); }

// The requirement lists belong to the Tenant tab and the sign requirements to an empty room's Room tab: shown
// on any other tab they would lie over that tab's buttons and take their taps.
void showForTab(DevZoneOperatePage &page, DevZoneModel &zone) {
    // A zone that is not a room gets false for all three panels. A room on the Tenant tab shows
    // the two requirement lists; on another tab it shows the sign requirements while
    // IsSignTalent() is false.
    const bool room = zone.IsRoomType();
    const bool tenantTab = room && page.pageIndex == DevZoneOperateTabType::Tenant;
    if (auto *p = panel<DevZoneOperateRoomReq>(page)) p->gameObject().setActive(tenantTab);
    if (auto *p = panel<DevZoneOperateServiceReqNew>(page)) p->gameObject().setActive(tenantTab);
    if (auto *p = panel<DevZoneOperateTenantSignReq>(page))
        p->gameObject().setActive(room && page.pageIndex != DevZoneOperateTabType::Tenant && !zone.IsSignTalent());
}
} // namespace

void OperateZonePanels::RoomReqSetData(DevZoneOperatePage &page, DevZoneModel &zone) {
    showForTab(page, zone);
    if (auto *p = panel<DevZoneOperateRoomReq>(page)) p->SetData(&page, zone);
}

void OperateZonePanels::ServiceReqSetData(DevZoneOperatePage &page, DevZoneModel &zone) {
    showForTab(page, zone);
    if (auto *p = panel<DevZoneOperateServiceReqNew>(page)) p->SetData(zone);
}

void OperateZonePanels::TenantSignReqSetData(DevZoneOperatePage &page, DevZoneModel &zone) {
    showForTab(page, zone);
    if (auto *p = panel<DevZoneOperateTenantSignReq>(page)) p->SetData(&page, zone);
}

void OperateZonePanels::TenantSignReqPlayCellShakeAnim(DevZoneOperatePage &page) {
    if (auto *p = panel<DevZoneOperateTenantSignReq>(page)) p->PlayCellShakeAnim();
}

void OperateZonePanels::SpecialTypeSetData(DevZoneOperatePage &page) {
    if (auto *p = panel<DevZoneOperateSpecialType>(page)) p->SetData(page);
}

void OperateZonePanels::SpecialTypeRefreshSelectedUnit(DevZoneOperatePage &page) {
    if (auto *p = panel<DevZoneOperateSpecialType>(page)) p->RefreshSelectedTargetUnit();
}

void OperateZonePanels::Refresh(DevZoneOperatePage &page) {
    DevZoneModel *zone = page.RefDevZoneModel;
    if (!zone) return;
    const bool room = zone->IsRoomType();
    // Runs for zones that are not rooms too, since the SetData calls that would hide panels left
    // over from a room are skipped for them.
    showForTab(page, *zone);
    if (room) {
        RoomReqSetData(page, *zone);
        ServiceReqSetData(page, *zone);
        TenantSignReqSetData(page, *zone);
    }
    if (zone->isSpecialType()) SpecialTypeSetData(page);
}

} // namespace AppLogic
