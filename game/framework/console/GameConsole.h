#pragma once
// The debug console: the registry of debug pages by category (each feature adds its own, under an owner key),
// and, in debug builds only, the console object with its entry area, its "GM面板" window, the captured log
// and the system page. Categories keep the order of their first registration, a category's pages their
// priority (equal priorities in registration order).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Nerith::Framework {

struct GameConsoleState {
    std::int32_t Priority = 0;
    std::function<void()> OnGui;
    std::function<bool()> IsShowNotice;   // empty: no notice
    const void *Owner = nullptr;
    bool FailureLogged = false;   // a page that throws is logged once
};

struct GameConsoleCategory {
    std::string Name;
    std::vector<GameConsoleState> States;
    float ScrollX = 0, ScrollY = 0;   // the page view's scroll position, kept for the run
    bool HasNotice() const;
};

class GameConsoleWindow;

class GameConsole {
public:
    // Started once by the engine after the boot scene's objects exist (debug builds with the setting on).
    static void Init();
    // The console's window and log, or null: no debug build, the setting off, or not started.
    static GameConsoleWindow *Instance();

    // Does nothing unless GameConsoleConfig.IsDebug is set.
    static void AddDebug(const void *owner, std::string category, std::function<void()> onGui,
                         std::int32_t priority = 0, std::function<bool()> isShowNotice = {});
    // Every page of that owner goes; its categories keep their buttons.
    static void RemoveDebug(const void *owner);

    static const std::vector<GameConsoleCategory> &Categories();
    static GameConsoleCategory *Find(std::string_view category);
    // One pass of every page of the category on the debug widgets; false when there is no such category.
    // A page that throws is logged with its category and the rest still draw.
    static bool Draw(std::string_view category);
    // Draws a category's pages inside an open pass.
    static void DrawPages(GameConsoleCategory &category);
    static void Clear();
};

} // namespace Nerith::Framework
