/*
 * Builds the main page's entries in a stepped engine world and checks the activity column, the
 * contract bar, the to-do button and the entry button. Tests change an input, such as a slot's
 * flag, a HUD query result or a published event, then read parents, sizes, alpha or scale. Checks
 * placed straight after a publish rely on handlers running before Publish returns, while timers
 * and tweens need the harness to be stepped. The column tests share the slots list and pointers
 * that makeColumn fills, so it has to run first.
 */
#include "HudFixture.h"

#include "engine/core/Engine.h"
#include "engine/ui/Layout.h"
#include "game/sim/SimEvents.h"
#include "game/ui/hud/HudFeatureEvents.h"
#include "game/ui/hud/MainPageEntries.h"

namespace hudtest {
namespace {

using namespace AppLogic::UI;
using Nerith::Framework::EventBus;

struct Slot : MainPageActivityItem {
    // Flipping this moves nothing by itself; the column acts on it at its next pass.
    bool show = true;
    bool IsShow() override { return show; }
};

struct MainPageEntries : HudTest {
    GameObject* column = nullptr;
    MainPageActivities* act = nullptr;
    std::vector<Slot*> slots;

    // A column of n slots, each 100 high, built inactive so its creation sees them all.
    void makeColumn(int n, bool withStray = false) {
        column = engine::world().createUiObject("ActivityColumn");
        column->setActive(false);
        auto* frame = path(column, "Frame")->rectTransform();
        auto* items = path(column, "Frame/Items")->rectTransform();
        auto* unshown = path(column, "Unshown")->rectTransform();
        auto* group = items->gameObject().addComponent<engine::VerticalLayoutGroup>();
        // Slots keep their own height of 100, so the fitter sizes Items to 100 per slot: 400 for
        // four and 600 for six, the figures the expand test expects.
        group->childControlHeight = false;
        group->childForceExpandHeight = false;
        items->gameObject().addComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
        for (int i = 0; i < n; ++i) {
            auto* go = engine::world().createUiObject("Slot" + std::to_string(i), items);
            go->rectTransform()->sizeDelta = {100, 100};
            slots.push_back(go->addComponent<Slot>());
        }
        // This child gets no Slot, so Items holds one child more than the slots list.
        if (withStray) engine::world().createUiObject("Stray", items);
        auto* btn = path(column, "Expand");
        btn->addComponent<Image>();
        act = column->addComponent<MainPageActivities>();
        act->_animationRoot = frame;
        act->_itemParent = items;
        act->_unshowParent = unshown;
        act->_btnExpand = btn->addComponent<Button>();
        column->setActive(true);
        h().step(2);
    }
    // Slots that are not shown move to another parent instead of being destroyed, so comparing
    // parents tells shown from parked. Each match adds 1.
    int underItems() const {
        int n = 0;
        for (auto* s : slots) n += s->transform().parent() == act->_itemParent.get();
        return n;
    }
    bool expandShown() const { return act->_btnExpand->gameObject().activeSelf(); }
};

TEST_F(MainPageEntries, CollapsedTheColumnShowsFourSlotsAndTheExpandButtonOnlyBeyondThem) {
    // Six slots exceed the limit of four, so two are parked. Exactly four is the boundary: nothing
    // is left over and the button stays hidden.
    struct Case {
        int slots;
        int shown;
        bool expand;
    } cases[] = {{6, 4, true}, {4, 4, false}, {2, 2, false}};
    for (const auto& c : cases) {
        // Without this, slots[0] would still belong to the first column, and its parent would not
        // be the new column's Items.
        slots.clear();
        makeColumn(c.slots);
        EXPECT_EQ(act->_actualItemShowCount, c.shown) << c.slots;
        EXPECT_EQ(underItems(), c.shown) << "the rest are parked";
        EXPECT_EQ(expandShown(), c.expand) << c.slots;
        for (int i = 0; i < c.shown; ++i) EXPECT_EQ(slots[i]->transform().parent(), act->_itemParent.get()) << "in order";
        column->setActive(false);
    }
}

TEST_F(MainPageEntries, ExpandingTweensTheFrameOverAThirdOfASecondAndIgnoresASecondClick) {
    makeColumn(6);
    const float collapsed = act->_animationRoot->sizeDelta.y;
    EXPECT_FLOAT_EQ(collapsed, 400);
    act->DoExpand();
    EXPECT_TRUE(act->_isExpand);
    EXPECT_EQ(act->_actualItemShowCount, 6);
    // Puts the second click inside the tween. Were it accepted, _isExpand would flip back to
    // false.
    h().step(2);
    act->DoExpand();   // during the tween
    EXPECT_TRUE(act->_isExpand) << "a click while animating is ignored";
    // This is still short of the full third of a second, so the height must lie strictly between
    // 400 and 600.
    h().stepFor(0.1);
    EXPECT_GT(act->_animationRoot->sizeDelta.y, collapsed);
    EXPECT_LT(act->_animationRoot->sizeDelta.y, 600);
    h().stepFor(0.3);
    EXPECT_FLOAT_EQ(act->_animationRoot->sizeDelta.y, 600);
    EXPECT_FALSE(act->_isAnimating);
    act->DoExpand();
    EXPECT_FALSE(act->_isExpand);
}

TEST_F(MainPageEntries, ASlotThatStopsShowingIsParkedAtTheNextPass) {
    makeColumn(6);
    slots[1]->show = false;
    h().stepFor(2);
    EXPECT_EQ(slots[1]->transform().parent(), act->_itemParent.get()) << "no pass yet";
    // Nothing moved in the first 2 s, but 5.2 s include a pass, so passes come at an interval and
    // not on each frame. Slots 0, 2, 3 and 4 then fill the four places.
    h().stepFor(3.2);
    EXPECT_EQ(slots[1]->transform().parent(), act->_unshowParent.get());
    EXPECT_EQ(slots[4]->transform().parent(), act->_itemParent.get()) << "the next slot takes its place";
    // With slots 1 and 2 both out, the four places go to 0, 3, 4 and 5.
    slots[2]->show = false;
    EventBus::Global().Publish(AppLogic::MainPageActivityRefreshEvent{});
    EXPECT_EQ(slots[2]->transform().parent(), act->_unshowParent.get()) << "a refresh event runs a pass at once";
    EXPECT_EQ(slots[5]->transform().parent(), act->_itemParent.get());
}

TEST_F(MainPageEntries, AColumnChildWithoutASlotIsLoggedAndHidden) {
    // Capture has to start before the column is built, because the message is written during
    // makeColumn.
    testing::internal::CaptureStderr();
    makeColumn(2, true);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Stray 需要MainPageActivityItem接口"), std::string::npos) << err;
    EXPECT_FALSE(act->_itemParent->find("Stray")->gameObject().activeSelf());
    EXPECT_EQ(act->_items.size(), 2u);
}

TEST_F(MainPageEntries, TheContractBarHidesInTheFirstLevelOnly) {
    auto* go = engine::world().createUiObject("Contract");
    auto* bar = go->addComponent<ContractBarController>();
    bar->contractBar = go->addComponent<CanvasGroup>();
    h().step();
    EXPECT_FLOAT_EQ(bar->contractBar->alpha, 0) << "a new game starts in level 1";
    EventBus::Global().Publish(AppLogic::EntryLevelPostEvent{{}, 2});
    EXPECT_FLOAT_EQ(bar->contractBar->alpha, 1);
    EventBus::Global().Publish(AppLogic::EntryLevelPostEvent{{}, 1});
    EXPECT_FLOAT_EQ(bar->contractBar->alpha, 0);
    go->setActive(false);
}

struct ToDoFake : FakeHud {
    bool showEntry = true;
    bool ToDoListIsShowEntry() const override { return showEntry; }
};

TEST_F(MainPageEntries, TheToDoButtonTweensOnlyWhenItsStateChanges) {
    ToDoFake todo;
    HudQueries::Install(&todo);
    auto* go = engine::world().createUiObject("ToDo");
    auto* tip = go->addComponent<MainPageToDoListTip>();
    tip->_animationLayer = &go->transform();
    h().step();
    EXPECT_EQ(go->transform().localScale().x, 1);
    EventBus::Global().Publish(AppLogic::ToDoListUpdate{});
    EXPECT_FALSE(tip->scaleTween.isActive()) << "an unchanged state starts no tween";
    todo.showEntry = false;
    EventBus::Global().Publish(AppLogic::ToDoListUpdate{});
    EXPECT_TRUE(tip->scaleTween.isActive());
    // Long enough for the scale to run from 1 down to 0.
    h().stepFor(0.4);
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 0);
    go->setActive(false);
    HudQueries::Install(&fake);
}

TEST_F(MainPageEntries, TheEntryButtonLooksSelectedOnlyWhilePressed) {
    auto* go = engine::world().createUiObject("Btn");
    auto* b = go->addComponent<MainPageButtonBTN>();
    b->_idleImage = path(go, "Idle");
    b->_selectedImage = path(go, "Selected");
    engine::PointerEventData e;
    b->onPointerDown(e);
    EXPECT_TRUE(b->_selectedImage->activeSelf());
    EXPECT_FALSE(b->_idleImage->activeSelf());
    b->onPointerUp(e);
    EXPECT_FALSE(b->_selectedImage->activeSelf());
    EXPECT_TRUE(b->_idleImage->activeSelf());
}

} // namespace
} // namespace hudtest
