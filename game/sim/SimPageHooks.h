#pragma once
// How the sim reaches the zone pages, which are built above it: the pages' library installs these at
// start-up. Unset, the sim works without pages (no page open, nothing opens).
#include <functional>

namespace AppLogic {

class DevZoneModel;

struct SimPageHooks {
    std::function<void()> OpenBuildQueuePage;                 // opened and refreshed
    static SimPageHooks &Get();
};

} // namespace AppLogic
