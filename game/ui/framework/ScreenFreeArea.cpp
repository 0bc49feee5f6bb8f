/*
 * Holds one process-wide provider of the free rect, falling back to the whole screen, and works
 * out such a rect from the areas that the interface covers.
 */
#include "game/ui/framework/ScreenFreeArea.h"

#include "engine/core/Screen.h"

#include <algorithm>

namespace Nerith::LightWeightUI {

namespace {

struct Slot {
    const void *owner = nullptr;
    ScreenFreeArea::Provider provider;
};

Slot &slot() {
    static Slot s;
    return s;
}

engine::Rect wholeScreen() {
    return {0, 0, static_cast<float>(engine::screen().width), static_cast<float>(engine::screen().height)};
}

} // namespace

void ScreenFreeArea::Set(const void *owner, Provider provider) {
    slot() = {owner, std::move(provider)};
}

// Only the current owner can clear: if A sets, B sets and A then clears, B's provider stays.
void ScreenFreeArea::Clear(const void *owner) {
    if (slot().owner == owner)
        slot() = {};
}

engine::Rect ScreenFreeArea::Get() {
    return slot().provider ? slot().provider() : wholeScreen();
}

bool ScreenFreeArea::Contains(engine::vec2 p) {
    const engine::Rect r = Get();
    return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

engine::Rect ScreenFreeArea::Between(std::span<const engine::Rect> covered, engine::Rect screen) {
    float left = screen.xMin(), right = screen.xMax(), bottom = screen.yMin(), top = screen.yMax();
    const float third = screen.width / 3, middle = screen.y + screen.height / 2;
    for (const engine::Rect &r : covered) {
        // An empty rect covers nothing and must not pull an edge inwards.
        if (r.width <= 0 || r.height <= 0)
            continue;
        const float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
        // On a screen 1200 wide from x 0, a rect from 0 to 100 has its centre at 50, below 400, so
        // left becomes 100. A centre at exactly 400 belongs to the middle third.
        if (cx < screen.x + third)
            left = std::max(left, r.xMax());
        else if (cx > screen.xMax() - third)
            right = std::min(right, r.xMin());
        else if (cy < middle)
            bottom = std::max(bottom, r.yMax());
        else
            top = std::min(top, r.yMin());
    }
    // Where the covered sides overlap, the size stops at 0 instead of going negative.
    return {left, bottom, std::max(0.f, right - left), std::max(0.f, top - bottom)};
}

} // namespace Nerith::LightWeightUI
