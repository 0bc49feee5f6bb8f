#pragma once
// The debug console's registry of pages: each feature adds its pages (category, draw callback, priority,
// notice); the console draws one page per pass on the debug widgets.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Nerith::Framework {

struct DebugPage {
    std::string Category;
    std::function<void()> Draw;
    std::int32_t Priority = 0;
    std::function<bool()> Notice;   // empty: no notice
};

class GameConsole {
public:
    static void AddDebug(std::string category, std::function<void()> draw, std::int32_t priority = 0,
                         std::function<bool()> notice = {});
    // In priority order, then in the order added.
    static const std::vector<DebugPage>& Pages();
    static const DebugPage* Find(std::string_view category);
    // One pass of the page's draw on the debug widgets; false when no page has that category.
    static bool Draw(std::string_view category);
    static void Clear();
};

} // namespace Nerith::Framework
