// The battle pass's debug page "通行证" (debug builds): the season's state and time, experience and levels,
// and the premium switch.
#include "game/shop/BattlePassManager.h"

#ifdef HH_DEBUG_BUILD
#include "engine/debug/DebugGui.h"
#include "game/framework/console/GameConsole.h"
#include "game/framework/settings/DebugRoads.h"

#include <cstdio>
#include <string>

namespace AppLogic {

const char *BattlePassStateName(BattlePassState state);

// When the debug roads are closed nothing is registered, so the page does not appear in the
// console.
void BattlePassManager::Init_Debug() {
    if (!Nerith::Framework::DebugRoadsOpen())
        return;
    // The callback captures this, so the manager must outlive the page's use of it.
    Nerith::Framework::GameConsole::AddDebug(this, "通行证", [this] { OnGUI_Debug(); }, 0);
}

void BattlePassManager::OnGUI_Debug() {
    namespace dbg = engine::debug::dbg;
    // Null until a season is current; the rest of the page dereferences it.
    auto *pass = _currBattlePass;
    if (!pass) {
        dbg::label("无通行证（未进入关卡）");
        return;
    }
    dbg::beginVertical({true}, "通行证");
    char line[160];
    // snprintf cuts a line that would not fit in the 160 bytes and still ends it with a zero.
    std::snprintf(line, sizeof line, "通行证id:%d 当前状态:%s(剩余时间:%.0f)", pass->Id, BattlePassStateName(pass->CurrState),
                  GetCurrStateRemainingTime());
    dbg::label(line);
    // Moving the start back 3 * 3600 = 10800 seconds makes the season look older; a state change
    // that falls due is made by a later Tick.
    if (dbg::button("通行证计时快进 3 h"))
        pass->ActivationTimestamp -= 10800;
    dbg::label("激活此关卡通行证需要解锁的等级:" + std::to_string(settings_.StarDropUnlockLevel));
    dbg::label("升级进度：(等级)" + std::to_string(pass->Level) + "/" + std::to_string(pass->LevelCap) + "  ");
    dbg::label("(经验值):" + std::to_string(pass->CurrExp) + "/" + std::to_string(pass->ExpRequired()) + "    ");
    dbg::label("升级需要钻石:" + std::to_string(pass->DiamondRequired()));
    // Goes through the normal gain, so enough experience also raises levels.
    for (int exp : {1, 5, 10})
        if (dbg::button("获得 " + std::to_string(exp) + " 经验"))
            CurrBattlePassGetExp(exp);
    // Raises the level directly and leaves CurrExp alone, up to the level cap.
    for (int levels : {1, 5, 10})
        if (dbg::button("升 " + std::to_string(levels) + " 级"))
            TryBattlePassLevelUp(*pass, levels);
    dbg::label("激活持续时间:" + std::to_string(pass->ActivationTime) + "    ");
    dbg::label("结算持续时间:" + std::to_string(pass->SettlementTime) + "    ");
    dbg::label("冷却持续时间:" + std::to_string(pass->CoolingTime));
    // Uses the same call as a delivered purchase, including its save transaction and event.
    if (pass->HasUnlockedPremium)
        dbg::label("已解锁高级挡位");
    else if (dbg::button("解锁高级挡位"))
        UnlockCurrBattlePassPremium();
    dbg::endVertical();
}

} // namespace AppLogic
#else
namespace AppLogic {
void BattlePassManager::Init_Debug() {}   // the shipped build has no debug pages
} // namespace AppLogic
#endif
