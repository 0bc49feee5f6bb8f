#include "game/sim/operate/DevZoneSelection.h"

#include "game/sim/DevZoneModel.h"
#include "game/sim/SimManager.h"
#include "game/sim/operate/DevZoneOperatePage.h"
#include "game/sim/operate/OperatePageServices.h"

namespace AppLogic {

std::string SelectDevZone(DevZoneModel &zone, int facilityId, bool, NxGame::GameApp::UIStateId, bool needCameraFocus) {
    // The build page is not in the game yet: only an operational zone opens; an expired lease opens the
    // renew page in place of the operate page.
    if (zone.CurrentState != DevZoneState::Operational) return "the zone is not operational";
    if (zone.IsRoomType() && zone.IsTalentLeaseExpired())
        return OperatePageServices::Get().OpenTenantRenewContractPage(zone) ? std::string()
                                                                             : "the tenant's lease has expired";
    DevZoneOperatePage *page = OperatePageServices::Get().OpenOperatePage();
    if (!page) return "the operate page did not open";
    page->SetData(zone, needCameraFocus);
    page->_backInitCamera = false;
    if (facilityId >= 0) page->TrySelectTargetFacility(facilityId);
    return {};
}

std::string SelectDevZoneWithId(SimManager &sim, int devZoneId, int facilityId, bool forceEnableUpgradeGuidance,
                                NxGame::GameApp::UIStateId fromState, bool needCameraFocus) {
    DevZoneModel *zone = sim.GetDevZoneModelById(devZoneId);
    if (!zone) return "no zone " + std::to_string(devZoneId) + " in this level";
    return SelectDevZone(*zone, facilityId, forceEnableUpgradeGuidance, fromState, needCameraFocus);
}

} // namespace AppLogic
