// The app's general debug page (debug builds): the frame-rate readout switch of the console.
#include "game/app/App.h"

#ifdef HH_DEBUG_BUILD
#include "engine/debug/DebugGui.h"
#include "game/framework/console/GameConsole.h"
#include "game/framework/console/GameConsoleWindow.h"
#include "game/framework/settings/DebugRoads.h"

namespace NxGame::GameApp {

void App::Init_Gm() {
    if (!Nerith::Framework::DebugRoadsOpen())
        return;
    using Nerith::Framework::GameConsole;
    GameConsole::AddDebug(this, "通用调试", [] {
        if (engine::debug::dbg::button("开启/关闭帧率显示(关闭此页面后生效)"))
            if (auto *console = GameConsole::Instance())
                console->IsShowFps = !console->IsShowFps;
    }, 0);
}

} // namespace NxGame::GameApp
#else
namespace NxGame::GameApp {
void App::Init_Gm() {}   // the shipped build has no debug pages
} // namespace NxGame::GameApp
#endif
