/*
 * Checks two scrolling lists by comparing their scroll positions and cell placement with
 * hand-computed sums. In the first, Rows answers the scroller's questions about count and size and
 * hands out cells dequeued for a prefab, while ScrollerTest wires view, content, prefab and source
 * together. Tests set the count and modes first and then call reloadData(), which lays the list
 * out. The last test drives a separate snapping list with a simulated finger.
 */
#include "UiFixture.h"

#include "engine/ui/RecyclingScroller.h"

namespace uitest {
namespace {

struct Row : ScrollerCell {
    static void describe(data::Describe<Row>& d) { d.base<ScrollerCell>(); }
};
// The comma expression turns the registration into a bool initialiser, so it runs during static
// initialisation, before a test creates a Row.
const bool s_scrollerCellRegistered = (data::TypeRegistry::instance().add<Row>("TestRow"), true);

// Sizes 100, 200, 100, 200, ...
struct Rows : ScrollerSource {
    int count = 50;
    Ref<ScrollerCell> prefab;
    int views = 0;
    int numberOfCells(RecyclingScroller&) override { return count; }
    // One even and one odd cell with their spacings take 100 + 10 + 200 + 10 = 320, the period
    // behind the positions expected below.
    float cellSize(RecyclingScroller&, int i) override { return i % 2 ? 200.f : 100.f; }
    ScrollerCell* cellView(RecyclingScroller& s, int, int) override {
        ++views;
        return s.dequeueCell(prefab);
    }
};

struct ScrollerTest : UiTest {
    Rows rows;
    RecyclingScroller* list = nullptr;
    ScrollRect* scroll = nullptr;
    ScrollerTest() {
        GameObject* cv = canvas("C");
        GameObject* view = box("View", cv, {0, 0}, {300, 600});
        view->addComponent<Image>();
        scroll = view->addComponent<ScrollRect>();
        scroll->horizontal = false;
        scroll->content = box("Content", view, {0, 0}, {0, 0})->rectTransform();
        GameObject* p = box("Row", cv, {0, 0}, {300, 100});
        rows.prefab = p->addComponent<Row>();
        // The prefab stays inactive so that the template itself does not show on the canvas.
        p->setActive(false);
        list = view->addComponent<RecyclingScroller>();
        list->spacing = 10;
        list->setSource(&rows);
    }
};

TEST_F(ScrollerTest, VariableSizesAreStackedAndOnlyNearbyCellsExist) {
    list->reloadData();
    EXPECT_FLOAT_EQ(list->cellStart(1), 110);
    EXPECT_FLOAT_EQ(list->cellStart(2), 320);
    // 600 tall view: cells 0..3 overlap it (the fourth starts at 430), one more below.
    EXPECT_EQ(static_cast<int>(list->activeCells().size()), 5);
    // Fifteen pairs take 4800, so 5000 falls inside cell 31, which runs from 4910 to 5110. Cells
    // 31 to 35 overlap the view, which leaves room for a neighbour at each end within the bound of
    // 8.
    list->setScrollPosition(5000);
    h.step();
    EXPECT_LE(list->createdCells(), 8);
    for (ScrollerCell* c : list->activeCells()) {
        RectTransform* rt = c->gameObject().rectTransform();
        // anchoredPosition.y is the pivot's height and goes negative downwards, so the distance
        // from pivot to top edge is taken off. A 200 tall cell with its pivot in the middle at
        // -210 has its top at 210 - 100 = 110.
        float top = -rt->anchoredPosition.y - rt->rect().height * (1 - rt->pivot.y);
        EXPECT_FLOAT_EQ(top, list->cellStart(c->cellIndex));
        // A reused cell must take the size of its new data, not keep the one it had before.
        EXPECT_FLOAT_EQ(rt->rect().height, c->dataIndex % 2 ? 200 : 100);
    }
}

// Both offsets are fractions: cellOffset picks a point along the cell and scrollerOffset the point
// of the 600 tall view it should meet. With useSpacing the cell counts as 110 long from 635, half
// the spacing at each side, so {1, 1, true} gives 635 + 110 - 600 = 145.
struct JumpCase {
    float scrollerOffset, cellOffset;
    bool useSpacing;
    float expected;   // scroll position for data index 4 (starts at 640, 100 long)
};

TEST_F(ScrollerTest, JumpToDataIndexPutsTheCellPointAtTheViewPoint) {
    list->reloadData();
    for (JumpCase c : {JumpCase{0, 0, false, 640}, JumpCase{0, 0, true, 635}, JumpCase{0, 1, false, 740},
                       JumpCase{0.5f, 0.5f, false, 690 - 300}, JumpCase{1, 1, true, 745 - 600}, JumpCase{0.5f, 0.5f, true, 390}}) {
        list->jumpToDataIndex(4, c.scrollerOffset, c.cellOffset, c.useSpacing);
        EXPECT_FLOAT_EQ(list->scrollPosition(), c.expected) << c.scrollerOffset << " " << c.cellOffset << " " << c.useSpacing;
    }
    EXPECT_NE(list->cellAtDataIndex(4), nullptr);
    // Past the end it stops where the last cell meets the bottom.
    list->jumpToDataIndex(49);
    EXPECT_FLOAT_EQ(list->scrollPosition(), list->scrollSize());
}

TEST_F(ScrollerTest, LoopingPicksTheClosestCopyAndSnappingSettlesOnACell) {
    rows.count = 6;   // one copy: 3 × 100 + 3 × 200 + 6 × 10 = 960
    list->loop = true;
    list->snapping = true;
    list->snapTweenTime = 0.1f;
    std::vector<int> snaps;
    list->snapped.add([&](int i) { snaps.push_back(i); });
    list->reloadData();
    float start = list->scrollPosition();
    EXPECT_FLOAT_EQ(start, 960);   // the middle copy
    list->jumpToDataIndex(5, 0, 0, false, Ease::Linear, 0, {}, LoopDirection::Closest);
    // Data 5 starts 750 into a copy: the copy before (at -210) is nearer than the middle one (+750).
    EXPECT_FLOAT_EQ(list->scrollPosition(), 750);
    // Long enough for the 0.1 second snap tween to finish.
    h.stepFor(0.5);
    ASSERT_FALSE(snaps.empty());
    ScrollerCell* c = list->cellAtDataIndex(snaps.back());
    ASSERT_NE(c, nullptr);
    float center = list->scrollPosition() + 300;
    // Cell indices run on through the looped copies, so the remainder by 6 gives the data index
    // that the snap reported.
    int ci = list->cellIndexAtPosition(center);
    EXPECT_EQ(ci % 6, snaps.back());
    EXPECT_NEAR(list->cellStart(ci) + list->cellLength(ci) / 2, center, 0.5f);
}

TEST_F(UiTest, SnapScrollerSettlesOnTheNearestWholeCell) {
    GameObject* cv = canvas("C");
    GameObject* g = box("Snap", cv, {0, 0}, {600, 200});
    g->addComponent<Image>();
    auto* s = g->addComponent<SnapScroller>();
    s->totalCount = 5;
    s->cellSize = 100;
    std::vector<int> picks;
    s->selectionChanged.add([&](int i) { picks.push_back(i); });
    h.step();
    auto* d = inputSystem().testDriver();
    d->touchDown(0, center());
    h.step();
    // The first 40 px step crosses the drag threshold and is used up by it, which leaves three
    // steps to move the list.
    for (int i = 1; i <= 4; ++i) {
        d->touchMove(0, center() - vec2(40.f * i, 0));
        h.step();
    }
    d->touchUp(0);
    h.stepFor(0.5);
    // 160 px dragged, 120 after the threshold: 1.2 cells, settles on 1.
    EXPECT_FLOAT_EQ(s->position(), 1);
    EXPECT_EQ(picks, std::vector<int>{1});
    // A glide past cell 2 selects only where it stops.
    s->scrollTo(3, 0.35f, Ease::OutCubic);
    // After 0.2 of 0.35 seconds OutCubic has covered about 92% of the way from 1 to 3, so the list
    // is near 2.84: past cell 2 but still moving.
    h.stepFor(0.2);
    EXPECT_EQ(picks, std::vector<int>{1});
    h.stepFor(0.3);
    EXPECT_EQ(picks, (std::vector<int>{1, 3}));
    // Beyond the last index, so it is held at 4, and without a duration it gets there at once.
    s->scrollTo(9);
    EXPECT_FLOAT_EQ(s->position(), 4);
    EXPECT_EQ(picks.back(), 4);
}

} // namespace
} // namespace uitest
