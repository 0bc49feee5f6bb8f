/*
 * Drags UI rects past a confining rect and checks where the constraint leaves them one step later.
 * A rect larger than its confiner is kept covering it, while a smaller one is kept inside. Both
 * tests add the component to an inactive object, set the confiner and only then activate, because
 * the confiner's edges are read on activation. Positions are compared after a harness step, which
 * is when the correction has been applied.
 */
#include "game/ui/widgets/UIRectConstrain.h"

#include "engine/scene/World.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

using namespace engine;
using Nerith::Framework::UIRectConstrain;

namespace {

TEST(UIRectConstrain, PushesBackLargerAndSmallerRects) {
    struct Case {
        const char* name;
        vec2 size;
        vec2 draggedTo;   // anchored position (centre) after the drag
        vec2 expected;
    } cases[] = {
        // A 2000 x 3000 map over a 1000 x 1000 view, dragged so its left edge shows: left edges meet.
        {"map shows its left edge", {2000, 3000}, {600, 0}, {500, 0}},
        {"map shows its bottom edge", {2000, 3000}, {0, 1200}, {0, 1000}},
        {"map still covers", {2000, 3000}, {300, -200}, {300, -200}},
        // A 200 x 100 panel dragged past the right edge: pushed back inside.
        {"panel past the right", {200, 100}, {480, 0}, {400, 0}},
        {"panel past the bottom-left", {200, 100}, {-520, -470}, {-400, -450}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        GameObject* view = world().createUiObject("View");
        view->rectTransform()->sizeDelta = {1000, 1000};
        GameObject* content = world().createUiObject("Content", &view->transform());
        content->rectTransform()->sizeDelta = c.size;
        content->setActive(false);
        auto* constrain = content->addComponent<UIRectConstrain>();
        constrain->ConfinerRect = view->rectTransform();
        content->setActive(true);
        h.step();
        content->rectTransform()->anchoredPosition = c.draggedTo;   // the drag, during update
        // In the first case the map's left edge is at 600 - 1000 = -400, inside the view's edge at
        // -500, so this step moves it back by 100 to x 500.
        h.step();
        EXPECT_NEAR(content->rectTransform()->anchoredPosition.x, c.expected.x, 1e-3);
        EXPECT_NEAR(content->rectTransform()->anchoredPosition.y, c.expected.y, 1e-3);
    }
}

TEST(UIRectConstrain, ConfinerCornersAreReadOnlyWhenAsked) {
    Harness h;
    GameObject* view = world().createUiObject("View");
    view->rectTransform()->sizeDelta = {1000, 1000};
    GameObject* panel = world().createUiObject("Panel", &view->transform());
    panel->rectTransform()->sizeDelta = {100, 100};
    panel->setActive(false);
    auto* constrain = panel->addComponent<UIRectConstrain>();
    constrain->ConfinerRect = view->rectTransform();
    panel->setActive(true);
    // The view widens after activation, so the panel is still held by the edge at 500: less half
    // its own width of 50, that gives 450.
    view->rectTransform()->sizeDelta = {2000, 1000};
    panel->rectTransform()->anchoredPosition = {800, 0};
    h.step();
    EXPECT_NEAR(panel->rectTransform()->anchoredPosition.x, 450, 1e-3);   // the old, narrower corners
    // Now the right edge is read as 1000, and the panel's own edge at 800 + 50 = 850 needs no
    // correction.
    constrain->UpdateTargetCorner();
    panel->rectTransform()->anchoredPosition = {800, 0};
    h.step();
    EXPECT_NEAR(panel->rectTransform()->anchoredPosition.x, 800, 1e-3);
}

} // namespace
