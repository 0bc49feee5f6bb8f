// The home's debug page (debug builds): the free-upgrade switch and a level-up of each zone.
#include "engine/debug/DebugGui.h"
#include "game/framework/console/GameConsole.h"
#include "game/framework/settings/DebugRoads.h"
#include "game/home/HomeManager.h"

namespace AppLogic {

void HomeManager::DrawDebugPage() {
    if (!Nerith::Framework::DebugRoadsOpen())
        return;
    Nerith::Framework::GameConsole::AddDebug(
        "家园系统",
        [this] {
            namespace dbg = engine::debug::dbg;
            dbg::label("家园系统");
            if (dbg::button(DebugUpgradeMode ? "免费升级：开" : "免费升级：关"))
                DebugUpgradeMode = !DebugUpgradeMode;
            for (auto &z : _zones)
                if (dbg::button("升级区域 " + std::to_string(z->Id())))
                    ForceLevelUpDevZone(z->Id());
        },
        0);
}

} // namespace AppLogic
