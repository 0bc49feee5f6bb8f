// A level entry behind the cloud cover, on a stepped clock with a fake sim: the order of its steps and its
// waits (each counts from the frame after it starts: a frame late at most), the road back from the world map,
// and what happens on a second entry or a failing switch.
#include "WorldMapFakes.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "game/level/pages/CloudLoadPage.h"

#include <gtest/gtest.h>

namespace level_test {
namespace {

using AppLogic::UI::CloudLoadPage;

// All four levels are open and owned, so no entry here depends on a purchase. succeededAt stays at
// −1 until the action runs, which makes a missing action fail the time checks too.
struct Entry : LevelWorld {
    InstalledWorldMap map;
    CloudLoadPage *cloud = nullptr;
    engine::RectTransform *cloud0 = nullptr, *middle0 = nullptr;
    bool succeeded = false;
    double succeededAt = -1;

    Entry() {
        area(1, 1, 0, 0, 0, true, true);
        area(1, 2, 0, 0, 0, true, true);
        area(1, 3, 0, 0, 0, true, true);
        area(1, 4, 0, 0, 0, true, true);
        start();
        map.fake.levels = &levels;
        map.fake.n = &n;
        auto &world = engine::world();
        auto *go = world.createUiObject("CloudLoadPage");
        auto *clouds = go->addComponent<AppLogic::CloudMoveAnimationController>();
        // Makes a rect under the page at a fixed place. The single cloud gets a start at −1500, a
        // middle at −300 and an end at 1500; the middle is where it must stand while it covers the
        // screen.
        auto rect = [&](const char *name, engine::vec2 at) {
            auto *o = world.createUiObject(name);
            o->transform().setParent(&go->transform(), false);
            auto *rt = dynamic_cast<engine::RectTransform *>(&o->transform());
            rt->anchoredPosition = at;
            return rt;
        };
        cloud0 = rect("Cloud", {-1500, 0});
        middle0 = rect("Middle", {-300, 0});
        clouds->rectCloudList = {cloud0};
        clouds->rectCloudStartList = {rect("Start", {-1500, 0})};
        clouds->rectCloudMiddleList = {middle0};
        clouds->rectCloudEndList = {rect("End", {1500, 0})};
        auto *fade = go->addComponent<engine::CanvasGroup>();
        cloud = go->addComponent<CloudLoadPage>();
        cloud->cloudAnimController = clouds;
        cloud->_canvasGroup = fade;
        // The page is handed over twice: the level system gets it from the neighbours, and the map
        // fake needs it in its table to turn a page pointer back into id 91 when the page is
        // closed.
        n.cloudPage = cloud;
        map.fake.pages[UIPageId::CloudLoadPage] = cloud;
    }

    // The task is let go and moves on only as the test steps frames. The action keeps a pointer to
    // this Entry, which must live until the last step.
    void enter(std::int32_t levelId) {
        levels
            .EntryLevel(levelId,
                        [this] {
                            succeeded = true;
                            succeededAt = engine::time().time;
                        })
            .forget();
    }
};

TEST(LevelEntry, FromTheMapTheCloudsCoverTheSwitchThenFadeAndTheMapClosesBeforeTheMainPageAndTheAction) {
    Entry e;
    // An open map page is what selects this road: the map and the clouds then close together and
    // page 0 is opened.
    e.map.fake.open.insert(UIPageId::LevelSystemPage);
    const double t0 = engine::time().time;
    e.enter(4);
    // No frame has been stepped yet, so the entry runs straight through to its first wait inside
    // the call itself.
    EXPECT_EQ(e.n.calls, (std::vector<std::string>{"SimLevelSwitchState", "CloudLoadPage"}));
    e.h.stepFor(4);
    EXPECT_EQ(e.n.calls, (std::vector<std::string>{"SimLevelSwitchState", "CloudLoadPage", "SimEntryLevel 4",
                                                   "PlayMainBGM", "SimState"}));
    EXPECT_EQ(e.events, (std::vector<std::string>{"entered 4"}));
    EXPECT_EQ(e.map.fake.names(), (std::vector<std::string>{"ClosePageWithParentPage 90 91", "OpenPage 0"}));
    // Clouds in 1.5 s, clouds out 0.4 s, the fade's 1 s, then 300 ms before the action.
    EXPECT_NEAR(e.map.fake.at("ClosePageWithParentPage 90 91") - t0, 2.9, 0.05);
    EXPECT_NEAR(e.succeededAt - t0, 3.2, 0.1);
    EXPECT_FLOAT_EQ(e.cloud->_canvasGroup->alpha, 0);
    EXPECT_FALSE(e.levels.IsEntering());
}

TEST(LevelEntry, TheFirstEntryIntoAnIntroducedLevelSkipsTheFadeAndClosesWithItsAnimation) {
    Entry e;
    e.map.fake.open.insert(UIPageId::LevelSystemPage);
    // A guide listed here counts as not completed, which makes this the first visit to level 3.
    // Without the 1 s fade the pages close at 1.5 + 0.4 = 1.9 s and the action follows 0.3 s
    // later, at 2.2 s.
    e.map.fake.pendingGuides = {"初次进入关卡3"};
    const double t0 = engine::time().time;
    e.enter(3);
    e.h.stepFor(3);
    EXPECT_NEAR(e.map.fake.at("ClosePageWithParentPage 90 91 animated") - t0, 1.9, 0.05);
    EXPECT_NEAR(e.succeededAt - t0, 2.2, 0.05);
    EXPECT_FLOAT_EQ(e.cloud->_canvasGroup->alpha, 1) << "the guide takes over at once";
}

TEST(LevelEntry, FromAnotherPageTheCloudPageFadesAndClosesItselfAndTheMainPageIsNotReopened) {
    Entry e;
    const double t0 = engine::time().time;
    e.enter(4);
    e.h.stepFor(4);
    // No page is marked open, so only the cloud page 91 is closed and no OpenPage 0 follows. The
    // fade still runs, which gives the same 2.9 s and 3.2 s as the road from the map.
    EXPECT_EQ(e.map.fake.names(), (std::vector<std::string>{"ClosePage 91"}));
    EXPECT_NEAR(e.map.fake.at("ClosePage 91") - t0, 2.9, 0.05);
    EXPECT_NEAR(e.succeededAt - t0, 3.2, 0.1);
}

TEST(LevelEntry, WhileTheGameIsPausedTheWaitsStandButTheCloudsStillMove) {
    Entry e;
    // At scale 0 game time stands still. Three real seconds are enough for the 1.5 s cloud move,
    // but the wait that runs beside it never ends, so the sim has not been asked to switch.
    engine::time().timeScale = 0;
    e.enter(4);
    e.h.stepFor(3);
    EXPECT_EQ(e.n.calls, (std::vector<std::string>{"SimLevelSwitchState", "CloudLoadPage"}));
    EXPECT_NEAR(e.cloud0->anchoredPosition.x, e.middle0->anchoredPosition.x, 0.5f) << "the clouds ran on real time";
    // The waits go on from where they stood; the 4 s that follow cover the 3.2 s a whole entry
    // takes.
    engine::time().timeScale = 1;
    e.h.stepFor(4);
    EXPECT_TRUE(e.succeeded);
}

TEST(LevelEntry, ASecondEntryWhileOneRunsIsRefusedAndItsActionNeverRuns) {
    Entry e;
    bool second = false;
    e.enter(4);
    const auto warnings = e.h.log().count(engine::LogLevel::Warning);
    e.levels.EntryLevel(2, [&] { second = true; }).forget();
    // The warning is there before any frame is stepped: the second call is refused at once and not
    // queued behind the first.
    EXPECT_EQ(e.h.log().count(engine::LogLevel::Warning), warnings + 1);
    e.h.stepFor(5);
    EXPECT_TRUE(e.succeeded);
    EXPECT_FALSE(second);
    EXPECT_EQ(e.n.level, 4);
}

TEST(LevelEntry, AFailingSwitchReturnsToTheSimStateClosesTheCloudsAndSkipsTheAction) {
    Entry e;
    // The failure comes after the clouds have closed in, so the entry has to undo two things: it
    // goes back to the sim state and takes the clouds away. Otherwise the player would be left
    // behind the cover.
    e.n.entryFails = true;
    const auto errors = e.h.log().count(engine::LogLevel::Error);
    e.enter(4);
    e.h.stepFor(4);
    EXPECT_FALSE(e.succeeded);
    EXPECT_EQ(e.n.calls.back(), "SimState");
    EXPECT_EQ(e.map.fake.names(), (std::vector<std::string>{"ClosePage 91 animated"}));
    EXPECT_EQ(e.h.log().count(engine::LogLevel::Error), errors + 1);
    // The next entry is not refused.
    e.n.entryFails = false;
    // Succeeds only if the failed entry gave up its claim to be the one running; if it kept it,
    // this call would be refused like a second entry.
    e.enter(4);
    e.h.stepFor(4);
    EXPECT_TRUE(e.succeeded);
}

TEST(LevelEntry, WithoutACloudPageTheEntryEndsInTheSimStateWithoutItsAction) {
    Entry e;
    // With no page to cover the switch, SimEntryLevel is never called. The level stays as it is,
    // and the state that was already changed is set back.
    e.n.cloudPage = nullptr;
    e.enter(4);
    e.h.stepFor(1);
    EXPECT_FALSE(e.succeeded);
    EXPECT_EQ(e.n.calls, (std::vector<std::string>{"SimLevelSwitchState", "CloudLoadPage", "SimState"}));
}

TEST(LevelEntry, FromAPageTwoDeepBothPagesGiveWayToTheCloudPage) {
    Entry e;
    // No action is given, which an entry allows. No frame is stepped either, as only the calls
    // made up to the first wait matter here.
    e.levels.EntryLevel(1, UIPageId::GameManagerPage, UIPageId::TenantGridPage, nullptr).forget();
    ASSERT_GE(e.n.calls.size(), 2u);
    EXPECT_EQ(e.n.calls[1],
              "CloudLoadPage over " + idOf(UIPageId::GameManagerPage) + " " + idOf(UIPageId::TenantGridPage));
    EXPECT_FALSE(e.cloud->OnMobileNativeBackEvent()) << "the back key stops at the clouds";
}

} // namespace
} // namespace level_test
