/*
 * Drives the main page's entry widgets through a stepped test world: the activity column, the
 * contract bar, the to-do tip, a press-state button, and the double-income, map and task entries.
 * The tests build their objects in code, set the component's references and then change what a
 * fake answers. Game state reaches these widgets through the object installed in HudQueries, and
 * changing a fake announces nothing, so an event on the global bus, a timed refresh or a direct
 * call has to make the widget ask again. A fake other than the fixture's own must be replaced
 * before it is destroyed, because HudQueries is given only its address.
 */
#include "HudFixture.h"

#include "engine/core/Engine.h"
#include "engine/ui/Layout.h"
#include "game/account/AccountEvents.h"
#include "game/framework/events/EventBus.h"
#include "game/hud/HudFeatureEvents.h"
#include "game/hud/MainPageEntries.h"
#include "game/messages/GuideEvents.h"
#include "game/sim/SimEvents.h"
#include "game/task/TaskTypes.h"

namespace hudtest {
namespace {

using namespace AppLogic::UI;
using Nerith::Framework::EventBus;

// Flipping show tells nobody, so the column finds out only when it next runs a pass and asks.
struct Slot : MainPageActivityItem {
    bool show = true;
    bool IsShow() override { return show; }
};

// The slots vector keeps creation order, which is also the child order under Items, so slots[i] is
// the i-th candidate for a place in the column.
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
        // The group neither sizes nor stretches its children, so each slot keeps its 100 units and
        // the fitter makes Items 100 high per slot under it: four give 400, six give 600. The
        // expand test relies on these two heights.
        group->childControlHeight = false;
        group->childForceExpandHeight = false;
        items->gameObject().addComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
        for (int i = 0; i < n; ++i) {
            auto* go = engine::world().createUiObject("Slot" + std::to_string(i), items);
            go->rectTransform()->sizeDelta = {100, 100};
            slots.push_back(go->addComponent<Slot>());
        }
        // Has a place under Items but no slot component. It comes last, so the order of the real
        // slots is not disturbed.
        if (withStray) engine::world().createUiObject("Stray", items);
        auto* btn = path(column, "Expand");
        btn->addComponent<Image>();
        act = column->addComponent<MainPageActivities>();
        act->_animationRoot = frame;
        act->_itemParent = items;
        act->_unshowParent = unshown;
        act->_btnExpand = btn->addComponent<Button>();
        // The column wakes here, so each reference above has to be set and each slot in place by
        // now. The steps after it let start-up and layout settle before a test measures anything.
        column->setActive(true);
        h().step(2);
    }
    // Counts by parent, because the column moves a slot that is not on show under another parent.
    // The comparison adds 0 or 1 per slot: six slots with two parked give 4.
    int underItems() const {
        int n = 0;
        for (auto* s : slots) n += s->transform().parent() == act->_itemParent.get();
        return n;
    }
    bool expandShown() const { return act->_btnExpand->gameObject().activeSelf(); }
};

// The sizes lie above, on and below the limit of four. With 6 slots, 4 stay under Items, 2 are
// parked and the button shows; with exactly 4 there is nothing left to unfold, so the button
// hides.
TEST_F(MainPageEntries, CollapsedTheColumnShowsFourSlotsAndTheExpandButtonOnlyBeyondThem) {
    struct Case {
        int slots;
        int shown;
        bool expand;
    } cases[] = {{6, 4, true}, {4, 4, false}, {2, 2, false}};
    for (const auto& c : cases) {
        // makeColumn appends to this vector and overwrites column, so without the clear underItems
        // and slots[i] would still see the previous case's slots.
        slots.clear();
        makeColumn(c.slots);
        EXPECT_EQ(act->_actualItemShowCount, c.shown) << c.slots;
        EXPECT_EQ(underItems(), c.shown) << "the rest are parked";
        EXPECT_EQ(expandShown(), c.expand) << c.slots;
        for (int i = 0; i < c.shown; ++i) EXPECT_EQ(slots[i]->transform().parent(), act->_itemParent.get()) << "in order";
        // Switched off while column still points to it, or it would stay live beside the next
        // case's column.
        column->setActive(false);
    }
}

// A click changes the state at once, but the frame follows slowly: _isExpand and the shown count
// are checked with no step in between, while the height needs time to go from 400 to 600.
TEST_F(MainPageEntries, ExpandingTweensTheFrameOverAThirdOfASecondAndIgnoresASecondClick) {
    makeColumn(6);
    const float collapsed = act->_animationRoot->sizeDelta.y;
    EXPECT_FLOAT_EQ(collapsed, 400);
    act->DoExpand();
    EXPECT_TRUE(act->_isExpand);
    EXPECT_EQ(act->_actualItemShowCount, 6);
    h().step(2);
    act->DoExpand();   // during the tween
    EXPECT_TRUE(act->_isExpand) << "a click while animating is ignored";
    // Stops part way, so a height strictly between 400 and 600 proves a tween and not a jump.
    h().stepFor(0.1);
    EXPECT_GT(act->_animationRoot->sizeDelta.y, collapsed);
    EXPECT_LT(act->_animationRoot->sizeDelta.y, 600);
    // With the 0.1 s before it, this goes past a third of a second. _isAnimating has to drop back
    // at the end, or later clicks would go on being ignored.
    h().stepFor(0.3);
    EXPECT_FLOAT_EQ(act->_animationRoot->sizeDelta.y, 600);
    EXPECT_FALSE(act->_isAnimating);
    act->DoExpand();
    EXPECT_FALSE(act->_isExpand);
}

// Covers both ways into a pass: the column's own timer and the refresh event.
TEST_F(MainPageEntries, ASlotThatStopsShowingIsParkedAtTheNextPass) {
    makeColumn(6);
    slots[1]->show = false;
    // Nothing is published, so slots[1] keeps its place for these 2 s. The timed pass falls
    // somewhere in the 3.2 s that follow.
    h().stepFor(2);
    EXPECT_EQ(slots[1]->transform().parent(), act->_itemParent.get()) << "no pass yet";
    h().stepFor(3.2);
    EXPECT_EQ(slots[1]->transform().parent(), act->_unshowParent.get());
    // Parking slots[1] leaves 0, 2 and 3 under Items, so slots[4] moves in to make four again.
    EXPECT_EQ(slots[4]->transform().parent(), act->_itemParent.get()) << "the next slot takes its place";
    slots[2]->show = false;
    // No step follows this publish, so the pass must run inside the event's handler. Afterwards 0,
    // 3, 4 and 5 are on show.
    EventBus::Global().Publish(AppLogic::MainPageActivityRefreshEvent{});
    EXPECT_EQ(slots[2]->transform().parent(), act->_unshowParent.get()) << "a refresh event runs a pass at once";
    EXPECT_EQ(slots[5]->transform().parent(), act->_itemParent.get());
}

TEST_F(MainPageEntries, AColumnChildWithoutASlotIsLoggedAndHidden) {
    // Capture has to start before makeColumn, because the message is written while the column is
    // being created.
    testing::internal::CaptureStderr();
    makeColumn(2, true);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Stray 需要MainPageActivityItem接口"), std::string::npos) << err;
    EXPECT_FALSE(act->_itemParent->find("Stray")->gameObject().activeSelf());
    // Items has three children here, but the stray one cannot be asked whether it shows and is
    // left out of the list.
    EXPECT_EQ(act->_items.size(), 2u);
}

// The bar's visibility is read from its group's alpha, not from the object's active flag.
TEST_F(MainPageEntries, TheContractBarHidesInTheFirstLevelOnly) {
    auto* go = engine::world().createUiObject("Contract");
    auto* bar = go->addComponent<ContractBarController>();
    bar->contractBar = go->addComponent<CanvasGroup>();
    h().step();
    EXPECT_FLOAT_EQ(bar->contractBar->alpha, 0) << "a new game starts in level 1";
    // The number is the level entered. No step follows either publish, so the handler must set
    // alpha directly, with no fade to wait for.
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

// The tip compares the new answer with the state it already shows. The same answer leaves the
// scale alone; going from shown to not shown tweens it from 1 to 0.
TEST_F(MainPageEntries, TheToDoButtonTweensOnlyWhenItsStateChanges) {
    ToDoFake todo;
    // Installed before the tip is made, so that its first look already asks this fake.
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
    // Long enough for the tween to end, so the scale has to be 0 and not just near it.
    h().stepFor(0.4);
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 0);
    go->setActive(false);
    HudQueries::Install(&fake);
}

// The handlers are called directly, so no pointer has to hit the button. The two images are
// opposites: after either handler exactly one of them is on.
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

namespace hudtest {
namespace {

using namespace AppLogic::UI;
using Nerith::Framework::EventBus;

// The defaults describe a map with nothing to do: unlocked, no new level or area, and both of its
// two recorded levels entered. A test then moves only the values it is about. guides keeps started
// guides in order, repeats included.
struct BuffFake : FakeHud {
    BuffState income, intimacy;
    bool mapUnlocked = true, newLevel = false, newArea = false;
    int records = 2, entered = 2;
    std::vector<std::string> guides;
    BuffState DoubleIncome() const override { return income; }
    BuffState DoubleIntimacy() const override { return intimacy; }
    bool IsMapEntryUnlocked() const override { return mapUnlocked; }
    bool IsNewLevelUnlockable(bool) const override { return newLevel; }
    bool IsNewAreaUnlockable() const override { return newArea; }
    int LevelRecordCount() const override { return records; }
    int EnteredLevelCount() const override { return entered; }
    void StartMainPageWeakGuide(const std::string& which) override { guides.push_back(which); }
};

// The constructor installs buff once the base and buff exist. The destructor's body runs before
// buff is destroyed, so the pointer is back on the base's fake in time.
struct DoubleIncomeAndMap : HudTest {
    BuffFake buff;
    DoubleIncomeAndMap() { HudQueries::Install(&buff); }
    ~DoubleIncomeAndMap() override { HudQueries::Install(&fake); }
};

// The dot means that a boost is there to start: income is idle, or intimacy is unlocked and idle.
// With {true, true, false} income runs but intimacy could be started, so the dot shows; with
// {true, false, false} intimacy is still locked and does not count, so it is off.
TEST_F(DoubleIncomeAndMap, TheDoubleIncomeRedDotRules) {
    auto* go = engine::world().createUiObject("DoubleIncome");
    auto* e = go->addComponent<DoubleIncomeEntry>();
    e->_objRedpoint = path(go, "RedPoint");
    h().step();
    struct Case {
        bool incomeActive, intimacyUnlocked, intimacyActive, dot;
    } cases[] = {{false, false, false, true}, {false, true, true, true},  {true, false, false, false},
                 {true, true, false, true},   {true, true, true, false}};
    for (const auto& c : cases) {
        buff.income.active = c.incomeActive;
        buff.intimacy.unlocked = c.intimacyUnlocked;
        buff.intimacy.active = c.intimacyActive;
        // The income event alone makes the entry read all three values again, the intimacy ones
        // included.
        EventBus::Global().Publish(AppLogic::DoubleIncomeActiveStateChangeEvent{});
        EXPECT_EQ(e->_objRedpoint->activeSelf(), c.dot) << c.incomeActive << c.intimacyUnlocked << c.intimacyActive;
    }
    engine::world().destroy(go);
    h().step();
}

TEST_F(DoubleIncomeAndMap, TheDoubleIncomeEntryGivesItsSubscriptionsBackWhenDestroyed) {
    auto* go = engine::world().createUiObject("DoubleIncome");
    auto* e = go->addComponent<DoubleIncomeEntry>();
    e->_objRedpoint = path(go, "RedPoint");
    h().step();
    // An ASSERT, because the zero at the end would prove nothing if there had been no subscription
    // here. The exact 1 also means that an entry left alive by another test would fail this one.
    ASSERT_EQ(EventBus::Global().SubscriberCount<AppLogic::DoubleIntimacyActiveStateChangeEvent>(), 1);
    engine::world().destroy(go);
    h().step();
    // A publish after the entry is gone reaches nobody (a kept subscription would touch freed memory).
    EventBus::Global().Publish(AppLogic::DoubleIncomeActiveStateChangeEvent{});
    EventBus::Global().Publish(AppLogic::DoubleIntimacyActiveStateChangeEvent{});
    EventBus::Global().Publish(AppLogic::GlobalPlayerLevelChangeEvent{});
    EXPECT_EQ(EventBus::Global().SubscriberCount<AppLogic::DoubleIntimacyActiveStateChangeEvent>(), 0);
}

// While active, the entry shows the factor times 100 with a percent sign and the seconds left;
// otherwise it shows x100% and a text key.
TEST_F(DoubleIncomeAndMap, TheDoubleIncomeTextsShowTheFactorWhileActive) {
    auto* go = engine::world().createUiObject("DoubleIncome");
    auto* e = go->addComponent<DoubleIncomeEntry>();
    e->_factorText = path(go, "Factor")->addComponent<Text>();
    e->_buffTimeText = path(go, "Time")->addComponent<Text>();
    h().step();
    EXPECT_EQ(e->_factorText->text, "x100%");
    EXPECT_EQ(e->_buffTimeText->text, "<Ad_DoubleProfit_Main_Inactive>");
    buff.income = {true, true, 2, 90};
    // No event is published: the entry refreshes its texts by itself within 0.4 s.
    h().stepFor(0.4);
    EXPECT_EQ(e->_factorText->text, "200%");
    EXPECT_EQ(e->_buffTimeText->text, "90s");
    // The texts are kept between refreshes: each change of the buff, and a text written over, shows again.
    buff.income.secondsLeft = 89;
    h().stepFor(0.4);
    EXPECT_EQ(e->_buffTimeText->text, "89s");
    buff.income.factor = 3;
    // The seconds stay at 89, so the value to show has not changed although the text has.
    // Comparing only with the value last written would leave this text standing.
    e->_buffTimeText->text = "stale";
    h().stepFor(0.4);
    EXPECT_EQ(e->_factorText->text, "300%");
    EXPECT_EQ(e->_buffTimeText->text, "89s");
    // The factor stays 3 and the seconds 89, so the active flag alone must switch both texts back.
    buff.income.active = false;
    h().stepFor(0.4);
    EXPECT_EQ(e->_factorText->text, "x100%");
    EXPECT_EQ(e->_buffTimeText->text, "<Ad_DoubleProfit_Main_Inactive>");
    engine::world().destroy(go);
    h().step();
}

// A guide needs an unlocked map and something new on it: 2 levels recorded but 1 entered, or an
// area that can be unlocked.
TEST_F(DoubleIncomeAndMap, TheMapWeakGuideStartsOnlyWithSomethingToDo) {
    auto* go = engine::world().createUiObject("Map");
    auto* map = go->addComponent<GlobalMapEntry>();
    h().step();
    EXPECT_FALSE(map->TryTriggerWeakGuide()) << "nothing unlockable and every recorded level entered";
    EXPECT_TRUE(buff.guides.empty());
    buff.entered = 1;
    EXPECT_TRUE(map->TryTriggerWeakGuide()) << "a recorded level not entered yet";
    // Back to 2 of 2, so the new area is the only reason left.
    buff.entered = 2;
    buff.newArea = true;
    EXPECT_TRUE(map->TryTriggerWeakGuide());
    // newArea is still true, so the lock alone turns the answer to false.
    buff.mapUnlocked = false;
    EXPECT_FALSE(map->TryTriggerWeakGuide()) << "a locked map starts none";
    // Four calls, two starts: a refused call must not reach StartMainPageWeakGuide.
    EXPECT_EQ(buff.guides, (std::vector<std::string>{"Map", "Map"}));
    go->setActive(false);
}

// The task entry on its own object, made after the fake is set as the test wants.
struct TaskEntry : HudTest {
    // Written with its full name, because inside this fixture plain TaskEntry means the fixture
    // itself.
    AppLogic::UI::TaskEntry* entry = nullptr;
    GameObject* dot = nullptr;
    Button* button = nullptr;

    // The component is added while the object is off, so its first enable already finds the button
    // and the dot. The dot starts off, so one that is on later was drawn by the entry.
    void make() {
        auto* go = engine::world().createUiObject("TaskEntry");
        go->addComponent<Image>();
        button = go->addComponent<Button>();
        dot = engine::world().createUiObject("RedPoint", &go->transform());
        dot->setActive(false);
        go->setActive(false);
        entry = go->addComponent<AppLogic::UI::TaskEntry>();
        entry->Button = button;
        entry->redPoint = dot;
        go->setActive(true);
        h().step();
    }
};

TEST_F(TaskEntry, TheRedDotFollowsTheTaskEventsWhileEnabledAndEveryGuidesEnd) {
    fake.taskClaimable = true;
    make();
    EXPECT_TRUE(dot->activeSelf()) << "drawn when started";
    auto& bus = EventBus::Global();
    const std::function<void()> events[] = {
        [&] { bus.Publish(AppLogic::ChapterTaskProgressUpdateEvent{}); },
        [&] { bus.Publish(AppLogic::ChapterTaskCompleteEvent{}); },
        [&] { bus.Publish(AppLogic::TaskSafeStateChangeEvent{}); },
        [&] { bus.Publish(AppLogic::GuideEndEvent{}); },
    };
    for (const auto& publish : events) {
        // Flipping the answer before each publish makes the expected dot go false, true, false,
        // true. A handler that did nothing would leave the old state and fail.
        fake.taskClaimable = !fake.taskClaimable;
        publish();
        EXPECT_EQ(dot->activeSelf(), fake.taskClaimable);
    }
    // Disabled, only a guide's end still redraws.
    entry->gameObject().setActive(false);
    // The loop ended with the answer true and the dot on. It is now false, so the dot is out of
    // date until something redraws it.
    fake.taskClaimable = !fake.taskClaimable;
    bus.Publish(AppLogic::ChapterTaskCompleteEvent{});
    EXPECT_NE(dot->activeSelf(), fake.taskClaimable);
    bus.Publish(AppLogic::GuideEndEvent{});
    // activeSelf reads the dot's own flag, which can change although its parent is off.
    EXPECT_EQ(dot->activeSelf(), fake.taskClaimable);

    entry->gameObject().setActive(true);
    button->onClick.invoke();
    // Exactly one opening, although the entry has been enabled twice: the second enable must not
    // leave a second click listener.
    EXPECT_EQ(fake.taskPageOpens, 1);
}

// Three conditions must hold together. Each of the first three rows clears one of them, and only
// the last row has all.
TEST_F(TaskEntry, TheFingerStartsOnlyAfterBothGuidesForATaskThatWantsIt) {
    make();
    struct Case {
        bool core, build, finger, starts;
    } cases[] = {{false, true, true, false}, {true, false, true, false}, {true, true, false, false},
                 {true, true, true, true}};
    for (const auto& c : cases) {
        fake.coreGuide = c.core, fake.buildGuide = c.build, fake.taskFinger = c.finger;
        // Emptied for each row, so the list compared below holds the starts of this call alone.
        fake.mainGuides.clear();
        EXPECT_EQ(entry->TryTriggerWeakGuide(), c.starts);
        EXPECT_EQ(fake.mainGuides, c.starts ? std::vector<std::string>{"Task"} : std::vector<std::string>{});
    }
}

TEST_F(TaskEntry, WithTheTaskSystemOffTheEntryStaysHiddenAndDeaf) {
    fake.taskSystem = false;
    fake.taskClaimable = true;
    // All other conditions are met, so the system flag alone has to keep the entry quiet.
    fake.coreGuide = fake.buildGuide = fake.taskFinger = true;
    make();
    // make ends by switching the object on, so the entry must have switched itself off again.
    EXPECT_FALSE(entry->gameObject().activeSelf());
    // This event reaches even a disabled entry when the system is on, so it is the one to try
    // here.
    EventBus::Global().Publish(AppLogic::GuideEndEvent{});
    EXPECT_FALSE(dot->activeSelf());
    EXPECT_FALSE(entry->TryTriggerWeakGuide());
    // Invoked on the button itself, which works although the object is off.
    button->onClick.invoke();
    EXPECT_EQ(fake.taskPageOpens, 0);
}

} // namespace
} // namespace hudtest
