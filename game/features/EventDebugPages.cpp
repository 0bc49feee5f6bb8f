// The debug console's pages of the tower and the card album; compiled into debug builds only.
#include "game/features/CardCollectionManager.h"
#include "game/features/TowerEventManager.h"

#ifdef HH_DEBUG_BUILD
#include "engine/debug/DebugGui.h"
#include "cfg/Enums.h"
#include "cfg/rows/CardCollectionCardInfo.h"
#include "cfg/rows/CardCollectionCongigInfo.h"
#include "cfg/rows/CardPackInfo.h"
#include "engine/core/Log.h"
#include "game/features/CardCollectionManager.h"
#include "game/features/TowerEventManager.h"
#include "game/framework/boot/PageStates.h"
#include "game/framework/console/GameConsole.h"
#include "game/framework/settings/DebugRoads.h"
#include "game/messages/MessageNeighbours.h"

#include <cstdio>
#include <string>

namespace AppLogic {

namespace dbg = engine::debug::dbg;
using Nerith::Framework::GameConsole;

namespace {
// The format must hold exactly one %s, because the value is the only argument passed. Text beyond
// 127 bytes is cut, since snprintf stops at the buffer's size and still terminates it.
void labelled(const char *format, const std::string &value) {
    char text[128];
    std::snprintf(text, sizeof text, format, value.c_str());
    dbg::label(text);
}
// Prints a double as a whole number, so 12.6 shows as 13; std::to_string would add six decimals to
// each timestamp and remaining time.
std::string text(double v) {
    char b[48];
    std::snprintf(b, sizeof b, "%.0f", v);
    return b;
}
} // namespace

// The entry calls back into this manager through the captured pointer, so the manager has to stay
// alive while the console can still draw the page.
void TowerEventManager::RegisterDebugPage() {
    if (!Nerith::Framework::DebugRoadsOpen()) return;
    GameConsole::AddDebug(this, "盖楼活动", [this] { OnGUI(); }, 0);
}

void TowerEventManager::OnGUI() {
    if (dbg::button("打开盖楼解锁界面"))
        if (auto *states = NxGame::GameApp::PageStates())
            states->OpenPage(static_cast<int>(Nerith::LightWeightUI::UIPageId::TowerEventUnLockPage));
    labelled("当前活动Id %s", std::to_string(CurrentTowerId));
    labelled("开始时间戳 %s", text(CurrentTowerStartTime));
    labelled("剩余时间 %s", text(CurrentTowerLastTime));
    labelled("当前建设楼层Id %s", std::to_string(CurrentFloorId));
    labelled("当前待领取楼层Id %s", std::to_string(NextWaitClaimFloorId));
    labelled("活动是否结束 %s", IsActivityFinished ? "True" : "False");
    // Restarting comes after the labels, so the pass in which the button is pressed still shows
    // the values from before the restart.
    if (dbg::button("重新开启活动")) RestartTowerEvent();
}

void CardCollectionManager::RegisterDebugPage() {
    if (!Nerith::Framework::DebugRoadsOpen()) return;
    GameConsole::AddDebug(this, "卡牌收集册", [this] { OnGUI(); }, 0);
}

void CardCollectionManager::OnGUI() {
    dbg::label("卡牌收集册");
    // Without a loaded config there are no pack buttons, while the album buttons below still
    // appear.
    if (Config)
        for (const auto &[id, pack] : Config->CardPackInfo)
            if (dbg::button("打开卡牌包" + std::to_string(id))) {
                auto result = OpenCardPack(id, false);
                // A pack that yields no result is passed over without a log line, and the loop
                // goes on to draw the remaining buttons.
                if (!result) continue;
                std::string cards;
                for (const auto *card : result->Cards)
                    cards += "卡牌ID:" + std::to_string(card->ID) + " (" + std::to_string(card->Info.StarRating) + "星), ";
                // The count printed is the table's CardCount, while the list names the cards the
                // opening really returned, so the two can be compared in the log.
                engine::logInfo(std::string("[") + cfg::Hearthold::EnumName(pack->CardPackType) + "]卡包开启结果: " +
                                std::to_string(pack->CardCount) + "张卡牌, " + cards);
            }
    if (dbg::button("打开收集册页面 主题1"))
        if (auto *ui = MessageNeighbours::UI()) ui->OpenPage(Nerith::LightWeightUI::UIPageId::CardCollectionThemePage, true);
    if (dbg::button("解锁所有卡牌")) DebugCollectAll();
    if (dbg::button("重置卡牌收集册")) DebugReset();
    // Back to the main page: the album's page is the only one this page opens.
    if (dbg::button("返回主界面"))
        if (auto *ui = MessageNeighbours::UI()) ui->ClosePage(Nerith::LightWeightUI::UIPageId::CardCollectionThemePage, false);
}

} // namespace AppLogic
#else
namespace AppLogic {
// The shipped build has no debug pages.
void TowerEventManager::RegisterDebugPage() {}
// Empty bodies keep the declared methods defined, so callers need no build switch of their own.
void CardCollectionManager::RegisterDebugPage() {}
} // namespace AppLogic
#endif
