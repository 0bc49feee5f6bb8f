// The sim opens the build queue page through the hook the pages install.
#include "game/sim/SimEconomy.h"
#include "game/sim/SimPageHooks.h"

namespace AppLogic {

SimPageHooks &SimPageHooks::Get() {
    static SimPageHooks hooks;
    return hooks;
}

void SimEconomyNeighbours::OpenBuildQueuePage() {
    if (const auto &h = SimPageHooks::Get().OpenBuildQueuePage) h();
}

} // namespace AppLogic
