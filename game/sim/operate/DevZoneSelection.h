#pragma once
// Stand-in for the zone selection of the sim presentation (replaced in place when it lands): opens the
// operate page for an operational zone, without any camera work.
#include <string>

namespace NxGame::GameApp {
enum class UIStateId : int;
}

namespace AppLogic {

class DevZoneModel;
class SimManager;

// What a tap on the zone does. Returns empty when the page opened, else the reason it did not.
std::string SelectDevZone(DevZoneModel &zone, int facilityId, bool forceEnableUpgradeGuidance,
                          NxGame::GameApp::UIStateId fromState, bool needCameraFocus);
std::string SelectDevZoneWithId(SimManager &sim, int devZoneId, int facilityId, bool forceEnableUpgradeGuidance,
                                NxGame::GameApp::UIStateId fromState, bool needCameraFocus);

} // namespace AppLogic
