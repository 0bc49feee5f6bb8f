/*
 * Stores debug pages by category and runs them. AddDebug files a page under its category by
 * priority, RemoveDebug takes out an owner's pages, and Draw opens a widget frame in which
 * DrawPages calls the pages one by one. Pages may change the registry while they draw, so the
 * drawing code holds names and indexes and looks things up again instead of keeping pointers.
 */
#include "game/framework/console/GameConsole.h"

#include "engine/core/Log.h"
#include "engine/debug/DebugGui.h"
#include "game/framework/settings/configs/FeatureConfigs.h"

#include <algorithm>
#include <exception>

namespace Nerith::Framework {
namespace {
// Made on first use, so a feature can register from a static initialiser.
std::vector<GameConsoleCategory> &categories() {
    static std::vector<GameConsoleCategory> list;
    return list;
}

// A config that is missing or throws while loading counts as off.
bool consoleSettingOn() {
    try {
        const auto *config = GameConsoleConfig::Instance();
        return config && config->IsDebug;
    } catch (const std::exception &) {
        return false;
    }
}
} // namespace

bool GameConsoleCategory::HasNotice() const {
    return std::any_of(States.begin(), States.end(), [](const GameConsoleState &s) { return s.IsShowNotice && s.IsShowNotice(); });
}

void GameConsole::AddDebug(const void *owner, std::string category, std::function<void()> onGui, std::int32_t priority,
                           std::function<bool()> isShowNotice) {
    if (!consoleSettingOn())
        return;
    auto &list = categories();
    auto it = std::find_if(list.begin(), list.end(), [&](const GameConsoleCategory &c) { return c.Name == category; });
    if (it == list.end()) {
        list.push_back(GameConsoleCategory{std::move(category), {}, 0, 0});
        // push_back may have moved the list, so the iterator is taken afresh.
        it = std::prev(list.end());
    }
    auto &states = it->States;
    // Finds the first page with a greater priority, which puts a new page after its equals: adding
    // 0 to 0, 0, 5 inserts at index 2.
    auto at = std::upper_bound(states.begin(), states.end(), priority,
                               [](std::int32_t p, const GameConsoleState &s) { return p < s.Priority; });
    states.insert(at, GameConsoleState{priority, std::move(onGui), std::move(isShowNotice), owner});
}

void GameConsole::RemoveDebug(const void *owner) {
    if (!consoleSettingOn())
        return;
    for (auto &c : categories())
        std::erase_if(c.States, [&](const GameConsoleState &s) { return s.Owner == owner; });
}

const std::vector<GameConsoleCategory> &GameConsole::Categories() { return categories(); }

// The pointer holds until a category is added or the list is cleared.
GameConsoleCategory *GameConsole::Find(std::string_view category) {
    for (auto &c : categories())
        if (c.Name == category)
            return &c;
    return nullptr;
}

void GameConsole::DrawPages(GameConsoleCategory &category) {
    namespace dbg = engine::debug::dbg;
    // A page may register pages while it draws: each draw is copied out first.
    const std::string name = category.Name;
    // The size is read again on each round, since the page just drawn may have added or removed
    // some.
    for (std::size_t i = 0;; ++i) {
        const auto *now = Find(name);   // a new category may move the list
        if (!now || i >= now->States.size())
            break;
        // A copy, so the callable outlives its entry if the page unregisters itself while running.
        const auto draw = now->States[i].OnGui;
        if (!draw)
            continue;
        // Remembers how deep the open widget groups are, so that a page that throws halfway can be
        // closed off.
        const auto mark = dbg::mark();
        try {
            draw();
        } catch (const std::exception &e) {
            dbg::unwind(mark);   // an unbalanced frame would abort
            // Looked up again because the failed page may already have changed the registry.
            auto *c = Find(name);
            if (c && i < c->States.size() && !c->States[i].FailureLogged) {
                c->States[i].FailureLogged = true;
                engine::logError("GameConsole: a page of " + name + " failed: " + e.what());
            }
        }
    }
}

bool GameConsole::Draw(std::string_view category) {
    if (!Find(category))
        return false;
    // Copied because the view may point into a category name that moves or goes while pages draw.
    const std::string name(category);
    engine::debug::DebugGui::instance().frame([&] {
        if (auto *c = Find(name))
            DrawPages(*c);
    });
    return true;
}

void GameConsole::Clear() { categories().clear(); }

} // namespace Nerith::Framework
