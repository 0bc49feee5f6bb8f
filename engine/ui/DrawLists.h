#pragma once
// Canvas draw lists: built at the layout point while a render back end draws (never when it is Off).
// A canvas whose graphics, rects, colours, texts and clips are as they were keeps its list; a graphic at
// rest is compared with what its list was built from, not signed again.
#include <cstdint>

namespace engine::ui {

// textsCurrent: every live text's mesh was brought up to date just before, and nothing ran since.
void buildDrawLists(bool textsCurrent = false);
// Lists built since the engine started (tests: an unchanged frame builds none).
int drawListBuilds();
// Moves only when the lists handed to the back end differ from the last built frame's (a list rebuilt, a
// canvas added, dropped or reordered): a presenter may skip a frame while it stands.
std::uint64_t drawListsVersion();

} // namespace engine::ui
