/*
 * Tests that taps and raycasts reach the right object when canvases overlap, groups block or nest,
 * and masks clip, and that draw order and path lookup agree with the hierarchy. Each test builds a
 * small scene from the fixture's canvas, box and button helpers, and many run a frame with
 * h.step() before sending input. A tap's outcome is read from its result, from click counters, or
 * from a log that handler components fill in the order they are called. Other tests skip input and
 * ask EventSystem::raycast, ui::drawOrder or ui::findPath directly.
 */
#include "UiFixture.h"

namespace uitest {
namespace {

// The buttons sit 50 to each side of the centre, so the centre lies on both. A point 120 to the
// left is 70 from the low button's centre but 170 from the top one's, so only the low button
// covers it.
struct Overlap : UiTest {
    Button *low = nullptr, *top = nullptr;
    CanvasGroup* group = nullptr;
    int lowClicks = 0, topClicks = 0;
    Overlap() {
        // The top canvas is created first: sorting order, not creation, decides.
        GameObject* topCanvas = canvas("Top", 10);
        GameObject* lowCanvas = canvas("Low", 0);
        top = button("TopBtn", topCanvas, {50, 0});
        low = button("LowBtn", lowCanvas, {-50, 0});
        group = topCanvas->addComponent<CanvasGroup>();
        top->onClick.addListener([this] { ++topClicks; });
        low->onClick.addListener([this] { ++lowClicks; });
        h.step();
    }
};

TEST_F(Overlap, ClickAtTheOverlapHitsOnlyTheTopCanvas) {
    auto r = tapAt(center());
    EXPECT_EQ(r.hit, &top->gameObject());
    EXPECT_EQ(topClicks, 1);
    EXPECT_EQ(lowClicks, 0);
    // Outside the top button only the lower one is there.
    tapAt(center() + vec2(-120, 0));
    EXPECT_EQ(lowClicks, 1);
}

TEST_F(Overlap, NonInteractableTopGroupStillBlocks) {
    // Turning off interactable stops the click but not the hit: the top button still takes the
    // tap, so the low button's counter stays at 0 too.
    group->interactable = false;
    auto r = tapAt(center());
    EXPECT_EQ(r.hit, &top->gameObject());
    EXPECT_EQ(topClicks, 0);
    EXPECT_EQ(lowClicks, 0);
    EXPECT_FALSE(top->isInteractable());
}

TEST_F(Overlap, TopGroupThatDoesNotBlockLetsTheLowerOneHaveIt) {
    // The reverse case: the top button stays interactable but drops out of the hit test, so the
    // same tap clicks the low one.
    group->blocksRaycasts = false;
    auto r = tapAt(center());
    EXPECT_EQ(r.hit, &low->gameObject());
    EXPECT_EQ(topClicks, 0);
    EXPECT_EQ(lowClicks, 1);
}

TEST_F(Overlap, ZeroAlphaStillHitsAndInactiveOrNonTargetGraphicsDoNot) {
    group->alpha = 0;
    EXPECT_EQ(tapAt(center()).hit, &top->gameObject());
    top->gameObject().getComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(tapAt(center()).hit, &low->gameObject());
    // Restored before the object is deactivated, so that the last tap tests inactivity alone.
    top->gameObject().getComponent<Image>()->raycastTarget = true;
    top->gameObject().setActive(false);
    EXPECT_EQ(tapAt(center()).hit, &low->gameObject());
}

// Nested groups: outer > middle > inner > button.
struct GroupCase {
    // Becomes the suffix of the generated test's name, so it must be unique in the table and hold
    // only letters, digits and underscores.
    const char* name;
    bool outerInteractable, outerBlocks;
    bool middleIgnoresParents;
    bool innerInteractable;
    bool expectInteractable, expectBlocks;
};

class GroupNesting : public UiTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(GroupNesting, FlagsAndTogetherUpToAnIgnoringGroup) {
    const GroupCase& c = GetParam();
    GameObject* cv = canvas("C");
    GameObject* outer = box("Outer", cv, {0, 0}, {800, 800});
    GameObject* middle = box("Middle", outer, {0, 0}, {600, 600});
    GameObject* inner = box("Inner", middle, {0, 0}, {400, 400});
    auto* og = outer->addComponent<CanvasGroup>();
    og->interactable = c.outerInteractable;
    og->blocksRaycasts = c.outerBlocks;
    // Alphas multiply down the chain: 0.5 * 0.5 = 0.25 at the button. When the middle group
    // ignores its parents, the outer factor drops out and 0.5 is left.
    og->alpha = 0.5f;
    auto* mg = middle->addComponent<CanvasGroup>();
    mg->ignoreParentGroups = c.middleIgnoresParents;
    mg->alpha = 0.5f;
    inner->addComponent<CanvasGroup>()->interactable = c.innerInteractable;
    Button* b = button("B", inner);
    // Asked before the frame below runs, so the state has to come from the groups as just written.
    auto s = ui::groupState(b->gameObject());
    EXPECT_EQ(s.interactable, c.expectInteractable);
    EXPECT_EQ(s.blocksRaycasts, c.expectBlocks);
    EXPECT_FLOAT_EQ(s.alpha, c.middleIgnoresParents ? 0.5f : 0.25f);
    EXPECT_EQ(b->isInteractable(), c.expectInteractable);
    h.step();
    // Hits depend on the blocking flag alone: in InnerOffIgnoringDoesNotHelp the button is not
    // interactable, yet the raycast must still find it.
    EXPECT_EQ(EventSystem::current().raycast(center()).gameObject == &b->gameObject(), c.expectBlocks);
}

// An ignoring group cuts off only what lies above it. In OuterOffIgnored both outer flags are
// false, but the walk up from the button stops at the middle group, so both results are true. In
// InnerOffIgnoringDoesNotHelp the group that is off lies below the middle one, so it still counts.
INSTANTIATE_TEST_SUITE_P(
    Table, GroupNesting,
    ::testing::Values(GroupCase{"AllOn", true, true, false, true, true, true},
                      GroupCase{"OuterOff", false, false, false, true, false, false},
                      GroupCase{"OuterOffIgnored", false, false, true, true, true, true},
                      GroupCase{"InnerOffIgnoringDoesNotHelp", true, true, true, false, false, true},
                      GroupCase{"OuterNoBlockOnly", true, false, false, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct Recorder : Behaviour, PointerDownHandler, PointerUpHandler, PointerClickHandler, PointerEnterHandler, PointerExitHandler {
    // Must be set before the first event arrives, since rec() uses it without a null check. The
    // test owns the vector.
    std::vector<std::string>* log = nullptr;
    void rec(const char* e) { log->push_back(gameObject().name + "." + e); }
    void onPointerDown(PointerEventData&) override { rec("down"); }
    void onPointerUp(PointerEventData&) override { rec("up"); }
    void onPointerClick(PointerEventData&) override { rec("click"); }
    void onPointerEnter(PointerEventData&) override { rec("enter"); }
    void onPointerExit(PointerEventData&) override { rec("exit"); }
};

TEST_F(UiTest, TouchTapSendsEnterDownUpClickExitAndSelectsTheNearestSelectable) {
    GameObject* cv = canvas("C");
    Button* b = button("B", cv);
    GameObject* label = box("Label", &b->gameObject(), {0, 0}, {100, 50});
    label->addComponent<Image>();
    std::vector<std::string> log;
    auto* r = b->gameObject().addComponent<Recorder>();
    r->log = &log;
    h.step();
    auto res = tapAt(center());
    // The label covers the button and takes the hit, but it handles no events, so the press, click
    // and selection go to the button above it in the hierarchy.
    EXPECT_EQ(res.hit, label);
    EXPECT_EQ(res.clickedObject, &b->gameObject());
    EXPECT_EQ(log, (std::vector<std::string>{"B.enter", "B.down", "B.up", "B.click", "B.exit"}));
    EXPECT_EQ(EventSystem::current().selected(), &b->gameObject());
    tapAt({10, 10});   // nothing there
    EXPECT_EQ(EventSystem::current().selected(), nullptr);
}

struct Thrower : Behaviour, PointerDownHandler {
    // An int is not a std::exception, so a handler catching only that type would let it through.
    void onPointerDown(PointerEventData&) override { throw 42; }
};

TEST_F(UiTest, AHandlerThrowingAnythingIsLoggedAndTheOthersStillHearTheEvent) {
    GameObject* cv = canvas("C");
    Button* b = button("B", cv);
    // Added ahead of the Recorder, whose "B.down" below shows that the throw did not end the
    // dispatch.
    b->gameObject().addComponent<Thrower>();
    std::vector<std::string> log;
    b->gameObject().addComponent<Recorder>()->log = &log;
    h.step();
    tapAt(center());
    EXPECT_TRUE(h.log().contains(LogLevel::Error, "event handler on 'C/B' threw a non-exception"));
    EXPECT_EQ(log, (std::vector<std::string>{"B.enter", "B.down", "B.up", "B.click", "B.exit"}));
}

TEST_F(UiTest, ReleaseOutsideThePressedObjectGivesNoClick) {
    GameObject* cv = canvas("C");
    int clicks = 0;
    Button* b = button("B", cv);
    b->onClick.addListener([&] { ++clicks; });
    h.step();
    auto* d = inputSystem().testDriver();
    d->touchDown(0, center());
    h.step();
    // Press, move and release each get their own frame, so the pointer is already off the button
    // in the frame before the release.
    d->touchMove(0, {10, 10});
    h.step();
    d->touchUp(0);
    h.step();
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiTest, FindPathCountsRepeatedNamesAndSeesInactiveObjects) {
    GameObject* cv = canvas("Root");
    GameObject* page = box("Page", cv, {0, 0}, {10, 10});
    box("Item", page, {0, 0}, {1, 1});
    GameObject* second = box("Item", page, {0, 0}, {1, 1});
    second->setActive(false);
    // The index counts siblings of the same name from zero: Item[1] is the second, a bare Item
    // means the first, and Item[2] is past the end and gives null.
    EXPECT_EQ(ui::findPath("Root/Page/Item[1]"), second);
    EXPECT_EQ(ui::findPath("Root/Page/Item"), &page->transform().child(0)->gameObject());
    EXPECT_EQ(ui::findPath("Root/Page/Item[2]"), nullptr);
    EXPECT_FALSE(tap("Root/Missing").found);
}

} // namespace
} // namespace uitest

namespace uitest {
namespace {

TEST_F(UiTest, DrawOrderFollowsSortingThenHierarchyAndNestedOverrides) {
    GameObject* a = canvas("A", 0);
    GameObject* b = canvas("B", 0);   // same order: later in the hierarchy draws on top
    GameObject* aImg = box("AImg", a, {0, 0}, {100, 100});
    aImg->addComponent<Image>();
    GameObject* nested = box("Nested", a, {0, 0}, {100, 100});
    auto* nc = nested->addComponent<Canvas>();
    nested->addComponent<GraphicRaycaster>();
    GameObject* nImg = box("NImg", nested, {0, 0}, {100, 100});
    nImg->addComponent<Image>();
    GameObject* bImg = box("BImg", b, {0, 0}, {100, 100});
    bImg->addComponent<Image>();
    auto names = [] {
        std::vector<std::string> out;
        for (Graphic* g : ui::drawOrder()) out.push_back(g->gameObject().name);
        return out;
    };
    // Without overrideSorting the nested canvas draws at its place inside A, so NImg comes before
    // everything in B.
    EXPECT_EQ(names(), (std::vector<std::string>{"AImg", "NImg", "BImg"}));
    nc->overrideSorting = true;
    // With the override on, 5 beats the 0 of both root canvases, and NImg moves from the middle to
    // the end.
    nc->sortingOrder = 5;
    EXPECT_EQ(names(), (std::vector<std::string>{"AImg", "BImg", "NImg"}));
    EXPECT_EQ(EventSystem::current().raycast(center()).gameObject, nImg);
    std::vector<RaycastResult> all;
    EventSystem::current().raycastAll(center(), all);
    ASSERT_EQ(all.size(), 3u);
    // raycastAll lists hits from the front, the reverse of draw order: NImg, BImg, AImg.
    EXPECT_EQ(all[1].gameObject, bImg);
}

TEST_F(UiTest, MasksClipHitsAndFiltersRefuseThem) {
    GameObject* cv = canvas("C");
    GameObject* view = box("View", cv, {0, 0}, {100, 100});
    view->addComponent<RectMask2D>();
    GameObject* big = box("Big", view, {0, 0}, {400, 400});
    big->addComponent<Image>();
    EXPECT_EQ(EventSystem::current().raycast(center()).gameObject, big);
    // Big reaches 200 from the centre, but View's mask ends at 50, so a point 100 away hits
    // nothing.
    EXPECT_EQ(EventSystem::current().raycast(center() + vec2(100, 0)).gameObject, nullptr);
    // A cutout lets the pointer through its holes only.
    GameObject* cover = box("Cover", cv, {0, 0}, {1080, 1920});
    cover->addComponent<CutoutMask>();
    box("Hole", cover, {0, 0}, {50, 50});
    EXPECT_EQ(EventSystem::current().raycast(center()).gameObject, big);
    // The hole reaches 25 from the centre. At 40 the point is outside it but still within View's
    // 50, so Big lies there too and the cover takes the hit first.
    EXPECT_EQ(EventSystem::current().raycast(center() + vec2(40, 0)).gameObject, cover);
}

} // namespace
} // namespace uitest
