#pragma once
// How the sim reaches the zone pages, which are built above it: the pages' library installs these at
// start-up. Unset, the sim works without pages (no page open, nothing opens).
#include <functional>

namespace AppLogic {

class DevZoneModel;

struct SimPageHooks {
    std::function<bool()> IsInBuildPage;                      // a zone's focus page is open
    std::function<const DevZoneModel *()> SelectedDevZone;   // the zone that page shows
    std::function<void(DevZoneModel &, bool)> SwitchSelectedDevZone;
    std::function<void()> OpenBuildQueuePage;                 // opened and refreshed
    static SimPageHooks &Get();
};

} // namespace AppLogic
