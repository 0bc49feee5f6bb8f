#pragma once
// The world map's pages are not built yet: LevelSystemUIEnter opens no page and EntryLevel switches the level
// without the cloud cover. These markers name what stands in for them until the pages replace them.
namespace AppLogic::UI {

struct LevelSystemPage {
    static constexpr bool Placeholder = true;
};
struct CloudLoadPage {
    static constexpr bool Placeholder = true;
};

} // namespace AppLogic::UI
