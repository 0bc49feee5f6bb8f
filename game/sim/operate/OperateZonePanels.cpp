#include "game/sim/operate/OperateZonePanels.h"

#include "game/sim/DevZoneModel.h"
#include "game/sim/operate/DevZoneOperatePage.h"
#include "game/sim/operate/DevZoneOperateRoomReq.h"
#include "game/sim/operate/DevZoneOperateServiceReqNew.h"
#include "game/sim/operate/DevZoneOperateSpecialType.h"
#include "game/sim/operate/DevZoneOperateTenantSignReq.h"

namespace AppLogic {

namespace {
template <class T> T *panel(DevZoneOperatePage &page) { return page.gameObject().getComponentInChildren<T>(true); }
} // namespace

void OperateZonePanels::RoomReqSetData(DevZoneOperatePage &page, DevZoneModel &zone) {
    if (auto *p = panel<DevZoneOperateRoomReq>(page)) p->SetData(&page, zone);
}

void OperateZonePanels::ServiceReqSetData(DevZoneOperatePage &page, DevZoneModel &zone) {
    if (auto *p = panel<DevZoneOperateServiceReqNew>(page)) p->SetData(zone);
}

void OperateZonePanels::TenantSignReqSetData(DevZoneOperatePage &page, DevZoneModel &zone) {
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
    for (engine::Behaviour *p : std::initializer_list<engine::Behaviour *>{
             panel<DevZoneOperateRoomReq>(page), panel<DevZoneOperateServiceReqNew>(page),
             panel<DevZoneOperateTenantSignReq>(page)})
        if (p) p->gameObject().setActive(room);
    if (room) {
        RoomReqSetData(page, *zone);
        ServiceReqSetData(page, *zone);
        TenantSignReqSetData(page, *zone);
    }
    if (zone->isSpecialType()) SpecialTypeSetData(page);
}

} // namespace AppLogic
