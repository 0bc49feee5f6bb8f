/*
 * Runs a tab group through start-up, taps, disabling and late content, and checks which tab is on,
 * which pages show and which actions fire. The fixture's build wires tabs, pages and group
 * together, and every action appends a short word to one shared log, so a comparison with the log
 * checks the order of calls as well as their presence. Start-up itself logs, so tests that go on
 * to tap clear the log first.
 */
#include "WidgetFixture.h"

#include "game/ui/widgets/UITab.h"

#include <vector>

using namespace engine;
using AppLogic::UITab;
using AppLogic::UITabGroup;

namespace widgettest {
namespace {

struct UITabTest : WidgetTest {
    std::vector<std::string> log;
    UITabGroup* group = nullptr;
    std::vector<UITab*> tabs;
    std::vector<GameObject*> pages;

    // Tabs side by side, each switching a page of its own; `onIndex` starts on (-1: none).
    void build(int count, int onIndex) {
        GameObject* g = box("Group");
        // The group stays inactive until the tabs are wired, so its start-up sees every tab, page
        // and action. Activating it earlier would run that start-up on half-built tabs.
        g->setActive(false);
        group = g->addComponent<UITabGroup>();
        for (int i = 0; i < count; ++i) {
            // With boxes 200 wide, a spacing of 250 leaves gaps of 50, so a tap at one tab's
            // centre cannot land on its neighbour. Three tabs sit at -250, 0 and 250.
            GameObject* t = box("Tab" + std::to_string(i), g, {static_cast<float>(i * 250 - 250), 0});
            t->addComponent<Image>();
            auto* tab = t->addComponent<UITab>();
            tab->index = i;
            // The field is written directly, so no action is raised here; the group's start-up
            // finds the state already set.
            tab->_isOn = i == onIndex;
            tab->group = group;
            GameObject* page = box("Page" + std::to_string(i), canvas, {0, 400});
            tab->content.push_back(page);
            pages.push_back(page);
            // The lambdas copy this string because it ends with the loop pass, long before they
            // are called.
            const std::string n = std::to_string(i);
            tab->actionPublic = [this, n] { log.push_back("public" + n); };
            tab->actionClick = [this, n] { log.push_back("click" + n); };
            tab->actionClickInt = [this](int idx) { log.push_back("int" + std::to_string(idx)); };
            tab->actionSelectedClick = [this, n] { log.push_back("selected" + n); };
            tab->actionDisableClick = [this, n] { log.push_back("disabled" + n); };
            tabs.push_back(tab);
        }
        g->setActive(true);
        h.step();
    }
};

TEST_F(UITabTest, GroupWithoutATabOnSwitchesTheFirstOnWithAllItsActions) {
    build(3, -1);
    EXPECT_TRUE(tabs[0]->isOn());
    EXPECT_EQ(log, (std::vector<std::string>{"public0", "click0", "int0"}));
    EXPECT_TRUE(pages[0]->activeSelf());
}

TEST_F(UITabTest, GroupStartWithATabOnRaisesPublicAndClickButNotTheIndex) {
    build(3, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"public1", "click1"}));
    EXPECT_TRUE(pages[1]->activeSelf());
    EXPECT_FALSE(pages[0]->activeSelf());
    EXPECT_FALSE(pages[2]->activeSelf());
}

TEST_F(UITabTest, TapsSwitchTabsAndTheTabThatIsOnOnlyReportsTheRepeat) {
    build(3, -1);
    log.clear();
    tap(&tabs[2]->gameObject());
    // The tab that goes off logs nothing; only the one coming on reports.
    EXPECT_EQ(log, (std::vector<std::string>{"public2", "click2", "int2"}));
    EXPECT_FALSE(tabs[0]->isOn());
    EXPECT_FALSE(pages[0]->activeSelf());
    EXPECT_TRUE(pages[2]->activeSelf());
    log.clear();
    tap(&tabs[2]->gameObject());
    EXPECT_EQ(log, (std::vector<std::string>{"selected2"}));
}

TEST_F(UITabTest, ADisabledTabStaysOffAndExplainsItself) {
    build(2, 0);
    tabs[1]->isEnable = false;
    log.clear();
    tap(&tabs[1]->gameObject());
    EXPECT_EQ(log, (std::vector<std::string>{"disabled1"}));
    EXPECT_FALSE(tabs[1]->isOn());
    EXPECT_TRUE(tabs[0]->isOn());
    // The tab is still marked as not enabled, so the silence that follows shows that the
    // interactable check comes before the disabled action.
    tabs[1]->setInteractable(false);
    log.clear();
    tap(&tabs[1]->gameObject());
    EXPECT_TRUE(log.empty()) << "a tab that cannot be pressed says nothing";
}

TEST_F(UITabTest, ContentAddedLaterFollowsTheStateAndDisabledTabsLeaveTheGroup) {
    build(2, 0);
    GameObject* extra = box("Extra");
    tabs[1]->AddContent(extra);
    // Adding the same object again is ignored: the page from build and this one make two entries.
    tabs[1]->AddContent(extra);
    EXPECT_EQ(tabs[1]->content.size(), 2u);
    EXPECT_FALSE(extra->activeSelf());
    tabs[1]->gameObject().setActive(false);
    EXPECT_EQ(group->tabList.size(), 1u);
    tabs[1]->gameObject().setActive(true);
    EXPECT_EQ(group->tabList.size(), 2u);
    tabs[1]->Set(true);
    EXPECT_TRUE(extra->activeSelf());
    // Switching a tab on from code also turns its neighbour off through the group, as a tap does.
    EXPECT_FALSE(tabs[0]->isOn());
}

} // namespace
} // namespace widgettest
