// The debug pages of the live-ops rewards (debug builds).
#include "game/liveops/FirstDayChallengeManager.h"
#include "game/liveops/LuckDropManager.h"
#include "game/messages/GameMessageManager.h"
#include "engine/core/Log.h"
#include "game/framework/events/EventBus.h"
#include "game/liveops/MonthSignInManager.h"
#include "game/liveops/OnlineTimeRewardManager.h"
#include "game/liveops/TurntableManager.h"

#include "game/account/AccountEvents.h"

#include "engine/debug/DebugGui.h"
#include "game/framework/console/GameConsole.h"
#include "game/framework/settings/DebugRoads.h"

#include <ctime>
#include <string>

namespace AppLogic {

// The switch is tested once, when the page is registered, so opening it later adds nothing until
// this method runs again. The callback captures the manager without owning it, so the manager has
// to outlive the page.
void OnlineTimeRewardManager::DrawDebugPage() {
    if (!Nerith::Framework::DebugRoadsOpen())
        return;
    Nerith::Framework::GameConsole::AddDebug(this, "在线时长",
        [this] {
            namespace dbg = engine::debug::dbg;
            // Tested on each run of the callback and not at registration, so a reward unlocked
            // later gets its buttons without registering again.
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
    Nerith::Framework::GameConsole::AddDebug(this, "月签到",
        [this] {
            namespace dbg = engine::debug::dbg;
            if (!isMonthSignInUnlocked())
                return;
            // The days add up in PlayerLoginDay_Debug: pressing the 1-day button and then the
            // 3-day one leaves the offset 4 higher. The day-pass reset follows the change so that
            // it works with the new offset.
            const auto skip = [this](std::int32_t days) {
                PlayerLoginDay_Debug += days;
                ResetOnDayPass();
                // No level has changed here. The event is borrowed to make its subscribers look at
                // their state again, and it goes out last so they find the reset already done.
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
                // Both the debug offset and the stored login day are cleared before ResetData, so
                // the data is rebuilt without the skipped days.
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

namespace AppLogic {

namespace {

// Fractions of a second are cut off by the cast, and the result is in the device's time zone. The
// text takes 19 characters and its terminator, which fits the 32-byte buffer.
std::string LocalTime(double unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

} // namespace

void FirstDayChallengeManager::DrawDebugPage() {
    if (!Nerith::Framework::DebugRoadsOpen())
        return;
    Nerith::Framework::GameConsole::AddDebug(this, "IAA挑战",
        [this] {
            namespace dbg = engine::debug::dbg;
            dbg::label("当前轮次:" + std::to_string(_currRound));
            dbg::label("当前轮次截止时间:" + LocalTime(_endTime));
            // A start time of zero or less means no next round is set, so the label says there is
            // none instead of printing a date around 1970.
            dbg::label(std::string("下一轮次开放时间:") + (_nextRoundStartTime > 0 ? LocalTime(_nextRoundStartTime) : "无"));
        },
        0);
}

} // namespace AppLogic

namespace AppLogic {

void TurntableManager::DrawDebugPage() {
    if (!Nerith::Framework::DebugRoadsOpen())
        return;
    Nerith::Framework::GameConsole::AddDebug(this, "转盘",
        [this] {
            namespace dbg = engine::debug::dbg;
            if (dbg::button("跳转到下一个转盘活动"))
                StartNextCycle();
            if (dbg::button("模拟转盘活动时间流逝1小时"))
                MoveTimeBack(3600);
            if (dbg::button("模拟转盘活动时间流逝1分钟"))
                MoveTimeBack(60);
            if (dbg::button("打开转盘界面"))
                EnterTurntablePage();
        },
        0);
}

void LuckDropManager::Init_Debug() {
    if (!Nerith::Framework::DebugRoadsOpen())
        return;
    Nerith::Framework::GameConsole::AddDebug(
        this, "幸运宝箱",
        [this] {
            namespace dbg = engine::debug::dbg;
            // Box types count from zero, so star 1 opens type 0 and star 5 opens type 4.
            for (int star = 1; star <= 5; ++star) {
                const std::string text = "打开幸运宝箱" + std::to_string(star) + "星";
                if (!dbg::button(text))
                    continue;
                engine::logInfo(text);
                // This is a full opening: the rewards are granted, reported and counted like any
                // other. Without a configured box the result is empty and no page opens.
                if (auto drop = OpenOneLuckDropBox(static_cast<cfg::Hearthold::LuckDropType>(star - 1)))
                    GameMessageManager::OpenLuckDropPage(*drop);
            }
        },
        0);
}

} // namespace AppLogic
