/*
 * Drives the help page through its opening fade and its three-step loop. The fixture wires the
 * page's widgets by hand while the object is inactive, then activates it and calls OnCreate. A
 * test calls Open, which clears the recorded calls and runs OnOpenBefore, and then moves time on
 * with h.stepFor. Time alone fills the values, but steps 2 and 3 are reached when the test calls
 * Finish on an effect. Results are read from the texts, the group alphas and the calls recorded in
 * fake.
 */
#include "tests/game/sim/build/BuildFixture.h"

#include "game/sim/build/PlayerLevelHelpPage.h"

namespace buildtest {
namespace {

class HelpPageTest : public BuildPagesTest {
public:
    HelpPageTest() {
        pageObject = add(root, "PlayerLevelHelpPage");
        // Kept inactive while the component is added and its references are filled, so activation
        // below meets a fully wired page.
        pageObject->setActive(false);
        page = pageObject->addComponent<AppLogic::PlayerLevelHelpPage>();
        step = comp<engine::Text>(pageObject, "页面主内容/@_txtStep");
        percent1 = comp<engine::Text>(pageObject, "页面主内容/Step1/@_txtPercent1");
        heart = add(pageObject, "页面主内容/Step2/@_heart");
        for (int i = 0; i < 3; ++i)
            page->canvasGroups.push_back(comp<engine::CanvasGroup>(pageObject, "页面主内容/Group" + std::to_string(i)));
        page->effect1 = comp<engine::ParticleSystem>(pageObject, "Effect1");
        page->effect2 = comp<engine::ParticleSystem>(pageObject, "Effect2");
        page->clickHint = add(pageObject, "ClickHint");
        // The test says when a first particle is done.
        for (auto *e : {page->effect1.get(), page->effect2.get()}) e->duration = e->lifetime = 1000;
        pageObject->setActive(true);
        page->OnCreate();
    }
    ~HelpPageTest() override { pageObject->setActive(false); }

    // The effect's first particle is done.
    static void Finish(engine::ParticleSystem &e) {
        // Runs over a copy, because a listener may change firstParticleFinished while it is being
        // called.
        auto listeners = e.firstParticleFinished;
        for (auto &f : listeners) f();
    }
    void Open() {
        fake.calls.clear();
        page->OnOpenBefore();
    }

    engine::GameObject *pageObject = nullptr, *heart = nullptr;
    engine::Text *step = nullptr, *percent1 = nullptr;
    AppLogic::PlayerLevelHelpPage *page = nullptr;
};
using PlayerLevelHelpPage = HelpPageTest;

TEST_F(PlayerLevelHelpPage, TheTuningDefaults) {
    AppLogic::PlayerLevelHelpPage fresh;
    EXPECT_EQ(fresh.duration, 2);
    EXPECT_EQ(fresh.min, 0);
    EXPECT_EQ(fresh.max, 1);
    EXPECT_EQ(fresh.intervalTime, 1);
}

TEST_F(PlayerLevelHelpPage, NoCloseDuringTheFirstFadeThenTheStepsLoopOneTwoThree) {
    Open();
    EXPECT_TRUE(page->FadeRunning());
    EXPECT_EQ(page->canvasGroups[0]->alpha, 0);
    page->OnCloseClick();
    EXPECT_FALSE(page->OnMobileNativeBackEvent()); // the back key stops here, and closes nothing
    // At 1.5 s group 0 is opaque and group 1 is not, so the groups finish in turn. Checking
    // closepage after this wait also rules out a close that was merely postponed.
    h.stepFor(1.5);
    EXPECT_EQ(page->canvasGroups[0]->alpha, 1);
    EXPECT_LT(page->canvasGroups[1]->alpha, 1);
    EXPECT_EQ(fake.Count("closepage"), 0);

    h.stepFor(1.6); // the three groups have faded in
    EXPECT_FALSE(page->FadeRunning());
    EXPECT_EQ(step->text, "1");
    h.stepFor(1);
    EXPECT_NE(percent1->text, "0%");
    EXPECT_NE(percent1->text, "100%");
    EXPECT_TRUE(page->clickHint->activeSelf());

    std::vector<std::string> steps{step->text};
    for (int loop = 0; loop < 2; ++loop) {
        // The text stays on step 1 after the fill; it is Finish on effect1 that moves it to step
        // 2.
        h.stepFor(1.1); // the first value is full
        EXPECT_EQ(page->_currentStage, 1);
        Finish(*page->effect1);
        steps.push_back(step->text);
        h.stepFor(2.1);
        EXPECT_TRUE(heart->activeSelf());
        Finish(*page->effect2);
        steps.push_back(step->text);
        h.stepFor(1.1); // the pause, then the loop starts over
        steps.push_back(step->text);
        EXPECT_FALSE(heart->activeSelf());
        // With the 1.1 s at the top of the loop this covers the two-second fill, so the next
        // Finish does not come too early.
        h.stepFor(0.9);
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"1", "2", "3", "1", "2", "3", "1"}));

    page->OnCloseClick();
    EXPECT_TRUE(fake.Has("closepage 710"));
}

TEST_F(PlayerLevelHelpPage, ASecondOpeningSkipsTheFadeAndClosesAtOnce) {
    Open();
    h.stepFor(3.1);
    // Runs past the first fill, so the "0%" expected after reopening proves a reset.
    h.stepFor(2.5);
    page->OnCloseBefore();
    EXPECT_EQ(step->text, "1");

    Open();
    EXPECT_FALSE(page->FadeRunning());
    EXPECT_EQ(step->text, "1");
    EXPECT_EQ(percent1->text, "0%");
    // The back key returns false whether or not it closes, so the recorded closepage call is what
    // tells the two apart.
    EXPECT_FALSE(page->OnMobileNativeBackEvent());
    EXPECT_TRUE(fake.Has("closepage 710"));
}

} // namespace
} // namespace buildtest
