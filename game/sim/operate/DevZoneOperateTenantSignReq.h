#pragma once
// The operate page's list of what a room needs before a tenant can sign: one sign-requirement cell per
// requirement of the zone, which shake together when the player taps the locked signing area.
#include "engine/scene/GameObject.h"
#include "engine/ui/RecyclingGrid.h"

#include <vector>

namespace AppLogic {

class DevZoneModel;
class DevZoneOperatePage;
class DevZoneSignRequireModel;

// What the list asks of a sign-requirement cell: the cell component on the first child of each grid cell
// implements it.
class TenantSignReqCellView {
public:
    virtual ~TenantSignReqCellView() = default;
    virtual void SetData(DevZoneOperatePage *page, const DevZoneSignRequireModel *requirement) = 0;
    virtual void PlayShakeAnim() = 0;
};

// The grid's cell: a container whose first child holds the sign-requirement cell.
class DevZoneOperateTenantSignReqGridCell : public engine::GridCell {
public:
    std::string cellType() const override { return "DevZoneTenantSignReqCell"; }
    TenantSignReqCellView *View() const;
    static void describe(engine::data::Describe<DevZoneOperateTenantSignReqGridCell> &d);
};

class DevZoneOperateTenantSignReq : public engine::Behaviour, public engine::GridSource {
public:
    engine::Ref<engine::RecyclingGrid> RoomReqScroller;
    engine::Ref<engine::GameObject> signReqCell; // the cell template
    engine::Ref<engine::RectTransform> signReqCellRect;
    std::vector<const DevZoneSignRequireModel *> roomReqModels;

    void awake() override;
    void SetData(DevZoneOperatePage *page, DevZoneModel &zone);
    void PlayCellShakeAnim();

    int cellCount(engine::RecyclingGrid &) override { return static_cast<int>(roomReqModels.size()); }
    engine::CellSize cellSize(engine::RecyclingGrid &, int) override;
    engine::Ref<engine::GameObject> cellTemplate(engine::RecyclingGrid &, int) override { return signReqCell; }
    void fillCell(engine::RecyclingGrid &, engine::GridCell &cell, int dataIndex, int repeatIndex) override;

    static void describe(engine::data::Describe<DevZoneOperateTenantSignReq> &d);

private:
    DevZoneOperatePage *_page = nullptr;
};

} // namespace AppLogic
