// The sim's default answers about the zone pages go through the hooks the pages install.
#include "game/sim/SimEconomy.h"
#include "game/sim/SimPageHooks.h"
#include "game/sim/SimUpgrade.h"

namespace AppLogic {

SimPageHooks &SimPageHooks::Get() {
    static SimPageHooks hooks;
    return hooks;
}

bool SimUpgradeNeighbours::IsInBuildPage() const {
    const auto &h = SimPageHooks::Get().IsInBuildPage;
    return h && h();
}
const DevZoneModel *SimUpgradeNeighbours::SelectedDevZone() const {
    const auto &h = SimPageHooks::Get().SelectedDevZone;
    return h ? h() : nullptr;
}
void SimUpgradeNeighbours::SwitchSelectedDevZone(DevZoneModel &zone, bool needCameraFocus) {
    if (const auto &h = SimPageHooks::Get().SwitchSelectedDevZone) h(zone, needCameraFocus);
}
void SimEconomyNeighbours::OpenBuildQueuePage() {
    if (const auto &h = SimPageHooks::Get().OpenBuildQueuePage) h();
}

} // namespace AppLogic
