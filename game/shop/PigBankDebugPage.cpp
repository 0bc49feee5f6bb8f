// The pig bank's debug page (debug builds).
#include "game/shop/PigBankManager.h"

#include "engine/debug/DebugGui.h"
#include "game/framework/console/GameConsole.h"
#include "game/framework/settings/DebugRoads.h"

namespace AppLogic {

void PigBankManager::DrawDebugPage() {
    if (!Nerith::Framework::DebugRoadsOpen()) return;
    Nerith::Framework::GameConsole::AddDebug(this, "小猪银行",
        [this] {
            // The 100 goes through AddGems, so it stops at the level's StoreMax and does nothing
            // while CurrentPigBankInfo is null.
            if (engine::debug::dbg::button("在家小猪银行砖石100")) AddGems(100);
        },
        0);
}

} // namespace AppLogic
