// The world map's debug page (debug builds): a button that enters the level numbered 4.
#include "game/level/LevelSystem.h"

#include "engine/debug/DebugGui.h"
#include "game/framework/console/GameConsole.h"
#include "game/framework/settings/DebugRoads.h"

namespace AppLogic {

void LevelSystem::DrawDebugPage() {
    if (!Nerith::Framework::DebugRoadsOpen())
        return;
    Nerith::Framework::GameConsole::AddDebug(this, "关卡系统",
        [this] {
            namespace dbg = engine::debug::dbg;
            dbg::label("关卡系统");
            if (dbg::button("进入关卡 4")) {
                if (const std::int32_t level = GetLevelIdByNumber(4))
                    EntryLevel(level, nullptr).forget();
                else
                    dbg::label("没有第 4 关");
            }
        },
        0);
}

} // namespace AppLogic
