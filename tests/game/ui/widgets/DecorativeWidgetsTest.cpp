/*
 * Checks small decorative widgets: text bent along an arc or a wave, scrolling backgrounds, tap
 * effects, a delayed fade and a ticking clock hand. Most tests build an object inactive, add and
 * configure its components, then activate it, so that the widget is enabled with its final values.
 * They then step the harness and compare the result with numbers worked out by hand. Several set
 * the time scale to 0 to show that a widget runs on real time. The suite name is an alias of
 * WidgetTest, which supplies box() and h.
 */
#include "WidgetFixture.h"

#include "engine/input/Input.h"
#include "game/ui/widgets/DecorativeWidgets.h"

#include <cmath>
#include <numbers>

using namespace engine;
using namespace AppLogic;

namespace widgettest {
namespace {

using DecorativeWidgets = WidgetTest;

TEST_F(DecorativeWidgets, ArcTextSpreadsItsCharactersOverTheArc) {
    struct Case { std::string text; bool clockwise; std::vector<float> angles; };
    // The expected angles run from -7.5 to 7.5 degrees, so three characters are 15 / (3 - 1) = 7.5
    // apart. One character has no gap to divide by and sits at the starting end, not in the
    // middle. Turning the direction round flips the signs.
    for (const Case& c : {Case{"A", true, {-7.5f}}, Case{"ABC", true, {-7.5f, 0, 7.5f}}, Case{"ABC", false, {7.5f, 0, -7.5f}}}) {
        GameObject* g = box("Arc");
        g->setActive(false);
        auto* label = g->addComponent<Text>();
        label->text = c.text;
        auto* arc = g->addComponent<ArcText>();
        arc->clockwise = c.clockwise;
        g->setActive(true);
        ASSERT_EQ(arc->Angles().size(), c.angles.size()) << c.text;
        for (std::size_t i = 0; i < c.angles.size(); ++i) EXPECT_NEAR(arc->Angles()[i], c.angles[i], 1e-4) << c.text << i;
        world().destroy(g);
    }
}

TEST_F(DecorativeWidgets, ArcTextMovesVisibleCharactersOntoTheCircleAndLeavesSpaces) {
    GameObject* g = box("Arc");
    g->setActive(false);
    auto* label = g->addComponent<Text>();
    label->text = "A B";
    auto* arc = g->addComponent<ArcText>();
    arc->arcAngle = 90;
    g->setActive(true);
    const TextInfo& info = label->textInfo();
    // Spaces keep their entry, so an index into Vertices is also an index into the label's
    // characters.
    ASSERT_EQ(arc->Vertices().size(), 3u);
    // A vertex at the pivot's negative lands on the circle point of its angle.
    const float theta = -45 * std::numbers::pi_v<float> / 180;
    const CharInfo& a = info.characters[0];
    const vec3 moved = arc->Vertices()[0][0];
    // The corner is first rotated by r, the opposite of its arc angle, and then shifted to the
    // circle point (100 sin theta, 100 cos theta). For theta = -45 degrees that shift is about
    // (-70.7, 70.7).
    const float r = -theta, x = a.bottomLeft.x, y = a.bottomLeft.y;
    EXPECT_NEAR(moved.x, x * std::cos(r) - y * std::sin(r) + 100 * std::sin(theta), 1e-3);
    EXPECT_NEAR(moved.y, x * std::sin(r) + y * std::cos(r) + 100 * std::cos(theta), 1e-3);
    const CharInfo& space = info.characters[1];
    EXPECT_FALSE(space.visible);
    // The space sits at angle 0, where a visible character would be lifted by 100. Finding its
    // corner unchanged shows that it was skipped.
    EXPECT_EQ(arc->Vertices()[1][0], vec3(space.bottomLeft.x, space.bottomLeft.y, 0));
}

TEST_F(DecorativeWidgets, CurvedTextAddsTheCurveToEachVertexsOwnHeight) {
    GameObject* g = box("Curved");
    g->setActive(false);
    auto* label = g->addComponent<Text>();
    label->text = "AB\nCD";
    auto* curve = g->addComponent<CurvedLabelText>();
    curve->curvature = 0.001f;
    g->setActive(true);
    const TextInfo& info = label->textInfo();
    ASSERT_EQ(curve->Vertices().size(), info.characters.size());
    for (std::size_t i = 0; i < info.characters.size(); ++i) {
        const vec3 v(info.characters[i].bottomLeft, 0);
        const vec3 w = g->transform().transformPoint(v);
        // The wave is read at the vertex's world x but added to its local y. With a curvature of
        // 0.001 one period is 1000 units, so a vertex at world x = 250 gets sin(pi / 2) * 0.5 =
        // 0.5.
        const float h = std::sin(w.x * 0.001f * 2 * std::numbers::pi_v<float>) * 0.5f;
        EXPECT_NEAR(curve->Vertices()[i][0].y, v.y + h, 1e-3) << i;
    }
    EXPECT_NE(curve->Vertices()[0][0].y, curve->Vertices()[2][0].y) << "two lines keep apart";
}

TEST_F(DecorativeWidgets, ScrollersMoveOnRealTimeWrapTheRawImageAndResetWhenDisabled) {
    GameObject* g = box("Bg");
    g->setActive(false);
    auto* raw = g->addComponent<RawImage>();
    auto* scroller = g->addComponent<BgScrollerRawImage>();
    scroller->velocity = {0.2f, 0};
    g->setActive(true);
    time().timeScale = 0;
    h.stepFor(2.5);
    EXPECT_NEAR(raw->uvRect.x, 0.5f, 0.02f);
    h.stepFor(3);
    // 5.5 s at 0.2 per second make 1.1, which wraps to 0.1.
    EXPECT_NEAR(raw->uvRect.x, 0.1f, 0.02f) << "a whole width in 5 s, then round from the start";
    EXPECT_EQ(raw->uvRect.width, 1);
    g->setActive(false);
    EXPECT_EQ(raw->uvRect.x, 0);

    // The second half covers the material version. It gets no velocity from the test, and the 2.0
    // expected after 10 s comes from the widget's own 0.2 per second. The offset is written to a
    // private copy, so the shared material must still read 0 afterwards.
    Material shared;
    shared.shader = "UI/Scroll";
    GameObject* i = box("BgImage");
    i->setActive(false);
    auto* image = i->addComponent<Image>();
    auto* imageScroller = i->addComponent<BgScrollerImage>();
    imageScroller->materialTemplate = &shared;
    i->setActive(true);
    ASSERT_NE(image->material.get(), &shared) << "its own copy";
    EXPECT_EQ(image->material->shader, "UI/Scroll");
    h.stepFor(10);
    EXPECT_NEAR(imageScroller->material()->mainTextureOffset.x, 2.0f, 0.05f) << "no wrap";
    EXPECT_EQ(shared.mainTextureOffset, vec2(0));
    i->setActive(false);
    EXPECT_EQ(imageScroller->material()->mainTextureOffset, vec2(0));
}

TEST_F(DecorativeWidgets, ATapEffectLastsOneSecondOfRealTimeWherever) {
    GameObject* layer = box("Taps", nullptr, {0, 0}, {1080, 1920});
    layer->setActive(false);
    GameObject* tmpl = box("Tap");
    tmpl->setActive(false);
    auto* fx = layer->addComponent<ClickAnywhereEffect>();
    fx->effectTemplate = tmpl;
    layer->setActive(true);
    time().timeScale = 0;   // paused game: the effect still goes
    // The layer is 1080 by 1920 with its centre at (540, 960), so this touch should appear at
    // anchored position (100, 50).
    inputSystem().testDriver()->touchDown(0, {540 + 100, 960 + 50});
    h.step();
    inputSystem().testDriver()->touchUp(0);
    // The effect is looked up as an active child of the layer. The template is inactive and was
    // not created under the layer, so it cannot be mistaken for it.
    GameObject* spawned = nullptr;
    for (int c = 0; c < layer->transform().childCount(); ++c)
        if (layer->transform().child(c)->gameObject().activeSelf()) spawned = &layer->transform().child(c)->gameObject();
    ASSERT_NE(spawned, nullptr);
    EXPECT_NEAR(spawned->rectTransform()->anchoredPosition.x, 100, 0.5f);
    EXPECT_NEAR(spawned->rectTransform()->anchoredPosition.y, 50, 0.5f);
    h.stepFor(0.95);
    EXPECT_TRUE(spawned->activeSelf());
    h.stepFor(0.1);
    EXPECT_FALSE(spawned->activeSelf());
}

TEST_F(DecorativeWidgets, DelayedFadeRestartsItsWaitOnEveryEnable) {
    GameObject* g = box("Hint");
    g->setActive(false);
    auto* group = g->addComponent<CanvasGroup>();
    g->addComponent<DelayFadeHideUI>();
    g->setActive(true);
    h.stepFor(1.5);
    g->setActive(false);
    g->setActive(true);
    // The two enabled stretches add up to 3 s, more than the 2 s wait. A timer carried over from
    // the first enable would already have started the fade.
    h.stepFor(1.5);
    EXPECT_FLOAT_EQ(group->alpha, 1) << "the second enable waits its own 2 s";
    // 2.4 s after the second enable both the wait and the fade must be over.
    h.stepFor(0.9);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_FALSE(group->interactable);
    g->setActive(false);
    g->setActive(true);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_FALSE(group->blocksRaycasts) << "enabling again restores only the alpha";
}

TEST_F(DecorativeWidgets, TheClockHandTicksAQuarterTurnEveryTwoSeconds) {
    GameObject* g = box("Clock");
    GameObject* hand = box("Hand", g);
    g->addComponent<TimeDown>()->m_point = &hand->transform();
    h.step();
    h.stepFor(1);
    // Each tick takes 90 degrees off, and Euler angles read back between 0 and 360, so -90 shows
    // as 270. The first tick comes right at the start, not after two seconds.
    EXPECT_NEAR(hand->transform().eulerAngles().z, 270, 0.5f);
    h.stepFor(2.1);
    EXPECT_NEAR(hand->transform().eulerAngles().z, 180, 0.5f);
    h.stepFor(6.3);
    // About 9.4 s in, five ticks have passed, at roughly 0, 2, 4, 6 and 8 s. That is -450 degrees,
    // which reads as 270 again.
    EXPECT_NEAR(hand->transform().eulerAngles().z, 270, 0.5f) << "round again";
}

} // namespace
} // namespace widgettest
