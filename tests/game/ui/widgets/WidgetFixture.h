/*
 * Gives widget tests a fresh engine and canvas each, with objects placed relative to that canvas
 * by default. Taps go through the screen and the raycaster rather than straight to a widget, so
 * position, size and overlap matter to the result.
 */
#pragma once
// A 1080 x 1920 screen with one canvas that takes taps, and helpers that build UI objects in code.
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"

#include <gtest/gtest.h>

#include <string>

namespace widgettest {

struct WidgetTest : ::testing::Test {
    engine::Harness h;
    engine::GameObject* canvas = nullptr;

    WidgetTest() {
        engine::ui::setScreenSize({1080, 1920});
        // The return value is dropped: the call is made so that an event system is there before
        // the first tap.
        engine::EventSystem::current();
        canvas = engine::world().createUiObject("Canvas");
        canvas->addComponent<engine::Canvas>();
        canvas->addComponent<engine::GraphicRaycaster>();
    }
    engine::GameObject* box(const std::string& name, engine::GameObject* parent = nullptr, engine::vec2 pos = {0, 0},
                            engine::vec2 size = {200, 100}) {
        // Without a parent the object goes under the canvas, so the constructor must have made
        // that first.
        auto* g = engine::world().createUiObject(name, &(parent ? parent : canvas)->transform());
        g->rectTransform()->anchoredPosition = pos;
        g->rectTransform()->sizeDelta = size;
        return g;
    }
    engine::Text* text(const std::string& name, engine::GameObject* parent = nullptr) {
        return box(name, parent)->addComponent<engine::Text>();
    }
    engine::ui::TapResult tap(engine::GameObject* g) {
        // Only a screen position is passed on, so anything drawn over the object's centre would
        // take the tap. The callback lets the tap advance frames.
        return engine::ui::tapScreen(engine::ui::screenCenter(*g), [this] { h.step(); });
    }
};

} // namespace widgettest
