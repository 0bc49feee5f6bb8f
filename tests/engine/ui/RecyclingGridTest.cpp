#include "UiFixture.h"

#include "engine/ui/RecyclingGrid.h"

#include <map>
#include <set>

namespace uitest {
namespace {

struct ItemCell : GridCell {
    static void describe(data::Describe<ItemCell>& d) { d.base<GridCell>(); }
};
const bool s_gridCellRegistered = (data::TypeRegistry::instance().add<ItemCell>("TestItemCell"), true);

struct Items : GridSource {
    int count = 1000;
    float weight = 1;
    Ref<GameObject> tmpl;
    std::map<int, int> fills;   // data index -> times filled
    int cellCount(RecyclingGrid&) override { return count; }
    CellSize cellSize(RecyclingGrid&, int) override { return {{100, 100}, weight}; }
    Ref<GameObject> cellTemplate(RecyclingGrid&, int) override { return tmpl; }
    void fillCell(RecyclingGrid&, GridCell&, int dataIndex, int) override { ++fills[dataIndex]; }
};

struct GridTest : UiTest {
    Items items;
    RecyclingGrid* grid = nullptr;
    ScrollRect* scroll = nullptr;
    GridTest() {
        GameObject* cv = canvas("C");
        // 450 wide: four cells of 100 a row, the 50 left shared out; 800 tall: eight rows in view.
        GameObject* view = box("View", cv, {0, 0}, {450, 800});
        view->addComponent<Image>();
        view->addComponent<RectMask2D>();
        scroll = view->addComponent<ScrollRect>();
        scroll->horizontal = false;
        scroll->inertia = false;
        scroll->content = box("Content", view, {0, 0}, {0, 0})->rectTransform();
        GameObject* t = box("Item", cv, {0, 0}, {100, 100});
        t->addComponent<Image>();
        t->addComponent<ItemCell>();
        t->setActive(false);
        items.tmpl = t;
        grid = view->addComponent<RecyclingGrid>();
        grid->init(&items);
    }
    int shownRows() const {
        std::set<int> rows;
        for (GridCell* c : grid->activeCells()) rows.insert(c->dataIndex / 4);
        return static_cast<int>(rows.size());
    }
    float scrollTo(float offset) {
        scroll->content->anchoredPosition.y = offset;
        h.step();
        return offset;
    }
};

TEST_F(GridTest, OnlyVisibleCellsExistAndRowsShareTheLeftoverWidth) {
    EXPECT_FLOAT_EQ(grid->contentLength(), 250 * 100);
    EXPECT_FLOAT_EQ(scroll->content->rect().height, 25000);
    // Eight rows in view plus one below (none above at the top).
    EXPECT_EQ(shownRows(), 9);
    EXPECT_EQ(static_cast<int>(grid->activeCells().size()), 36);
    EXPECT_EQ(grid->createdCells(), 36);
    EXPECT_EQ(grid->cellRect(5), (Rect{112.5f, 100, 112.5f, 100}));
    auto* first = grid->cellAt(0);
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->gameObject().rectTransform()->rect().width, 112.5f);
    EXPECT_TRUE(first->gameObject().activeSelf());
}

TEST_F(GridTest, RowsOfFixedCellsSitAtTheStartOrInTheMiddle) {
    items.count = 7;   // a row of four (50 left over) and a row of three (150 left over)
    items.weight = 0;
    grid->reLayout({0, 1});
    EXPECT_FLOAT_EQ(grid->cellRect(0).x, 0);
    EXPECT_FLOAT_EQ(grid->cellRect(4).x, 0);
    EXPECT_FLOAT_EQ(grid->cellRect(6).x, 200);
    grid->rowAlignment = GridRowAlignment::Center;
    grid->reLayout({0, 1});
    EXPECT_FLOAT_EQ(grid->cellRect(0).x, 25);
    EXPECT_FLOAT_EQ(grid->cellRect(4).x, 75);
    EXPECT_FLOAT_EQ(grid->cellRect(6).x, 275);
    EXPECT_FLOAT_EQ(grid->cellRect(6).width, 100);
    // Cells that take the leftover fill the row whatever the alignment.
    items.weight = 1;
    grid->reLayout({0, 1});
    EXPECT_FLOAT_EQ(grid->cellRect(4).x, 0);
    EXPECT_FLOAT_EQ(grid->cellRect(4).width, 150);
}

TEST_F(GridTest, ScrollingReusesCellsAndFillsEachShownIndexOnce) {
    for (float y = 0; y <= 3000; y += 37) scrollTo(y);
    // At most nine rows overlap the view, plus one each side: eleven rows of cells, recycled from then on.
    EXPECT_EQ(grid->createdCells(), 44);
    EXPECT_LE(static_cast<int>(grid->activeCells().size()), 44);
    for (auto& [index, times] : items.fills) EXPECT_EQ(times, 1) << "index " << index;
    // Every shown cell sits where its index belongs.
    for (GridCell* c : grid->activeCells()) {
        Rect r = grid->cellRect(c->dataIndex);
        EXPECT_FLOAT_EQ(c->gameObject().rectTransform()->anchoredPosition.y, -(r.y + 50));
    }
    int pooled = 0;
    for (Transform* t : scroll->content->children())
        if (!t->gameObject().activeSelf()) ++pooled;
    EXPECT_EQ(pooled + static_cast<int>(grid->activeCells().size()), grid->createdCells());
}

TEST_F(GridTest, JumpToAnIndexBringsItsRowToTheTop) {
    grid->jumpTo(501);
    EXPECT_FLOAT_EQ(scroll->content->anchoredPosition.y, 125 * 100);
    EXPECT_NE(grid->cellAt(500), nullptr);
    EXPECT_NE(grid->cellAt(501), nullptr);
    EXPECT_EQ(grid->cellAt(0), nullptr);
    EXPECT_EQ(grid->firstVisibleIndex(), 500);
    // Near the end the jump stops where the last row meets the bottom.
    grid->jumpTo(999);
    EXPECT_FLOAT_EQ(scroll->content->anchoredPosition.y, 25000 - 800);
    // A timed jump eases there on unscaled time.
    h.engine().time().timeScale = 0;
    grid->jumpTo(0, 0.5f);
    h.stepFor(0.6);
    EXPECT_FLOAT_EQ(scroll->content->anchoredPosition.y, 0);
    EXPECT_NE(grid->cellAt(0), nullptr);
}

} // namespace
} // namespace uitest
