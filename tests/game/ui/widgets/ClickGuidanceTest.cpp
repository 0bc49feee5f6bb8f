/*
 * Tests the pointing fingers that guide a player: a blinking kind that takes turns through one
 * shared flag, and a steady kind that looks at its conditions periodically. Both hide while
 * UIManager::IsGuideRunning returns true, which the fixture controls through its guide member.
 * Time is advanced in small steps and visibility is read from the active state of the animRoot
 * object.
 */
#include "WidgetFixture.h"

#include "game/ui/framework/UIManager.h"
#include "game/ui/widgets/ClickGuidance.h"

using namespace engine;
using AppLogic::WeakClickGuidance;

namespace widgettest {
namespace {

struct ClickGuidance : WidgetTest {
    bool guide = false;
    ClickGuidance() {
        // The flag is static and outlives a test, so a finger left showing by an earlier one would
        // otherwise keep new fingers waiting.
        AppLogic::ClickGuidance::_isAnyClickGuidanceShowing() = false;
        Nerith::LightWeightUI::UIManager::IsGuideRunning = [this] { return guide; };
    }
    // The installed function captures this fixture, so it must be removed before the fixture is
    // gone.
    ~ClickGuidance() override { Nerith::LightWeightUI::UIManager::IsGuideRunning = {}; }

    AppLogic::ClickGuidance* blinking(const std::string& name) {
        GameObject* g = box(name);
        GameObject* finger = box("finger", g);
        finger->setActive(false);   // authored hidden
        auto* c = g->addComponent<AppLogic::ClickGuidance>();
        c->animRoot = &finger->transform();
        c->ActivateGuidance();
        return c;
    }
    static bool shows(AppLogic::ClickGuidance* c) { return c->animRoot->gameObject().activeSelf(); }
};

TEST_F(ClickGuidance, TwoBlinkingFingersTakeTurns) {
    auto* a = blinking("A");
    auto* b = blinking("B");
    std::string timeline;   // which finger shows, sampled every 0.25 s
    // 24 samples at 0.25 s cover 6 s, enough for both turns; three equal letters in a row mean a
    // finger stayed up for about half a second or more.
    for (int i = 0; i < 24; ++i) {
        h.stepFor(0.25);
        EXPECT_FALSE(shows(a) && shows(b)) << "never both at once";
        timeline += shows(a) ? 'a' : shows(b) ? 'b' : '-';
    }
    EXPECT_NE(timeline.find("aaa"), std::string::npos) << timeline;
    EXPECT_NE(timeline.find("bbb"), std::string::npos) << timeline;
    EXPECT_LT(timeline.find('a'), timeline.find('b')) << timeline;
}

TEST_F(ClickGuidance, AFingerPutAwayWhileShowingLetsTheOtherShowAtOnce) {
    auto* a = blinking("A");
    h.stepFor(0.1);
    // A is already showing and holds the shared flag, so B has to wait although it is activated.
    auto* b = blinking("B");
    h.stepFor(0.2);
    ASSERT_TRUE(shows(a));
    a->DeactivateGuidance();
    // Read before any step: putting the finger away must release the flag itself, or B would stay
    // blocked.
    EXPECT_FALSE(AppLogic::ClickGuidance::_isAnyClickGuidanceShowing());
    h.stepFor(0.1);
    EXPECT_FALSE(shows(a));
    EXPECT_TRUE(shows(b));
}

TEST_F(ClickGuidance, ARunningGuideHidesBothKindsAndAlwaysActiveShowsOtherwise) {
    auto* a = blinking("A");
    a->_alwaysActive = true;
    GameObject* w = box("Weak");
    // The object stays inactive until animRoot and the options are set, so that the component
    // starts up with them in place.
    w->setActive(false);
    GameObject* root = box("root", w);
    auto* weak = w->addComponent<WeakClickGuidance>();
    weak->animRoot = &root->transform();
    weak->_alwaysActive = true;
    w->setActive(true);
    h.step();
    EXPECT_TRUE(shows(a));
    EXPECT_TRUE(root->activeSelf());
    guide = true;
    h.step();
    EXPECT_FALSE(shows(a)) << "at once";
    EXPECT_TRUE(root->activeSelf()) << "the steady finger looks every half second";
    h.stepFor(0.5);
    EXPECT_FALSE(root->activeSelf());
    guide = false;
    // Slightly more than the half-second interval, so that the steady finger has looked again.
    h.stepFor(0.55);
    EXPECT_TRUE(shows(a));
    EXPECT_TRUE(root->activeSelf());
}

TEST_F(ClickGuidance, TheSteadyFingerPointsTheWayItIsSetAndFollowsItsOwner) {
    GameObject* w = box("Weak");
    w->setActive(false);
    GameObject* root = box("root", w);
    auto* weak = w->addComponent<WeakClickGuidance>();
    weak->animRoot = &root->transform();
    // The order up, down, left, right matters, as the chosen position picks its finger from this
    // list.
    for (const char* n : {"up", "down", "left", "right"}) weak->_fingerGuides.push_back(box(n, root));
    weak->_fingerPosition = WeakClickGuidance::FingerPosition::Left;
    w->setActive(true);
    std::string active;
    for (auto& g : weak->_fingerGuides)
        if (g->activeSelf()) active += g->name;
    EXPECT_EQ(active, "left");
    EXPECT_FALSE(root->activeSelf()) << "not wanted yet";
    weak->ActivateGuidance();
    EXPECT_TRUE(root->activeSelf());
    weak->DeactivateGuidance();
    EXPECT_FALSE(root->activeSelf());
}

} // namespace
} // namespace widgettest
