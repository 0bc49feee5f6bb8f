/*
 * Runs the nine install functions of the Live* headers one after another in a fixed order. It
 * keeps no state, takes no arguments and reports no result, so the caller learns nothing about the
 * outcome.
 */
#include "game/app/AppLiveServices.h"

#include "game/app/LiveBook.h"
#include "game/app/LiveLease.h"
#include "game/app/LiveListing.h"
#include "game/app/LiveOperate.h"
#include "game/app/LivePanel.h"
#include "game/app/LivePetPages.h"
#include "game/app/LiveProgress.h"
#include "game/app/LiveWorldMap.h"
#include "game/app/LiveZoneMarkers.h"

namespace NxGame::GameApp {

void InstallLiveServices() {
    installOperateServices();
    installOperatePanelServices();
    installLeasePageServices();
    installProgressPageServices();
    installListingServices();
    installBookServices();
    installWorldMapServices();
    installPetPageServices();
    installZoneMarkerServices();
}

} // namespace NxGame::GameApp
