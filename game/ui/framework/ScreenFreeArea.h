#pragma once
// The screen's free area: the rect (screen pixels, origin bottom left) the HUD's columns and bars leave over the
// scene. The page that covers the screen's edges says what it leaves; the camera's framings, the tutorial and
// the scene check read it. Without a page saying so the whole screen is free.
#include "engine/math/Math.h"

#include <functional>
#include <span>

namespace Nerith::LightWeightUI {

class ScreenFreeArea {
public:
    using Provider = std::function<engine::Rect()>;
    // The page that covers the edges (the main page) sets its provider while it is shown, and clears it.
    static void Set(const void *owner, Provider provider);
    static void Clear(const void *owner);
    static engine::Rect Get();
    static bool Contains(engine::vec2 screenPoint);

    // What the covered rects (buttons, bars) leave of the screen: right of the left column, left of the right
    // column, under the top bar and over the bottom row. A rect counts for the column whose third of the screen
    // holds its centre; a rect of the middle third counts for the top bar or the bottom row by its half.
    static engine::Rect Between(std::span<const engine::Rect> covered, engine::Rect screen);
};

} // namespace Nerith::LightWeightUI
