// The main page's management and story buttons: their dots follow the red-dot tree, their taps open the
// panel and the event page.
#include "HudFixture.h"

#include "game/hud/ManagementEntries.h"

namespace hudtest {
namespace {

using namespace AppLogic::UI;

struct ManagementEntries : HudTest {
    // The entry's object with its button and dot, made inactive so its references are set before it wakes.
    template <class Entry> Entry *make(const char *name, GameObject *&dot, engine::Button *&button) {
        GameObject *go = engine::world().createUiObject(name);
        go->setActive(false);
        button = go->addComponent<engine::Button>();
        dot = path(go, "RedPoint");
        dot->setActive(false);
        return go->addComponent<Entry>();
    }
};

TEST_F(ManagementEntries, ThePanelButtonsDotShowsTheOutsideRuleOnEachChangeOfItsNodeAndItsTapOpensThePanel) {
    GameObject *dot = nullptr;
    engine::Button *button = nullptr;
    auto *entry = make<GameManagerEntry>("GameManagerEntry", dot, button);
    entry->_btnGameManagerPage = button;
    entry->_gameManagerEntryRedPoint = dot;
    fake.managerDot = true;
    entry->gameObject().setActive(true);
    EXPECT_FALSE(dot->activeSelf()) << "enabling does not refresh the dot";
    redDots.Set("Root.Main.GameManagerEntry.Build.Level1.Room", 1);
    EXPECT_TRUE(dot->activeSelf()) << "the outside rule, not the node's count";
    fake.managerDot = false;
    redDots.Set("Root.Main.GameManagerEntry.Tenant.Level2", 1);
    EXPECT_FALSE(dot->activeSelf());
    entry->gameObject().setActive(false);
    fake.managerDot = true;
    redDots.Set("Root.Main.GameManagerEntry.Tenant.Level2", 0);
    EXPECT_FALSE(dot->activeSelf()) << "a disabled entry follows nothing";
    entry->gameObject().setActive(true);
    button->onClick.invoke();
    EXPECT_EQ(fake.panelOpens, 1);
}

TEST_F(ManagementEntries, TheStoryButtonsDotShowsWhileItsNodeCountsAndItsTapOpensTheEventPage) {
    GameObject *dot = nullptr;
    engine::Button *button = nullptr;
    auto *entry = make<ZevedizAdozEntry>("ZevedizAdozEntry", dot, button);
    entry->btnClick = button;
    entry->redPoint = dot;
    redDots.Set(ZevedizAdozEntry::kRedDotPath, 1);
    entry->gameObject().setActive(true);
    EXPECT_TRUE(dot->activeSelf()) << "enabling asks the node";
    redDots.Set(ZevedizAdozEntry::kRedDotPath, 0);
    EXPECT_FALSE(dot->activeSelf());
    button->onClick.invoke();
    EXPECT_EQ(fake.storyOpens, 1);
    engine::world().destroyImmediate(&entry->gameObject());
    redDots.Set(ZevedizAdozEntry::kRedDotPath, 1); // nothing left to call
}

} // namespace
} // namespace hudtest
