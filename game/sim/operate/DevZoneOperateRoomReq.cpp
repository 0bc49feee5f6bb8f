/*
 * Fills the facility requirement list from the zone's signed tenant and sends taps on its rows
 * back to the operate page. The list's SetData copies the tenant's rooms into roomReqModels and
 * re-lays the grid, which reads that vector through the source callbacks. fillCell then hands a
 * cell the page pointer, one requirement and its index. The cell keeps its own copy, so a later
 * tap doesn't depend on the vector.
 */
#include "game/sim/operate/DevZoneOperateRoomReq.h"

#include "engine/data/Describe.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/operate/DevZoneOperatePage.h"
#include "game/sim/operate/OperatePageServices.h"

namespace AppLogic {

void ShowIf(engine::Ref<engine::GameObject> &object, bool shown) {
    if (auto *g = object.get()) g->setActive(shown);
}

// --- The cell.

void DevZoneOperateRoomReqCell::awake() {
    // The handler reads _requirement when the tap comes, so refilling the cell needs no new
    // listener.
    if (auto *b = buttonJump.get())
        b->onClick.addListener({engine::DelegateKey{this, "roomReq.jump"}, [this] { OnJumpClick(); }});
}

// Both states are written on each call, so a reused cell keeps no background from its previous
// row.
void DevZoneOperateRoomReqCell::SetData(DevZoneOperatePage *page, const ZoneTenantRoomReq &requirement, int index) {
    _page = page;
    _requirement = requirement;
    _hasRequirement = true;
    // The suffix is the data index whether or not the requirement is met: the first row gets
    // "未满足的设施0".
    TutorialAnchorId = "未满足的设施" + std::to_string(index);
    ShowIf(BgNotEnough, !requirement.Met);
    ShowIf(BgNotEnough2, !requirement.Met);
    ShowIf(BgEnough, requirement.Met);
    if (auto *t = reqLevl.get()) t->setText(std::to_string(requirement.ReqLevel));
    if (auto *img = ImgIcon.get()) img->sprite = OperatePageServices::Get().FindSprite(requirement.IconPath);
}

void DevZoneOperateRoomReqCell::OnJumpClick() {
    // A tap before the first SetData has no facility to go to. Met requirements still jump, unlike
    // in the service list.
    if (!_hasRequirement || !_page) return;
    _page->SwitchTab(DevZoneOperateTabType::Room);
    _page->TrySelectTargetFacility(_requirement.FacilityId);
}

void DevZoneOperateRoomReqCell::describe(engine::data::Describe<DevZoneOperateRoomReqCell> &d) {
    using T = DevZoneOperateRoomReqCell;
    d.base<engine::GridCell>()
        .field("BgNotEnough", &T::BgNotEnough).field("BgNotEnough2", &T::BgNotEnough2).field("BgEnough", &T::BgEnough)
        .field("reqLevl", &T::reqLevl).field("ImgIcon", &T::ImgIcon).field("buttonJump", &T::buttonJump);
}

// --- The list.

void DevZoneOperateRoomReq::awake() {
    if (auto *g = RoomReqScroller.get()) g->init(this);
}

void DevZoneOperateRoomReq::SetData(DevZoneOperatePage *page, DevZoneModel &zone) {
    _page = page;
    const bool isSigned = zone.IsSignTalent();
    ShowIf(SignTalent, isSigned);
    ShowIf(UnSignTalent, !isSigned);
    // Both verdict icons are hidden before the early returns, so a zone without a tenant shows
    // neither.
    ShowIf(FitIcon, false);
    ShowIf(NOtFitIcon, false);
    if (!isSigned) return;
    const auto tenant = OperateZoneTenants::Get().TenantOfZone(zone);
    if (!tenant) return;
    // Must come before reLayout, because cellCount and fillCell read this vector.
    roomReqModels = tenant->Rooms;
    if (auto *g = RoomReqScroller.get()) g->reLayout({0, 1});
    auto &svc = OperatePageServices::Get();
    if (auto *img = Icon.get()) img->sprite = svc.FindSprite(tenant->IconPath);
    if (auto *img = Photobg.get()) img->sprite = svc.FindSprite(tenant->PhotoIcon);
    if (auto *t = TalentName.get()) t->setText(svc.Text(tenant->TalentName));
    ShowIf(FitIcon, tenant->AllRoomMet);
    ShowIf(NOtFitIcon, !tenant->AllRoomMet);
}

// The index is ignored: every row takes the size of the one rect in roomReqCellRect.
engine::CellSize DevZoneOperateRoomReq::cellSize(engine::RecyclingGrid &, int) {
    engine::CellSize s;
    if (auto *r = roomReqCellRect.get()) s.minSize = r->sizeDelta;
    s.expansionWeight = 0;
    return s;
}

void DevZoneOperateRoomReq::fillCell(engine::RecyclingGrid &, engine::GridCell &cell, int dataIndex, int) {
    // With three rooms, indices 0 to 2 pass and -1 or 3 leave the cell untouched.
    if (dataIndex < 0 || dataIndex >= static_cast<int>(roomReqModels.size())) return;
    if (auto *c = dynamic_cast<DevZoneOperateRoomReqCell *>(&cell))
        c->SetData(_page, roomReqModels[static_cast<std::size_t>(dataIndex)], dataIndex);
}

// roomReqModels and _page are left out because SetData supplies them at run time.
void DevZoneOperateRoomReq::describe(engine::data::Describe<DevZoneOperateRoomReq> &d) {
    using T = DevZoneOperateRoomReq;
    d.base<engine::Behaviour>()
        .field("RoomReqScroller", &T::RoomReqScroller).field("roomReqCell", &T::roomReqCell)
        .field("roomReqCellRect", &T::roomReqCellRect).field("SignTalent", &T::SignTalent)
        .field("UnSignTalent", &T::UnSignTalent).field("FitIcon", &T::FitIcon).field("NOtFitIcon", &T::NOtFitIcon)
        .field("Icon", &T::Icon).field("Photobg", &T::Photobg).field("TalentName", &T::TalentName);
}

} // namespace AppLogic
