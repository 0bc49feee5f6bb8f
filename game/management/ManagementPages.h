#pragma once
// The management panel's page and the story event's page come with the management pages; until then the
// entry buttons and the debug pages open nothing. These markers name what stands in for them.
namespace AppLogic::UI {

struct GameManagerPage {
    static constexpr bool Placeholder = true;
};
struct ZevedizAdozPage {
    static constexpr bool Placeholder = true;
};

} // namespace AppLogic::UI
