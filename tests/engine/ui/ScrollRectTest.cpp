/*
 * Drives a 400 tall scroll view over 1000 tall content with simulated touch and mouse, and checks
 * how far the content moves and whether the button inside still gets its click. The fixture steps
 * one frame after building the view, so tests start with the content resting at the top. Input
 * queued on the test driver takes effect at the next step, so each gesture alternates driver calls
 * with steps.
 */
#include "UiFixture.h"

#include "engine/ui/ScrollRect.h"

namespace uitest {
namespace {

struct ScrollTest : UiTest {
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Button* inside = nullptr;
    int insideClicks = 0;
    ScrollTest() {
        GameObject* cv = canvas("C");
        GameObject* view = box("View", cv, {0, 0}, {400, 400});
        view->addComponent<Image>();
        view->addComponent<RectMask2D>();
        scroll = view->addComponent<ScrollRect>();
        scroll->horizontal = false;
        // The content stops where the drag leaves it, so its position can be compared exactly.
        scroll->inertia = false;
        GameObject* c = box("Content", view, {0, 0}, {400, 1000});
        content = c->rectTransform();
        // Anchoring and pivoting at the top centre makes anchoredPosition.y the distance scrolled:
        // 0 at the top, 1000 - 400 = 600 at the bottom.
        content->anchorMin = content->anchorMax = content->pivot = {0.5f, 1};
        scroll->content = content;
        // Measured from the content's middle, which is 500 below its top: 500 - 400 = 100.
        inside = button("Inside", c, {0, 400}, {300, 100});   // 100 below the top
        inside->onClick.addListener([this] { ++insideClicks; });
        h.step();
    }
    // Moves in equal steps, one a frame, and the last lands exactly on the end point. The number
    // of frames matters to the result: 80 px in 4 frames is 20 a step, and the step that reaches
    // the threshold does not move the content.
    void drag(vec2 from, vec2 to, int frames) {
        auto* d = inputSystem().testDriver();
        d->touchDown(0, from);
        h.step();
        for (int i = 1; i <= frames; ++i) {
            d->touchMove(0, from + (to - from) * (static_cast<float>(i) / frames));
            h.step();
        }
        d->touchUp(0);
        h.step();
    }
};

TEST_F(ScrollTest, DragPastTheThresholdMovesTheContentAndCancelsTheClick) {
    vec2 p = ui::screenCenter(inside->gameObject());
    drag(p, p + vec2(0, 80), 4);
    EXPECT_EQ(insideClicks, 0);
    // The first 20 pixels went to passing the threshold.
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 60);
    // A small wobble under the threshold still clicks.
    p = ui::screenCenter(inside->gameObject());
    EXPECT_EQ(EventSystem::current().raycast(p).gameObject, &inside->gameObject());
    drag(p, p + vec2(0, 5), 2);
    EXPECT_EQ(insideClicks, 1);
}

TEST_F(ScrollTest, ElasticEdgeResistsThenReturns) {
    vec2 p = ui::screenCenter(inside->gameObject());
    // The content already rests at the top, so the whole pull goes beyond the edge.
    drag(p, p - vec2(0, 200), 4);   // pulls the top down past the edge
    float pulled = content->anchoredPosition.y;
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -200);   // rubber band: less than the finger moved
    // The return to the edge runs over later frames and does not depend on inertia, which is off
    // here.
    h.stepFor(1.0);
    EXPECT_NEAR(content->anchoredPosition.y, 0, 0.5f);
}

TEST_F(ScrollTest, NormalizedPositionRunsFromBottomToTop) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4);
    scroll->setVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->anchoredPosition.y, 600, 1e-3);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4);
}

TEST_F(UiTest, DragOutsideAScrollRectKeepsTheClick) {
    GameObject* cv = canvas("C");
    int clicks = 0;
    Button* b = button("B", cv, {0, 0}, {400, 400});
    b->onClick.addListener([&] { ++clicks; });
    h.step();
    // The finger moves 50 px, well past the threshold, but stays on the 400 px button, and there
    // is no scroll view above it to claim the drag.
    auto* d = inputSystem().testDriver();
    d->touchDown(0, center());
    h.step();
    d->touchMove(0, center() + vec2(50, 0));
    h.step();
    d->touchUp(0);
    h.step();
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace uitest

namespace uitest {
namespace {

struct ScrollHover : Behaviour, PointerEnterHandler, PointerExitHandler {
    std::vector<std::string> log;
    void onPointerEnter(PointerEventData&) override { log.push_back("enter"); }
    void onPointerExit(PointerEventData&) override { log.push_back("exit"); }
};

TEST_F(ScrollTest, MouseHoverEntersAndExitsAndTheWheelScrolls) {
    auto* hover = inside->gameObject().addComponent<ScrollHover>();
    auto* d = inputSystem().testDriver();
    d->mouseMove(ui::screenCenter(inside->gameObject()));
    h.step();
    EXPECT_EQ(inside->state(), SelectState::Highlighted);
    d->scroll(-30);   // wheel down shows content further down
    h.step();
    // The button moves 30 px under the resting pointer. It is 100 tall and was pointed at in the
    // middle, so the pointer is still on it and no extra exit is logged.
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 30);
    d->mouseMove({5, 5});
    h.step();
    EXPECT_EQ(hover->log, (std::vector<std::string>{"enter", "exit"}));
    EXPECT_EQ(inside->state(), SelectState::Normal);
}

} // namespace
} // namespace uitest
