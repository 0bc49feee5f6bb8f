/*
 * Lays out children of one 400 x 300 panel with groups and size fitters, then compares the
 * resulting rects with sums worked out by hand. The fixture builds the canvas and the panel. A
 * test adds a group or fitter, creates children, triggers a layout pass and reads the result
 * through rectIn(). Positions are only meaningful after that pass, which is either forced on the
 * rect that owns the layout component or left to the next frame step.
 */
#include "UiFixture.h"

#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

#include <functional>

namespace uitest {
namespace {

struct LayoutTest : UiTest {
    GameObject* cv = canvas("C");
    // A 400 x 300 panel in the middle of the screen.
    GameObject* panel = box("Panel", cv, {0, 0}, {400, 300});
    GameObject* child(const std::string& name, vec2 size) { return box(name, panel, {0, 0}, size); }
    // Works for direct children only, since localPosition is relative to the parent, and takes no
    // account of rotation or scale. If the panel's pivot is its centre, its rect runs up to y =
    // 150, so a child whose top edge is at 130 gives 150 - 130 = 20.
    Rect rectIn(GameObject* g) {
        // The child's rect in the panel's space, with the panel's top-left at (0, 0) and y going down.
        auto* rt = g->rectTransform();
        Rect pr = panel->rectTransform()->rect();
        vec3 p = rt->localPosition();
        Rect r = rt->rect();
        return {p.x + r.x - pr.x, pr.yMax() - (p.y + r.yMax()), r.width, r.height};
    }
};

TEST_F(LayoutTest, VerticalGroupPlacesChildrenAndSkipsAnIgnoringOne) {
    auto* g = panel->addComponent<VerticalLayoutGroup>();
    // The first two values are the horizontal sides, the third is the top and the last the bottom.
    // Width is therefore 400 - 10 - 10 = 380.
    g->padding = {10, 10, 20, 0};
    g->spacing = 5;
    // Children keep their own heights of 40, 60 and 10, while their width is still set by the
    // group, which is why the 50 wide children end up 380 wide.
    g->childControlHeight = false;
    g->childForceExpandHeight = false;
    GameObject* a = child("A", {50, 40});
    GameObject* floating = child("Floating", {30, 30});
    floating->addComponent<LayoutElement>()->ignoreLayout = true;
    // A position away from zero, so that a group that wrongly placed this child would be noticed.
    floating->rectTransform()->anchoredPosition = {7, 8};
    GameObject* b = child("B", {50, 60});
    GameObject* c = child("C", {50, 10});

    // Before a rebuild, nothing has moved.
    EXPECT_FLOAT_EQ(a->rectTransform()->localPosition().y, 0);
    layout::forceRebuildImmediate(*panel->rectTransform());

    EXPECT_EQ(rectIn(a), (Rect{10, 20, 380, 40}));
    // 20 + 40 + 5 = 65, and then C at 65 + 60 + 5 = 130. Had Floating taken a slot, B would start
    // at 100.
    EXPECT_EQ(rectIn(b), (Rect{10, 65, 380, 60}));
    EXPECT_EQ(rectIn(c), (Rect{10, 130, 380, 10}));
    EXPECT_EQ(floating->rectTransform()->anchoredPosition, vec2(7, 8));
    // Axis 1 is the vertical one. The total of 140 has spacing between the three placed children
    // only, none after the last.
    EXPECT_FLOAT_EQ(g->totalPreferred(1), 20 + 40 + 5 + 60 + 5 + 10);
}

// Which children take part is found once a forced rebuild and used for all its passes: each change between
// two rebuilds, with no frame between them, is seen by the next.
TEST_F(LayoutTest, EachForcedRebuildFindsTheChildrenThatTakePartAgain) {
    auto* g = panel->addComponent<VerticalLayoutGroup>();
    g->spacing = 5;
    g->childControlHeight = false;
    g->childForceExpandHeight = false;
    GameObject* a = child("A", {50, 40});
    GameObject* b = child("B", {50, 60});
    GameObject* c = child("C", {50, 10});
    // Stays null until the case that adds D has run. The cases therefore hold pointers to these
    // variables and read them after apply().
    GameObject* d = nullptr;
    auto* bSize = b->addComponent<LayoutElement>();
    layout::forceRebuildImmediate(*panel->rectTransform());
    struct Case {
        const char* change;
        std::function<void()> apply;
        std::vector<std::pair<GameObject**, float>> tops;   // each child's top in the panel
    };
    // The cases build on each other, so their order matters: each starts from the state the one
    // before it left. After C moves to the front the tops are 0, 10 + 5 = 15 and 15 + 40 + 5 = 60,
    // and D then lands at 60 + 60 + 5 = 125.
    const Case cases[] = {
        {"a child ignoring the layout", [&] { bSize->ignoreLayout = true; }, {{&a, 0}, {&c, 45}}},
        {"that child taking part again", [&] { bSize->ignoreLayout = false; }, {{&a, 0}, {&b, 45}, {&c, 110}}},
        {"a child deactivated", [&] { a->setActive(false); }, {{&b, 0}, {&c, 65}}},
        {"that child activated again", [&] { a->setActive(true); }, {{&a, 0}, {&b, 45}, {&c, 110}}},
        {"a child moved to the front", [&] { c->transform().setSiblingIndex(0); }, {{&c, 0}, {&a, 15}, {&b, 60}}},
        {"a child added", [&] { d = child("D", {50, 20}); }, {{&c, 0}, {&a, 15}, {&b, 60}, {&d, 125}}},
        {"the arrangement reversed", [&] { g->reverseArrangement = true; }, {{&d, 0}, {&b, 25}, {&a, 90}, {&c, 135}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.change);
        k.apply();
        layout::forceRebuildImmediate(*panel->rectTransform());
        float total = 0;
        for (const auto& [object, top] : k.tops) {
            EXPECT_FLOAT_EQ(rectIn(*object).y, top) << std::string((*object)->name);
            // Ends as the bottom of the last child listed, so tops must be listed from top to
            // bottom. With no padding that equals the preferred height: 135 + 10 = 145 for the
            // reversed case.
            total = top + rectIn(*object).height;
        }
        EXPECT_FLOAT_EQ(g->totalPreferred(1), total);
    }
}

TEST_F(LayoutTest, HorizontalGroupSharesSpaceByFlexibleWeight) {
    auto* g = panel->addComponent<HorizontalLayoutGroup>();
    // Leaves the spare width to flexibleWidth alone.
    g->childForceExpandWidth = false;
    GameObject* a = child("A", {0, 0});
    GameObject* b = child("B", {0, 0});
    auto* ea = a->addComponent<LayoutElement>();
    ea->preferredWidth = 100;
    auto* eb = b->addComponent<LayoutElement>();
    eb->preferredWidth = 100;
    eb->flexibleWidth = 1;
    layout::forceRebuildImmediate(*panel->rectTransform());
    EXPECT_EQ(rectIn(a), (Rect{0, 0, 100, 300}));
    // The preferred widths use 200 of 400. B is the only child with a flexible weight, so it takes
    // the other 200 and A stays at 100.
    EXPECT_EQ(rectIn(b), (Rect{100, 0, 300, 300}));
}

TEST_F(LayoutTest, ContentSizeFitterGrowsItsRectToTheGroupsPreferredSize) {
    auto* g = panel->addComponent<VerticalLayoutGroup>();
    g->spacing = 10;
    // The fitter sits on the same object as the group, so the height the group works out from its
    // rows becomes the panel's own height, 430 instead of 300. The horizontal fit is left alone,
    // which keeps the width at 400.
    auto* fit = panel->addComponent<ContentSizeFitter>();
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 4; ++i) child("Row" + std::to_string(i), {0, 0})->addComponent<LayoutElement>()->preferredHeight = 100;
    // Applied by the frame's layout step.
    h.step();
    EXPECT_FLOAT_EQ(panel->rectTransform()->rect().height, 4 * 100 + 3 * 10);
    EXPECT_FLOAT_EQ(panel->rectTransform()->rect().width, 400);
}

TEST_F(LayoutTest, FitterSizesATextToItsPreferredWidth) {
    GameObject* label = child("Label", {10, 10});
    auto* t = label->addComponent<Text>();
    t->fontSize = 20;
    t->text = "<b>Hello</b> world";   // 11 characters shown
    auto* fit = label->addComponent<ContentSizeFitter>();
    fit->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    // The rebuild starts at the label, because that is where the fitter is.
    layout::forceRebuildImmediate(*label->rectTransform());
    float width = 0;
    // Advances are for a font size of 1, hence the factor 20. The tags must add no width.
    for (char c : std::string("Hello world")) width += defaultFontMetrics().advance(static_cast<char32_t>(c)) * 20;
    EXPECT_NEAR(label->rectTransform()->rect().width, width, 1e-3);
    EXPECT_NEAR(label->rectTransform()->rect().height, defaultFontMetrics().lineHeight() * 20, 1e-3);
}

TEST_F(LayoutTest, GridFillsRowsFromTheTopLeft) {
    auto* g = panel->addComponent<GridLayoutGroup>();
    g->cellSize = {100, 50};
    g->spacing = {10, 5};
    std::vector<GameObject*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(child("Cell" + std::to_string(i), {1, 1}));
    layout::forceRebuildImmediate(*panel->rectTransform());
    // 400 wide: three columns of 100 with 10 between.
    EXPECT_EQ(rectIn(cells[0]), (Rect{0, 0, 100, 50}));
    // The third column starts at 2 * (100 + 10) = 220 and ends at 320. A fourth would end at 430,
    // past the panel, so cell 3 wraps to y = 50 + 5.
    EXPECT_EQ(rectIn(cells[2]), (Rect{220, 0, 100, 50}));
    EXPECT_EQ(rectIn(cells[3]), (Rect{0, 55, 100, 50}));
    EXPECT_FLOAT_EQ(g->totalPreferred(1), 105);
}

} // namespace
} // namespace uitest
