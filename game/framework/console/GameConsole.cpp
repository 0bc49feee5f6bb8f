#include "game/framework/console/GameConsole.h"

#include "engine/debug/DebugGui.h"

#include <algorithm>

namespace Nerith::Framework {
namespace {
std::vector<DebugPage>& pages() {
    static std::vector<DebugPage> list;
    return list;
}
} // namespace

void GameConsole::AddDebug(std::string category, std::function<void()> draw, std::int32_t priority,
                           std::function<bool()> notice) {
    auto& list = pages();
    auto at = std::upper_bound(list.begin(), list.end(), priority,
                               [](std::int32_t p, const DebugPage& page) { return p < page.Priority; });
    list.insert(at, DebugPage{std::move(category), std::move(draw), priority, std::move(notice)});
}

const std::vector<DebugPage>& GameConsole::Pages() { return pages(); }

const DebugPage* GameConsole::Find(std::string_view category) {
    for (const auto& page : pages())
        if (page.Category == category) return &page;
    return nullptr;
}

bool GameConsole::Draw(std::string_view category) {
    const DebugPage* page = Find(category);
    if (!page) return false;
    const auto draw = page->Draw;   // a draw may add pages
    engine::debug::DebugGui::instance().frame(draw);
    return true;
}

void GameConsole::Clear() { pages().clear(); }

} // namespace Nerith::Framework
