#pragma once
// How a page's texts and panels sit, read from the frame: each text drawn inside its own (turned) rect, no two
// texts of a page over one another, and a full-screen page's panel meeting the top bar.
#include "PageCheck.h"

namespace pages {

// Adds a line to report.problems for each fault of the open page `page` (its root object at `root`) in frame.
// bar: the top bar's rects when the page lies under it (empty otherwise).
void checkLayout(const Nerith::LightWeightUI::UIPage &page, const std::string &root,
                 const engine::render::RecordedFrame &frame, const std::vector<engine::Rect> &bar, PageReport &report);

// A glyph's drawn box, turned about its centre, as the box around it on screen.
engine::Rect turnedBounds(const engine::Rect &box, float degrees);
// The box around every glyph of a text item as drawn (empty without glyphs).
engine::Rect glyphBounds(const engine::render::DrawItem &text);
// The box around two boxes.
engine::Rect unite(const engine::Rect &a, const engine::Rect &b);

} // namespace pages
