#pragma once
// The zone panels of an operate page, by the operations the page calls on them: each finds its panel among
// the page's objects (shown or not) and does nothing when the template has none.
namespace AppLogic {

class DevZoneModel;
class DevZoneOperatePage;

struct OperateZonePanels {
    static void RoomReqSetData(DevZoneOperatePage &page, DevZoneModel &zone);
    static void ServiceReqSetData(DevZoneOperatePage &page, DevZoneModel &zone);
    static void TenantSignReqSetData(DevZoneOperatePage &page, DevZoneModel &zone);
    static void TenantSignReqPlayCellShakeAnim(DevZoneOperatePage &page);
    static void SpecialTypeSetData(DevZoneOperatePage &page);
    static void SpecialTypeRefreshSelectedUnit(DevZoneOperatePage &page);
    // All of them for the zone the page shows (the special panel only for a special shop).
    static void Refresh(DevZoneOperatePage &page);
};

} // namespace AppLogic
