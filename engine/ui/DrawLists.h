#pragma once
// Canvas draw lists: built at the layout point while a render back end draws (never when it is Off).
// A canvas whose graphics, rects, colours, texts and clips are as they were keeps its list.
namespace engine::ui {

void buildDrawLists();
// Lists built since the engine started (tests: an unchanged frame builds none).
int drawListBuilds();

} // namespace engine::ui
