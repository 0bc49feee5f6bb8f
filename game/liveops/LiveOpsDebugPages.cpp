// The debug pages of the live-ops rewards (debug builds).
#include "game/liveops/MonthSignInManager.h"
#include "game/liveops/OnlineTimeRewardManager.h"

#include "game/account/AccountEvents.h"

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

namespace AppLogic {

void MonthSignInManager::DrawDebugPage() {
    if (!Nerith::Framework::DebugRoadsOpen())
        return;
    Nerith::Framework::GameConsole::AddDebug(
        "月签到",
        [this] {
            namespace dbg = engine::debug::dbg;
            if (!isMonthSignInUnlocked())
                return;
            const auto skip = [this](std::int32_t days) {
                PlayerLoginDay_Debug += days;
                ResetOnDayPass();
                GlobalPlayerLevelChangeEvent e;
                Nerith::Framework::EventBus::Global().Publish(e);
            };
            if (dbg::button("月签到快进1天"))
                skip(1);
            if (dbg::button("月签到快进3天"))
                skip(3);
            if (dbg::button("在线时长快进5天"))
                skip(5);
            if (dbg::button("重置在线月签到")) {
                PlayerLoginDay_Debug = 0;
                n().ClearPlayerLoginDay();
                ResetData();
                GlobalPlayerLevelChangeEvent e;
                Nerith::Framework::EventBus::Global().Publish(e);
            }
        },
        0);
}

} // namespace AppLogic
