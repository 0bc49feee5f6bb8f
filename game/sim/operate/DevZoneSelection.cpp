/*
 * Adapts an operate page to the sim's focus-page interface and turns the outcome of a zone
 * selection into text. The adapter checks its page reference on each forwarded call, so without a
 * page setters do nothing and queries answer null or false. Selection by id resolves the zone
 * first and then takes the same path as selection by object.
 */
#include "game/sim/operate/DevZoneSelection.h"

#include "game/sim/DevZoneModel.h"
#include "game/sim/FocusPageViews.h"
#include "game/sim/SimManager.h"
#include "game/sim/operate/DevZoneOperatePage.h"

namespace AppLogic {

OperateFocusPage::OperateFocusPage(DevZoneOperatePage &page) : _page(&page) {}

DevZoneOperatePage *OperateFocusPage::Page() const { return _page.get(); }

DevZoneModel *OperateFocusPage::RefDevZoneModel() const { return _page ? _page->RefDevZoneModel : nullptr; }

void OperateFocusPage::SetData(DevZoneModel &zone, bool needCameraFocus) {
    if (auto *p = _page.get()) p->SetData(zone, needCameraFocus);
}

void OperateFocusPage::SetBackInitCamera(bool backInitCamera) {
    if (auto *p = _page.get()) p->_backInitCamera = backInitCamera;
}

bool OperateFocusPage::TrySelectTargetFacility(int facilityId) {
    auto *p = _page.get();
    // The null test short-circuits, so a missing page reads as "facility not selected".
    return p && p->TrySelectTargetFacility(facilityId);
}

DevZoneFocusPage *FocusPageOf(DevZoneOperatePage *page) { return FocusPageViewOf<OperateFocusPage>(page); }

std::string SelectDevZone(SimManager &sim, DevZoneModel &zone, int facilityId, bool forceEnableClickGuidance,
                          NxGame::GameApp::UIStateId assignState, bool IsPushCamera) {
    if (sim.SelectDevZone(zone, facilityId, forceEnableClickGuidance, assignState, IsPushCamera, false)) return {};
    // Names the page for the message only. The operational test comes first, so a zone that is not
    // operational reports "DevZoneBuildPage" even if its lease has expired as well.
    const char *page = !zone.IsOperational()         ? "DevZoneBuildPage"
                       : zone.IsTalentLeaseExpired() ? "TenantRenewContractPage"
                                                     : "DevZoneOperatePage";
    return std::string(page) + " did not open";
}

std::string SelectDevZoneWithId(SimManager &sim, int devZoneId, int facilityId, bool forceEnableClickGuidance,
                                NxGame::GameApp::UIStateId assignState, bool IsPushCamera) {
    DevZoneModel *zone = sim.GetDevZoneModelById(devZoneId);
    if (!zone) {
        // This call's result is ignored; the caller gets the text below, for id 12 "no zone 12 in
        // this level".
        sim.SelectDevZoneWithId(devZoneId, facilityId, forceEnableClickGuidance, assignState, IsPushCamera); // logs
        return "no zone " + std::to_string(devZoneId) + " in this level";
    }
    return SelectDevZone(sim, *zone, facilityId, forceEnableClickGuidance, assignState, IsPushCamera);
}

} // namespace AppLogic
