// The debug pages of the live-ops rewards (debug builds).
#include "game/liveops/OnlineTimeRewardManager.h"

#include "engine/debug/DebugGui.h"
#include "game/framework/console/GameConsole.h"
#include "game/framework/settings/DebugRoads.h"

namespace AppLogic {

void OnlineTimeRewardManager::DrawDebugPage() {
    if (!Nerith::Framework::DebugRoadsOpen())
        return;
    Nerith::Framework::GameConsole::AddDebug(
        "在线时长",
        [this] {
            namespace dbg = engine::debug::dbg;
            if (!isOnlineTimeRewardUnlocked())
                return;
            if (dbg::button("在线时长快进1min"))
                AddOnlineSeconds(60);
            if (dbg::button("在线时长快进5min"))
                AddOnlineSeconds(300);
            if (dbg::button("在线时长快进1h"))
                AddOnlineSeconds(3600);
            if (dbg::button("重置在线时长"))
                ResetOnDayPass();
        },
        0);
}

} // namespace AppLogic
