#pragma once
// The script lines of the star levels: "star ID", "star page ID" (the star page as the star sign's tap opens
// it, showing that apartment), "star claim-task ID INDEX" (pressed on the star page's task cell while that
// page is open), "star daily ID", "star upgrade ID".
#include <functional>
#include <optional>

namespace Nerith::Framework {
class ScriptRunner;
}

namespace AppLogic {
void RegisterStarScriptCommands(Nerith::Framework::ScriptRunner &runner);

// Set by the star pages: opening the star page of an apartment, and pressing the claim of the open page's
// task cell (none while the page is closed or no cell shows the task; else whether it was claimed).
struct StarPageRoadHooks {
    std::function<bool(int apartmentId)> open;
    std::function<std::optional<bool>(int apartmentId, int taskIndex)> claim;
};
StarPageRoadHooks &StarPageRoads();
} // namespace AppLogic
