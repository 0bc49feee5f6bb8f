/*
 * Acts as the data source of a recycling grid: SetData rebuilds the list of requirements and asks
 * for a new layout, and the grid calls back for the count, size, template and content of its
 * cells. fillCell hands each requirement on to the view found under the grid cell, together with
 * the page set last.
 */
#include "game/sim/operate/DevZoneOperateTenantSignReq.h"

#include "engine/data/Describe.h"
#include "engine/scene/Transform.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/DevZoneSignRequireModel.h"

namespace AppLogic {

TenantSignReqCellView *DevZoneOperateTenantSignReqGridCell::View() const {
    // Without a container the cell's own transform serves as the root. The const_cast is there
    // because this const method needs the non-const transform().
    engine::Transform *root = container ? container : &const_cast<DevZoneOperateTenantSignReqGridCell *>(this)->transform();
    if (root->childCount() == 0) return nullptr;
    return root->child(0)->gameObject().getComponent<TenantSignReqCellView>();
}

void DevZoneOperateTenantSignReqGridCell::describe(engine::data::Describe<DevZoneOperateTenantSignReqGridCell> &d) {
    d.base<engine::GridCell>();
}

void DevZoneOperateTenantSignReq::awake() {
    if (auto *g = RoomReqScroller.get()) g->init(this);
}

void DevZoneOperateTenantSignReq::SetData(DevZoneOperatePage *page, DevZoneModel &zone) {
    _page = page;
    // The list keeps addresses, not copies, so the zone's requirement objects must stay in place
    // until the next SetData. Clearing first keeps the previous zone's entries out.
    roomReqModels.clear();
    for (const auto &r : zone.GetDevZoneSignRequireModels()) roomReqModels.push_back(&r);
    if (auto *g = RoomReqScroller.get()) g->reLayout({0, 1});
}

void DevZoneOperateTenantSignReq::PlayCellShakeAnim() {
    auto *g = RoomReqScroller.get();
    if (!g) return;
    // Only cells the grid currently has active are shaken; those without a view are skipped.
    for (engine::GridCell *cell : g->activeCells())
        if (auto *c = dynamic_cast<DevZoneOperateTenantSignReqGridCell *>(cell))
            if (auto *view = c->View()) view->PlayShakeAnim();
}

engine::CellSize DevZoneOperateTenantSignReq::cellSize(engine::RecyclingGrid &, int) {
    engine::CellSize s;
    // The size comes from the template's rect, the same for every index; without a rect the
    // default minimum stays.
    if (auto *r = signReqCellRect.get()) s.minSize = r->sizeDelta;
    s.expansionWeight = 0;
    return s;
}

void DevZoneOperateTenantSignReq::fillCell(engine::RecyclingGrid &, engine::GridCell &cell, int dataIndex, int) {
    // An index outside the list leaves the cell's content untouched.
    if (dataIndex < 0 || dataIndex >= static_cast<int>(roomReqModels.size())) return;
    if (auto *c = dynamic_cast<DevZoneOperateTenantSignReqGridCell *>(&cell))
        if (auto *view = c->View()) view->SetData(_page, roomReqModels[static_cast<std::size_t>(dataIndex)]);
}

void DevZoneOperateTenantSignReq::describe(engine::data::Describe<DevZoneOperateTenantSignReq> &d) {
    using T = DevZoneOperateTenantSignReq;
    d.base<engine::Behaviour>()
        .field("RoomReqScroller", &T::RoomReqScroller).field("signReqCell", &T::signReqCell)
        .field("signReqCellRect", &T::signReqCellRect);
}

} // namespace AppLogic
