// The debug pages of the management panel and the story event (debug builds).
#include "game/management/GameManager.h"
#include "game/management/ScenePlotEventManager.h"

#include "engine/core/Time.h"
#include "engine/debug/DebugGui.h"
#include "game/framework/console/GameConsole.h"
#include "game/framework/settings/DebugRoads.h"

#include <string>

namespace AppLogic {

namespace {
// Both marks must be in the text, as replace throws std::out_of_range when find returns npos. Path
// A with count 3 gives 红点key A 红点数量 3.
std::string Fill(std::string text, const std::string &a, const std::string &b) {
    text.replace(text.find("{0}"), 3, a);
    text.replace(text.find("{1}"), 3, b);
    return text;
}
} // namespace

void GameManager::DrawDebugPage() {
    // Tested once, at registration: with the debug roads closed at this moment the console gets no
    // such page.
    if (!Nerith::Framework::DebugRoadsOpen())
        return;
    Nerith::Framework::GameConsole::AddDebug(this, "经营管理",
        [this] {
            namespace dbg = engine::debug::dbg;
            const float now = static_cast<float>(engine::time().unscaledTime);
            // Limits the cache refresh to once in 10 s however often the page is drawn: a draw at
            // 42 s sets the next refresh to 52 s.
            if (now >= _nextUpdateTime) {
                _nextUpdateTime = now + 10;
                UpdateRedDotCache();
            }
            if (dbg::button("打开经营管理"))
                N().OpenPage(Nerith::LightWeightUI::UIPageId::GameManagerPage, true);
            for (const auto &[path, count] : _redDotCache)
                dbg::label(Fill("红点key {0} 红点数量 {1}", path, std::to_string(count)));
        },
        0);
}

// Uses the same gate as the panel's page, but draws one button and caches nothing.
void ScenePlotEventManager::DrawDebugPage() {
    if (!Nerith::Framework::DebugRoadsOpen())
        return;
    Nerith::Framework::GameConsole::AddDebug(this, "场景剧情事件",
        [this] {
            if (engine::debug::dbg::button("查理的烦恼"))
                N().OpenPage(Nerith::LightWeightUI::UIPageId::ZevedizAdozPage, true);
        },
        0);
}

} // namespace AppLogic
