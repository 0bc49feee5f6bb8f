/*
 * Shows a signed tenant's service requirements in a fixed set of cells and jumps to the zone
 * behind an unmet one. The list's SetData picks the signed or unsigned panel, looks the tenant up
 * by id and pairs cell i with service i. Each cell copies its requirement, which its tap handler
 * later uses to select the zone through SimManager.
 */
#include "game/sim/operate/DevZoneOperateServiceReqNew.h"

#include "engine/assets/AssetTypes.h"
#include "engine/data/Describe.h"
#include "game/sim/DevZoneModel.h"
#include "game/sim/SimManager.h"
#include "game/sim/operate/DevZoneOperateRoomReq.h"
#include "game/sim/operate/OperatePageServices.h"

namespace AppLogic {

void DevZoneSpritePair::describe(engine::data::Describe<DevZoneSpritePair> &d) {
    d.field("Type", &DevZoneSpritePair::Type).field("Icon", &DevZoneSpritePair::Icon);
}

// --- The cell.

void DevZoneOperateServiceReqCell::awake() {
    if (auto *b = buttonJump.get())
        b->onClick.addListener({engine::DelegateKey{this, "serviceReq.jump"}, [this] { OnJumpClick(); }});
}

// Text, colour, marks and icon all come from the one requirement, and Met alone decides between
// green and red.
void DevZoneOperateServiceReqCell::SetData(const ZoneTenantServiceReq &requirement) {
    _requirement = requirement;
    _hasRequirement = true;
    auto &svc = OperatePageServices::Get();
    if (auto *t = devzoneMame.get()) t->setText(svc.Text(requirement.NameIdt));
    if (auto *t = reqGrage.get()) {
        t->setText(requirement.ConditionText);
        t->color = requirement.Met ? greenColor : redColor;
    }
    ShowIf(enough, requirement.Met);
    ShowIf(NotEnough, !requirement.Met);
    if (auto *img = Icon.get()) {
        // Cleared first, so a zone type with no entry in devZoneSpritePairs shows no sprite
        // instead of the one from the last fill.
        img->sprite = nullptr;
        // The first matching pair wins; later entries for the same type are ignored.
        for (auto &pair : devZoneSpritePairs)
            if (pair.Type == requirement.ZoneType) {
                img->sprite = pair.Icon;
                break;
            }
    }
}

void DevZoneOperateServiceReqCell::OnJumpClick() {
    // The Zone test guards the dereference below. A met requirement ignores the tap, since there
    // is nothing left to raise.
    if (!_hasRequirement || _requirement.Met || !_requirement.Zone) return;
    if (auto *sim = SimManager::Instance)
        sim->SelectDevZone(*_requirement.Zone, -1, false, UIStateId{}, true, false);
}

void DevZoneOperateServiceReqCell::describe(engine::data::Describe<DevZoneOperateServiceReqCell> &d) {
    using T = DevZoneOperateServiceReqCell;
    d.base<engine::Behaviour>()
        .field("devzoneMame", &T::devzoneMame).field("reqGrage", &T::reqGrage).field("Icon", &T::Icon)
        .field("enough", &T::enough).field("NotEnough", &T::NotEnough).field("greenColor", &T::greenColor)
        .field("redColor", &T::redColor).field("buttonJump", &T::buttonJump)
        .field("devZoneSpritePairs", &T::devZoneSpritePairs);
}

// --- The list.

void DevZoneOperateServiceReqNew::SetData(DevZoneModel &zone) {
    const bool isSigned = zone.IsSignTalent();
    ShowIf(SignTalent, isSigned);
    ShowIf(UnSignTalent, !isSigned);
    ShowIf(FitIcon, false);
    ShowIf(NOtFitIcon, false);
    const auto tenant = OperateZoneTenants::Get().TenantById(zone.SignTenantId());
    // The tenant is used only when the zone is signed and the lookup succeeded; otherwise both
    // verdict icons stay hidden and the cells are left as they were.
    if (!isSigned || !tenant) return;
    // Walks the cells, not the services, so leftover cells get hidden: with four cells and two
    // services, cells 0 and 1 are filled and 2 and 3 are switched off. The length of the cell list
    // is the most that can be displayed.
    for (std::size_t i = 0; i < DevZoneOperateServiceReqCellList.size(); ++i) {
        DevZoneOperateServiceReqCell *cell = DevZoneOperateServiceReqCellList[i].get();
        if (!cell) continue;
        const bool has = i < tenant->Services.size();
        cell->gameObject().setActive(has);
        if (has) cell->SetData(tenant->Services[i]);
    }
    // The verdict comes from the tenant's own flag and isn't worked out from the cells.
    ShowIf(FitIcon, tenant->AllServiceMet);
    ShowIf(NOtFitIcon, !tenant->AllServiceMet);
}

void DevZoneOperateServiceReqNew::describe(engine::data::Describe<DevZoneOperateServiceReqNew> &d) {
    using T = DevZoneOperateServiceReqNew;
    d.base<engine::Behaviour>()
        .field("SignTalent", &T::SignTalent).field("UnSignTalent", &T::UnSignTalent).field("FitIcon", &T::FitIcon)
        .field("NOtFitIcon", &T::NOtFitIcon)
        .field("DevZoneOperateServiceReqCellList", &T::DevZoneOperateServiceReqCellList);
}

} // namespace AppLogic
