// The debug console's pages of the timed offers and the two buffs; compiled into debug builds only.
#include "game/features/DoubleIncomeManager.h"
#include "game/features/DoubleIntimacyManager.h"
#include "game/features/GameAdditionalFeatureManager.h"

#ifdef HH_DEBUG_BUILD
#include "engine/debug/DebugGui.h"
#include "game/features/DoubleIncomeManager.h"
#include "game/features/DoubleIntimacyManager.h"
#include "game/features/GameAdditionalFeatureManager.h"
#include "game/framework/console/GameConsole.h"
#include "game/framework/settings/DebugRoads.h"

#include <cstdio>

namespace AppLogic {

namespace dbg = engine::debug::dbg;
using Nerith::Framework::GameConsole;

namespace {

// One interval offer's section; the unlock button only where the offer can be unlocked by hand.
void drawInterval(AdditionalFeatureControllerInterval &offer, const char *title, const std::function<void()> &unlock) {
    dbg::label(title);
    switch (offer.CurrentState) {
    case GameAdditionalFeatureState::CoolingDown: {
        char text[64];
        std::snprintf(text, sizeof text, "功能冷却中： %.1fs", offer.CDSecondsLeft());
        dbg::label(text);
        if (dbg::button("立刻就绪")) {
            // The field is zeroed before Tick, so that tick already runs with no cooldown used.
            offer.CurrentUsedCD = 0;
            offer.Tick();
        }
        break;
    }
    case GameAdditionalFeatureState::WaitingTrigger:
        dbg::label("功能等待触发");
        // The state was read once by the switch, so the second button is still drawn in a pass
        // where the first has acted.
        if (dbg::button("触发")) offer.TriggerFeature();
        if (dbg::button("推迟")) offer.PostponeFeature();
        break;
    case GameAdditionalFeatureState::Locked:
        dbg::label("功能未解锁");
        // The function is tested first: an offer given an empty one draws no button, and an empty
        // std::function would throw when called.
        if (unlock && dbg::button("解锁")) unlock();
        break;
    case GameAdditionalFeatureState::None: break;
    }
}

} // namespace

void GameAdditionalFeatureManager::RegisterDebugPage() {
    // With the debug roads closed no page is registered, even in a debug build.
    if (!Nerith::Framework::DebugRoadsOpen()) return;
    // The callback captures this, so the manager has to outlive its console entry.
    GameConsole::AddDebug(this, "游戏附加功能", [this] { OnGUI(); }, 0);
}

void GameAdditionalFeatureManager::OnGUI() {
    // An offer that is null leaves its section out.
    if (_extraCash) drawInterval(*_extraCash, "---------额外现金---------", [this] { UnlockExtraCash(); });
    if (_extraExp) drawInterval(*_extraExp, "---------额外经验---------", {});
    if (dbg::button("模拟数据过日重置")) ResetOnDayPass();
}

void DoubleIncomeManager::Init() {
    if (!Nerith::Framework::DebugRoadsOpen()) return;
    GameConsole::AddDebug(this, "双倍收益", [this] { OnGUI(); }, 0);
}

void DoubleIncomeManager::OnGUI() {
    // The number is the active time left in seconds, as the captions say: 0 clears it, 10 leaves
    // ten seconds.
    if (dbg::button("清空激活时间")) DebugSetEndIn(0);
    if (dbg::button("设置激活时间剩余10秒")) DebugSetEndIn(10);
    if (dbg::button("双倍收益系统重置")) DebugReset();
}

void DoubleIntimacyManager::Init() {
    if (!Nerith::Framework::DebugRoadsOpen()) return;
    GameConsole::AddDebug(this, "双倍亲密度", [this] { OnGUI(); }, 0);
}

void DoubleIntimacyManager::OnGUI() {
    if (dbg::button("清空激活时间")) DebugSetEndIn(0);
    if (dbg::button("设置激活时间剩余10秒")) DebugSetEndIn(10);
    if (dbg::button("双倍亲密度系统重置")) DebugReset();
}

} // namespace AppLogic
#else
namespace AppLogic {
// The shipped build has no debug pages.
void GameAdditionalFeatureManager::RegisterDebugPage() {}
// Same entry points with empty bodies, so callers need no conditional of their own.
void DoubleIncomeManager::Init() {}
void DoubleIntimacyManager::Init() {}
} // namespace AppLogic
#endif
