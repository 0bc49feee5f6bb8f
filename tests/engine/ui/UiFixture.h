/*
 * Gives UI tests a portrait screen, an event system and short ways to build canvases, rects and
 * buttons and to tap them. The tap helpers pass the harness's step as a callback, so a tap moves
 * the world on by itself.
 */
#pragma once
#include "engine/input/Input.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiQuery.h"

#include <gtest/gtest.h>

namespace uitest {
using namespace engine;

// A 1080 x 1920 screen; canvases at scale 1 with a raycaster.
struct UiTest : ::testing::Test {
    Harness h;
    UiTest() {
        ui::setScreenSize({1080, 1920});
        // Called for its effect alone; the result is dropped.
        EventSystem::current();
    }
    GameObject* canvas(const std::string& name, int order = 0) {
        GameObject* g = world().createUiObject(name);
        auto* c = g->addComponent<Canvas>();
        c->sortingOrder = order;
        g->addComponent<GraphicRaycaster>();
        return g;
    }
    // A rect of the given size centred at pos (relative to the parent's centre).
    GameObject* box(const std::string& name, GameObject* parent, vec2 pos, vec2 size) {
        GameObject* g = world().createUiObject(name, &parent->transform());
        auto* rt = g->rectTransform();
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return g;
    }
    Button* button(const std::string& name, GameObject* parent, vec2 pos = {0, 0}, vec2 size = {200, 100}) {
        GameObject* g = box(name, parent, pos, size);
        g->addComponent<Image>();
        return g->addComponent<Button>();
    }
    ui::TapResult tapAt(vec2 p) {
        return ui::tapScreen(p, [this] { h.step(); });
    }
    ui::TapResult tap(std::string_view path) {
        return ui::tap(path, [this] { h.step(); });
    }
    // Half of the screen size set in the constructor; a test that changes the size must not rely
    // on it.
    vec2 center() const { return {540, 960}; }
};

} // namespace uitest
